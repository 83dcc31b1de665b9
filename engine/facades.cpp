// The object-facing and static interfaces, all forwarding to the current
// engine.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

// ---------------------------------------------------------------- Euler angles

glm::quat EulerToQuat(glm::vec3 d) {
  // glm::angleAxis takes radians, while every angle crossing this interface is in degrees.
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;  // z applied first, y last
}

namespace {

// Degrees folded into [0, 360).
float Wrap360(float degrees) {
  // fmod keeps the sign of its input: -450 gives -90, which the next line lifts to 270.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  return a >= 360.0f ? 0.0f : a;  // a tiny negative angle rounds up to 360
}

}  // namespace

// Many angle triples describe one rotation, so the result need not match what was passed to
// EulerToQuat. (120, 0, 0) comes back as (60, 180, 180), because x is taken from the range -90 to
// 90 before wrapping.
glm::vec3 QuatToEuler(glm::quat q) {
  // R = Ry(y) Rx(x) Rz(z) (column-major storage, m[column][row]):
  // row 1 column 2 is -sin x; column 2 of rows 0 and 2 is (sin y, cos y) cos x;
  // row 1 of columns 0 and 1 is (sin z, cos z) cos x.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // hypot is never negative, which is what confines x to -90..90 and makes the signs of y and z
  // below unambiguous.
  const float cosX = std::hypot(m[2][0], m[2][2]);
  const float x = std::atan2(-m[2][1], cosX);
  float y = 0, z = 0;
  // Below this, x is within about 0.06 degrees of straight up or down, and both arguments of each
  // atan2 would be mostly rounding noise.
  if (cosX > 1e-3f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: only y - z (or y + z) is defined; it all goes to y
    // With z fixed at 0, column 0 holds (cos y, 0, -sin y) in the limit. Angles (90, 50, 20) come
    // back as (90, 30, 0), the same rotation.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// ---------------------------------------------------------------- GameObject

GameObject* GameObject::Create(std::string name, bool rect) {
  return Engine::Current().NewObject(std::move(name), rect, nullptr);
}
GameObject* GameObject::Create(std::string name, Transform* parent, bool rect) {
  return Engine::Current().NewObject(std::move(name), rect, parent);
}

// Components, transform and scene id are left out: a copy has the plain settings only, and its
// components have to be attached separately.
GameObject::GameObject(const GameObject& other)
    : Object(other), tag(other.tag), layer(other.layer), activeSelf_(other.activeSelf_) {}

GameObject::~GameObject() {
  // Components go before the object, transform last.
  while (components_.size() > 1) components_.pop_back();
  // vector::clear does not promise an order of destruction, so the loop above leaves it a single
  // element.
  components_.clear();
}

// An object's own flag is not enough: one inactive ancestor makes the whole subtree below it
// inactive.
bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->Parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) { Engine::Current().SetObjectActive(this, active); }

// The scene id is read from the root of the tree, not from this object, so a child's own sceneId_
// has no say. Without an engine nothing is live.
bool GameObject::IsLive() const {
  const Transform* t = transform_;
  while (t->Parent()) t = t->Parent();
  Engine* e = Engine::CurrentOrNull();
  return e && e->IsLiveScene(t->gameObject()->sceneId_);
}

Scene GameObject::GetScene() const {
  const Transform* t = transform_;
  while (t->Parent()) t = t->Parent();
  uint32_t id = t->gameObject()->sceneId_;
  // Objects in the template tree do not belong to a scene that callers can use, so they get a
  // default Scene instead of the internal id.
  if (id == Engine::kTemplateScene) return Scene();
  return Scene(id);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Engine::Current().AttachComponent(this, std::move(component));
}

Component* GameObject::AddComponent(const ComponentType& type) {
  if (!type) return nullptr;
  auto c = type.make();
  // The pointer is taken before ownership moves into Attach; the caller gets a non-owning pointer.
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

// ---------------------------------------------------------------- Component

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
// Needs an attached component, since it returns a reference into the object; CompareTag below also
// accepts a detached one and answers false.
const std::string& Component::Tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->tag == tag; }

void Behaviour::SetLateUpdateLast(bool last) {
  lateUpdateLast_ = last;
  // The frame loop picks its late passes from the flags in the live list, not from this field, so
  // the entry of a running behaviour must be refreshed. Otherwise storing the field is enough.
  if (Engine* e = Engine::CurrentOrNull(); e && running_) e->RefreshLiveFlags(this);
}

void Behaviour::SetEnabled(bool enabled) {
  if (Engine* e = Engine::CurrentOrNull()) {
    e->SetBehaviourEnabled(this, enabled);
  } else {
    // With no engine there is no live list or start queue to keep in step, so the bare flag is all
    // there is to change.
    enabled_ = enabled;
  }
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  return Engine::Current().StartRoutine(this, std::move(routine));
}
void Behaviour::StopCoroutine(const Coroutine& routine) {
  if (!routine) return;
  // A handle started by another behaviour is ignored, so a behaviour can stop only its own
  // routines through this call.
  if (routine.State()->host.get() != this) return;
  Engine::Current().StopRoutine(routine);
}
void Behaviour::StopAllCoroutines() { Engine::Current().StopRoutinesOf(this); }

// ---------------------------------------------------------------- Transform

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

// Copies the local pose only. The parent and child links stay as they are, so assignment never
// moves a transform within the tree.
Transform& Transform::operator=(const Transform& other) {
  Component::operator=(other);
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  return *this;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make every walk along parent_, such as Root or LocalToWorldMatrix, run forever.
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Log::Warning("a transform cannot become a child of itself or of its descendants");
    return;
  }
  // The world pose depends on the parent chain, so it must be read before Reparent changes that
  // chain.
  glm::vec3 pos = Position();
  glm::quat rot = Rotation();
  glm::vec3 scale = LossyScale();
  Engine::Current().Reparent(this, parent);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
    // An axis the parent has flattened to zero cannot be undone by division, so it gets 0 instead
    // of infinity or NaN. Otherwise a world scale of 6 under a parent scale of 2 becomes a local
    // 3.
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    localScale_ = {div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)};
  }
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    // Roots have no parent to list them, so their order comes from the scene's root list; an
    // object not found there reports 0.
    auto roots = SceneManager::GetRootObjects(gameObject()->GetScene());
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return static_cast<int>(it - siblings.begin());
}

