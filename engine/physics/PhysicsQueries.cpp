// Ray and sphere queries against the world as it stands (synced first).
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace rr {

bool PhysicsWorld::QueryAccepts(const void* obj, uint32_t layerMask, bool hitTriggers) const {
    Side s = Classify(obj);
    // The sign test must come first, since shifting by a negative layer is undefined. Mask 0x5
    // admits layers 0 and 2 and refuses layer 1.
    if (s.layer < 0 || (layerMask & (1u << s.layer)) == 0) return false;
    // Never a look-only object: unseen it is not where the window has it.
    if (LookOnly(s.layer)) return false;
    return hitTriggers || !s.trigger;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
                           uint32_t layerMask, bool hitTriggers) {
    // Normalizing makes maxDistance a length in world units, whatever the length of `direction`. A
    // zero direction or a distance of zero or less reports no hit.
    Vec3 dir = direction.Normalized();
    if (dir == Vec3{} || maxDistance <= 0.f) return false;
    SyncTransforms();
    // Has to follow SyncTransforms: Bullet culls by bounding boxes first, so with stale boxes a
    // ray could miss an object that has moved. Clearing the flag spares the next query the same
    // work.
    if (aabbsStale_) {
        impl_->world.updateAabbs();
        aabbsStale_ = false;
    }
    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        const PhysicsWorld* world = nullptr;
        uint32_t mask = 0;
        bool triggers = false;
        int part = -1;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return world->QueryAccepts(proxy->m_clientObject, mask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            // The shape info may be gone once this call returns, so the index is copied now,
            // together with the hit it belongs to. Without it -1 remains, and ColliderOf then
            // answers with a body's first part.
            part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        }
    };
    btVector3 from = bt::To(origin), to = bt::To(origin + dir * maxDistance);
    Callback cb(from, to);
    cb.world = this;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    if (hit) {
        hit->collider = ColliderOf(cb.m_collisionObject, cb.part);
        hit->rigidbody = hit->collider ? hit->collider->attachedRigidbody() : nullptr;
        hit->point = bt::From(cb.m_hitPointWorld);
        hit->normal = bt::From(cb.m_hitNormalWorld).Normalized();
        // The fraction runs from 0 to 1 along the ray: 0.25 of a 20 unit ray is 5 units.
        hit->distance = cb.m_closestHitFraction * maxDistance;
    }
    return true;
}

// Appends to `out` and returns how many were added, leaving earlier entries in place: with 3
// already there and 2 found, `first` is 3, the result 2 and the size 5. A radius of zero or less
// adds nothing.
int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                                uint32_t layerMask, bool hitTriggers) {
    if (radius <= 0.f) return 0;
    SyncTransforms();
    if (aabbsStale_) {
        impl_->world.updateAabbs();
        aabbsStale_ = false;
    }
    // The probe keeps a pointer to this shape, so the shape must outlive the contact test; neither
    // is added to the world.
    btSphereShape shape(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt::To(center)));
    struct Callback final : btCollisionWorld::ContactResultCallback {
        const PhysicsWorld* world = nullptr;
        const btCollisionObject* probe = nullptr;
        std::vector<Collider*>* out = nullptr;
        size_t first = 0;
        uint32_t mask = 0;
        bool triggers = false;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != probe &&
                   world->QueryAccepts(proxy->m_clientObject, mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            // Bullet may report the probe on either side, so the other object and its part index
            // must be picked from the same side.
            bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            Collider* c = world->ColliderOf(other, probeFirst ? i1 : i0);
            // One collider can yield several contact points but is listed once. The search starts
            // at `first`, so a collider the caller already had in `out` can be added again.
            if (c && std::find(out->begin() + static_cast<long>(first), out->end(), c) == out->end())
                out->push_back(c);
            return 0;
        }
    };
    Callback cb;
    cb.world = this;
    cb.probe = &probe;
    cb.out = &out;
    cb.first = out.size();
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    impl_->world.contactTest(&probe, cb);
    // Registration order, not the broadphase's.
    std::sort(out.begin() + static_cast<long>(cb.first), out.end(),
              [](const Collider* x, const Collider* y) { return x->order_ < y->order_; });
    return static_cast<int>(out.size() - cb.first);
}

}  // namespace rr
