/*
 * Both containers share one chain of entries starting at top. LIFO pushes in front of top, LILO
 * appends behind tail, and both pop from the top. LILO resets tail whenever the chain becomes
 * empty, in Pop and in Clear, so the next Push starts a new chain at top.
 */
#include "framework/core/Stack.h"

// A long chain is released entry by entry, never recursively.
Stack::~Stack() { Stack::Clear(); }

std::shared_ptr<void> Stack::Pop() {
  if (!top) return nullptr;
  std::shared_ptr<void> value = std::move(top->value);
  top = std::move(top->next);
  return value;
}

std::shared_ptr<void> Stack::Peek(int n) const {
  const StackEntry* entry = top.get();
  for (int i = 0; i < n && entry; ++i) entry = entry->next.get();
  return entry ? entry->value : nullptr;
}

void Stack::Clear() {
  while (top) {
    std::shared_ptr<StackEntry> entry = std::move(top);
    top = std::move(entry->next);
  }
}

void LIFO::Push(std::shared_ptr<void> object) {
  auto entry = std::make_shared<StackEntry>();
  entry->value = std::move(object);
  entry->next = std::move(top);
  top = std::move(entry);
}

LILO::~LILO() { LILO::Clear(); }

void LILO::Push(std::shared_ptr<void> object) {
  auto entry = std::make_shared<StackEntry>();
  entry->value = std::move(object);
  if (!tail) {
    top = entry;
  } else {
    tail->next = entry;
  }
  tail = std::move(entry);
}

std::shared_ptr<void> LILO::Pop() {
  std::shared_ptr<void> value = Stack::Pop();
  // Without this, tail would keep the popped entry alive and the next Push would link behind it.
  if (!top) tail = nullptr;
  return value;
}

void LILO::Clear() {
  Stack::Clear();
  tail = nullptr;
}
