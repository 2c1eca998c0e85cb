#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace rr {

namespace {

struct Registry {
    const Scene* scene;
    PhysicsWorld* world;
};
std::vector<Registry>& Worlds() {
    static std::vector<Registry> worlds;
    return worlds;
}

// Bounciness: the livelier side wins, so a ball bounces on any floor. Friction: the geometric
// mean, so ice on either side makes the contact slippery.
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return std::sqrt(a->getFriction() * b->getFriction());
}

int LayerOf(const GameObject* o) {
    int l = o->layer();
    return (l < 0 || l > 31) ? 0 : l;
}

Vec3 Abs(const Vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

bool NearlyIdentity(const Quat& q) { return std::fabs(q.w) > 1.f - 1e-6f; }

}  // namespace

// --- life -----------------------------------------------------------------------------------------

void PhysicsWorld::SetUp(Bullet& b) {
    b.filter.world = this;
    btDiscreteDynamicsWorld& w = b.world;
    w.setGravity(bt::To(settings_.gravity));
    w.getPairCache()->setOverlapFilterCallback(&b.filter);
    w.setForceUpdateAllAabbs(false);  // static objects are updated when they move
    // Pairs are found once per step over the whole tree rather than each time a moving body
    // leaves its (tiny, 0.05 unit) margin, which at a game's scale is every step for every body.
    b.broadphase.m_deferedcollide = true;
    btContactSolverInfo& info = w.getSolverInfo();
    info.m_numIterations = settings_.solverIterations;
    info.m_erp = settings_.jointErrorReduction;
    info.m_restitutionVelocityThreshold = settings_.restitutionThreshold;
}

PhysicsWorld::Bullet& PhysicsWorld::WorldOf(const Rigidbody* rb) const {
    return rb->inLook_ ? *impl_->look : *impl_;
}

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(&scene), impl_(std::make_unique<Impl>()), settings_(PhysicsSettings::Project()) {
    SetUp(*impl_);
    // Room for a busy step's events from the start, as the tracker has for its pairs: the
    // steady frames of a match allocate nothing, even the first busy one.
    events_.reserve(ContactTracker::kReservedPairs);
    if (settings_.lookOnlyLayers != 0) {
        // A few ragdolls on a floor: small pools (Bullet allocates past them if ever it must).
        btDefaultCollisionConstructionInfo pools;
        pools.m_defaultMaxPersistentManifoldPoolSize = 128;
        pools.m_defaultMaxCollisionAlgorithmPoolSize = 128;
        impl_->look = std::make_unique<Bullet>(pools);
        SetUp(*impl_->look);
        impl_->look->world.getSolverInfo().m_numIterations = settings_.lookOnlySolverIterations;
    }
    gCalculateCombinedRestitutionCallback = &CombineRestitution;
    gCalculateCombinedFrictionCallback = &CombineFriction;

    if (Of(&scene)) {
        Log::Error("a scene has one physics world; this second one stays empty");
        return;
    }
    Worlds().push_back({&scene, this});
    scene.AddSystem(this);
    // Take in what is already live, in scene order: bodies first, so colliders find them.
    std::vector<Component*> live;
    scene.ForEachObject([&](GameObject* o) {
        for (auto& c : o->components())
            if (c->isActiveAndEnabled()) live.push_back(c.get());
    });
    for (Component* c : live)
        if (auto* rb = dynamic_cast<Rigidbody*>(c)) Register(rb);
    for (Component* c : live)
        if (auto* col = dynamic_cast<Collider*>(c)) Register(col);
    for (Component* c : live)
        if (auto* j = dynamic_cast<Joint*>(c)) Register(j);
}

PhysicsWorld::~PhysicsWorld() {
    auto& worlds = Worlds();
    std::erase_if(worlds, [this](const Registry& r) { return r.world == this; });
    scene_->RemoveSystem(this);
    while (!joints_.empty()) Unregister(joints_.back());
    while (!colliders_.empty()) {
        Collider* c = colliders_.back();
        Unregister(c);
        c->slot_ = -1;
    }
    while (!bodies_.empty()) Unregister(bodies_.back());
    contacts_.Clear();
}