// The index counts positions after this transform has been taken out. Moving child 0 of 0 1 2 3 to
// index 2 gives 1 2 0 3. Roots are left where they are.
void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}
// The oversized index is clamped to the number of remaining siblings, which is the end of the
// list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Walks a path such as "arm/hand" one level per name, looking at direct children only. An empty
// path returns this transform, and a missing name returns null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject()->Name() == name) {
        // The first child with the name wins and there is no backtracking: if two children are
        // called "arm", a "hand" under the second is not found.
        next = c;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 d) { localRotation_ = EulerToQuat(d); }

// Built as translation * rotation * scale, so a point is scaled first, then rotated, then moved.
glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), LocalPosition());
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}
glm::mat4 Transform::LocalToWorldMatrix() const {
  glm::mat4 m = LocalMatrix();
  // Each ancestor multiplies from the left, up to the root. Nothing is cached, so the cost grows
  // with depth on every call; keep the matrix when transforming many points.
  for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}
glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const {
  if (!parent_) return LocalPosition();
  // The local position is expressed in the parent's space, so this transform's own rotation and
  // scale play no part.
  return glm::vec3(parent_->LocalToWorldMatrix() * glm::vec4(LocalPosition(), 1.0f));
}
void Transform::SetPosition(glm::vec3 world) {
  if (!parent_) {
    SetLocalPosition(world);
    return;
  }
  SetLocalPosition(glm::vec3(parent_->WorldToLocalMatrix() * glm::vec4(world, 1.0f)));
}
glm::quat Transform::Rotation() const {
  glm::quat q = localRotation_;
  // Scale is ignored here, so a mirrored ancestor does not show in the result.
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}
void Transform::SetRotation(glm::quat world) {
  // Solves parent * local = world for local; the inverse has to stand on the left because
  // quaternion products do not commute.
  localRotation_ = parent_ ? glm::inverse(parent_->Rotation()) * world : world;
}
glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 d) { SetRotation(EulerToQuat(d)); }
// A plain per-axis product that ignores rotation between levels. A child turned 90 degrees about z
// under a parent scaled (2, 1, 1) reports (2, 1, 1), although its own y axis is the one stretched.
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
// Rotation only: position and scale are not applied, so the vector keeps its length.
glm::vec3 Transform::TransformDirection(glm::vec3 local) const { return Rotation() * local; }

