/*
 * Keeps a list of enabled colliders, answers overlap and ray queries against them, and turns fixed
 * steps into body motion and contact events. A step moves the bodies first and tests collider
 * pairs afterwards, so events describe the positions after the move. The contacts found are
 * remembered until the next step, and comparing the two sets decides between enter, stay and exit.
 * World shapes are worked out from the transforms at each use, so a moved object needs no notice
 * to this code. Overlapping bodies are reported but not pushed apart.
 */
#include "engine/physics.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/game_object.h"
#include "engine/time.h"

namespace engine {

namespace {

// A collider's world shape.
struct Shape {
  bool box = true;
  glm::vec3 c{0.0f};
  glm::mat3 axes{1.0f};  // columns: the box's unit axes in world space
  glm::vec3 e{0.0f};     // box half extents
  float r = 0;           // sphere radius
};

// The box flag decides which fields count: axes and e for a box, r for a sphere. The casts rely on
// a collider that is not a box being a sphere.
Shape ShapeOf(const Collider& col) {
  Shape s;
  s.c = col.WorldCenter();
  if (col.IsBox()) {
    s.axes = glm::mat3_cast(col.transform()->Rotation());
    s.e = static_cast<const BoxCollider&>(col).WorldHalfExtents();
  } else {
    s.box = false;
    s.r = static_cast<const SphereCollider&>(col).WorldRadius();
  }
  return s;
}

bool SphereSphere(glm::vec3 a, float ra, glm::vec3 b, float rb) {
  glm::vec3 d = a - b;
  // Compares squares to avoid a root. Shapes that just touch count as overlapping.
  return glm::dot(d, d) <= (ra + rb) * (ra + rb);
}

bool BoxSphere(const Shape& box, glm::vec3 center, float radius) {
  glm::vec3 d = center - box.c;
  glm::vec3 closest = box.c;
  // Clamping the offset along each box axis gives the point of the box nearest to the sphere's
  // centre. For half extents of 1 and a centre 3 away along x, that point is at x = 1 and the gap
  // is 2, so a radius of 2 just touches.
  for (int i = 0; i < 3; ++i) closest += std::clamp(glm::dot(d, box.axes[i]), -box.e[i], box.e[i]) * box.axes[i];
  glm::vec3 off = center - closest;
  return glm::dot(off, off) <= radius * radius;
}

// Separating-axis test of two oriented boxes (face axes, then edge pairs).
bool BoxBox(const Shape& a, const Shape& b) {
  // Two nearly parallel edges have a cross product close to zero, where rounding alone could look
  // like a gap. The small addition widens the extents so that such an axis does not separate the
  // boxes.
  constexpr float kEps = 1e-6f;
  glm::mat3 R, AbsR;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = glm::dot(a.axes[i], b.axes[j]);
      AbsR[i][j] = std::fabs(R[i][j]) + kEps;
    }
  glm::vec3 d = b.c - a.c;
  // The offset between centres in a's frame, where a's own axes are simply x, y and z.
  glm::vec3 t(glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2]));
  for (int i = 0; i < 3; ++i) {
    float ra = a.e[i];
    float rb = b.e[0] * AbsR[i][0] + b.e[1] * AbsR[i][1] + b.e[2] * AbsR[i][2];
    // One axis with a gap is enough to prove the boxes apart. Two aligned boxes with half extents
    // of 1 and centres 3 apart give 3 > 1 + 1.
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = a.e[0] * AbsR[0][j] + a.e[1] * AbsR[1][j] + a.e[2] * AbsR[2][j];
    float rb = b.e[j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
  }
  // The cross products of one edge direction from each box catch boxes that pass edge to edge,
  // which no face axis separates. i1, i2, j1 and j2 are the other two axes of each box.
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = a.e[i1] * AbsR[i2][j] + a.e[i2] * AbsR[i1][j];
      float rb = b.e[j1] * AbsR[i][j2] + b.e[j2] * AbsR[i][j1];
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

bool Overlaps(const Shape& a, const Shape& b) {
  if (a.box && b.box) return BoxBox(a, b);
  if (a.box) return BoxSphere(a, b.c, b.r);
  if (b.box) return BoxSphere(b, a.c, a.r);
  return SphereSphere(a.c, a.r, b.c, b.r);
}

// Distance along a unit ray to the shape's surface; false when it misses or
// starts inside.
bool RayShape(const Ray& ray, const Shape& s, float& tHit, glm::vec3& normal) {
  if (s.box) {
    glm::vec3 o, d;
    for (int i = 0; i < 3; ++i) {
      // Turning the ray into the box's frame lets the box be treated as three pairs of parallel
      // planes centred on zero.
      o[i] = glm::dot(ray.origin - s.c, s.axes[i]);
      d[i] = glm::dot(ray.direction, s.axes[i]);
    }
    float tMin = -INFINITY, tMax = INFINITY;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
      // A ray parallel to a pair of planes never crosses them, so it misses when it lies outside
      // them and is otherwise left to the other axes. This also avoids dividing by zero.
      if (std::fabs(d[i]) < 1e-12f) {
        if (o[i] < -s.e[i] || o[i] > s.e[i]) return false;
        continue;
      }
      // For half extents of 1 and a ray from x = 5 going towards -x, t1 is 6 and t2 is 4. They are
      // swapped, so the ray enters at 4 through the +x face and the normal points along +x.
      float t1 = (-s.e[i] - o[i]) / d[i], t2 = (s.e[i] - o[i]) / d[i];
      float enterSign = -1;  // entering through the -e face
      if (t1 > t2) {
        std::swap(t1, t2);
        enterSign = 1;
      }
      // The ray is inside the box only once it is between all three pairs, so the latest entry is
      // the hit and its axis gives the normal.
      if (t1 > tMin) {
        tMin = t1;
        axis = i;
        sign = enterSign;
      }
      tMax = std::min(tMax, t2);
      // Leaving one pair before entering another means the ray passes the box by.
      if (tMin > tMax) return false;
    }
    if (axis < 0 || tMin < 0) return false;  // parallel inside, or starting inside
    tHit = tMin;
    normal = s.axes[axis] * sign;
    return true;
  }
  glm::vec3 m = ray.origin - s.c;
  // The quadratic for a unit direction, with the factor 2 divided out. From 5 units away straight
  // at a sphere of radius 1, b is -5, c is 24 and disc is 1, so the hit is at 4.
  float b = glm::dot(m, ray.direction);
  float c = glm::dot(m, m) - s.r * s.r;
  if (c <= 0) return false;  // starts inside
  float disc = b * b - c;
  // From outside the sphere, a positive b means that the ray points away from it.
  if (b > 0 || disc < 0) return false;
  tHit = -b - std::sqrt(disc);
  normal = glm::normalize(ray.GetPoint(tHit) - s.c);
  return true;
}

