#pragma once
// Transforms: placement in the hierarchy (parent, children in sibling order)
// and local position, rotation and scale. RectTransform lays a UI element out
// inside its parent's rectangle by anchors, pivot, anchored position and size
// delta; its local x and y follow from that layout.
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/slot_list.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

// The engine's one Euler convention, in degrees: a rotation by (x, y, z)
// turns z degrees about the z axis, then x about the x axis, then y about
// the y axis (axes fixed in the parent's space). Angles read back each lie in
// [0, 360); at the poles (x = 90 or 270) the z turn folds into y.
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat rotation);

class Transform : public Component {
  ENGINE_COMPONENT(Transform)
 public:
  Transform() = default;
  Transform(const Transform& other);
  // Takes the local placement only: the hierarchy links are the engine's.
  Transform& operator=(const Transform& other);

  Transform* Parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world placement is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.Size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_.Items(); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  Transform* Root();
  // A direct child by name, or a path "a/b/c" of names.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

  virtual glm::vec3 LocalPosition() const { return localPosition_; }
  virtual void SetLocalPosition(glm::vec3 p) { localPosition_ = p; }
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat q) { localRotation_ = q; }
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s) { localScale_ = s; }
  glm::vec3 LocalEulerAngles() const;  // degrees
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 Position() const;
  void SetPosition(glm::vec3 world);
  glm::quat Rotation() const;
  void SetRotation(glm::quat world);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  glm::vec3 LossyScale() const;

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const;
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

  virtual bool IsRect() const { return false; }

 private:
  friend class Engine;
  friend class GameObject;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;          // hierarchy links are the engine's
  size_t siblingIndex_ = 0;              // place in the parent's children_
  SlotList<Transform, &Transform::siblingIndex_> children_;  // own, rebuilt after a clone
};

class RectTransform : public Transform {
  ENGINE_COMPONENT(RectTransform)
 public:
  RectTransform() = default;

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 pivot{0.5f, 0.5f};
  float localZ = 0.0f;

  // The element's rectangle in its own local space (pivot at the origin).
  Rect GetRect() const;
  // The parent's rectangle in the parent's local space; an empty rectangle at
  // the origin when the parent is not a rect transform.
  Rect ParentRect() const;
  glm::vec2 OffsetMin() const;
  glm::vec2 OffsetMax() const;
  void SetOffsetMin(glm::vec2 v);
  void SetOffsetMax(glm::vec2 v);
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Four corners in world space: lower left, upper left, upper right, lower right.
  void GetWorldCorners(glm::vec3 out[4]) const;

  glm::vec3 LocalPosition() const override;
  void SetLocalPosition(glm::vec3 p) override;
  bool IsRect() const override { return true; }
};

}  // namespace engine
