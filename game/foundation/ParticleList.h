#pragma once
// An ordered list of shared objects that a walk can stand on while the visited objects add
// to it or take from it: the walk goes on in list order, skips entries removed before it
// reached them and reaches entries appended meanwhile. Removal during a walk only empties
// the entry; the list drops empty entries once no walk stands on it.
#include <list>
#include <memory>
#include <vector>

template <class T>
class TWalkList {
 public:
  using Ptr = std::shared_ptr<T>;

  void Append(Ptr item) {
    if (item) items_.push_back(std::move(item));
  }

  template <class Predicate>
  void RemoveIf(Predicate remove) {
    Stand([&](Ptr& slot) {
      // The slot outlives the predicate's call, since nothing is erased while standing.
      if (remove(Ptr(slot))) slot.reset();
    });
  }

  void Clear() {
    RemoveIf([](const Ptr&) { return true; });
  }

  // Calls visit with each live entry in order (a reference of its own, so the object lives
  // through the call even when the call removes it).
  template <class Visit>
  void Walk(Visit visit) {
    Stand([&](Ptr& slot) {
      Ptr item = slot;
      visit(item);
    });
  }

  int Count() const {
    int n = 0;
    for (const Ptr& item : items_) n += item ? 1 : 0;
    return n;
  }

  std::vector<Ptr> Items() const {
    std::vector<Ptr> live;
    for (const Ptr& item : items_)
      if (item) live.push_back(item);
    return live;
  }

 private:
  // Visits every live slot while standing on the list, so nothing is erased under the walk.
  template <class Visit>
  void Stand(Visit visit) {
    struct Standing {
      TWalkList& list;
      explicit Standing(TWalkList& l) : list(l) { ++list.walks_; }
      ~Standing() {
        --list.walks_;
        list.Compact();
      }
    } standing(*this);
    for (auto it = items_.begin(); it != items_.end(); ++it)
      if (*it) visit(*it);
  }

  void Compact() {
    if (walks_ == 0) items_.remove(nullptr);
  }

  std::list<Ptr> items_;
  int walks_ = 0;
};