bool InMask(const Collider& c, uint32_t mask) {
  int layer = c.gameObject()->layer;
  // The range test comes first, because shifting a 32-bit value by a negative amount or by 32 or
  // more is undefined. Such layers match no mask.
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

bool Usable(const Ref<Collider>& r) { return r && r->IsActiveAndEnabled(); }


}  // namespace

// ---------------------------------------------------------------- colliders

Rigidbody* Collider::AttachedRigidbody() const { return GetComponentInParent<Rigidbody>(true); }

glm::vec3 Collider::WorldCenter() const { return transform()->TransformPoint(center); }

void Collider::OnEnable() {
  // Without a physics module nothing is registered now; the module's constructor picks up
  // colliders that are already enabled.
  if (Physics* p = Physics::Get()) p->Add(this);
}
void Collider::OnDisable() {
  if (Physics* p = Physics::Get()) p->Remove(this);
}

// The absolute value keeps the extents positive under a mirrored scale: size 1 and scale -2 give a
// half extent of 1.
glm::vec3 BoxCollider::WorldHalfExtents() const { return glm::abs(transform()->LossyScale() * size) * 0.5f; }

float SphereCollider::WorldRadius() const {
  glm::vec3 s = glm::abs(transform()->LossyScale());
  // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 and scale
  // (1, 3, 2) give 1.5.
  return std::fabs(radius) * std::max({s.x, s.y, s.z});
}

// ---------------------------------------------------------------- bodies

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (isKinematic) return;
  // A mass of zero or less counts as 1, so the divisions below stay defined.
  float m = mass > 0 ? mass : 1.0f;
  switch (mode) {
    case ForceMode::Force: velocity += force / m * Time::FixedDeltaTime(); break;
    case ForceMode::Impulse: velocity += force / m; break;
    case ForceMode::VelocityChange: velocity += force; break;
  }
}

void Rigidbody::AddExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (isKinematic) return;
  glm::vec3 body = transform()->Position();
  float dist = glm::length(body - position);
  if (radius > 0 && dist > radius) return;
  // Falls off in a straight line to zero at the radius: force 100 at distance 4 of 10 gives 60. A
  // radius of zero or less means no limit and no fall-off.
  float magnitude = radius > 0 ? force * (1.0f - dist / radius) : force;
  // A positive upwardsModifier lowers the point the push comes from, which tilts the push upwards.
  // The distance above still uses the real position.
  glm::vec3 dir = body - (position - glm::vec3(0, upwardsModifier, 0));
  float len = glm::length(dir);
  // A body right at the lowered point has no direction of its own and is pushed straight up.
  dir = len > 1e-6f ? dir / len : glm::vec3(0, 1, 0);
  AddForce(dir * magnitude, mode);
}