PhysicsWorld* PhysicsWorld::Of(const Scene* scene) {
    for (const Registry& r : Worlds())
        if (r.scene == scene) return r.world;
    return nullptr;
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    settings_.gravity = g;
    impl_->world.setGravity(bt::To(g));
    if (impl_->look) impl_->look->world.setGravity(bt::To(g));
    // Bullet only tells awake bodies; sleeping ones would fall with the old value once woken.
    for (Rigidbody* rb : bodies_) {
        rb->Configure();
        if (!rb->kinematic_) rb->body_->activate(true);
    }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warn("layer collision: layers are 0..31, got ", a, " and ", b);
        return;
    }
    uint32_t ba = 1u << a, bb = 1u << b;
    bool was = (settings_.layerCollisions[a] & bb) != 0;
    if (was == collide) return;
    settings_.layerCollisions[a] =
        collide ? (settings_.layerCollisions[a] | bb) : (settings_.layerCollisions[a] & ~bb);
    settings_.layerCollisions[b] =
        collide ? (settings_.layerCollisions[b] | ba) : (settings_.layerCollisions[b] & ~ba);
    layersChanged_ = true;  // existing pairs are dropped or found again at the next sync
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (settings_.layerCollisions[a] & (1u << b)) != 0;
}

// --- registration ---------------------------------------------------------------------------------

void PhysicsWorld::Register(Rigidbody* rb) {
    if (rb->world_ == this) return;
    rb->world_ = this;
    rb->order_ = nextOrder_++;
    rb->inWorld_ = false;
    rb->lastVersion_ = ~0u;
    bodies_.push_back(rb);
    rb->Configure();  // world gravity
    // Colliders below that were static (or on an outer body) may now belong to this one: the
    // rebuild resolves every collider's owner again.
    Invalidate(rb, true);
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    if (rb->world_ != this) return;
    Invalidate(rb, true);
    for (Collider* c : colliders_)
        if (c->owner_ == rb) {
            if (c->inWorld_) RemoveColliderObject(c);  // classification changes with the owner
            c->owner_ = nullptr;
            c->partIndex_ = -1;
        }
    std::erase(bodies_, rb);
    std::erase(writeOrder_, rb);
    std::erase(blended_, rb);
    rb->world_ = nullptr;
    structureDirty_ = true;
}

void PhysicsWorld::Forget(Rigidbody* rb) {
    for (Joint* j : joints_) {
        if (j->connected_ == rb) {
            RemoveJoint(j);
            j->connected_ = nullptr;
            j->connectedLost_ = true;
        }
        if (j->body_ == rb) {
            RemoveJoint(j);
            j->body_ = nullptr;
        }
    }
}

void PhysicsWorld::Register(Collider* c) {
    if (c->world_ == this) return;
    c->world_ = this;
    c->order_ = nextOrder_++;
    c->owner_ = nullptr;
    c->partIndex_ = -1;
    c->inWorld_ = false;
    c->lastVersion_ = ~0u;
    c->slot_ = contacts_.Acquire(c, c->slot_);
    colliders_.push_back(c);
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Collider* c) {
    if (c->world_ != this) return;
    DetachShape(c);
    contacts_.Release(c->slot_);
    std::erase(colliders_, c);
    c->world_ = nullptr;
    c->owner_ = nullptr;
    c->partIndex_ = -1;
    structureDirty_ = true;
}

void PhysicsWorld::Forget(Collider* c) {
    if (c->slot_ >= 0 && contacts_.At(c->slot_) == c) contacts_.Forget(c->slot_);
    c->slot_ = -1;
}

