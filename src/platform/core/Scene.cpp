#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Faults.h"
#include "platform/core/Time.h"

namespace kb {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { Teardown(); }

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  if (parent) object.transform().SetParent(parent, false);
  return object;
}

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->transform().parent()) roots.push_back(o.get());
  return roots;
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->CompareTag(tag) && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& o : objects_)
    if (o->CompareTag(tag) && o->activeInHierarchy()) found.push_back(o.get());
  return found;
}

SceneService* Scene::FindServiceSlot(TypeId type) const {
  for (const auto& slot : services_)
    if (slot.type == type) return slot.service.get();
  return nullptr;
}

SceneService& Scene::AddService(TypeId type, std::unique_ptr<SceneService> service) {
  services_.push_back({type, std::move(service)});
  return *services_.back().service;
}

// --- lifecycle --------------------------------------------------------------------------

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) { ++scene_.buildDepth_; }
Scene::BuildScope::~BuildScope() {
  if (--scene_.buildDepth_ == 0) scene_.EndBuild();
}

// Behind every component of the same or a lower update order. A list being run is appended
// to instead, and put in order once its pass is over, so nobody is called twice or skipped.
void Scene::InsertInOrder(std::vector<Component*>& list, Component& c) {
  if (listsRunning_ > 0) {
    list.push_back(&c);
    listsNeedOrder_ = true;
    return;
  }
  auto at = list.end();
  while (at != list.begin() && (!*(at - 1) || (*(at - 1))->updateOrder_ > c.updateOrder_)) --at;
  list.insert(at, &c);
}

void Scene::RestoreOrder() {
  if (!listsNeedOrder_ || listsRunning_ > 0) return;
  listsNeedOrder_ = false;
  auto byOrder = [](const Component* a, const Component* b) {
    return (a ? a->updateOrder_ : 0) < (b ? b->updateOrder_ : 0);
  };
  for (auto* list : {&lists_.update, &lists_.fixedUpdate, &lists_.lateUpdate})
    std::stable_sort(list->begin(), list->end(), byOrder);
}

// Only live components wait for their Start, so a frame does not walk the many that sit
// under inactive objects (the levels not played); they join when they go live.
void Scene::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  // In creation order: after the last waiting one made before it. Without gaps in the list
  // that place is found by halving; a build wakes its components in creation order, but a
  // component's Awake may have woken later-made ones first (a dashboard switched on).
  auto& list = lists_.pendingStart;
  auto at = list.end();
  if (!startsRunning_ && !listsHaveGaps_) {
    at = std::upper_bound(list.begin(), list.end(), c.serial_,
                          [](std::uint64_t serial, const Component* waiting) { return serial < waiting->serial_; });
  } else {
    while (at != list.begin() && (!*(at - 1) || (*(at - 1))->serial_ > c.serial_)) --at;
  }
  list.insert(at, &c);
}

void Scene::Register(Component& c, const FrameCalls& calls) {
  c.updateOrder_ = calls.order;
  c.serial_ = nextSerial_++;
  lists_.all.push_back(&c);
  if (calls.update) InsertInOrder(lists_.update, c);
  if (calls.fixedUpdate) InsertInOrder(lists_.fixedUpdate, c);
  if (calls.lateUpdate) InsertInOrder(lists_.lateUpdate, c);
  if (calls.onGUI) lists_.onGUI.push_back(&c);
  if (buildDepth_ > 0)
    waitingForBuild_.push_back(&c);
  else
    Activate(c);
}

void Scene::EndBuild() {
  // Components made by these calls wake at once, so take the list first.
  std::vector<Component*> waiting;
  waiting.swap(waitingForBuild_);
  std::vector<std::weak_ptr<const void>> lives;
  lives.reserve(waiting.size());
  for (Component* c : waiting) lives.push_back(c->lifetime());
  for (std::size_t i = 0; i < waiting.size(); ++i)
    if (!lives[i].expired()) Activate(*waiting[i]);
}

void Scene::Wake(Component& c) {
  if (c.awoken_) return;
  c.awoken_ = true;
  // A component that could not set itself up would run on what it failed to find.
  if (!Guarded(&c, "Awake", [&] { c.Awake(); }, FaultOutcome::SwitchedOff)) c.SetEnabled(false);
}

