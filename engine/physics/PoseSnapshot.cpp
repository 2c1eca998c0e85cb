/*
 * Copies the local poses of a tree's bodies into a list, then writes them back and stops the
 * bodies.
 */
#include "engine/physics/PoseSnapshot.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace rr {

void PoseSnapshot::Record(GameObject* root) {
    // Cleared before the null check, so a null root leaves an empty snapshot and Restore does
    // nothing.
    entries_.clear();
    if (!root) return;
    std::vector<Rigidbody*> bodies;
    root->GetComponentsInChildren<Rigidbody>(bodies, true);
    entries_.reserve(bodies.size());
    for (Rigidbody* rb : bodies) {
        const Transform* t = rb->transform();
        entries_.push_back({rb, t->localPosition(), t->localRotation()});
    }
}

void PoseSnapshot::Restore() const {
    // Local poses first, all of them: a body's world pose depends on its parents'.
    for (const Entry& e : entries_)
        e.body->transform()->SetLocalPositionAndRotation(e.localPosition, e.localRotation);
    // Setting a velocity, even zero, also wakes a dynamic body.
    for (const Entry& e : entries_) {
        e.body->SetVelocity(Vec3{});
        e.body->SetAngularVelocity(Vec3{});
    }
}

}  // namespace rr