// ---------------------------------------------------------------- RectTransform

Rect RectTransform::ParentRect() const {
  // This and GetRect call each other up the chain until a parent is missing or is not a rect,
  // which yields a default Rect.
  const Transform* p = Parent();
  if (!p || !p->IsRect()) return {};
  return static_cast<const RectTransform*>(p)->GetRect();
}

// The rect is in this transform's own space with the pivot at the origin. Anchors 0 to 1 in a
// parent 200 wide with sizeDelta -20 give a width of 180, and a pivot of 0.5 puts x at -90.
Rect RectTransform::GetRect() const {
  Rect parent = ParentRect();
  glm::vec2 size = (anchorMax - anchorMin) * parent.Size() + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec3 RectTransform::LocalPosition() const {
  Rect parent = ParentRect();
  glm::vec2 aMin = parent.Min() + anchorMin * parent.Size();
  glm::vec2 aMax = parent.Min() + anchorMax * parent.Size();
  // The pivot picks a point between the two anchors, and anchoredPosition is measured from it. In
  // a parent spanning -100 to 100, both anchors at 1 give 100, so an anchoredPosition of -10 lands
  // at 90.
  glm::vec2 reference = aMin + (aMax - aMin) * pivot;
  glm::vec2 p = reference + anchoredPosition;
  return {p.x, p.y, localZ};
}

void RectTransform::SetLocalPosition(glm::vec3 p) {
  glm::vec3 current = LocalPosition();
  // The anchors stay put and only the difference is added, so the reference point need not be
  // worked out again.
  anchoredPosition += glm::vec2(p.x - current.x, p.y - current.y);
  localZ = p.z;
}

// Offsets are the distances of the rect's corners from their anchors. With pivot 0.5, sizeDelta
// 100 and anchoredPosition 10 they are -40 and 60.
glm::vec2 RectTransform::OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
glm::vec2 RectTransform::OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
void RectTransform::SetOffsetMin(glm::vec2 v) {
  glm::vec2 offset = v - OffsetMin();
  sizeDelta -= offset;
  // Moving the pivot by this share keeps OffsetMax unchanged. Continuing the example, setting the
  // minimum to -20 gives sizeDelta 80 and anchoredPosition 20, and the maximum is still 60.
  anchoredPosition += offset * (glm::vec2(1.0f) - pivot);
}
void RectTransform::SetOffsetMax(glm::vec2 v) {
  glm::vec2 offset = v - OffsetMax();
  sizeDelta += offset;
  // The mirror case: the pivot's share of the growth goes into the position, so OffsetMin stays
  // fixed.
  anchoredPosition += offset * pivot;
}
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect parent = ParentRect();
  int a = axis == 0 ? 0 : 1;
  // GetRect solved for sizeDelta: a width of 150 in a parent 200 wide with anchors 0 to 1 needs
  // -50. The pivot does not move, since the position does not depend on sizeDelta. Any axis other
  // than 0 means y.
  sizeDelta[a] = size - parent.Size()[a] * (anchorMax[a] - anchorMin[a]);
}
void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
  Rect r = GetRect();
  glm::mat4 m = LocalToWorldMatrix();
  // The order goes round the rect from its minimum corner: up along y, across x, then back down.
  // Callers index into out by this order.
  glm::vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(corners[i], 0.0f, 1.0f));
}

// ---------------------------------------------------------------- Scene

namespace {
// Null for id 0, for an unknown id and when there is no engine, so the Scene queries below can
// answer for a stale handle.
const Engine::SceneRecord* Record(uint32_t id) {
  Engine* e = Engine::CurrentOrNull();
  if (!e || id == 0) return nullptr;
  return e->FindScene(id);
}
}  // namespace