void Scene::Activate(Component& c) {
  if (c.destroyPending() || !c.gameObject().activeInHierarchy()) return;
  Wake(c);
  // Awake may have deactivated the object or disabled the component.
  if (c.enabled_ && !c.live_ && c.gameObject().activeInHierarchy()) {
    c.live_ = true;
    QueueStart(c);
    Guarded(&c, "OnEnable", [&] { c.OnEnable(); });
  }
}

void Scene::Deactivate(Component& c) {
  sequences_.StopOwnedBy(c);
  if (!c.live_) return;
  c.live_ = false;
  Guarded(&c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::PropagateActivity(GameObject& object, bool active) {
  // Components may be added by these calls: iterate by index over the list as it grows.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (buildDepth_ > 0 && !c.awoken_) continue;  // woken when the build ends
    if (active)
      Activate(c);
    else
      Deactivate(c);
  }
  for (Transform* child : std::vector<Transform*>(object.transform().children()))
    if (child->gameObject().activeSelf()) PropagateActivity(child->gameObject(), active);
}

void Scene::RunStarts() {
  if (lists_.pendingStart.empty()) return;
  // Starts may create components that must start in this pass too: index over the growing
  // list. One switched off before its start leaves the list and joins again when live.
  startsRunning_ = true;
  for (std::size_t i = 0; i < lists_.pendingStart.size(); ++i) {
    Component* c = lists_.pendingStart[i];
    if (!c) continue;
    lists_.pendingStart[i] = nullptr;
    c->startQueued_ = false;
    if (c->started_ || !c->live_) continue;
    c->started_ = true;
    if (!Guarded(c, "Start", [&] { c->Start(); }, FaultOutcome::SwitchedOff)) c->SetEnabled(false);
  }
  std::erase(lists_.pendingStart, nullptr);
  startsRunning_ = false;
}

template <class Call>
void Scene::RunList(const std::vector<Component*>& list, const char* name, Call call) {
  // Components added during the pass wait for their Start, so the pass stops at today's end.
  const std::size_t count = list.size();
  ++listsRunning_;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c && c->live_ && c->started_) Guarded(c, name, [&] { call(*c); });
  }
  --listsRunning_;
  RestoreOrder();
}

void Scene::RunFixedStep(float seconds) {
  RunList(lists_.fixedUpdate, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->FixedStep(seconds);
  sequences_.ResumeFixedStep();
}

void Scene::RunUpdate() {
  RunList(lists_.update, "Update", [](Component& c) { c.Update(); });
  sequences_.ResumeFrame();
}

void Scene::RunInvokes() {
  const double now = TimeDriver::FrameTime();
  const long frame = Time::frameCount();
  const std::size_t count = delayedCalls_.size();
  for (std::size_t i = 0; i < count; ++i) {
    DelayedCall& d = delayedCalls_[i];
    if (!d.call || d.ownerLife.expired() || frame <= d.sinceFrame || now + TimeDriver::kDueSlack < d.due) continue;
    // Copy before the call: it may schedule more calls and move the list.
    std::function<void()> call = d.call;
    Component* owner = d.owner;
    if (d.repeat > 0.f)
      d.due += d.repeat;
    else
      d.call = nullptr;
    Guarded(owner, "Invoke", call);
  }
  std::erase_if(delayedCalls_, [](const DelayedCall& d) { return !d.call || d.ownerLife.expired(); });
}

void Scene::RunLateUpdate(float seconds) {
  RunList(lists_.lateUpdate, "LateUpdate", [](Component& c) { c.LateUpdate(); });
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->LateFrame(seconds);
}

void Scene::RunOnGUI() { RunList(lists_.onGUI, "OnGUI", [](Component& c) { c.OnGUI(); }); }

void Scene::RunEndOfFrame() { sequences_.ResumeEndOfFrame(); }

// --- destruction --------------------------------------------------------------------------

void Destroy(GameObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  object.scene().destroyQueue_.push_back(&object);
}

void Destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  component.scene().destroyQueue_.push_back(&component);
}

