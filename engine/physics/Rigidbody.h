#pragma once
// A physics body on a scene object. Its shape is made of the solid colliders on its object and on
// children that have no body of their own.
//
// Kinematic bodies follow their transform: move the object (or its parent) and the body goes
// there at the next step, pushing dynamic bodies with the velocity of that move. Dynamic bodies
// write their pose back to the transform after every step; moving a dynamic body's transform
// teleports it and keeps its velocity. Switching between the two at any time is safe: the body
// keeps its place and its velocity (a released ball flies on with the hand's velocity unless
// SetVelocity says otherwise).
//
// Deactivating the object takes the body out of the world and keeps its velocity for when it
// comes back.
//
// A body on a look-only layer (PhysicsSettings::lookOnlyLayers) is for the eye alone: it meets
// only static solid colliders, nobody hears of its contacts, queries never find it, and in a scene
// nobody sees it is not simulated: it stays where its transform was put, keeping the velocity and
// spin set on it, and position() is its transform's. Code of the match must never read it (see
// PhysicsWorld.h, "Look-only layers").
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

class btRigidBody;
class btCompoundShape;

namespace rr {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // mass x distance / s^2, spread over the step
    Acceleration,    // distance / s^2, spread over the step, whatever the mass
    Impulse,         // mass x distance / s, at once
    VelocityChange,  // distance / s, at once, whatever the mass
};

// Freezes along world axes.
enum RigidbodyConstraints : uint8_t {
    kFreezeNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezePositionZ = 4,
    kFreezeRotationX = 8,
    kFreezeRotationY = 16,
    kFreezeRotationZ = 32,
    kFreezePosition = 7,
    kFreezeRotation = 56,
    kFreezeAll = 63,
};

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float m);  // > 0
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    // Fraction of the speed lost per second through drag, 0 (none) to 1 (all).
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    uint8_t constraints() const { return constraints_; }
    void SetConstraints(uint8_t c);
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
    void SetFreezeRotation(bool on);
    // Sweeps fast motion so the body cannot pass through thin colliders (for the ball).
    bool continuousCollision() const { return ccd_; }
    void SetContinuousCollision(bool on);

    // Velocity of the centre of mass (units/s) and spin (radians/s, world axes).
    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);
    // Through the centre of mass. Ignored on kinematic bodies.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Where the physics world has the object (equal to the transform after each step).
    Vec3 position() const;
    Quat rotation() const;

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    void Configure();  // pushes the settings into the Bullet body

    float mass_ = 1.f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool ccd_ = false;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    uint8_t constraints_ = kFreezeNone;

    // --- owned by the physics world ------------------------------------------------------------
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<Collider*> parts_;  // solid colliders making the shape, in registration order
    Vec3 comOffset_{};              // centre of mass in the object's frame
    Vec3 inertia_{};                // local inertia for mass_ (zero until the shape is built)
    Vec3 preStepVelocity_{};
    Vec3 shapeScale_{1, 1, 1};
    unsigned lastVersion_ = ~0u;
    float ccdRadius_ = 0.f;
    int cachedLayer_ = -1;
    int depth_ = 0;
    uint64_t order_ = 0;
    bool inWorld_ = false;
    bool inLook_ = false;  // in the look's Bullet world (as of its last AddBody)
    bool shapeDirty_ = true;
    bool awake_ = false;  // was active after the last step (its pose must be written once more)

    // Render poses (see PhysicsWorld.h): the transform's world pose after the step before the
    // last one and after the last one, counted in `poses_` (0 to 2) since the body was last
    // placed from outside the step; the simulated local pose, kept while a blend is shown.
    Vec3 prevPos_{}, lastPos_{};
    Quat prevRot_{}, lastRot_{};
    Vec3 heldLocalPos_{};
    Quat heldLocalRot_{};
    uint8_t poses_ = 0;
    bool renderSynced_ = false;  // the sync had its transform before the blend went in
};

}  // namespace rr
