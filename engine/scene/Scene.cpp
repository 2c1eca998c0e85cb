#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace rr {
namespace {
uint64_t g_nextSerial = 1;

std::mutex& MainPostMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& MainPosts() {
    static std::vector<std::function<void()>> v;
    return v;
}

template <typename T> void EraseValue(std::vector<T>& v, const T& x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
}  // namespace

Scene::Scene() : serial_(g_nextSerial++) {
    if (!current_) current_ = this;
    updates_.reserve(1024);
    fixedUpdates_.reserve(256);
    lateUpdates_.reserve(256);
    scratch_.reserve(1024);
}

Scene::~Scene() {
    Clear();
    while (!owned_.empty()) {
        SceneSystem* s = owned_.back().get();
        owned_.pop_back();  // may unregister itself on the way out
        EraseValue(systems_, s);
    }
    // Systems that outlive the scene (a host's ticker) are told before the scene is gone.
    std::vector<SceneSystem*> rest;
    rest.swap(systems_);
    for (SceneSystem* s : rest) s->OnSceneDestroyed(this);
    if (current_ == this) current_ = nullptr;
}

void Scene::MakeCurrent() { current_ = this; }

// --- objects --------------------------------------------------------------------------------------

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* raw = obj.get();
    raw->id_ = nextObjectId_++;
    raw->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(obj));
    IndexName(raw);
    if (parent) raw->transform_.SetParent(parent, false);
    return raw;
}

void Scene::ForgetComponents(GameObject* obj) {
    for (auto& c : obj->components_) detail::ComponentSlots().Set(c->slot_, nullptr);
}

void Scene::Destroy(GameObject* obj, float delaySeconds) {
    if (!obj || obj->destroyPending_) return;
    if (delaySeconds > 0.f) {
        delayedDestroys_.push_back({ObjectHandle(obj), Time::time + delaySeconds});
        return;
    }
    // The whole subtree is pending from now on, so a handle to a child resolves to nothing as
    // soon as a handle to its parent does. Each is queued: a child moved out from under its
    // parent before the end of the frame still goes.
    size_t first = destroyScratchTree_.size();
    destroyScratchTree_.push_back(obj);
    for (size_t i = first; i < destroyScratchTree_.size(); ++i) {
        GameObject* o = destroyScratchTree_[i];
        if (o->destroyPending_ && o != obj) continue;
        o->destroyPending_ = true;
        ForgetComponents(o);
        destroyQueue_.push_back(o->slot_);
        for (Transform* ch : o->transform_.children()) destroyScratchTree_.push_back(ch->gameObject());
    }
    destroyScratchTree_.resize(first);
}

void Scene::Destroy(Component* comp) {
    if (!comp || comp->destroyed_ || comp->destroyNotified_) return;
    comp->destroyNotified_ = true;
    detail::ComponentSlots().Set(comp->slot_, nullptr);
    compDestroyQueue_.push_back(comp);
}

GameObject* Scene::Find(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    GameObject* first = nullptr;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_ && !o->destroyPending_ && (!first || o->sceneIndex_ < first->sceneIndex_))
            first = o;
    return first;
}

void Scene::IndexName(GameObject* obj) {
    auto it = byName_.find(std::string_view(obj->name_));
    if (it == byName_.end()) it = byName_.emplace(obj->name_, std::vector<GameObject*>{}).first;
    it->second.push_back(obj);
}

void Scene::UnindexName(GameObject* obj) {
    auto it = byName_.find(std::string_view(obj->name_));
    if (it == byName_.end()) return;
    auto& v = it->second;
    auto at = std::find(v.begin(), v.end(), obj);
    if (at == v.end()) return;
    *at = v.back();
    v.pop_back();
}

