/*
 * Turns a joint's settings into two frames, one per body, and those into a Bullet constraint.
 * TakeRestPose computes the frames once and marks them built. A new partner, anchor or axis goes
 * through Rebuild, which drops that mark so the rest pose is taken afresh, while new limits go
 * straight into an existing constraint and leave the frames alone. The hinge and character joints
 * supply the second axis, the constraint and its limits.
 */
#include "engine/physics/Joint.h"

#include "engine/math/Mathf.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace rr {

Joint::~Joint() {
    if (world_) world_->Unregister(this);
}

void Joint::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(gameObject()->scene())) w->Register(this);
}

void Joint::OnDisable() {
    if (world_) world_->Unregister(this);
}

// The mark is cleared first, so whatever JointChanged does already sees the frames as stale.
void Joint::Rebuild() {
    framesBuilt_ = false;
    if (world_) world_->JointChanged(this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    // After the partner was destroyed even an equal pointer goes on, because connectedLost_ is
    // cleared here.
    if (body == connected_ && !connectedLost_) return;
    connected_ = body;
    connectedLost_ = false;
    Rebuild();
}

void Joint::SetAnchor(const Vec3& a) {
    if (a == anchor_) return;
    anchor_ = a;
    Rebuild();
}

void Joint::SetAxis(const Vec3& a) {
    if (a == axis_) return;
    axis_ = a;
    Rebuild();
}

void Joint::SetEnableCollision(bool on) {
    if (on == enableCollision_) return;
    enableCollision_ = on;
    if (world_) world_->JointChanged(this);  // the collision exclusion is set when added
}

void Joint::LimitsChanged() {
    if (constraint_) ApplyLimits(*constraint_);
}

// Builds the frame by taking out of `secondary` its part along x. A zero axis becomes Right. If
// `secondary` is zero or parallel to x nothing is left, so y comes from a helper direction: axis
// (0,1,0) with secondary Up fails the 0.9 test, crosses with Right and gives y = (0,0,-1), z =
// (-1,0,0).
Quat Joint::FrameRotation(const Vec3& secondary) const {
    Vec3 x = axis_.Normalized();
    if (x == Vec3{}) x = Vec3::Right();
    Vec3 y = (secondary - x * Vec3::Dot(secondary, x)).Normalized();
    if (y == Vec3{}) y = Vec3::Cross(x, std::fabs(x.y) < 0.9f ? Vec3::Up() : Vec3::Right()).Normalized();
    Vec3 z = Vec3::Cross(x, y);
    btMatrix3x3 m(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);  // columns x, y, z
    btQuaternion q;
    m.getRotation(q);
    return bt::From(q).Normalized();
}

void Joint::TakeRestPose() {
    if (framesBuilt_) return;
    const Rigidbody* a = gameObject()->GetComponent<Rigidbody>();
    if (!a || a == connected_) return;
    const Transform* ta = a->transform();
    Vec3 anchor = ta->TransformPoint(anchor_);
    Quat local = FrameRotation(SecondaryAxis());
    Quat world = (ta->rotation() * local).Normalized();
    // Stored as a rotated offset from the position, since WorldAnchor puts it back with rotation
    // and position alone. With unrotated bodies at heights 2 and 0 and the anchor at height 1, A
    // keeps (0,-1,0) and B keeps (0,1,0).
    frameAPos_ = Quat::Inverse(ta->rotation()) * (anchor - ta->position());
    frameARot_ = local;
    if (connected_) {
        const Transform* tb = connected_->transform();
        Quat inv = Quat::Inverse(tb->rotation());
        frameBPos_ = inv * (anchor - tb->position());
        // Expressing the same world rotation in the partner's space makes both frames coincide
        // now, which is what makes this pose the zero of the limits.
        frameBRot_ = (inv * world).Normalized();
    } else {
        frameBPos_ = anchor;
        frameBRot_ = world;
    }
    framesBuilt_ = true;
}

Vec3 Joint::WorldAnchor() const {
    const Transform* t = transform();
    if (!framesBuilt_) return t->TransformPoint(anchor_);
    return t->position() + t->rotation() * frameAPos_;
}

Vec3 Joint::ConnectedWorldAnchor() const {
    if (!framesBuilt_) return WorldAnchor();
    if (!connected_) return frameBPos_;
    const Transform* t = connected_->transform();
    return t->position() + t->rotation() * frameBPos_;
}

// --- hinge ----------------------------------------------------------------------------------------

namespace {
// Bullet's hinge turns about the frames' z axis; ours turn about x.
btTransform HingeFrame(const btTransform& f) {
    // Multiplying on the right turns the frame about its own y axis: a quarter turn carries local
    // z (0,0,1) onto (1,0,0), our x. Both frames need the same turn, or the rest angle would
    // shift.
    return f * btTransform(btQuaternion(btVector3(0, 1, 0), Mathf::PI * 0.5f), btVector3(0, 0, 0));
}
}  // namespace

Vec3 HingeJoint::SecondaryAxis() const { return Vec3::Up(); }

btTypedConstraint* HingeJoint::Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                      const btTransform& frameB) const {
    return new btHingeConstraint(a, b, HingeFrame(frameA), HingeFrame(frameB), false);
}

void HingeJoint::ApplyLimits(btTypedConstraint& c) const {
    auto& h = static_cast<btHingeConstraint&>(c);
    if (useLimits_) {
        h.setLimit(min_ * Mathf::Deg2Rad, max_ * Mathf::Deg2Rad, 0.9f, 0.3f, 1.0f);
    } else {
        h.setLimit(1.f, -1.f);  // low above high: free
    }
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    // Bullet reads low above high as no limit at all, so a reversed pair would free the hinge;
    // (45, -10) is stored as -10 to 45.
    if (minDegrees > maxDegrees) std::swap(minDegrees, maxDegrees);
    min_ = minDegrees;
    max_ = maxDegrees;
    LimitsChanged();
}

void HingeJoint::SetUseLimits(bool on) {
    useLimits_ = on;
    LimitsChanged();
}

float HingeJoint::angle() const {
    // Zero also stands for "no constraint", so check isInWorld() to tell that from the rest pose.
    if (!constraint()) return 0.f;
    return static_cast<btHingeConstraint*>(constraint())->getHingeAngle() * Mathf::Rad2Deg;
}

// --- character joint ------------------------------------------------------------------------------

void CharacterJoint::SetSwingAxis(const Vec3& a) {
    if (a == swingAxis_) return;
    swingAxis_ = a;
    Rebuild();
}

void CharacterJoint::SetLimits(float twistDegrees, float swing1Degrees, float swing2Degrees) {
    // Each limit is a half-angle to both sides, so the sign is dropped: -30 means within +/- 30.
    twist_ = std::fabs(twistDegrees);
    swing1_ = std::fabs(swing1Degrees);
    swing2_ = std::fabs(swing2Degrees);
    LimitsChanged();
}

btTypedConstraint* CharacterJoint::Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                          const btTransform& frameB) const {
    return new btConeTwistConstraint(a, b, frameA, frameB);
}

void CharacterJoint::ApplyLimits(btTypedConstraint& c) const {
    // Bullet's cone: twist about x, span 1 about z, span 2 about y (our swing axis).
    static_cast<btConeTwistConstraint&>(c).setLimit(swing2_ * Mathf::Deg2Rad, swing1_ * Mathf::Deg2Rad,
                                                    twist_ * Mathf::Deg2Rad, 1.f, 0.3f, 1.f);
}

}  // namespace rr
