/*
 * Turns Vars into display text and builds, calls and compares two-argument callbacks. Each builder
 * stores a uniform callable plus what equality needs: a type and pointer bytes for a plain
 * function, a shared token for a lambda. Calling and comparing then work on those stored fields,
 * however the callback was made.
 */
#include "engine/var.h"

#include <sstream>

namespace engine {

std::string Var::ToString() const {
  if (Object* o = AsObject()) return o->Name();
  if (!box_) return "";
  std::ostringstream out;
  std::visit(
      [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) out << (v ? "True" : "False");
        else if constexpr (std::is_same_v<T, glm::vec2>) out << "(" << v.x << ", " << v.y << ")";
        else if constexpr (std::is_same_v<T, glm::vec3>) out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
        else if constexpr (std::is_same_v<T, Scene>) out << (v.Name() ? v.Name() : "");
        else out << v;
      },
      *box_);
  return out.str();
}

Callback Callback::Of(void (*function)(Var, Var)) {
  Callback cb;
  cb.type_ = std::type_index(typeid(void (*)(Var, Var)));
  static_assert(sizeof(function) <= sizeof(cb.key_));
  // The key starts out all zero, so bytes beyond the pointer match and equality can compare the
  // whole array.
  std::memcpy(cb.key_, &function, sizeof(function));
  cb.call_ = [function](Object*, Var w, Var l) { function(std::move(w), std::move(l)); };
  return cb;
}

Callback Callback::Lambda(std::function<void(Var, Var)> fn) {
  Callback cb;
  if (!fn) return cb;
  // Only the address of this allocation matters: copies share it, while a second Lambda call with
  // the same function gets another.
  cb.identity_ = std::make_shared<int>(0);
  cb.call_ = [fn = std::move(fn)](Object*, Var w, Var l) { fn(std::move(w), std::move(l)); };
  return cb;
}

Callback Callback::Lambda(Ref<Object> target, std::function<void(Var, Var)> fn) {
  // An empty function leaves the call unset, so the result still reads as empty despite its
  // target.
  Callback cb = Lambda(std::move(fn));
  cb.target_ = std::move(target);
  cb.hasTarget_ = true;
  return cb;
}

void Callback::operator()(Var wParam, Var lParam) const {
  if (!*this) return;
  // Keep the callable alive even if the call replaces this callback.
  auto call = call_;
  call(target_.get(), std::move(wParam), std::move(lParam));
}

bool Callback::operator==(const Callback& o) const {
  if (!call_ || !o.call_) return !call_ && !o.call_;
  if (identity_ || o.identity_) return identity_ == o.identity_ && target_ == o.target_;
  return type_ == o.type_ && std::memcmp(key_, o.key_, sizeof(key_)) == 0 && target_ == o.target_ &&
         hasTarget_ == o.hasTarget_;
}

std::string Callback::ToString() const {
  if (!call_) return "";
  std::string text = target_ ? target_->Name() : std::string();
  return text + "." + type_.name();
}

}  // namespace engine