void Scene::AddSystem(SceneSystem* s) {
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void Scene::RemoveSystem(SceneSystem* s) { EraseValue(systems_, s); }
bool Scene::HasSystem(const SceneSystem* s) const {
    return std::find(systems_.begin(), systems_.end(), s) != systems_.end();
}

void Scene::Post(std::function<void()> fn) {
    std::lock_guard lock(postMutex_);
    posts_.push_back(std::move(fn));
}

void Scene::SetInstance(const std::type_info& type, Handle<Component> c) {
    for (auto& [t, h] : instances_)
        if (*t == type) {
            h = c;
            return;
        }
    instances_.push_back({&type, c});
}

Handle<Component> Scene::GetInstance(const std::type_info& type) const {
    for (const auto& [t, h] : instances_)
        if (*t == type) return h;
    return {};
}

void Scene::PostToMainThread(std::function<void()> fn) {
    std::lock_guard lock(MainPostMutex());
    MainPosts().push_back(std::move(fn));
}

void Scene::DropMainThreadPosts() {
    std::lock_guard lock(MainPostMutex());
    MainPosts().clear();
}

// --- component lifecycle ------------------------------------------------------------------------

void Scene::Register(Component* c) {
    // Its hooks (hooks_) put it in the phase lists when it comes alive (SetLive).
    c->startOrder_ = nextStartOrder_++;
    c->startQueued_ = true;
    pendingStart_.push_back(c);
    if (batchDepth_ > 0) {
        pendingWake_.push_back(c);
    } else {
        Wake(c);
    }
}

void Scene::Wake(Component* c) {
    GameObject* o = c->gameObject_;
    if (c->destroyed_ || !o->activeInHierarchy_) return;  // woken when the object is activated
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->enabled_ && o->activeInHierarchy_ && !c->destroyed_) SetLive(c, true);
}

void Scene::EndBatch() {
    if (--batchDepth_ > 0) return;
    std::vector<Component*> wake;
    wake.swap(pendingWake_);
    for (Component* c : wake) Wake(c);
}

bool Scene::ByStartOrder(const Component* a, const Component* b) { return a->startOrder_ < b->startOrder_; }

std::vector<Component*>* Scene::PhaseList(uint8_t hook) {
    switch (hook) {
        case kHookUpdate: return &updates_;
        case kHookFixedUpdate: return &fixedUpdates_;
        case kHookLateUpdate: return &lateUpdates_;
        default: return nullptr;
    }
}

void Scene::JoinPhases(Component* c) {
    for (uint8_t hook : {kHookUpdate, kHookFixedUpdate, kHookLateUpdate}) {
        if (!(c->hooks_ & hook)) continue;
        std::vector<Component*>& list = *PhaseList(hook);
        list.insert(std::upper_bound(list.begin(), list.end(), c, ByStartOrder), c);
        // A walk of this phase is under way: the whole list in registration order would reach
        // this component later in the walk if it is older than the walk and comes after the
        // component being called now. It joins the walk's copy there, once.
        if (phase_.hook != hook || c->startOrder_ >= phase_.before) continue;
        const size_t next = phase_.index + 1;
        if (next > scratch_.size() || scratch_[phase_.index]->startOrder_ >= c->startOrder_) continue;
        auto at = std::lower_bound(scratch_.begin() + static_cast<std::ptrdiff_t>(next), scratch_.end(), c, ByStartOrder);
        if (at == scratch_.end() || *at != c) scratch_.insert(at, c);
    }
}

void Scene::LeavePhases(Component* c) {
    for (uint8_t hook : {kHookUpdate, kHookFixedUpdate, kHookLateUpdate}) {
        if (!(c->hooks_ & hook)) continue;
        std::vector<Component*>& list = *PhaseList(hook);
        auto at = std::lower_bound(list.begin(), list.end(), c, ByStartOrder);
        if (at != list.end() && *at == c) list.erase(at);
    }
}

void Scene::RunPhase(uint8_t hook, void (Component::*call)()) {
    const std::vector<Component*>& list = *PhaseList(hook);
    scratch_.assign(list.begin(), list.end());
    phase_ = {hook, 0, nextStartOrder_};
    for (; phase_.index < scratch_.size(); ++phase_.index) {
        Component* c = scratch_[phase_.index];
        if (c->live_ && c->started_ && !c->destroyed_) (c->*call)();
    }
    phase_ = {};
}

void Scene::SetLive(Component* c, bool live) {
    if (c->live_ == live) return;
    c->live_ = live;
    if (c->hooks_) {
        if (live)
            JoinPhases(c);
        else
            LeavePhases(c);
    }
    if (live) {
        if (!c->started_ && !c->startQueued_) QueueStart(c);
        c->OnEnable();
    } else {
        c->OnDisable();
    }
}

void Scene::OnActiveChanged(GameObject* obj, bool active) {
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (c->destroyed_) continue;
        if (active) {
            if (batchDepth_ > 0 && !c->awoken_) continue;  // the batch wakes it
            Wake(c);
        } else {
            SetLive(c, false);
            StopRoutines(c);
        }
        if (obj->activeInHierarchy_ != active) return;  // a hook flipped it back; that call did the rest
    }
}

