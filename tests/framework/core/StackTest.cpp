/*
 * Exercises the Stack interface through LIFO and LILO containers of shared_ptr<void>, plus the
 * typed wrappers built on them. Make wraps a name in a string, and Name reads it back, or gives
 * "null" for an empty pointer. Drain pops until IsEmpty holds. The tests cover order, peeking,
 * null entries, ownership, queue reuse and the release of very long chains.
 */
#include "framework/core/Stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Obj = std::shared_ptr<void>;

Obj Make(const std::string& name) { return std::make_shared<std::string>(name); }
std::string Name(const Obj& o) { return o ? *static_cast<std::string*>(o.get()) : "null"; }

std::vector<std::string> Drain(Stack& s) {
  std::vector<std::string> out;
  while (!s.IsEmpty()) out.push_back(Name(s.Pop()));
  return out;
}

TEST(Stack, OrderOfStackAndQueue) {
  struct Case {
    const char* name;
    std::unique_ptr<Stack> container;
    std::vector<std::string> popped;
    std::string peekLast;  // Peek(2) after pushing a, b, c
  };
  // Peek counts from the entry Pop would return next: 0 is that entry, 2 is the third, a negative
  // index means 0, and anything past the end gives null.
  Case cases[] = {
      {"LIFO", std::make_unique<LIFO>(), {"c", "b", "a"}, "a"},
      {"LILO", std::make_unique<LILO>(), {"a", "b", "c"}, "c"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stack& s = *c.container;
    for (const char* n : {"a", "b", "c"}) s.Push(Make(n));
    EXPECT_EQ(Name(s.Peek(0)), c.popped[0]);
    EXPECT_EQ(Name(s.Peek(-1)), c.popped[0]) << "a negative peek is the top";
    EXPECT_EQ(Name(s.Peek(2)), c.peekLast);
    EXPECT_EQ(s.Peek(3), nullptr) << "past the end";
    EXPECT_EQ(Drain(s), c.popped);
    EXPECT_EQ(s.Pop(), nullptr);
    EXPECT_EQ(s.Peek(0), nullptr);
    EXPECT_TRUE(s.IsEmpty());
  }
}

// IsEmpty counts entries, not values, so a pushed null keeps the container non-empty.
TEST(Stack, NullAndRepeatedObjectsArePushedLikeAnyOther) {
  LIFO s;
  Obj a = Make("a");
  s.Push(a);
  s.Push(nullptr);
  s.Push(a);
  EXPECT_FALSE(s.IsEmpty());
  EXPECT_EQ(s.Pop(), a);
  EXPECT_EQ(s.Pop(), nullptr);
  EXPECT_FALSE(s.IsEmpty()) << "a popped null is an entry too";
  EXPECT_EQ(s.Pop(), a);
  EXPECT_TRUE(s.IsEmpty());
}

TEST(Stack, QueueStartsAgainAfterEmptying) {
  LILO q;
  for (const char* n : {"a", "b", "c"}) q.Push(Make(n));
  Drain(q);
  // Tail is the queue's last node and holds its object in value; it must be null once the queue is
  // empty. The next Push must make the new entry both head and tail.
  EXPECT_EQ(q.Tail(), nullptr);
  q.Push(Make("d"));
  EXPECT_EQ(Name(q.Peek(0)), "d");
  EXPECT_EQ(Name(q.Tail()->value), "d");
  q.Push(Make("e"));
  EXPECT_EQ(Drain(q), (std::vector<std::string>{"d", "e"}));

  q.Push(Make("f"));
  q.Push(Make("g"));
  // Clear must also reset Tail, or the next Push would link onto a freed node.
  q.Clear();
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_EQ(q.Tail(), nullptr);
  q.Push(Make("x"));
  EXPECT_EQ(Name(q.Pop()), "x");
}

// The container shares ownership of what it holds. The weak pointers expire only when Clear or
// destruction drops the last reference.
TEST(Stack, HeldObjectsLiveUntilClearedOrDestroyed) {
  for (bool queue : {false, true}) {
    SCOPED_TRACE(queue ? "LILO" : "LIFO");
    std::vector<std::weak_ptr<void>> watched;
    auto container = queue ? std::unique_ptr<Stack>(new LILO) : std::unique_ptr<Stack>(new LIFO);
    for (int i = 0; i < 3; ++i) {
      Obj o = Make(std::to_string(i));
      watched.push_back(o);
      container->Push(o);
    }
    for (auto& w : watched) EXPECT_FALSE(w.expired());
    container->Clear();
    for (auto& w : watched) EXPECT_TRUE(w.expired());

    Obj kept = Make("kept");
    std::weak_ptr<void> w = kept;
    container->Push(std::move(kept));
    container.reset();
    EXPECT_TRUE(w.expired()) << "destroying the container releases what it held";
  }
}

// One million entries are pushed, so destruction must release the nodes one after another rather
// than through nested calls.
TEST(Stack, LongChainsAreReleasedWithoutDeepRecursion) {
  for (bool queue : {false, true}) {
    auto container = queue ? std::unique_ptr<Stack>(new LILO) : std::unique_ptr<Stack>(new LIFO);
    for (int i = 0; i < 1000000; ++i) container->Push(nullptr);
    container.reset();  // would overflow the call stack if entries freed each other in turn
  }
}

// The typed containers hand back shared_ptr of the element type and still give null on an empty
// Pop.
TEST(Stack, TypedStackGivesTheObjectsBackTyped) {
  TypedLIFO<std::string> s;
  s.Push(std::make_shared<std::string>("one"));
  s.Push(std::make_shared<std::string>("two"));
  EXPECT_EQ(*s.Peek(1), "one");
  EXPECT_EQ(*s.Pop(), "two");
  s.Clear();
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(s.Pop(), nullptr);
  TypedLILO<int> q;
  q.Push(std::make_shared<int>(1));
  q.Push(std::make_shared<int>(2));
  EXPECT_EQ(*q.Pop(), 1);
}

}  // namespace
