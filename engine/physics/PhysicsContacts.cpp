// The contacts of a step: which collider pairs may meet, what touched, and telling both sides.
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace rr {

// --- who may meet --------------------------------------------------------------------------------

PhysicsWorld::Side PhysicsWorld::Classify(const void* obj) const {
    auto* o = static_cast<const btCollisionObject*>(obj);
    if (o->getUserIndex() == bt::kTagBody) {
        auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
        return {rb, !rb->kinematic_, false, rb->cachedLayer_};
    }
    if (o->getUserIndex() == bt::kTagCollider) {
        auto* c = static_cast<const Collider*>(o->getUserPointer());
        return {c->owner_, false, c->isTrigger_, c->cachedLayer_};
    }
    return {nullptr, false, false, -1};
}

bool PhysicsWorld::ShouldPair(const void* objA, const void* objB) const {
    Side a = Classify(objA), b = Classify(objB);
    if (a.layer < 0 || b.layer < 0) return false;
    if (a.body && a.body == b.body) return false;  // a body and its own trigger
    if ((settings_.layerCollisions[a.layer] & (1u << b.layer)) == 0) return false;
    const bool lookA = LookOnly(a.layer), lookB = LookOnly(b.layer);
    if (lookA || lookB) {
        // For the look only: solid against the court's static solid geometry, nothing else.
        if (lookA && lookB) return false;
        const Side& other = lookA ? b : a;
        return !a.trigger && !b.trigger && !other.body && (a.dynamic || b.dynamic);
    }
    if (!a.trigger && !b.trigger) return a.dynamic || b.dynamic;  // something must move for real
    return a.body || b.body;                                      // a trigger needs something with a body
}

// --- contacts -------------------------------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const void* obj, int part) const {
    auto* o = static_cast<const btCollisionObject*>(obj);
    switch (o->getUserIndex()) {
        case bt::kTagBody: {
            auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
            if (rb->parts_.empty()) return nullptr;
            if (part < 0 || part >= static_cast<int>(rb->parts_.size())) return rb->parts_[0];
            return rb->parts_[static_cast<size_t>(part)];
        }
        case bt::kTagCollider:
            return static_cast<Collider*>(o->getUserPointer());
        default:
            return nullptr;
    }
}

Vec3 PhysicsWorld::VelocityOf(const Collider* c) const {
    const Rigidbody* rb = c->owner_;
    if (!rb) return {};
    return rb->kinematic_ ? bt::From(rb->body_->getLinearVelocity()) : rb->preStepVelocity_;
}

void PhysicsWorld::CollectContacts() {
    contacts_.BeginStep();
    // The simulation's world only: nobody hears of the look's contacts.
    btCollisionDispatcher& d = impl_->dispatcher;
    const int n = d.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        if (np == 0) continue;
        int best = 0;
        float deepest = m->getContactPoint(0).getDistance();
        float impulse = 0.f;
        for (int k = 0; k < np; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            impulse += pt.getAppliedImpulse();
            if (pt.getDistance() < deepest) {
                deepest = pt.getDistance();
                best = k;
            }
        }
        const btManifoldPoint& pt = m->getContactPoint(best);
        Collider* a = ColliderOf(m->getBody0(), pt.m_index0);
        Collider* b = ColliderOf(m->getBody1(), pt.m_index1);
        if (!a || !b || a->slot_ < 0 || b->slot_ < 0) continue;
        bool trigger = a->isTrigger_ || b->isTrigger_;
        if (deepest > (trigger ? 0.f : settings_.contactDistance)) continue;
        ContactPair p;
        p.a = static_cast<uint32_t>(a->slot_);
        p.b = static_cast<uint32_t>(b->slot_);
        p.trigger = trigger;
        p.point = bt::From((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        p.normal = bt::From(pt.m_normalWorldOnB);
        p.relativeVelocity = VelocityOf(a) - VelocityOf(b);
        p.impulse = std::max(0.f, impulse);
        contacts_.Add(p);
    }
    contacts_.Finish(events_);
}

namespace {
// Every live component of the collider's object, and of its body's object when that is another.
// Index loops: a hook may add components, and a hook may deactivate the object (its components
// then stop being live and hear nothing more).
template <typename F>
void Notify(Collider* self, F&& call) {
    GameObject* o = self->gameObject();
    const auto& comps = o->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->isActiveAndEnabled()) call(c);
    }
    Rigidbody* rb = self->attachedRigidbody();
    if (!rb || rb->gameObject() == o) return;
    const auto& more = rb->gameObject()->components();
    for (size_t i = 0; i < more.size(); ++i) {
        Component* c = more[i].get();
        if (c->isActiveAndEnabled()) call(c);
    }
}
}  // namespace

void PhysicsWorld::Deliver() {
    // Events were copied out of Bullet; the loop only reads them. A callback may disable or
    // deactivate colliders (the Bullet world changes under us, which is fine between steps) or
    // destroy objects (deferred to the end of the frame, so every pointer here stays valid).
    for (size_t i = 0; i < events_.size(); ++i) {
        const ContactEvent e = events_[i];
        switch (e.type) {
            case ContactEvent::kTriggerEnter:
                Notify(e.a, [&](Component* c) { c->OnTriggerEnter(e.b); });
                Notify(e.b, [&](Component* c) { c->OnTriggerEnter(e.a); });
                break;
            case ContactEvent::kTriggerExit:
                Notify(e.a, [&](Component* c) { c->OnTriggerExit(e.b); });
                Notify(e.b, [&](Component* c) { c->OnTriggerExit(e.a); });
                break;
            case ContactEvent::kCollisionEnter: {
                Collision ca{e.b,      e.b->attachedRigidbody(), e.b->gameObject(), e.point,
                             e.normal, e.relativeVelocity,       e.impulse};
                Notify(e.a, [&](Component* c) { c->OnCollisionEnter(ca); });
                Collision cb{e.a,       e.a->attachedRigidbody(), e.a->gameObject(), e.point,
                             -e.normal, -e.relativeVelocity,      e.impulse};
                Notify(e.b, [&](Component* c) { c->OnCollisionEnter(cb); });
                break;
            }
        }
    }
    events_.clear();
}

}  // namespace rr
