#pragma once
// Joints between the Rigidbody on this object and a connected body (or the world when none).
// The joint's frame (anchor, axis) is taken in this object's local space; the matching frame on
// the connected body is worked out from where both bodies stand the first time the joint comes
// into the world, and kept from then on: that pose is the joint's rest pose, whatever pose the
// bodies are in when they are deactivated and activated again (pooled ragdolls rely on this).
//
// A joint is active while it, its body and the connected body are all active. The two bodies do
// not collide with each other unless enableCollision is set.
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace rr {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connected_; }
    void SetConnectedBody(Rigidbody* body);
    const Vec3& anchor() const { return anchor_; }
    void SetAnchor(const Vec3& a);
    // The main axis: the hinge axis, or the twist axis of a character joint.
    const Vec3& axis() const { return axis_; }
    void SetAxis(const Vec3& a);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    // The anchor on this body, and the matching point on the connected body (or in the world),
    // in world space. They sit on top of each other while the joint holds.
    Vec3 WorldAnchor() const;
    Vec3 ConnectedWorldAnchor() const;
    bool isInWorld() const { return constraint_ != nullptr; }
    // Takes the rest pose from where the bodies stand now, unless the joint has one: for a copy
    // made in its rest pose and posed otherwise before it first comes into the world (a pooled
    // ragdoll, thrown in the pose of the player it stands for). Nothing else is touched.
    void TakeRestPose();

    void OnEnable() override;
    void OnDisable() override;

protected:
    Joint() = default;
    // The joint's orthonormal frame in this object's frame: x along axis(), y along `secondary`
    // (made perpendicular), z = x cross y.
    Quat FrameRotation(const Vec3& secondary) const;
    virtual Vec3 SecondaryAxis() const = 0;
    // Frames are relative to each body's centre of mass.
    virtual btTypedConstraint* Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                      const btTransform& frameB) const = 0;
    virtual void ApplyLimits(btTypedConstraint& c) const = 0;
    void LimitsChanged();
    // A new partner or a new frame: the rest pose is taken again from where the bodies stand.
    void Rebuild();
    btTypedConstraint* constraint() const { return constraint_; }

private:
    friend class PhysicsWorld;

    Rigidbody* connected_ = nullptr;
    Vec3 anchor_{};
    Vec3 axis_{1, 0, 0};
    bool enableCollision_ = false;

    // --- owned by the physics world ------------------------------------------------------------
    PhysicsWorld* world_ = nullptr;
    btTypedConstraint* constraint_ = nullptr;
    Rigidbody* body_ = nullptr;       // the body the constraint was made for
    Vec3 frameAPos_{}, frameBPos_{};  // in each object's frame (B: world when not connected)
    Quat frameARot_{}, frameBRot_{};
    uint64_t order_ = 0;
    bool framesBuilt_ = false;
    bool connectedLost_ = false;  // the connected body was destroyed: the joint stays inert
};

// A hinge, for elbows and knees: turns about axis() only, between the limits (degrees from the
// rest pose).
class HingeJoint final : public Joint {
public:
    void SetLimits(float minDegrees, float maxDegrees);
    float minLimit() const { return min_; }
    float maxLimit() const { return max_; }
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    // Degrees from the rest pose, while in the world.
    float angle() const;

private:
    Vec3 SecondaryAxis() const override;
    btTypedConstraint* Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                              const btTransform& frameB) const override;
    void ApplyLimits(btTypedConstraint& c) const override;
    float min_ = -90.f, max_ = 90.f;
    bool useLimits_ = true;
};

// A ball-and-socket with a cone, for shoulders, hips, the spine and the neck: twists about axis()
// within +/- twistLimit, swings about swingAxis() within +/- swing1Limit and about the third axis
// within +/- swing2Limit (all degrees from the rest pose).
class CharacterJoint final : public Joint {
public:
    const Vec3& swingAxis() const { return swingAxis_; }
    void SetSwingAxis(const Vec3& a);
    void SetLimits(float twistDegrees, float swing1Degrees, float swing2Degrees);
    float twistLimit() const { return twist_; }
    float swing1Limit() const { return swing1_; }
    float swing2Limit() const { return swing2_; }

private:
    Vec3 SecondaryAxis() const override { return swingAxis_; }
    btTypedConstraint* Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                              const btTransform& frameB) const override;
    void ApplyLimits(btTypedConstraint& c) const override;
    Vec3 swingAxis_{0, 1, 0};
    float twist_ = 20.f, swing1_ = 40.f, swing2_ = 40.f;
};

}  // namespace rr
