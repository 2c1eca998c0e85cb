#pragma once
// Collision shapes on scene objects. A collider belongs to the nearest live Rigidbody on its object
// or an ancestor; without one it is static. Several solid colliders of one body (on its object or
// its children) form one compound shape. A trigger never pushes anything: it reports
// OnTriggerEnter / OnTriggerExit to both objects when something overlaps it.
//
// Sizes are in the object's local units and follow its world scale (the largest axis scale for
// radii). Disabling the component removes the collider from the world.
#include <cstdint>
#include <memory>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace rr {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& c);
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Surface: friction combines as the geometric mean of the two sides, bounciness as the
    // larger of the two (so a bouncy ball bounces on any floor).
    float friction() const { return friction_; }
    void SetFriction(float f);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);

    // The body this collider moves with, or null for a static collider. Resolved at the next
    // physics sync after the hierarchy changed.
    Rigidbody* attachedRigidbody() const { return owner_; }

    // World-space bounds of the shape as the physics world last placed it (zero before then).
    void GetWorldBounds(Vec3& min, Vec3& max) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider();
    // The shape for the given world scale (absolute values), in the collider's own frame
    // centred on center().
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const = 0;
    // Volume of the scaled shape, to weight the centre of mass of a compound.
    virtual float Volume(const Vec3& scale) const = 0;
    // Size changed: rebuild the shape before the next step.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    Vec3 center_{};
    bool isTrigger_ = false;
    float friction_ = 0.5f;
    float bounciness_ = 0.f;

    // --- owned by the physics world ------------------------------------------------------------
    PhysicsWorld* world_ = nullptr;
    Rigidbody* owner_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object, for a static or trigger collider
    // A static solid collider's twin in the look's Bullet world (look-only bodies land on it).
    std::unique_ptr<btCollisionObject> twin_;
    bool twinInWorld_ = false;
    Vec3 shapeScale_{0, 0, 0};
    Vec3 partPos_{};  // placement within the owner's object frame (compound parts)
    Quat partRot_{};
    unsigned lastVersion_ = ~0u;
    int slot_ = -1;  // contact bookkeeping
    int cachedLayer_ = -1;
    int partIndex_ = -1;
    uint64_t order_ = 0;    // registration stamp
    bool inWorld_ = false;  // object_ is in the Bullet world
    bool shapeDirty_ = true;
    bool renderSynced_ = false;  // the sync had its transform before the render poses went in
};

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);

private:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;
    float Volume(const Vec3& scale) const override;
    float radius_ = 0.5f;
};

class BoxCollider final : public Collider {
public:
    const Vec3& size() const { return size_; }  // full extents
    void SetSize(const Vec3& s);

private:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;
    float Volume(const Vec3& scale) const override;
    Vec3 size_{1, 1, 1};
};

class CapsuleCollider final : public Collider {
public:
    enum Axis : int { X = 0, Y = 1, Z = 2 };
    float radius() const { return radius_; }
    void SetRadius(float r);
    // Tip to tip, caps included; never less than twice the radius.
    float height() const { return height_; }
    void SetHeight(float h);
    Axis direction() const { return direction_; }
    void SetDirection(Axis a);

private:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;
    float Volume(const Vec3& scale) const override;
    float radius_ = 0.5f;
    float height_ = 2.f;
    Axis direction_ = Y;
};

}  // namespace rr
