/*
 * Keeps each TOZType in a TOZList of shared references and stores the object's own entry as an
 * iterator in `link`, so moving it or stepping to a neighbour needs no search. Objects move only
 * within the list set by their last Add. Erase is the one place entries leave, and it clears the
 * object's link only when the erased entry is that link.
 */
#include "framework/xml/OZType.h"

#include <algorithm>

bool TOZList::Contains(const TOZType* object) const {
  return std::any_of(items_.begin(), items_.end(),
                     [object](const TOZTypePtr& item) { return item.get() == object; });
}

TOZList::Link TOZList::Append(TOZTypePtr object) {
  return items_.insert(items_.end(), std::move(object));
}

TOZList::Link TOZList::InsertBefore(Link position, TOZTypePtr object) {
  return items_.insert(position, std::move(object));
}

void TOZList::Erase(Link position) {
  // Keep the removed object alive until its link is cleared.
  TOZTypePtr object = *position;
  // An extra entry left by a second Add is erased without touching link, which still names the
  // entry appended last.
  if (object->list == this && object->link == position) object->link.reset();
  items_.erase(position);
}

void TOZList::Clear() {
  while (!items_.empty()) Erase(items_.begin());
}

void TOZType::Add(TOZList& target) {
  list = &target;
  link = target.Append(shared_from_this());
}

void TOZType::MoveTo(TOZList::Link position) {
  if (link && *link == position) return;  // already there
  // Held here because Erase drops the list's reference, which may be the last one.
  TOZTypePtr self = shared_from_this();
  if (link) list->Erase(*link);
  link = list->InsertBefore(position, self);
}

void TOZType::InsertBefore(TOZType& other) {
  if (!list || other.list != list || !other.link || &other == this) return;
  MoveTo(*other.link);
}

void TOZType::InsertAfter(TOZType& other) {
  if (!list || other.list != list || !other.link || &other == this) return;
  // After the last entry std::next gives end(), so the object is appended.
  MoveTo(std::next(*other.link));
}

void TOZType::Remove() {
  if (!list) return;
  // A linear search by address, so an object listed twice loses its earlier entry first.
  for (auto it = list->items_.begin(); it != list->items_.end(); ++it) {
    if (it->get() == this) {
      list->Erase(it);
      return;
    }
  }
}

TOZTypePtr TOZType::NextInList() const {
  if (!list || !link) return nullptr;
  auto next = std::next(*link);
  return next == list->items_.end() ? nullptr : *next;
}

TOZTypePtr TOZType::PrevInList() const {
  if (!list || !link || *link == list->items_.begin()) return nullptr;
  return *std::prev(*link);
}

void DeleteLast(const TOZTypePtr& obj) {
  if (!obj) return;
  if (TOZTypePtr last = obj->ClassList().Last()) last->Remove();
}

void DeleteFirst(const TOZTypePtr& obj) {
  if (!obj) return;
  if (TOZTypePtr first = obj->ClassList().First()) first->Remove();
}

void DeleteEach(const TOZTypePtr& obj) {
  if (obj) obj->ClassList().Clear();
}
