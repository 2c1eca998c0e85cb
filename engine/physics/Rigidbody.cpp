#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace rr {

namespace detail {
// A body without colliders (or between shape rebuilds) carries this. Never freed: bodies of
// scenes torn down at exit may still point at it.
btCollisionShape* EmptyShape() {
    static btEmptyShape* shape = new btEmptyShape();
    return shape;
}
}  // namespace detail

Rigidbody::Rigidbody() {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, detail::EmptyShape(), btVector3(0, 0, 0));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserIndex(bt::kTagBody);
    body_->setUserPointer(this);
    // No gyroscopic term: it only matters for long free spins of lopsided bodies (the ball is a
    // sphere, a ragdoll is down within a second), and it cost about 3% of a match step.
    body_->setFlags(body_->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    // Room for the parts of a body (one or two colliders, as a rule) as it is made: a pooled
    // body entering the world for the first time (a ragdoll's, at a knock-down) allocates none.
    parts_.reserve(4);
    Configure();
}

Rigidbody::~Rigidbody() {
    if (world_) {
        PhysicsWorld* w = world_;
        w->Unregister(this);
        w->Forget(this);
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(gameObject()->scene())) w->Register(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Rigidbody::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Of(gameObject()->scene())) w->Forget(this);
}

void Rigidbody::Configure() {
    btRigidBody& b = *body_;
    int flags = b.getCollisionFlags();
    if (kinematic_) {
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setMassProps(0.f, btVector3(0, 0, 0));
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setMassProps(mass_, bt::To(inertia_));
        if (b.getActivationState() == DISABLE_DEACTIVATION) {
            b.forceActivationState(ACTIVE_TAG);
            b.setDeactivationTime(0.f);
        }
    }
    b.setLinearFactor(btVector3((constraints_ & kFreezePositionX) ? 0.f : 1.f,
                                (constraints_ & kFreezePositionY) ? 0.f : 1.f,
                                (constraints_ & kFreezePositionZ) ? 0.f : 1.f));
    b.setAngularFactor(btVector3((constraints_ & kFreezeRotationX) ? 0.f : 1.f,
                                 (constraints_ & kFreezeRotationY) ? 0.f : 1.f,
                                 (constraints_ & kFreezeRotationZ) ? 0.f : 1.f));
    b.updateInertiaTensor();
    if (useGravity_ && !kinematic_) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(bt::To(world_ ? world_->gravity() : PhysicsSettings::Project().gravity));
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    b.setDamping(drag_, angularDrag_);
    const PhysicsSettings& settings = world_ ? world_->settings() : PhysicsSettings::Project();
    b.setSleepingThresholds(settings.sleepLinearSpeed, settings.sleepAngularSpeed);
    if (ccd_ && ccdRadius_ > 0.f && !kinematic_) {
        // Sweep once a step moves the body by more than half its smallest extent.
        b.setCcdMotionThreshold(ccdRadius_ * 0.5f);
        b.setCcdSweptSphereRadius(ccdRadius_ * 0.9f);
    } else {
        b.setCcdMotionThreshold(0.f);
        b.setCcdSweptSphereRadius(0.f);
    }
}

void Rigidbody::SetMass(float m) {
    m = std::max(m, 1e-4f);
    if (m == mass_) return;
    inertia_ = inertia_ * (m / mass_);  // inertia grows with mass for the same shape
    mass_ = m;
    Configure();
}

void Rigidbody::SetKinematic(bool on) {
    if (on == kinematic_) return;
    // Out of the Bullet world until the next sync: its broadphase filtering and its place among
    // the simulated bodies change. Velocity is kept.
    if (world_) world_->Invalidate(this, false);
    kinematic_ = on;
    Configure();
}

void Rigidbody::SetUseGravity(bool on) {
    if (on == useGravity_) return;
    useGravity_ = on;
    Configure();
    body_->activate(true);
}

void Rigidbody::SetDrag(float d) {
    drag_ = Mathf::Clamp01(d);
    body_->setDamping(drag_, angularDrag_);
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = Mathf::Clamp01(d);
    body_->setDamping(drag_, angularDrag_);
}

void Rigidbody::SetConstraints(uint8_t c) {
    if (c == constraints_) return;
    constraints_ = c & kFreezeAll;
    Configure();
}

void Rigidbody::SetFreezeRotation(bool on) {
    SetConstraints(on ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

void Rigidbody::SetContinuousCollision(bool on) {
    if (on == ccd_) return;
    ccd_ = on;
    Configure();
}

Vec3 Rigidbody::velocity() const { return bt::From(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vec3& v) {
    body_->setLinearVelocity(bt::To(v));
    if (!kinematic_) body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return bt::From(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    body_->setAngularVelocity(bt::To(w));
    if (!kinematic_) body_->activate(true);
}

void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    if (kinematic_) return;
    btVector3 v = bt::To(f);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(v);
            break;
        case ForceMode::Acceleration:
            body_->applyCentralForce(v * mass_);
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(v);
            break;
        case ForceMode::VelocityChange:
            body_->applyCentralImpulse(v * mass_);
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
    if (kinematic_) return;
    btVector3 v = bt::To(t);
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(v);
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(v);
            break;
        case ForceMode::Acceleration: {
            // Torque = world inertia x angular acceleration, so every body turns alike.
            btMatrix3x3 r = body_->getWorldTransform().getBasis();
            btVector3 inv = body_->getInvInertiaDiagLocal();
            btVector3 diag(inv.x() != 0 ? 1 / inv.x() : 0, inv.y() != 0 ? 1 / inv.y() : 0,
                           inv.z() != 0 ? 1 / inv.z() : 0);
            body_->applyTorque((r.scaled(diag) * r.transpose()) * v);
            break;
        }
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + v * body_->getAngularFactor());
            break;
    }
    body_->activate(true);
}

Vec3 Rigidbody::position() const {
    if (!inWorld_) return transform()->position();
    const btTransform& t = body_->getWorldTransform();
    return bt::From(t.getOrigin() - t.getBasis() * bt::To(comOffset_));
}

Quat Rigidbody::rotation() const {
    if (!inWorld_) return transform()->rotation();
    return bt::From(body_->getWorldTransform().getRotation());
}

bool Rigidbody::IsSleeping() const {
    return inWorld_ && !kinematic_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (!kinematic_) body_->activate(true);
}

}  // namespace rr