// ---------------------------------------------------------------- module

Physics::Physics() {
  // Colliders enabled before the module came keep working.
  if (Engine* e = Engine::CurrentOrNull())
    for (Collider* c : e->FindObjectsOfType<Collider>())
      if (c->IsActiveAndEnabled()) colliders_.emplace_back(c);
}

Physics* Physics::Get() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetModule<Physics>() : nullptr;
}

void Physics::Add(Collider* c) {
  // The search keeps a collider from being listed twice, which would make queries report it twice.
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.emplace_back(c);
}

void Physics::Remove(Collider* c) {
  // Handles whose collider is gone are dropped in the same pass.
  std::erase_if(colliders_, [c](const Ref<Collider>& r) { return !r || r.get() == c; });
}

template <class Test>
int Physics::Overlap(std::span<Ref<Collider>> results, uint32_t layerMask, Test&& test) const {
  int n = 0;
  for (const auto& r : colliders_) {
    // Stops when the caller's span is full, so with more matches than room the result holds the
    // earliest in list order.
    if (static_cast<size_t>(n) >= results.size()) break;
    if (!Usable(r) || !InMask(*r, layerMask)) continue;
    if (test(ShapeOf(*r))) results[n++] = r;
  }
  return n;
}

int Physics::OverlapBoxNonAlloc(glm::vec3 center, glm::vec3 halfExtents, std::span<Ref<Collider>> results,
                                glm::quat orientation, uint32_t layerMask) {
  Physics* p = Get();
  if (!p) return 0;
  Shape box;
  box.c = center;
  box.axes = glm::mat3_cast(orientation);
  box.e = glm::abs(halfExtents);
  return p->Overlap(results, layerMask, [&box](const Shape& s) { return Overlaps(box, s); });
}

int Physics::OverlapSphereNonAlloc(glm::vec3 center, float radius, std::span<Ref<Collider>> results,
                                   uint32_t layerMask) {
  Physics* p = Get();
  if (!p) return 0;
  Shape sphere;
  sphere.box = false;
  sphere.c = center;
  sphere.r = std::fabs(radius);
  return p->Overlap(results, layerMask, [&sphere](const Shape& s) { return Overlaps(sphere, s); });
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, uint32_t layerMask) {
  Physics* p = Get();
  float len = glm::length(ray.direction);
  if (!p || len < 1e-12f || maxDistance < 0) return 0;
  // With a unit direction, t is a distance in world units, so it can be compared with maxDistance
  // whatever the length of the caller's direction.
  Ray unit{ray.origin, ray.direction / len};
  int n = 0;
  for (const auto& r : p->colliders_) {
    if (static_cast<size_t>(n) >= results.size()) break;
    if (!Usable(r) || !InMask(*r, layerMask)) continue;
    float t = 0;
    glm::vec3 normal;
    if (!RayShape(unit, ShapeOf(*r), t, normal) || t > maxDistance) continue;
    // Hits are stored in list order, not by distance.
    results[n++] = RaycastHit{unit.GetPoint(t), normal, t, r};
  }
  return n;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
  Physics* p = Get();
  float len = glm::length(ray.direction);
  if (!p || len < 1e-12f || maxDistance < 0) return false;
  Ray unit{ray.origin, ray.direction / len};
  bool found = false;
  for (const auto& r : p->colliders_) {
    if (!Usable(r) || !InMask(*r, layerMask)) continue;
    float t = 0;
    glm::vec3 normal;
    if (!RayShape(unit, ShapeOf(*r), t, normal) || t > maxDistance) continue;
    // Keeps the nearest hit, and the earlier collider on a tie. The caller's hit is left untouched
    // when nothing is found.
    if (found && t >= hit.distance) continue;
    hit = RaycastHit{unit.GetPoint(t), normal, t, r};
    found = true;
  }
  return found;
}

void Physics::FixedStep() {
  Integrate(Time::FixedDeltaTime());
  UpdateContacts();
}

void Physics::Integrate(float dt) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return;
  e->ForEachRunning<Rigidbody>([this, dt](Rigidbody& b) {
    if (b.isKinematic) return;
    // Velocity changes first and the move uses the new value: from rest with gravity of -10 along
    // y and a dt of 0.02, velocity becomes -0.2 and the body moves by -0.004.
    if (b.useGravity) b.velocity += gravity * dt;
    b.transform()->SetPosition(b.transform()->Position() + b.velocity * dt);
  });
}

