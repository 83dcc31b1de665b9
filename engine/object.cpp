#include "engine/object.h"

namespace engine {
namespace {
uint64_t gNextId = 1;
thread_local CloneContext* gCloneContext = nullptr;
}  // namespace

CloneContext::CloneContext() : previous_(gCloneContext) { gCloneContext = this; }
CloneContext::~CloneContext() { gCloneContext = previous_; }
void CloneContext::Map(const std::shared_ptr<ObjectSlot>& from, std::shared_ptr<ObjectSlot> to) {
  map_[from.get()] = std::move(to);
}
std::shared_ptr<ObjectSlot> CloneContext::Lookup(const std::shared_ptr<ObjectSlot>& from) const {
  if (!from) return nullptr;
  auto it = map_.find(from.get());
  return it == map_.end() ? nullptr : it->second;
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

}  // namespace engine
