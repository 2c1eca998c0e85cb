/*
 * Lets a component switch itself on and off, schedule delayed calls and routines, and answer named
 * messages. Timers and routines are kept by the scene: the methods here pass the request on
 * through gameObject_, mostly with this component as its owner. gameObject_ is null until
 * GameObject::Attach sets it, so those calls must not be made from a constructor. Message handlers
 * are instead held in the component's own list.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace rr {

// Not resolvable until attached (GameObject::Attach points the slot at it).
Component::Component() : slot_(detail::ComponentSlots().Acquire(nullptr)) {}

Component::~Component() { detail::ComponentSlots().Release(slot_); }

bool Component::destroyPending() const {
    // An unattached component also counts as pending.
    return destroyed_ || destroyNotified_ || !gameObject_ || gameObject_->destroyPending();
}

Transform* Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before Awake or on an inactive object only the flag changes. Testing awoken_ first keeps an
    // unattached component from reaching the null gameObject_.
    if (destroyed_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
    gameObject_->scene_->SetLive(this, on);
}

void Component::Invoke(const char* name, float delaySeconds, std::function<void()> fn, Clock clock) {
    gameObject_->scene_->ScheduleInvoke(this, name, delaySeconds, -1.f, std::move(fn), clock);
}

void Component::InvokeRepeating(const char* name, float delaySeconds, float intervalSeconds,
                                std::function<void()> fn, Clock clock) {
    // Invoke passes -1 as its interval, so a negative one is raised to 0 to stay distinct: -0.5
    // becomes 0.
    gameObject_->scene_->ScheduleInvoke(this, name, delaySeconds, intervalSeconds < 0 ? 0.f : intervalSeconds,
                                        std::move(fn), clock);
}

void Component::CancelInvoke() { gameObject_->scene_->CancelInvokes(this, {}, true); }
void Component::CancelInvoke(std::string_view name) { gameObject_->scene_->CancelInvokes(this, name, false); }
bool Component::IsInvoking(std::string_view name) const { return gameObject_->scene_->HasInvoke(this, name, false); }
bool Component::IsInvoking() const { return gameObject_->scene_->HasInvoke(this, {}, true); }

RoutineId Component::StartRoutine(Routine routine) {
    return gameObject_->scene_->StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { gameObject_->scene_->StopRoutine(id); }
void Component::StopAllRoutines() { gameObject_->scene_->StopRoutines(this); }

void Component::RegisterMessage(const char* name, MessageHandler handler) {
    // Names are compared by text, and registering one again replaces its handler, so each has at
    // most one.
    for (auto& h : handlers_)
        if (std::string_view(h.name) == name) {
            h.fn = std::move(handler);
            return;
        }
    handlers_.push_back({name, std::move(handler)});
}

bool Component::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    for (auto& h : handlers_)
        if (name == h.name) {
            h.fn(arg);
            return true;
        }
    return false;
}

}  // namespace rr