bool Scene::IsValid() const { return Record(id_) != nullptr; }
bool Scene::IsLoaded() const {
  const auto* r = Record(id_);
  return r && r->state == Engine::SceneRecord::State::Loaded;
}
int Scene::BuildIndex() const {
  const auto* r = Record(id_);
  return r ? r->buildIndex : -1;
}
// The pointer refers to the record's own string, so it must not be kept beyond the life of that
// record. An invalid scene gives null, not an empty string.
const char* Scene::Name() const {
  const auto* r = Record(id_);
  return r ? r->name.c_str() : nullptr;
}

// ---------------------------------------------------------------- SceneManager

void SceneManager::SetBuildList(std::vector<SceneEntry> list) { Engine::Current().buildList = std::move(list); }
int SceneManager::BuildCount() { return static_cast<int>(Engine::Current().buildList.size()); }
const std::string& SceneManager::BuildName(int buildIndex) {
  // Static, so that the reference returned for an index out of range stays valid.
  static const std::string kNone;
  auto& list = Engine::Current().buildList;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return kNone;
  return list[static_cast<size_t>(buildIndex)].name;
}
int SceneManager::BuildIndexOf(std::string_view name) {
  auto& list = Engine::Current().buildList;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i);
  return -1;
}
int SceneManager::SceneCount() { return static_cast<int>(Engine::Current().scenes.size()); }
// The index is a position in the engine's current scene list, not a build index.
Scene SceneManager::GetSceneAt(int index) {
  auto& s = Engine::Current().scenes;
  if (index < 0 || index >= static_cast<int>(s.size())) return Scene();
  return Scene(s[static_cast<size_t>(index)].id);
}
Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (auto& s : Engine::Current().scenes)
    if (s.buildIndex == buildIndex) return Scene(s.id);
  return Scene();
}
Scene SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : Engine::Current().scenes)
    if (s.name == name) return Scene(s.id);
  return Scene();
}
Scene SceneManager::GetActiveScene() { return Scene(Engine::Current().activeScene); }
bool SceneManager::SetActiveScene(Scene scene) {
  // A scene that is known but not yet loaded is refused, and the active scene stays as it was.
  if (!scene.IsLoaded()) return false;
  Engine::Current().activeScene = scene.Id();
  return true;
}
void SceneManager::LoadScene(int buildIndex) { Engine::Current().QueueSingleLoad(buildIndex); }
AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, bool additive) {
  if (!additive) {
    Engine::Current().QueueSingleLoad(buildIndex);
    auto op = std::make_shared<AsyncOperation>();
    op->isDone = false;
    return op;
  }
  return Engine::Current().QueueAdditiveLoad(buildIndex);
}
AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene scene) { return Engine::Current().QueueUnload(scene.Id()); }
std::vector<GameObject*> SceneManager::GetRootObjects(Scene scene) {
  const auto* r = Engine::Current().FindScene(scene.Id());
  if (!r) return {};
  // Returns a copy, so the engine's list may change while a caller walks the result; the objects
  // themselves can still be destroyed meanwhile.
  return r->roots;
}
void SceneManager::DontDestroyOnLoad(GameObject* object) { Engine::Current().MoveToPersistent(object); }

// ---------------------------------------------------------------- Resources

