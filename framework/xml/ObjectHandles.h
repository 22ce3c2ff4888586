#pragma once
// The object-handle table: an object gets a positive integer handle, the same one each
// time while it lives; 0 stands for null. The table does not keep objects alive: the
// handle of an object that is gone gives null.
#include <memory>
#include <typeindex>

namespace object_handles {
int HandleOf(const std::shared_ptr<void>& object, std::type_index type);
std::shared_ptr<void> ObjectOf(int handle, std::type_index type);
}  // namespace object_handles

template <class T>
int HandleFromObject(const std::shared_ptr<T>& object) {
  return object_handles::HandleOf(object, typeid(T));
}

// The object behind a handle, when it was given out for a T that still lives; else null.
template <class T>
std::shared_ptr<T> ObjectFromHandle(int handle) {
  return std::static_pointer_cast<T>(object_handles::ObjectOf(handle, typeid(T)));
}

// Kept for symmetry with HandleFromObject: an object is its own handle here.
template <class T>
T HandleToObject(T object) {
  return object;
}