void PhysicsWorld::Register(Joint* j) {
    if (j->world_ == this) return;
    j->world_ = this;
    j->order_ = nextOrder_++;
    joints_.push_back(j);
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Joint* j) {
    if (j->world_ != this) return;
    RemoveJoint(j);
    std::erase(joints_, j);
    j->world_ = nullptr;
}

void PhysicsWorld::DetachShape(Collider* c) {
    if (c->inWorld_) RemoveColliderObject(c);
    if (c->owner_ && c->partIndex_ >= 0) Invalidate(c->owner_, true);
    structureDirty_ = true;
}

void PhysicsWorld::Invalidate(Rigidbody* rb, bool shapeToo) {
    if (rb->inWorld_) RemoveBody(rb);
    if (shapeToo) {
        // Nothing of Bullet's may keep pointing at the parts' shapes from here on.
        rb->body_->setCollisionShape(detail::EmptyShape());
        rb->compound_.reset();
        for (Collider* p : rb->parts_) p->partIndex_ = -1;
        rb->parts_.clear();
        rb->shapeDirty_ = true;
    }
    structureDirty_ = true;
}

void PhysicsWorld::JointChanged(Joint* j) {
    RemoveJoint(j);
    structureDirty_ = true;
}

// --- structure ------------------------------------------------------------------------------------

void PhysicsWorld::ResolveOwner(Collider* c) {
    Rigidbody* found = nullptr;
    for (Transform* t = c->transform(); t && !found; t = t->parent()) {
        auto* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->world_ == this) found = rb;
    }
    if (found == c->owner_) return;
    if (c->owner_ && c->partIndex_ >= 0) Invalidate(c->owner_, true);
    if (c->inWorld_) RemoveColliderObject(c);
    c->owner_ = found;
    c->partIndex_ = -1;
    if (found && !c->isTrigger_) Invalidate(found, true);
    structureDirty_ = true;
}

void PhysicsWorld::RebuildStructure() {
    structureDirty_ = false;
    for (Collider* c : colliders_) {
        Vec3 scale = Abs(c->transform()->lossyScale());
        if (c->shapeDirty_ || !c->shape_ || scale != c->shapeScale_) {
            DetachShape(c);
            c->shape_ = c->BuildShape(scale);
            c->shapeScale_ = scale;
            c->shapeDirty_ = false;
            if (c->object_) c->object_->setCollisionShape(c->shape_.get());
            if (c->twin_) c->twin_->setCollisionShape(c->shape_.get());
        }
        ResolveOwner(c);
    }
    lookSimulated_ = scene_->seen();
    for (Rigidbody* rb : bodies_) {
        if (!Simulated(rb)) {
            if (rb->inWorld_) RemoveBody(rb);  // and its joints: they wait outside with it
            continue;
        }
        if (rb->shapeDirty_) BuildBodyShape(rb);
        if (!rb->inWorld_) AddBody(rb);
    }
    // A trigger on a look-only body could meet nothing: it stays out of both worlds (in the
    // simulation's, its moves would still reshape the broadphase the ball's pairs come from).
    for (Collider* c : colliders_)
        if (!c->inWorld_ && (!c->owner_ || (c->isTrigger_ && !LookOnly(LayerOf(c->owner_->gameObject())))))
            AddColliderObject(c);
    for (Joint* j : joints_) TryAddJoint(j);
    writeOrder_.clear();
    for (Rigidbody* rb : bodies_)
        if (rb->inWorld_ && !rb->kinematic_) writeOrder_.push_back(rb);
    // Rebuilding may have marked things again (an owner found late); they are settled now.
    structureDirty_ = false;
}

bool PhysicsWorld::Simulated(const Rigidbody* rb) const {
    return lookSimulated_ || !LookOnly(LayerOf(rb->gameObject()));
}

size_t PhysicsWorld::simulatedBodies() const {
    return static_cast<size_t>(
        std::count_if(bodies_.begin(), bodies_.end(), [](const Rigidbody* rb) { return rb->inWorld_; }));
}