// --- delayed calls ------------------------------------------------------------------------------

void Scene::ScheduleInvoke(Component* owner, const char* name, float delay, float interval,
                           std::function<void()> fn, Clock clock) {
    if (owner->destroyPending()) return;
    delayed_.push_back({Handle<Component>(owner), name, Time::Now(clock) + std::max(0.f, delay), interval,
                        std::move(fn), nextSeq_++, clock, false});
}

void Scene::CancelInvokes(const Component* owner, std::string_view name, bool all) {
    for (auto& d : delayed_)
        if (d.owner.Refers(owner) && (all || name == d.name)) d.cancelled = true;
}

bool Scene::HasInvoke(const Component* owner, std::string_view name, bool all) const {
    for (auto& d : delayed_)
        if (!d.cancelled && d.owner.Refers(owner) && (all || name == d.name)) return true;
    return false;
}

void Scene::RunDelayedCalls() {
    dueScratch_.clear();
    // The call that has been due the longest goes first, whichever clock it counts on; ties
    // (the same due time) in the order they were scheduled.
    for (auto& d : delayed_) {
        double overdue = Time::Now(d.clock) - d.due;
        if (!d.cancelled && overdue >= 0.0) dueScratch_.push_back({-overdue, d.seq});
    }
    if (dueScratch_.empty()) return;
    std::sort(dueScratch_.begin(), dueScratch_.end());
    for (auto [order, seq] : dueScratch_) {
        auto find = [this, seq = seq]() -> DelayedCall* {
            for (auto& d : delayed_)
                if (d.seq == seq) return &d;
            return nullptr;
        };
        DelayedCall* d = find();
        if (!d || d->cancelled) continue;
        if (!d->owner) {
            d->cancelled = true;
            continue;
        }
        // Move the callable out: it may schedule more calls and grow the list under us.
        std::function<void()> fn = std::move(d->fn);
        bool repeat = d->interval >= 0.f;
        if (repeat) {
            d->due += std::max(d->interval, 1e-4f);
        } else {
            d->cancelled = true;
        }
        fn();
        if (repeat) {
            if (DelayedCall* again = find(); again && !again->cancelled) again->fn = std::move(fn);
        }
    }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const DelayedCall& d) { return d.cancelled; }),
                   delayed_.end());
}

// --- routines -----------------------------------------------------------------------------------

RoutineId Scene::StartRoutine(Component* owner, Routine r) {
    if (!r.Valid()) return 0;
    if (owner->destroyed_ || !owner->gameObject_->activeInHierarchy_) {
        Log::Warn("routine not started: object '", owner->gameObject_->name_, "' is inactive");
        return 0;
    }
    // An entry of a routine that ended is used again (the list of spares keeps its room).
    std::unique_ptr<detail::RoutineEntry> entry;
    if (spareRoutines_.empty()) {
        entry = std::make_unique<detail::RoutineEntry>();
    } else {
        entry = std::move(spareRoutines_.back());
        spareRoutines_.pop_back();
        *entry = detail::RoutineEntry{};
    }
    detail::RoutineEntry* e = entry.get();
    e->owner = owner;
    e->root = e->leaf = r.Release();
    e->root.promise().entry = e;
    e->id = nextSeq_++;
    routines_.push_back(std::move(entry));
    RoutineId id = e->id;
    ResumeRoutine(e);  // runs to its first wait, like a call
    return id;
}

void Scene::ResumeRoutine(detail::RoutineEntry* e) {
    e->kind = detail::WaitKind::None;
    e->predicate = nullptr;
    e->running = true;
    e->leaf.resume();
    e->running = false;
    if (e->root.done()) e->stopRequested = true;
}

void Scene::StopRoutine(RoutineId id) {
    for (auto& e : routines_)
        if (e->id == id) e->stopRequested = true;
}

void Scene::StopRoutines(const Component* owner) {
    for (auto& e : routines_)
        if (e->owner == owner) e->stopRequested = true;
}

void Scene::FreeRoutine(detail::RoutineEntry* e) {
    // Destroying the root frame destroys any child routine it is awaiting.
    if (e->root) e->root.destroy();
    e->root = {};
}

