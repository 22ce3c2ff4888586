/*
 * Two maps kept in step give each live object one handle and find that handle again by the
 * object's address. Entries hold weak references, so a handle whose object is gone stays only as
 * an entry that gives null. Handles count up from 1 and skip any still in the table, and dead
 * entries are swept in batches when a new handle is needed.
 */
#include "framework/xml/ObjectHandles.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace {

struct Entry {
  std::weak_ptr<void> object;
  const void* address;
  std::type_index type;  // the type the handle was given out for
};

struct Table {
  std::unordered_map<int, Entry> byHandle;
  std::unordered_map<const void*, int> byAddress;
  int lastHandle = 0;
  std::size_t pruneAt = 64;

  void Forget(int handle) {
    auto found = byHandle.find(handle);
    if (found == byHandle.end()) return;
    byAddress.erase(found->second.address);
    byHandle.erase(found);
  }

  // Forgets objects that are gone, once the table has doubled since the last sweep.
  void Prune() {
    if (byHandle.size() < pruneAt) return;
    for (auto it = byHandle.begin(); it != byHandle.end();) {
      if (it->second.object.expired()) {
        byAddress.erase(it->second.address);
        it = byHandle.erase(it);
      } else {
        ++it;
      }
    }
    // With 64 entries and 10 survivors the next sweep waits for 64 again; with 100 survivors it
    // waits for 200.
    pruneAt = std::max<std::size_t>(64, byHandle.size() * 2);
  }

  int NewHandle() {
    do {
      // Wraps from the largest int back to 1, so 0 and negatives are never issued.
      lastHandle = lastHandle == std::numeric_limits<int>::max() ? 1 : lastHandle + 1;
    } while (byHandle.count(lastHandle));
    return lastHandle;
  }
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

namespace object_handles {

int HandleOf(const std::shared_ptr<void>& object, std::type_index type) {
  if (!object) return 0;
  Table& table = TheTable();
  auto found = table.byAddress.find(object.get());
  if (found != table.byAddress.end()) {
    // A live address keeps its first handle whatever type is passed now, so ObjectOf answers only
    // for the type of the first request.
    if (!table.byHandle.at(found->second).object.expired()) return found->second;
    table.Forget(found->second);  // a dead object's address, reused
  }
  table.Prune();
  const int handle = table.NewHandle();
  table.byHandle.emplace(handle, Entry{object, object.get(), type});
  table.byAddress.emplace(object.get(), handle);
  return handle;
}

std::shared_ptr<void> ObjectOf(int handle, std::type_index type) {
  Table& table = TheTable();
  auto found = table.byHandle.find(handle);
  if (found == table.byHandle.end() || found->second.type != type) return nullptr;
  return found->second.object.lock();
}

}  // namespace object_handles
