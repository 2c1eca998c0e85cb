#pragma once
// The scene: owner of every object, and the frame order.
//
// One frame: (input, done by the loop) -> main-thread posts -> fixed steps (each: FixedUpdate of
// all, then the systems' physics step and contact delivery) -> Start of new components -> the
// systems' update (the interface's touches) -> Update of all -> due delayed calls and routines
// -> the systems' animation step (animators, tweens) -> LateUpdate of all -> deferred destroys
// -> the systems' render.
//
// Every list is walked over a copy taken at the start of its phase: a callback may create or
// destroy anything. Objects created during a frame are awake at once and get their first
// Start/Update no later than the next frame; destroyed ones are skipped from then on and freed
// at the end of the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace rr {

// Engine services that take part in the frame (physics, animation, rendering, audio).
// A system belongs to one scene: per-scene state (running tweens, the interface's press, the
// physics world) lives in it, so a second scene or a restart never sees the first one's.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep(float /*dt*/) {}   // after FixedUpdate of all; deliver contacts here
    virtual void Update(float /*dt*/) {}      // after Start of new components, before Update of all
    virtual void Animate(float /*dt*/) {}     // the animation slot, after Update and routines
    virtual void Render() {}                  // after deferred destroys
    virtual void OnObjectDestroyed(GameObject* /*obj*/) {}
    // The scene is going away and the system is not one it owns: forget the scene now, it must
    // not be touched again (not even to remove the system from it).
    virtual void OnSceneDestroyed(Scene* /*scene*/) {}
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene new objects go into. The first scene made becomes current.
    // Inline: every manager's Instance asks it, many times a frame.
    static Scene* Current() { return current_; }
    void MakeCurrent();

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject* obj, float delaySeconds = 0.f);
    void Destroy(Component* comp);
    // The active object of that name that a walk over every object would meet first; found
    // through an index by name (a bot or a screen looking up a name every frame walked past
    // a thousand objects each time).
    GameObject* Find(std::string_view name) const;  // active objects only
    size_t ObjectCount() const { return objects_.size(); }
    template <typename F> void ForEachObject(F&& f) const {
        for (auto& o : objects_) f(o.get());
    }

    // Advances one frame by `realDt` seconds of real time.
    void Frame(float realDt);
    // Destroys every object now (end of a test, shutdown).
    void Clear();

    void AddSystem(SceneSystem* s);
    // A system the scene keeps and destroys with itself, after its objects are gone. The
    // system's constructor takes the scene (and may register itself).
    template <typename T, typename... Args> T* Own(Args&&... args) {
        auto p = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T* raw = p.get();
        owned_.push_back(std::move(p));
        if (!HasSystem(raw)) AddSystem(raw);
        return raw;
    }
    void RemoveSystem(SceneSystem* s);
    bool HasSystem(const SceneSystem* s) const;

    // The system of type T that this scene owns, made on first use (a per-scene service such
    // as the tween runner). Find only looks.
    template <typename T> T* Service() {
        if (T* s = FindService<T>()) return s;
        return Own<T>();
    }
    template <typename T> T* FindService() const {
        for (auto& s : owned_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Thread-safe: runs fn on the main thread at the start of this scene's next frame.
    void Post(std::function<void()> fn);
    // Thread-safe: runs fn on the main thread at the start of the next frame of whichever scene
    // runs one. For senders that must not hold a scene pointer (the host's callbacks): the
    // function resolves what it needs by handle when it runs.
    static void PostToMainThread(std::function<void()> fn);
    // Drops what was posted for the main thread and not yet run (process reset).
    static void DropMainThreadPosts();

    // Whether what the scene shows is seen: a renderer draws its frames (the default, so a scene
    // in a test works everything out). A headless run's renderer turns it off, and work done
    // only for the look may then be skipped (bone poses nobody draws, a ragdoll's tumble, moving
    // particles). Danger: nothing the simulation reads may be skipped, or a headless run and the
    // window part ways; the same seed must give the same match either way. Set it before the
    // scene's objects are made: components may read it once, when they are enabled.
    bool seen() const { return seen_; }
    void SetSeen(bool on) { seen_ = on; }

    // Tells apart scenes made one after another at the same address.
    uint64_t serial() const { return serial_; }

    // The scene's instance of a manager type (see SceneInstance.h); empty when it has none.
    void SetInstance(const std::type_info& type, Handle<Component> c);
    Handle<Component> GetInstance(const std::type_info& type) const;

    // While a batch is open (instantiating a template), components added are not woken until
    // the batch closes, so that Awake sees the whole tree.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // Diagnostics
    size_t PendingDelayedCalls() const { return delayed_.size(); }
    size_t RunningRoutines() const { return routines_.size(); }

private:
    friend class GameObject;
    friend class Component;
    struct DelayedCall {
        Handle<Component> owner;
        const char* name;
        double due;       // on `clock`
        float interval;   // < 0: once
        std::function<void()> fn;
        uint64_t seq;
        Clock clock;
        bool cancelled;
    };
    struct DelayedDestroy {
        ObjectHandle obj;
        double due;  // scaled time
    };

    void Register(Component* c);
    // Handles to the object's components resolve to nothing from now on (it is pending a destroy).
    static void ForgetComponents(GameObject* obj);
    void IndexName(GameObject* obj);
    void UnindexName(GameObject* obj);
    void Wake(Component* c);
    void SetLive(Component* c, bool live);
    void OnActiveChanged(GameObject* obj, bool active);
    void ScheduleInvoke(Component* owner, const char* name, float delay, float interval, std::function<void()> fn,
                        Clock clock);
    void CancelInvokes(const Component* owner, std::string_view name, bool all);
    bool HasInvoke(const Component* owner, std::string_view name, bool all) const;
    RoutineId StartRoutine(Component* owner, Routine r);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component* owner);
    void ResumeRoutine(detail::RoutineEntry* e);
    void FreeRoutine(detail::RoutineEntry* e);
    void KeepFreedRoutines();

    static bool ByStartOrder(const Component* a, const Component* b);
    std::vector<Component*>* PhaseList(uint8_t hook);
    void JoinPhases(Component* c);
    void LeavePhases(Component* c);
    void RunPhase(uint8_t hook, void (Component::*call)());
    void RunPosts();
    void RunFixedSteps();
    void RunStarts();
    void QueueStart(Component* c);
    void RunDelayedCalls();
    void RunRoutines();
    void RunDestroys();
    void DestroyNow(GameObject* obj);
    void ReleaseDead();
    void Compact();

    static inline Scene* current_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Every object under its name, in no order (Find picks the lowest index in objects_, which
    // is what a walk over objects_ finds first). A name's entry stays once made, empty or not:
    // pooled objects made again under the same name allocate nothing here.
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
    // The live components with an Update, FixedUpdate or LateUpdate, each list in registration
    // order: a phase walks a copy of its list, calling those still live when reached. That is
    // the order and the set a walk over every registered component would call (a frame's
    // Updates walked the hundreds of dormant ones too: pooled ragdolls, closed dialogs); one that
    // comes alive during the walk joins its copy where such a walk would have reached it
    // (JoinPhases). Danger: the order decides the match; keep it registration order.
    std::vector<Component*> updates_, fixedUpdates_, lateUpdates_, pendingStart_, pendingWake_;
    std::vector<Component*> scratch_;  // the per-phase copy; capacity is kept between frames
    struct PhaseWalk {
        uint8_t hook = 0;     // the phase walking now; 0: none
        size_t index = 0;     // the entry of scratch_ being called
        uint64_t before = 0;  // components registered from here on are not the walk's
    };
    PhaseWalk phase_;
    // By slot, not pointer: an entry's object may be freed with an earlier entry's subtree.
    std::vector<detail::SlotTable::Key> destroyQueue_, destroyScratch_;
    std::vector<GameObject*> destroyScratchTree_;
    std::vector<GameObject*> destroyTree_;  // DestroyNow's subtree, kept between calls
    int destroyDepth_ = 0;
    std::vector<Component*> compDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<DelayedCall> delayed_;
    std::vector<std::pair<double, uint64_t>> dueScratch_;  // (-overdue, seq)
    std::vector<std::unique_ptr<detail::RoutineEntry>> routines_;
    std::vector<std::unique_ptr<detail::RoutineEntry>> spareRoutines_;  // freed, kept for reuse
    std::vector<detail::RoutineEntry*> routineScratch_;
    std::vector<SceneSystem*> systems_;
    std::vector<std::unique_ptr<SceneSystem>> owned_;  // destroyed last, newest first
    std::mutex postMutex_;
    std::vector<std::function<void()>> posts_, postScratch_;
    double fixedAccumulator_ = 0.0;
    uint64_t nextSeq_ = 1;
    uint64_t nextStartOrder_ = 1;
    bool startsUnordered_ = false;
    bool seen_ = true;
    uint64_t nextObjectId_ = 1;
    uint64_t serial_ = 0;
    std::vector<std::pair<const std::type_info*, Handle<Component>>> instances_;
    int batchDepth_ = 0;
    bool listsDirty_ = false;
    bool clearing_ = false;
};

}  // namespace rr