void Scene::RunRoutines() {
    routineScratch_.clear();
    for (auto& e : routines_) routineScratch_.push_back(e.get());
    for (detail::RoutineEntry* e : routineScratch_) {
        if (e->stopRequested) continue;
        bool ready = false;
        switch (e->kind) {
            case detail::WaitKind::None: ready = true; break;
            case detail::WaitKind::NextFrame: ready = Time::frameCount > e->frameSet; break;
            case detail::WaitKind::Clocked: ready = Time::Now(e->clock) >= e->until; break;
            case detail::WaitKind::Until: ready = e->predicate && e->predicate(); break;
        }
        if (ready && !e->stopRequested) ResumeRoutine(e);
    }
    // Free what finished or was stopped. Entries are only freed here and at destroy time, so
    // the scratch pointers above never dangle.
    for (auto& e : routines_)
        if (e->stopRequested && !e->running) FreeRoutine(e.get());
    KeepFreedRoutines();
}

// Freed entries (no root frame) leave the list, which keeps the others in order, for the spares.
void Scene::KeepFreedRoutines() {
    size_t kept = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (!routines_[i]->root) continue;
        if (kept != i) std::swap(routines_[kept], routines_[i]);
        ++kept;
    }
    for (size_t i = kept; i < routines_.size(); ++i) spareRoutines_.push_back(std::move(routines_[i]));
    routines_.resize(kept);
}

// --- frame --------------------------------------------------------------------------------------

void Scene::RunPosts() {
    {
        std::lock_guard lock(MainPostMutex());
        if (!MainPosts().empty()) {
            std::lock_guard own(postMutex_);
            for (auto& fn : MainPosts()) posts_.push_back(std::move(fn));
            MainPosts().clear();
        }
    }
    {
        std::lock_guard lock(postMutex_);
        if (posts_.empty()) return;
        postScratch_.swap(posts_);
    }
    for (auto& fn : postScratch_) fn();
    postScratch_.clear();
}

void Scene::RunFixedSteps() {
    fixedAccumulator_ += Time::deltaTime;
    const float step = Time::fixedDeltaTime;
    if (step <= 0.f) return;
    const float savedDelta = Time::deltaTime;
    while (fixedAccumulator_ >= step * 0.9999) {
        fixedAccumulator_ -= step;
        Time::inFixedUpdate = true;
        Time::deltaTime = step;
        RunPhase(kHookFixedUpdate, &Component::FixedUpdate);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(step);
        Time::fixedTime += step;
        Time::inFixedUpdate = false;
    }
    Time::deltaTime = savedDelta;
    // The loop leaves up to a hair below zero (it steps at 0.9999 of a step).
    Time::fixedStepFraction = static_cast<float>(std::clamp(fixedAccumulator_ / step, 0.0, 1.0));
}

// A component that is not live when its turn comes leaves the list and comes back when it is
// first enabled (SetLive). Keeping it in the list instead cost a copy of every dormant component
// (pooled ragdolls, closed dialogs' widgets: thousands) on every frame.
void Scene::QueueStart(Component* c) {
    if (!pendingStart_.empty() && pendingStart_.back()->startOrder_ > c->startOrder_) startsUnordered_ = true;
    c->startQueued_ = true;
    pendingStart_.push_back(c);
}

