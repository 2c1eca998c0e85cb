#pragma once
// Behaviour attached to a scene object. The scene calls the hooks in the frame order:
// Awake (at creation, on an active object), OnEnable, Start (once, before the first Update),
// Update, FixedUpdate (every physics step), LateUpdate, OnDisable, OnDestroy, and the contact
// hooks after each physics step.
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Message.h"

namespace rr {

class GameObject;
class Transform;
class Scene;
class Routine;
class Collider;
struct Collision;

// Which hooks a concrete type overrides, worked out at compile time so that the scene only
// calls the ones that do something.
enum HookBits : uint8_t { kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4 };

using RoutineId = uint64_t;

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return live_; }
    bool destroyed() const { return destroyed_; }
    // Destroyed, or about to be at the end of this frame (its own Destroy or its object's).
    bool destroyPending() const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Bits a family of components sets on its members as they are made, so that a loop run
    // every frame over many components can pick them out without a dynamic_cast for each (the
    // interface's walk over its whole tree). Each family owns its bits (see the family's header;
    // engine/ui has bits 0 and 1); a cast stays the way to reach the type.
    uint8_t kindBits() const { return kindBits_; }

    // --- hooks ---------------------------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // --- delayed calls: one of this component's own methods after a delay ---------------------
    // In game time unless told otherwise (Clock::Real: slow motion does not stretch it). `name`
    // must be a string literal (it is kept, not copied); it identifies the call for
    // CancelInvoke and logs. The call is dropped when the component or its object goes.
    void Invoke(const char* name, float delaySeconds, std::function<void()> fn, Clock clock = Clock::Game);
    void InvokeRepeating(const char* name, float delaySeconds, float intervalSeconds, std::function<void()> fn,
                         Clock clock = Clock::Game);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // --- resumable routines: stop when the object is deactivated, not when disabled ----------
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // --- named messages ------------------------------------------------------------------------
    using MessageHandler = std::function<void(const MessageArg&)>;
    // `name` must be a string literal.
    void RegisterMessage(const char* name, MessageHandler handler);
    // True when this component has a handler for the name (and ran it).
    bool ReceiveMessage(std::string_view name, const MessageArg& arg);

protected:
    Component();
    void AddKindBits(uint8_t bits) { kindBits_ |= bits; }

private:
    friend class GameObject;
    friend class Scene;
    friend detail::SlotTable::Key detail::KeyOf(const Component*);
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool destroyNotified_ = false;
    // In the scene's list of components waiting for Start (see Scene::RunStarts).
    bool startQueued_ = false;
    uint8_t hooks_ = 0;
    uint8_t kindBits_ = 0;
    detail::SlotTable::Key slot_;
    uint64_t startOrder_ = 0;  // registration order: Starts run in it
    struct Handler {
        const char* name;
        MessageHandler fn;
    };
    std::vector<Handler> handlers_;
};

namespace detail {
template <typename T> constexpr uint8_t HookMask() {
    uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
    return m;
}
}  // namespace detail

}  // namespace rr