void Physics::UpdateContacts() {
  scratch_.clear();
  for (const auto& r : colliders_)
    if (Usable(r)) scratch_.push_back(r);
  for (auto& c : contacts_) c.seen = false;
  // Marks where the contacts of earlier steps end. Those found now are appended behind it, so the
  // search below looks only at old ones.
  size_t known = contacts_.size();
  std::vector<size_t> entered, stayed;
  for (size_t i = 0; i < scratch_.size(); ++i) {
    Collider* a = scratch_[i].get();
    Rigidbody* ba = a->AttachedRigidbody();
    Shape sa = ShapeOf(*a);
    for (size_t j = i + 1; j < scratch_.size(); ++j) {
      Collider* b = scratch_[j].get();
      if (a->gameObject() == b->gameObject()) continue;
      Rigidbody* bb = b->AttachedRigidbody();
      if (!ba && !bb) continue;
      if (ba == bb) continue;  // parts of one body
      bool trigger = a->isTrigger || b->isTrigger;
      // Solid contacts need at least one body that is not kinematic; for triggers a kinematic body
      // is enough.
      bool dynamic = (ba && !ba->isKinematic) || (bb && !bb->isKinematic);
      if (!trigger && !dynamic) continue;
      if (!Overlaps(sa, ShapeOf(*b))) continue;
      auto it = std::find_if(contacts_.begin(), contacts_.begin() + known, [a, b](const Contact& c) {
        // The pair is matched in either order, because colliders that are disabled and enabled
        // again change places in the list.
        return (c.a == a && c.b == b) || (c.a == b && c.b == a);
      });
      // When a pair switches between solid and trigger, the old contact stays unseen and exits as
      // its old kind, while a new one enters as the new kind.
      if (it != contacts_.begin() + known && it->trigger == trigger) {
        it->seen = true;
        stayed.push_back(static_cast<size_t>(it - contacts_.begin()));
      } else {
        contacts_.push_back(Contact{scratch_[i], scratch_[j], trigger, true});
        entered.push_back(contacts_.size() - 1);
      }
    }
  }
  // Events go out after the whole test, from copies: handlers may change
  // colliders and objects.
  std::vector<Contact> exits, enters, stays;
  // The copies must be made before the erase below, which shifts the indices held in entered and
  // stayed.
  for (size_t k = 0; k < known; ++k)
    if (!contacts_[k].seen) exits.push_back(contacts_[k]);
  for (size_t k : entered) enters.push_back(contacts_[k]);
  for (size_t k : stayed) stays.push_back(contacts_[k]);
  std::erase_if(contacts_, [](const Contact& c) { return !c.seen; });
  for (const auto& c : exits) Raise(c, 2);
  for (const auto& c : enters) Raise(c, 0);
  for (const auto& c : stays) Raise(c, 1);
}

// Tells both sides of a contact, each about the other. Phase 0 is enter, 1 is stay and 2 is exit.
void Physics::Raise(const Contact& c, int phase) {
  auto side = [&](const Ref<Collider>& self, const Ref<Collider>& other) {
    Collider* s = self.get();
    Collider* o = other.get();
    // An earlier handler may have destroyed either collider, in which case this side hears
    // nothing.
    if (!s || !o) return;
    GameObject* objects[2] = {s->gameObject(), nullptr};
    // A body on a parent object hears about its child colliders too. When body and collider share
    // an object, the second entry stays null so that handlers are not called twice.
    if (Rigidbody* body = s->AttachedRigidbody(); body && body->gameObject() != objects[0])
      objects[1] = body->gameObject();
    Collision info{other, Ref<Rigidbody>(o->AttachedRigidbody()), Ref<GameObject>(o->gameObject())};
    for (GameObject* go : objects) {
      if (!go) continue;
      if (c.trigger) {
        ForEachHandler<ITriggerHandler>(go, [&](ITriggerHandler& h) {
          // Tested before each handler, because the one before it may have destroyed the other
          // collider and a reference to it is passed on.
          if (!other) return;
          if (phase == 0) h.OnTriggerEnter(*other.get());
          else if (phase == 1) h.OnTriggerStay(*other.get());
          else h.OnTriggerExit(*other.get());
        });
      } else {
        ForEachHandler<ICollisionHandler>(go, [&](ICollisionHandler& h) {
          if (phase == 0) h.OnCollisionEnter(info);
          else if (phase == 1) h.OnCollisionStay(info);
          else h.OnCollisionExit(info);
        });
      }
    }
  };
  side(c.a, c.b);
  side(c.b, c.a);
}

}  // namespace engine
