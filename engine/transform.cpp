// Transform: hierarchy, local and world placement, and Euler angles.
#include "engine/engine.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/log.h"

namespace engine {

glm::quat EulerToQuat(glm::vec3 d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;  // z applied first, y last
}

namespace {

// Degrees folded into [0, 360).
float Wrap360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its argument, so -90 stays -90 and becomes 270 here.
  if (a < 0) a += 360.0f;
  return a >= 360.0f ? 0.0f : a;  // a tiny negative angle rounds up to 360
}

}  // namespace

// x is found against a non-negative cosine, so before wrapping it lies in [-90, 90]. An x of 100
// therefore reads back as 80 with y and z each turned by 180: the same rotation, other angles.
glm::vec3 QuatToEuler(glm::quat q) {
  // R = Ry(y) Rx(x) Rz(z) (column-major storage, m[column][row]):
  // row 1 column 2 is -sin x; column 2 of rows 0 and 2 is (sin y, cos y) cos x;
  // row 1 of columns 0 and 1 is (sin z, cos z) cos x.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float cosX = std::hypot(m[2][0], m[2][2]);
  const float x = std::atan2(-m[2][1], cosX);
  float y = 0, z = 0;
  if (cosX > 1e-3f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: only y - z (or y + z) is defined; it all goes to y
    // With z taken as 0, column 0 of the matrix is (cos y, 0, -sin y), which yields y without
    // dividing by the vanished cos x.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// Parent, sibling index and children keep their defaults, so a copy starts detached and no child
// list is claimed by two transforms.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform& Transform::operator=(const Transform& other) {
  Component::operator=(other);
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  return *this;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would keep the loops that climb parent_, such as Root() and IsChildOf(), from ending.
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Log::Warning("a transform cannot become a child of itself or of its descendants");
    return;
  }
  // Read before Reparent, because all three are worked out through the old parent chain.
  glm::vec3 pos = Position();
  glm::quat rot = Rotation();
  glm::vec3 scale = LossyScale();
  Engine::Current().Reparent(this, parent);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    // World scale 2 under a parent of scale 4 gives local 0.5. A parent axis of 0 gives 0 instead
    // of infinity.
    localScale_ = {div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)};
  }
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_.Items()[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    // A root has no parent list to look in, so its place is counted among the scene's root
    // objects, or is 0 if it isn't found there.
    auto roots = SceneManager::GetRootObjects(gameObject()->GetScene());
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto& siblings = parent_->Children();
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Taken out first, so the index counts places among the remaining siblings: in [A, B, C], A
  // moved to 1 lands between B and C.
  siblings.Remove(this);
  siblings.Insert(static_cast<size_t>(std::max(index, 0)), this);
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Goes down one level for each name and never backtracks: the first child with a matching name is
// taken, even if only a later namesake holds the rest of the path. An empty path returns this
// transform, a missing name null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->Children())
      if (c->gameObject()->Name() == name) {
        next = c;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// A transform counts as its own child here; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 d) { localRotation_ = EulerToQuat(d); }

glm::mat4 Transform::LocalMatrix() const {
  // Uses the virtual getter, not localPosition_, since a RectTransform overrides it with a
  // position that follows from its layout.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), LocalPosition());
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}
glm::mat4 Transform::LocalToWorldMatrix() const {
  glm::mat4 m = LocalMatrix();
  // Each ancestor multiplies from the left, so a point passes through the nearest parent first and
  // the root last.
  for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}
glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const {
  if (!parent_) return LocalPosition();
  return glm::vec3(parent_->LocalToWorldMatrix() * glm::vec4(LocalPosition(), 1.0f));
}
void Transform::SetPosition(glm::vec3 world) {
  if (!parent_) {
    SetLocalPosition(world);
    return;
  }
  SetLocalPosition(glm::vec3(parent_->WorldToLocalMatrix() * glm::vec4(world, 1.0f)));
}
// Composes quaternions only, so scales along the chain leave no mark on the result.
glm::quat Transform::Rotation() const {
  glm::quat q = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}
void Transform::SetRotation(glm::quat world) {
  localRotation_ = parent_ ? glm::inverse(parent_->Rotation()) * world : world;
}
glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 d) { SetRotation(EulerToQuat(d)); }
// A plain product for each axis that ignores rotation: a child turned by 90 degrees under a parent
// scaled (2, 1, 1) still reports (2, 1, 1).
glm::vec3 Transform::LossyScale() const {
  glm::vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}
glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::TransformDirection(glm::vec3 local) const { return Rotation() * local; }

}  // namespace engine