void Resources::RegisterTemplate(std::string path, std::function<GameObject*()> build) {
  // Registering a path again replaces its earlier builder.
  Engine::Current().templateBuilders[std::move(path)] = std::move(build);
}
void Resources::RegisterAsset(std::string path, std::function<std::shared_ptr<Object>()> make) {
  Engine::Current().assetMakers[std::move(path)] = std::move(make);
}
bool Resources::Exists(std::string_view path) {
  Engine& e = Engine::Current();
  std::string key(path);
  // Looks at both the registered makers and the tables of templates and assets, and does not build
  // anything.
  return e.templateBuilders.count(key) || e.assetMakers.count(key) || e.templates.count(key) || e.assets.count(key);
}
Object* Resources::Load(std::string_view path) {
  if (path.empty()) return nullptr;
  return Engine::Current().LoadResource(path);
}
void Resources::Unregister(std::string_view path) {
  Engine& e = Engine::Current();
  std::string key(path);
  e.templateBuilders.erase(key);
  e.assetMakers.erase(key);
  e.assets.erase(key);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  return Engine::Current().Clone(original, parent, worldPositionStays);
}
GameObject* InstantiatePooled(const GameObject* original, Transform* parent, bool worldPositionStays) {
  return Engine::Current().ClonePooled(original, parent, worldPositionStays);
}
void Destroy(Object* object) {
  // Does nothing once the engine is gone, so late calls during shutdown are harmless here.
  if (Engine* e = Engine::CurrentOrNull()) e->DestroyDeferred(object);
}
void DestroyImmediate(Object* object) {
  if (Engine* e = Engine::CurrentOrNull()) e->DestroyNow(object);
}

// ---------------------------------------------------------------- Time

float Time::DeltaTime() {
  auto& t = Engine::Current().time();
  // Step raises inFixedStep around FixedUpdate and the modules' FixedStep, so code shared with
  // Update gets the step length that applies to it.
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::TimeScale() { return Engine::Current().time().timeScale; }
void Time::SetTimeScale(float scale) {
  if (!(scale >= 0.0f)) scale = 0.0f;  // negative or NaN freezes
  // The cap bounds how much game time a single frame can add.
  Engine::Current().time().timeScale = std::min(scale, 100.0f);
}
double Time::Now() { return Engine::Current().time().time; }
double Time::UnscaledNow() { return Engine::Current().time().unscaledTime; }
double Time::RealtimeSinceStartup() { return Engine::Current().time().realtimeSinceStartup; }
float Time::FixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
float Time::FixedUnscaledDeltaTime() {
  auto& t = Engine::Current().time();
  // The real time one fixed step covers: 0.02 at a time scale of 0.5 is 0.04. A frozen clock
  // returns the step undivided to avoid dividing by zero.
  return t.timeScale > 0 ? t.fixedDeltaTime / t.timeScale : t.fixedDeltaTime;
}
uint64_t Time::FrameCount() { return Engine::Current().time().frameCount; }
int Time::TargetFrameRate() { return Engine::Current().time().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Engine::Current().time().targetFrameRate = fps; }

// ---------------------------------------------------------------- Screen

int Screen::Width() { return Engine::Current().screen().width; }
int Screen::Height() { return Engine::Current().screen().height; }
float Screen::Dpi() { return Engine::Current().screen().dpi; }
Rect Screen::SafeArea() { return Engine::Current().screen().safeArea; }
int Screen::RefreshRate() { return Engine::Current().screen().refreshRate; }
void Screen::SetNeverSleep(bool never) { Engine::Current().screen().neverSleep = never; }
ScreenState& Screen::State() { return Engine::Current().screen(); }

// ---------------------------------------------------------------- Random

float RandomGenerator::Value() {
  // Both 0 and 1 can come out, so a caller that scales this to an array index must handle the
  // upper end.
  return static_cast<float>(gen_() - gen_.min()) / static_cast<float>(gen_.max() - gen_.min());
}
float RandomGenerator::Range(float a, float b) { return a + (b - a) * Value(); }
// The first bound is included and the second is not, in either direction: (0, 3) gives 0 to 2 and
// (3, 0) gives 1 to 3. Equal bounds return at once without advancing the generator.
int RandomGenerator::Range(int a, int b) {
  if (a == b) return a;
  if (b > a) return std::uniform_int_distribution<int>(a, b - 1)(gen_);
  return std::uniform_int_distribution<int>(b + 1, a)(gen_);
}
// All the static Random calls share this one generator, so an extra draw anywhere shifts the
// values that follow a seed.
void Random::InitState(uint32_t seed) { Engine::Current().random().Seed(seed); }
float Random::Value() { return Engine::Current().random().Value(); }
float Random::Range(float a, float b) { return Engine::Current().random().Range(a, b); }
int Random::Range(int a, int b) { return Engine::Current().random().Range(a, b); }

}  // namespace engine