void PhysicsWorld::BuildBodyShape(Rigidbody* rb) {
    rb->parts_.clear();
    rb->compound_.reset();
    Transform* bt = rb->transform();
    const Vec3 bodyPos = bt->position();
    const Quat bodyInv = Quat::Inverse(bt->rotation());
    for (Collider* c : colliders_) {
        if (c->owner_ != rb || c->isTrigger_) continue;
        Transform* ct = c->transform();
        if (ct == bt) {
            c->partPos_ = Vec3::Scale(c->center_, bt->lossyScale());
            c->partRot_ = Quat::Identity();
        } else {
            c->partPos_ = bodyInv * (ct->TransformPoint(c->center_) - bodyPos);
            c->partRot_ = (bodyInv * ct->rotation()).Normalized();
        }
        c->partIndex_ = static_cast<int>(rb->parts_.size());
        rb->parts_.push_back(c);
    }

    btCollisionShape* shape = detail::EmptyShape();
    Vec3 com{};
    if (rb->parts_.size() == 1 && NearlyIdentity(rb->parts_[0]->partRot_)) {
        shape = rb->parts_[0]->shape_.get();
        com = rb->parts_[0]->partPos_;
    } else if (!rb->parts_.empty()) {
        // Centre of mass: the parts' centres weighted by volume.
        float total = 0.f;
        for (Collider* p : rb->parts_) {
            float v = std::max(p->Volume(p->shapeScale_), 1e-6f);
            com += p->partPos_ * v;
            total += v;
        }
        com /= total;
        rb->compound_ = std::make_unique<btCompoundShape>(false, static_cast<int>(rb->parts_.size()));
        for (Collider* p : rb->parts_)
            rb->compound_->addChildShape(bt::Pose(p->partPos_ - com, p->partRot_), p->shape_.get());
        shape = rb->compound_.get();
    }
    rb->comOffset_ = com;
    rb->body_->setCollisionShape(shape);
    btVector3 inertia(0, 0, 0);
    if (!rb->parts_.empty()) shape->calculateLocalInertia(rb->mass_, inertia);
    rb->inertia_ = bt::From(inertia);
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    rb->ccdRadius_ = rb->parts_.empty() ? 0.f : std::min(half.x(), std::min(half.y(), half.z()));
    if (!rb->parts_.empty()) {
        rb->body_->setFriction(rb->parts_[0]->friction_);
        rb->body_->setRestitution(rb->parts_[0]->bounciness_);
    }
    rb->shapeDirty_ = false;
    rb->Configure();
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    ReadBodyPose(rb, true);
    rb->Configure();
    rb->cachedLayer_ = LayerOf(rb->gameObject());  // the broadphase filter reads it while adding
    rb->inLook_ = impl_->look && LookOnly(rb->cachedLayer_);
    WorldOf(rb).world.addRigidBody(rb->body_.get(), -1, -1);
    if (rb->inLook_) ++impl_->lookBodies;
    if (rb->kinematic_) {
        rb->body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb->body_->activate(true);  // it may have gone out asleep, somewhere else
    }
    rb->inWorld_ = true;
    rb->awake_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    for (Joint* j : joints_)
        if (j->body_ == rb || j->connected_ == rb) RemoveJoint(j);
    WorldOf(rb).world.removeRigidBody(rb->body_.get());
    if (rb->inLook_) --impl_->lookBodies;
    rb->inWorld_ = false;
    std::erase(writeOrder_, rb);
    structureDirty_ = true;
}

