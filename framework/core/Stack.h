#pragma once
// Singly linked containers of object references: LIFO (a stack) and LILO (a queue).
// Pop and Peek give null when there is nothing to give; null may also be pushed.
#include <memory>

struct StackEntry {
  std::shared_ptr<void> value;
  std::shared_ptr<StackEntry> next;  // below (LIFO) or behind (LILO); null at the end
};

class Stack {
 public:
  virtual ~Stack();
  Stack() = default;
  Stack(const Stack&) = delete;
  Stack& operator=(const Stack&) = delete;

  virtual void Push(std::shared_ptr<void> object) = 0;
  virtual std::shared_ptr<void> Pop();
  // The object n entries behind the top (n <= 0: the top); null past the end.
  std::shared_ptr<void> Peek(int n) const;
  virtual void Clear();
  bool IsEmpty() const { return top == nullptr; }

 protected:
  std::shared_ptr<StackEntry> top;
};

class LIFO : public Stack {
 public:
  void Push(std::shared_ptr<void> object) override;
};

class LILO : public Stack {
 public:
  ~LILO() override;
  void Push(std::shared_ptr<void> object) override;
  std::shared_ptr<void> Pop() override;
  void Clear() override;
  // The entry pushed last; null exactly when the queue is empty.
  const std::shared_ptr<StackEntry>& Tail() const { return tail; }

 private:
  std::shared_ptr<StackEntry> tail;
};

// A LIFO or LILO that holds objects of one type only, so they come back typed.
template <class T, class Container>
class TypedStack {
 public:
  void Push(std::shared_ptr<T> object) { items_.Push(std::move(object)); }
  std::shared_ptr<T> Pop() { return std::static_pointer_cast<T>(items_.Pop()); }
  std::shared_ptr<T> Peek(int n) const { return std::static_pointer_cast<T>(items_.Peek(n)); }
  void Clear() { items_.Clear(); }
  bool IsEmpty() const { return items_.IsEmpty(); }

 private:
  Container items_;  // only ever holds T, so the casts above are exact
};
template <class T>
using TypedLIFO = TypedStack<T, LIFO>;
template <class T>
using TypedLILO = TypedStack<T, LILO>;
