#pragma once
// TOZType: the base of the XML classes. Every instance joins the list of its class when it
// is created, so each class list holds its objects in creation order.
#include <list>
#include <memory>
#include <optional>

class TOZType;
using TOZTypePtr = std::shared_ptr<TOZType>;

// An ordered list of object references (a class list).
class TOZList {
 public:
  using Link = std::list<TOZTypePtr>::iterator;

  TOZList() = default;
  TOZList(const TOZList&) = delete;
  TOZList& operator=(const TOZList&) = delete;

  std::size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  TOZTypePtr First() const { return items_.empty() ? nullptr : items_.front(); }
  TOZTypePtr Last() const { return items_.empty() ? nullptr : items_.back(); }
  bool Contains(const TOZType* object) const;
  // Takes every object out of the list; the objects live on while others hold them.
  void Clear();

 private:
  friend class TOZType;
  Link Append(TOZTypePtr object);
  Link InsertBefore(Link position, TOZTypePtr object);
  // Removes the entry; the object forgets its link when the entry was its own.
  void Erase(Link position);

  std::list<TOZTypePtr> items_;
};

class TOZType : public std::enable_shared_from_this<TOZType> {
 public:
  TOZType() = default;
  TOZType(const TOZType&) = delete;
  TOZType& operator=(const TOZType&) = delete;
  virtual ~TOZType() = default;

  // The class list that holds this object, and this object's place in it. The place is
  // empty once the entry has been taken out of the list.
  TOZList* list = nullptr;
  std::optional<TOZList::Link> link;

  // Appends the object to `list` (an object already in a list stays there too).
  virtual void Add(TOZList& target);
  // Moves the object within its own list, just before (after) `other`; nothing happens
  // when `other` is not in the same list.
  virtual void InsertBefore(TOZType& other);
  virtual void InsertAfter(TOZType& other);
  // Takes the first entry holding this object out of its list.
  virtual void Remove();

  // The list this class's objects join on creation.
  virtual TOZList& ClassList() const = 0;

 protected:
  // The objects held by the entries after and before this object's own entry.
  TOZTypePtr NextInList() const;
  TOZTypePtr PrevInList() const;

 private:
  void MoveTo(TOZList::Link position);
};

// Remove the last (first) object of obj's class list; obj only names the class.
void DeleteLast(const TOZTypePtr& obj);
void DeleteFirst(const TOZTypePtr& obj);
// Empties obj's class list.
void DeleteEach(const TOZTypePtr& obj);