void PhysicsWorld::AddColliderObject(Collider* c) {
    if (!c->object_) {
        c->object_ = std::make_unique<btCollisionObject>();
        c->object_->setUserIndex(bt::kTagCollider);
        c->object_->setUserPointer(c);
    }
    btCollisionObject& o = *c->object_;
    o.setCollisionShape(c->shape_.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c->owner_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    o.setCollisionFlags(flags);
    o.setFriction(c->friction_);
    o.setRestitution(c->bounciness_);
    const Transform* t = c->transform();
    btTransform pose = bt::Pose(t->TransformPoint(c->center_), t->rotation());
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    c->cachedLayer_ = LayerOf(c->gameObject());  // the broadphase filter reads it while adding
    impl_->world.addCollisionObject(&o, -1, -1);
    // A trigger riding on a body must notice sleeping bodies it moves onto; plain static
    // colliders sleep, so resting bodies on them cost nothing.
    o.forceActivationState(c->owner_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c->inWorld_ = true;
    c->lastVersion_ = t->version();
    if (impl_->look && !c->owner_ && !c->isTrigger_) {
        if (!c->twin_) {
            c->twin_ = std::make_unique<btCollisionObject>();
            c->twin_->setUserIndex(bt::kTagCollider);
            c->twin_->setUserPointer(c);
        }
        btCollisionObject& twin = *c->twin_;
        twin.setCollisionShape(c->shape_.get());
        twin.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        twin.setFriction(c->friction_);
        twin.setRestitution(c->bounciness_);
        twin.setWorldTransform(pose);
        twin.setInterpolationWorldTransform(pose);
        impl_->look->world.addCollisionObject(&twin, -1, -1);
        twin.forceActivationState(ISLAND_SLEEPING);
        c->twinInWorld_ = true;
    }
}

void PhysicsWorld::RemoveColliderObject(Collider* c) {
    impl_->world.removeCollisionObject(c->object_.get());
    c->inWorld_ = false;
    if (c->twinInWorld_) {
        impl_->look->world.removeCollisionObject(c->twin_.get());
        c->twinInWorld_ = false;
    }
}

void PhysicsWorld::RemoveJoint(Joint* j) {
    if (!j->constraint_) return;
    WorldOf(j->body_).world.removeConstraint(j->constraint_);
    delete j->constraint_;
    j->constraint_ = nullptr;
}

void PhysicsWorld::TryAddJoint(Joint* j) {
    if (j->constraint_ || j->connectedLost_ || !j->isActiveAndEnabled()) return;
    Rigidbody* a = j->gameObject()->GetComponent<Rigidbody>();
    Rigidbody* b = j->connected_;
    if (!a || a == b || a->world_ != this) return;
    if (b && b->world_ != this) return;
    // The frames are taken where the bodies stand as the joint first meets them registered, even
    // when they are kept out of the Bullet world (look-only bodies of an unseen scene): the
    // joint's rest must not depend on whether anyone watched.
    j->TakeRestPose();
    if (!a->inWorld_ || (b && !b->inWorld_)) return;
    // A joint from a look-only body to one of the simulation would tie the two worlds together:
    // it waits outside until both are on the same side.
    if (b && b->inLook_ != a->inLook_) return;
    btTransform fa = bt::Pose(j->frameAPos_ - a->comOffset_, j->frameARot_);
    btTransform fb = bt::Pose(b ? j->frameBPos_ - b->comOffset_ : j->frameBPos_, j->frameBRot_);
    btRigidBody& rbB = b ? *b->body_ : btTypedConstraint::getFixedBody();
    j->constraint_ = j->Create(*a->body_, rbB, fa, fb);
    j->ApplyLimits(*j->constraint_);
    j->body_ = a;
    WorldOf(a).world.addConstraint(j->constraint_, !j->enableCollision_);
}

// --- the step -------------------------------------------------------------------------------------

void PhysicsWorld::ReadBodyPose(Rigidbody* rb, bool firstTime) {
    const Transform* t = rb->transform();
    Vec3 p = t->position();
    Quat q = t->rotation();
    btTransform pose = bt::Pose(p + q * rb->comOffset_, q);
    btRigidBody& b = *rb->body_;
    if (rb->kinematic_ && !firstTime &&
        (pose.getOrigin() - b.getWorldTransform().getOrigin()).length() <= settings_.teleportDistance) {
        // A move: Bullet derives the velocity from the last pose when it steps.
        b.setWorldTransform(pose);
    } else {
        b.setWorldTransform(pose);
        b.setInterpolationWorldTransform(pose);
        if (!rb->kinematic_ && !firstTime) b.activate(true);
    }
    rb->lastVersion_ = t->version();
    if (!rb->inLook_) aabbsStale_ = true;  // the queries' world
    // Placed from outside the step: drawn here, and blended from here after its next step.
    rb->lastPos_ = p;
    rb->lastRot_ = q;
    rb->poses_ = 1;
}

void PhysicsWorld::RefreshAllProxies() {
    layersChanged_ = false;
    for (Bullet* b : {static_cast<Bullet*>(impl_.get()), impl_->look.get()}) {
        if (!b) continue;
        btCollisionObjectArray& objs = b->world.getCollisionObjectArray();
        for (int i = 0; i < objs.size(); ++i) b->world.refreshBroadphaseProxy(objs[i]);
    }
}

void PhysicsWorld::WakeAll() {
    // A body asleep on something it no longer collides with would hang in the air.
    for (Rigidbody* rb : bodies_)
        if (rb->inWorld_ && !rb->kinematic_) rb->body_->activate(true);
}

void PhysicsWorld::SyncTransforms() {
    bool wake = false;
    if (settings_.lookOnlyLayers != 0 && scene_->seen() != lookSimulated_) structureDirty_ = true;
    if (structureDirty_) RebuildStructure();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        Transform* t = c->transform();
        unsigned v = t->version();
        if (v != c->lastVersion_) {
            c->lastVersion_ = v;
            if (Abs(t->lossyScale()) != c->shapeScale_) {
                c->shapeDirty_ = true;
                DetachShape(c);
                continue;
            }
            // Colliders away from their body's object may have been moved under another body,
            // or moved within it.
            if (!c->owner_ || c->owner_->transform() != t) {
                ResolveOwner(c);
                if (c->owner_ && c->partIndex_ >= 0) {
                    Transform* bt = c->owner_->transform();
                    Quat inv = Quat::Inverse(bt->rotation());
                    Vec3 pos = inv * (t->TransformPoint(c->center_) - bt->position());
                    Quat rot = (inv * t->rotation()).Normalized();
                    if ((pos - c->partPos_).SqrMagnitude() > 1e-8f ||
                        std::fabs(Quat::Dot(rot, c->partRot_)) < 1.f - 1e-7f)
                        Invalidate(c->owner_, true);
                }
            }
            if (c->inWorld_) {
                btTransform pose = bt::Pose(t->TransformPoint(c->center_), t->rotation());
                c->object_->setWorldTransform(pose);
                c->object_->setInterpolationWorldTransform(pose);
                impl_->world.updateSingleAabb(c->object_.get());
                if (c->twinInWorld_) {
                    c->twin_->setWorldTransform(pose);
                    c->twin_->setInterpolationWorldTransform(pose);
                    impl_->look->world.updateSingleAabb(c->twin_.get());
                }
            }
        }
        if (c->inWorld_) {
            int layer = LayerOf(c->gameObject());
            if (layer != c->cachedLayer_) {
                c->cachedLayer_ = layer;
                impl_->world.refreshBroadphaseProxy(c->object_.get());
                if (c->twinInWorld_) impl_->look->world.refreshBroadphaseProxy(c->twin_.get());
                wake = true;
            }
        }
    }
    // Unseen, a body that moved onto or off a look-only layer goes out of or into the world.
    if (!lookSimulated_ && !structureDirty_)
        for (Rigidbody* rb : bodies_)
            if (rb->inWorld_ != Simulated(rb)) structureDirty_ = true;
    if (structureDirty_) RebuildStructure();
    for (Rigidbody* rb : bodies_) {
        if (!rb->inWorld_) continue;
        if (rb->transform()->version() != rb->lastVersion_) ReadBodyPose(rb, false);
        int layer = LayerOf(rb->gameObject());
        if (layer != rb->cachedLayer_) {
            wake = true;
            if (impl_->look && LookOnly(layer) != rb->inLook_) {
                Invalidate(rb, false);  // over to the other world at the rebuild below
                continue;
            }
            rb->cachedLayer_ = layer;
            WorldOf(rb).world.refreshBroadphaseProxy(rb->body_.get());
        }
        if (!rb->kinematic_) rb->preStepVelocity_ = bt::From(rb->body_->getLinearVelocity());
    }
    if (structureDirty_) RebuildStructure();
    if (layersChanged_) {
        RefreshAllProxies();
        wake = true;
    }
    if (wake) WakeAll();
}

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0.f) return;
    SyncTransforms();
    impl_->world.stepSimulation(dt, 0, dt);
    // The look's world after the simulation's, which never reads it.
    if (impl_->lookBodies > 0) impl_->look->world.stepSimulation(dt, 0, dt);
    aabbsStale_ = false;
    ++steps_;
    WriteBack();
    CollectContacts();
    Deliver();
}

