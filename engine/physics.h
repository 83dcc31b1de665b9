#pragma once
// A small 3-D physics layer: box and sphere colliders, rigid bodies moved by
// gravity and impulses, overlap and ray queries, and contact events.
//
// The `Physics` module must be added to the engine for anything to happen:
// colliders register with it while they are enabled on an active object,
// and it runs once per fixed step (after every FixedUpdate):
//   1. non-kinematic rigid bodies integrate gravity and velocity (no
//      collision response: bodies pass through each other);
//   2. every pair of colliders on different objects, at least one with a
//      rigid body, is tested for overlap; a pair with a trigger collider
//      raises OnTriggerEnter / Stay / Exit, any other pair with at least one
//      non-kinematic body OnCollisionEnter / Stay / Exit, on the behaviours
//      of both colliders' objects (and of their bodies' objects, when those
//      differ) that implement ITriggerHandler or ICollisionHandler. A pair
//      that stops overlapping, or whose collider is disabled or switched
//      off, raises its exit on both sides; a destroyed collider takes its
//      pairs with it silently.
// Queries see every registered collider whose object's layer bit is in the
// layer mask, triggers included. Results are written into caller-owned
// buffers; the count found is returned and extra hits are dropped.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // in the object's local space

  // The rigid body on this object or the nearest above it, or none.
  Rigidbody* AttachedRigidbody() const;
  // World-space shape facts.
  virtual bool IsBox() const = 0;
  glm::vec3 WorldCenter() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A box of `size` (full extents) in local units, turned with its object.
class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider)
 public:
  glm::vec3 size{1.0f};
  bool IsBox() const override { return true; }
  // Half extents in world units (size × |lossy scale| / 2).
  glm::vec3 WorldHalfExtents() const;
};

// A sphere; its world radius is `radius` × the largest absolute axis of the
// lossy scale.
class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;
  bool IsBox() const override { return false; }
  float WorldRadius() const;
};

enum class ForceMode { Force, Impulse, VelocityChange };

class Rigidbody : public Behaviour {
  ENGINE_COMPONENT(Rigidbody)
 public:
  float mass = 1.0f;
  bool isKinematic = false;  // kinematic: not moved by gravity or forces
  bool useGravity = true;
  glm::vec3 velocity{0.0f};

  // Kinematic bodies ignore forces. Force: applied over one fixed step.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  // A push away from `position` falling off linearly to 0 at `radius` from
  // it (nothing beyond); a body exactly at the position is pushed up.
  // `upwardsModifier` moves the explosion's centre down by that much.
  void AddExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);
};

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0;
  Ref<engine::Collider> collider;
};

struct Collision {
  Ref<engine::Collider> collider;    // the other collider
  Ref<engine::Rigidbody> rigidbody;  // its body, if any
  Ref<GameObject> gameObject;        // its object
};

class ITriggerHandler {
 public:
  virtual ~ITriggerHandler() = default;
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

class ICollisionHandler {
 public:
  virtual ~ICollisionHandler() = default;
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

class Physics : public EngineModule {
 public:
  Physics();
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  // The current engine's module, or none.
  static Physics* Get();

  // The nearest hit along the ray within maxDistance; false without one.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask);
  // Every hit along the ray, unordered, into `results`.
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, uint32_t layerMask);
  // Colliders overlapping a box (half extents, turned by orientation) or a
  // sphere, into `results`, in registration order.
  static int OverlapBoxNonAlloc(glm::vec3 center, glm::vec3 halfExtents, std::span<Ref<Collider>> results,
                                glm::quat orientation, uint32_t layerMask);
  static int OverlapSphereNonAlloc(glm::vec3 center, float radius, std::span<Ref<Collider>> results,
                                   uint32_t layerMask);

  void FixedStep() override;

  // ---- used by colliders
  void Add(Collider* c);
  void Remove(Collider* c);

 private:
  struct Contact {
    Ref<Collider> a, b;
    bool trigger = false;
    bool seen = false;  // still overlapping in this step
  };
  template <class Test>
  int Overlap(std::span<Ref<Collider>> results, uint32_t layerMask, Test&& test) const;
  void Integrate(float dt);
  void UpdateContacts();
  static void Raise(const Contact& c, int phase);  // 0 enter, 1 stay, 2 exit

  std::vector<Ref<Collider>> colliders_;
  std::vector<Ref<Collider>> scratch_;
  std::vector<Contact> contacts_;
};

}  // namespace engine