void Scene::FlushDestroys() {
  while (!destroyQueue_.empty()) {
    std::vector<Object*> queue;
    queue.swap(destroyQueue_);
    // Each entry's lifetime tells whether an earlier entry (a parent) already took it.
    std::vector<std::weak_ptr<const void>> lives;
    for (Object* o : queue) lives.push_back(o->lifetime());
    for (std::size_t i = 0; i < queue.size(); ++i) {
      if (lives[i].expired()) continue;
      if (auto* object = dynamic_cast<GameObject*>(queue[i])) {
        DestroyNow(*object);
        Bury();
      } else
        DestroyNow(static_cast<Component&>(*queue[i]));
    }
  }
  if (listsHaveGaps_) {
    for (auto* list : {&lists_.all, &lists_.update, &lists_.fixedUpdate, &lists_.lateUpdate, &lists_.onGUI,
                       &lists_.pendingStart})
      std::erase(*list, nullptr);
    listsHaveGaps_ = false;
  }
}

void Scene::Forget(Component& c) {
  for (auto* list : {&lists_.all, &lists_.update, &lists_.fixedUpdate, &lists_.lateUpdate, &lists_.onGUI,
                     &lists_.pendingStart, &waitingForBuild_})
    std::replace(list->begin(), list->end(), &c, static_cast<Component*>(nullptr));
  std::erase(waitingForBuild_, nullptr);
  listsHaveGaps_ = true;
}

void Scene::DestroyNow(Component& c) {
  Deactivate(c);
  if (c.awoken_) Guarded(&c, "OnDestroy", [&] { c.OnDestroy(); });
  Forget(c);
  auto& owned = c.gameObject().components_;
  auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != owned.end()) owned.erase(it);
}

void Scene::DestroyNow(GameObject& object) {
  // Children first, so that every component still sees its parents while it goes.
  for (Transform* child : std::vector<Transform*>(object.transform().children()))
    DestroyNow(child->gameObject());
  for (std::size_t i = 0; i < object.components_.size(); ++i) Deactivate(*object.components_[i]);
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.awoken_) Guarded(&c, "OnDestroy", [&] { c.OnDestroy(); });
    // Out of the lists that may be walked before the burial; the frame lists drop it then.
    std::erase(waitingForBuild_, &c);
    c.forgotten_ = true;
  }
  object.transform().SetParent(nullptr, false);
  // Gone to everyone at once: handles expire and searches pass it by, as if it were freed.
  for (const auto& c : object.components_) c->life_.reset();
  object.life_.reset();
  object.activeSelf_ = false;
  object.buried_ = true;
  buried_.push_back(&object);
}

void Scene::Bury() {
  if (buried_.empty()) return;
  auto forgotten = [](const Component* c) { return c != nullptr && c->forgotten_; };
  for (auto* list : {&lists_.all, &lists_.update, &lists_.fixedUpdate, &lists_.lateUpdate, &lists_.onGUI,
                     &lists_.pendingStart})
    std::erase_if(*list, forgotten);
  auto kept = objects_.begin();
  for (auto& o : objects_) {
    if (o->buried_)
      graveyard_.push_back(std::move(o));
    else
      *kept++ = std::move(o);
  }
  objects_.erase(kept, objects_.end());
  // Freed in the order they were destroyed, children before their parents.
  for (GameObject* object : buried_)
    for (auto& grave : graveyard_)
      if (grave.get() == object) grave.reset();
  graveyard_.clear();
  buried_.clear();
}

void Scene::Teardown() {
  if (tearingDown_) return;
  tearingDown_ = true;
  sequences_.StopAll();
  delayedCalls_.clear();
  for (std::size_t i = 0; i < lists_.all.size(); ++i)
    if (Component* c = lists_.all[i]) Deactivate(*c);
  for (std::size_t i = 0; i < lists_.all.size(); ++i)
    if (Component* c = lists_.all[i]; c && c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
  sequences_.StopAll();
  lists_ = {};
  // Objects go newest first, so that an object never outlives what it was made from.
  while (!objects_.empty()) objects_.pop_back();
  while (!services_.empty()) services_.pop_back();
  FlushRepeatedFaults();
}

}  // namespace kb