void PhysicsWorld::WriteBack() {
    // Parents before children: writing a parent drags its children's transforms along, and
    // each child then puts itself where Bullet has it.
    for (Rigidbody* rb : writeOrder_) rb->depth_ = Depth(rb->transform());
    for (size_t i = 1; i < writeOrder_.size(); ++i) {
        Rigidbody* x = writeOrder_[i];
        size_t k = i;
        for (; k > 0; --k) {
            Rigidbody* y = writeOrder_[k - 1];
            if (y->depth_ < x->depth_ || (y->depth_ == x->depth_ && y->order_ < x->order_)) break;
            writeOrder_[k] = y;
        }
        writeOrder_[k] = x;
    }
    for (Rigidbody* rb : writeOrder_) {
        bool active = rb->body_->isActive();
        if (!active && !rb->awake_) {
            RecordStepPose(rb, rb->lastPos_, rb->lastRot_);  // still: no blend
            continue;
        }
        rb->awake_ = active;
        const btTransform& pose = rb->body_->getWorldTransform();
        Quat q = bt::From(pose.getRotation());
        Vec3 p = bt::From(pose.getOrigin()) - q * rb->comOffset_;
        RecordStepPose(rb, p, q);
        Transform* t = rb->transform();
        const Transform* parent = t->parent();
        Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
        if (parent && ps.x == ps.y && ps.y == ps.z && ps.x != 0.f) {
            // Bones under bones: straight to the local pose, without inverting the parent's
            // matrix (uniform scale only; anything else takes the general path).
            Quat inv = Quat::Inverse(parent->rotation());
            t->SetLocalPositionAndRotation(inv * (p - parent->position()) / ps.x, inv * q);
        } else {
            t->SetPositionAndRotation(p, q);
        }
        rb->lastVersion_ = t->version();
        // Its own-object parts moved with it: nothing for the next sync to check.
        for (Collider* c : rb->parts_)
            if (c->gameObject() == rb->gameObject()) c->lastVersion_ = rb->lastVersion_;
    }
    // Parts on objects below a body (a ragdoll's chest, head, forearms and feet) were moved only
    // by the writes above: no body lies between a part and its owner, and nothing else ran. Their
    // place on the body is unchanged, so the next sync need not look for their owner and pose
    // again (it did, every step, for every part of every shown ragdoll). Taken after all the
    // writes: a part's version also moves when a body above its owner is written.
    for (Rigidbody* rb : writeOrder_) {
        if (!rb->awake_) continue;
        for (Collider* c : rb->parts_)
            if (c->gameObject() != rb->gameObject()) c->lastVersion_ = c->transform()->version();
    }
}

}  // namespace rr