void Scene::RunStarts() {
    if (pendingStart_.empty()) return;
    if (startsUnordered_) {
        // Components enabled late start in the order they were made, as when they waited in
        // the list (orders are unique: the sort is a plain one).
        startsUnordered_ = false;
        std::sort(pendingStart_.begin(), pendingStart_.end(),
                  [](const Component* a, const Component* b) { return a->startOrder_ < b->startOrder_; });
    }
    scratch_.assign(pendingStart_.begin(), pendingStart_.end());
    pendingStart_.clear();
    for (Component* c : scratch_) c->startQueued_ = false;
    for (Component* c : scratch_) {
        if (c->destroyed_ || c->started_) continue;
        if (c->live_) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::Frame(float realDt) {
    if (realDt < 0.f) realDt = 0.f;
    Time::unscaledDeltaTime = std::min(realDt, Time::MaxDeltaTime);
    Time::deltaTime = std::min(Time::unscaledDeltaTime * std::max(0.f, Time::timeScale), Time::MaxDeltaTime);
    Time::time += Time::deltaTime;
    Time::unscaledTime += Time::unscaledDeltaTime;
    Time::realtimeSinceStartup += realDt;
    ++Time::frameCount;

    RunPosts();
    RunFixedSteps();
    RunStarts();

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Update(Time::deltaTime);

    RunPhase(kHookUpdate, &Component::Update);

    RunDelayedCalls();
    RunRoutines();

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate(Time::deltaTime);

    RunPhase(kHookLateUpdate, &Component::LateUpdate);

    RunDestroys();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
}

// --- destruction --------------------------------------------------------------------------------

void Scene::RunDestroys() {
    if (!delayedDestroys_.empty()) {
        for (auto& d : delayedDestroys_) {
            if (d.due > Time::time) continue;
            // The object may already be gone: the handle then resolves to nothing.
            if (GameObject* o = d.obj.Get()) Destroy(o);
            d.obj.Reset();
        }
        std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.obj.empty(); });
    }
    // Destroy hooks may destroy more: loop until quiet.
    while (!destroyQueue_.empty() || !compDestroyQueue_.empty()) {
        std::vector<Component*> comps;
        comps.swap(compDestroyQueue_);
        for (Component* c : comps) {
            if (c->destroyed_) continue;
            SetLive(c, false);
            if (c->awoken_) c->OnDestroy();
            c->destroyed_ = true;
        }
        ReleaseDead();
        // Free the destroyed components that sit on objects which live on.
        for (Component* c : comps) {
            auto& v = c->gameObject_->components_;
            std::erase_if(v, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        destroyScratch_.clear();
        destroyScratch_.swap(destroyQueue_);
        // Raw resolve: these are pending by design. One already freed with an earlier entry's
        // subtree resolves to nothing.
        for (auto key : destroyScratch_)
            if (auto* o = static_cast<GameObject*>(detail::ObjectSlots().Resolve(key)); o && o->scene_ == this)
                DestroyNow(o);
    }
}

void Scene::ReleaseDead() {
    // Routines and calls of destroyed components go before their memory does.
    for (auto& e : routines_) {
        if (!e->owner || !e->owner->destroyed_) continue;
        if (e->running) {
            e->stopRequested = true;
            e->owner = nullptr;  // freed before the routine returns; never look at it again
        } else {
            FreeRoutine(e.get());
        }
    }
    KeepFreedRoutines();
    std::erase_if(delayed_, [](const DelayedCall& d) { return !d.owner; });
    listsDirty_ = true;
    Compact();
}

void Scene::DestroyNow(GameObject* root) {
    if (!root) return;
    // Gather the subtree first: hooks below may re-parent things. Into a list kept between calls
    // (an effect put away in open play allocated one each time); a call made from a hook while
    // one runs, should a hook ever empty the scene, takes a list of its own.
    std::vector<GameObject*> nested;
    std::vector<GameObject*>& tree = destroyDepth_++ == 0 ? destroyTree_ : nested;
    tree.clear();
    tree.push_back(root);
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* ch : tree[i]->transform_.children()) tree.push_back(ch->gameObject());
    for (GameObject* o : tree) {
        o->destroyPending_ = true;
        ForgetComponents(o);
    }
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) SetLive(o->components_[i].get(), false);
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_ && !c->destroyed_) c->OnDestroy();
            c->destroyed_ = true;
        }
    for (GameObject* o : tree)
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnObjectDestroyed(o);
    ReleaseDead();
    // Unlink the root from its parent, and the subtree from itself.
    if (Transform* p = root->transform_.parent()) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &root->transform_), sib.end());
    }
    for (GameObject* o : tree) {
        o->transform_.parent_ = nullptr;
        o->transform_.children_.clear();
    }
    for (GameObject* o : tree) {
        size_t idx = o->sceneIndex_;
        if (idx >= objects_.size() || objects_[idx].get() != o) continue;
        UnindexName(o);
        if (idx + 1 != objects_.size()) {
            std::swap(objects_[idx], objects_.back());
            objects_[idx]->sceneIndex_ = idx;
        }
        objects_.pop_back();  // frees the object and its components
    }
    --destroyDepth_;
}

void Scene::Compact() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    auto dead = [](Component* c) { return c->destroyed_; };
    std::erase_if(updates_, dead);
    std::erase_if(fixedUpdates_, dead);
    std::erase_if(lateUpdates_, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(pendingWake_, dead);
}

void Scene::Clear() {
    clearing_ = true;
    for (auto& e : routines_)
        if (!e->running) FreeRoutine(e.get());
    routines_.clear();
    delayed_.clear();
    delayedDestroys_.clear();
    // Root objects only; each takes its subtree.
    while (!objects_.empty()) {
        GameObject* root = objects_.back().get();
        while (root->transform_.parent()) root = root->transform_.parent()->gameObject();
        DestroyNow(root);
    }
    destroyQueue_.clear();
    compDestroyQueue_.clear();
    clearing_ = false;
}

}  // namespace rr
