/*
 * Gives each object a slot with a fresh id, except that a copy made while a CloneContext is
 * current takes the slot prepared for its source through Map. Contexts nest per thread: the
 * constructor remembers the previous one and the destructor restores it, so they must end in the
 * reverse order of their creation. Without a context, or for a source that was not mapped, a copy
 * gets a new slot.
 */
#include "engine/object.h"

#include <algorithm>
#include <functional>

namespace engine {
namespace {
uint64_t gNextId = 1;
thread_local CloneContext* gCloneContext = nullptr;
}  // namespace

CloneContext::CloneContext(std::vector<Entry>& storage) : map_(storage), previous_(gCloneContext) {
  map_.clear();
  gCloneContext = this;
}
CloneContext::~CloneContext() {
  map_.clear();
  gCloneContext = previous_;
}
void CloneContext::Map(const std::shared_ptr<ObjectSlot>& from, std::shared_ptr<ObjectSlot> to) {
  map_.emplace_back(from.get(), std::move(to));
  sorted_ = false;
}
std::shared_ptr<ObjectSlot> CloneContext::Lookup(const std::shared_ptr<ObjectSlot>& from) const {
  if (!from) return nullptr;
  // Sorting waits for the first lookup after a Map call, so mapping a whole tree before any lookup
  // costs one sort rather than one per entry.
  if (!sorted_) {
    // Each source slot is mapped once, so the order among equal keys never matters.
    std::sort(map_.begin(), map_.end(),
              [](const Entry& a, const Entry& b) { return std::less<const ObjectSlot*>()(a.first, b.first); });
    sorted_ = true;
  }
  auto it = std::lower_bound(map_.begin(), map_.end(), from.get(),
                             [](const Entry& e, const ObjectSlot* key) { return std::less<const ObjectSlot*>()(e.first, key); });
  return it == map_.end() || it->first != from.get() ? nullptr : it->second;
}
CloneContext* CloneContext::Current() { return gCloneContext; }

std::shared_ptr<ObjectSlot> Object::NewSlot() {
  auto slot = std::make_shared<ObjectSlot>();
  slot->id = gNextId++;
  return slot;
}

Object::Object() : slot_(NewSlot()) { slot_->object = this; }

Object::Object(const Object& other) : name_(other.name_) {
  if (CloneContext* ctx = CloneContext::Current()) slot_ = ctx->Lookup(other.slot_);
  if (!slot_) slot_ = NewSlot();
  slot_->object = this;
}

Object::~Object() { slot_->object = nullptr; }

void Object::Revive() {
  if (slot_.use_count() == 1) {
    slot_->id = gNextId++;
  } else {
    slot_ = NewSlot();
  }
  slot_->object = this;
}

}  // namespace engine
