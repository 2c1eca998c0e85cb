/*
 * Keeps a collider's settings in step with the physics world and turns its sizes into Bullet
 * shapes. Enabling registers the collider, disabling unregisters it, and destroying it makes the
 * world forget it. A new size detaches the old shape and marks it dirty, leaving the rebuild
 * through BuildShape to the world, while friction and bounciness are written straight to the live
 * Bullet objects. Sizes are stored unscaled, and BuildShape and Volume apply the world scale they
 * are given.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace rr {
namespace {
// Floor for radii and half extents, so a zero size or scale still gives Bullet a shape with some
// thickness.
constexpr float kMinSize = 1e-3f;
float MaxAxis(const Vec3& s) { return std::max(s.x, std::max(s.y, s.z)); }
}  // namespace

// The constructor and destructor must be defined where Bullet's full types are visible, since the
// header just forward-declares what the unique_ptr members hold.
Collider::Collider() = default;

Collider::~Collider() {
    // Normally gone already through OnDisable; this covers a collider freed while registered.
    if (world_) {
        // The local copy keeps the pointer usable for Forget even if Unregister clears world_.
        PhysicsWorld* w = world_;
        w->Unregister(this);
        w->Forget(this);
    }
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(gameObject()->scene())) w->Register(this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Collider::OnDestroy() {
    // Finds the world through the scene, so this doesn't depend on world_ still being set after
    // OnDisable.
    if (PhysicsWorld* w = PhysicsWorld::Of(gameObject()->scene())) w->Forget(this);
}

void Collider::ShapeChanged() {
    // Take the old shape out of Bullet's hands before it is replaced.
    if (world_) world_->DetachShape(this);
    shapeDirty_ = true;
}

void Collider::SetCenter(const Vec3& c) {
    if (c == center_) return;
    center_ = c;
    if (!world_) return;
    // A compound part has its centre built into the owner's shape, so the owner must be
    // invalidated; a collider with its own object just needs placing again.
    if (partIndex_ >= 0 && owner_) {
        world_->Invalidate(owner_, true);
    } else {
        lastVersion_ = ~0u;  // placed again at the next sync
    }
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    if (world_) {
        world_->DetachShape(this);
        if (owner_) world_->Invalidate(owner_, true);
    }
    // The flag changes last, so the calls above still see the collider in its old role.
    isTrigger_ = trigger;
}

void Collider::SetFriction(float f) {
    friction_ = std::max(0.f, f);
    if (object_) object_->setFriction(friction_);
    if (twin_) twin_->setFriction(friction_);
    // A Bullet body has one friction value for its whole compound, so part 0 alone sets it.
    // SetBounciness follows the same rule.
    if (owner_ && partIndex_ == 0) owner_->body_->setFriction(friction_);
}

void Collider::SetBounciness(float b) {
    bounciness_ = Mathf::Clamp01(b);
    if (object_) object_->setRestitution(bounciness_);
    if (twin_) twin_->setRestitution(bounciness_);
    if (owner_ && partIndex_ == 0) owner_->body_->setRestitution(bounciness_);
}

void Collider::GetWorldBounds(Vec3& min, Vec3& max) const {
    min = max = Vec3{};
    // Between a size change and the rebuild the bounds are zero, as the shape no longer matches
    // the size.
    if (!shape_ || shapeDirty_) return;
    const Transform* t = transform();
    btVector3 lo, hi;
    // The scale is already built into the shape, so the pose needs just position and rotation;
    // TransformPoint applies the scale to the centre offset.
    shape_->getAabb(bt::Pose(t->TransformPoint(center_), t->rotation()), lo, hi);
    min = bt::From(lo);
    max = bt::From(hi);
}

// --- shapes ---------------------------------------------------------------------------------------

void SphereCollider::SetRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3& scale) const {
    // A sphere can't stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 1) becomes 1.
    return std::make_unique<btSphereShape>(std::max(kMinSize, radius_ * MaxAxis(scale)));
}

float SphereCollider::Volume(const Vec3& scale) const {
    float r = radius_ * MaxAxis(scale);
    return 4.f / 3.f * Mathf::PI * r * r * r;
}

void BoxCollider::SetSize(const Vec3& s) {
    if (s == size_) return;
    size_ = s;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3& scale) const {
    // Bullet boxes take half extents, hence the 0.5; fabs below keeps them positive when a size is
    // negative.
    Vec3 h = Vec3::Scale(size_, scale) * 0.5f;
    return std::make_unique<btBoxShape>(btVector3(std::max(kMinSize, std::fabs(h.x)),
                                                  std::max(kMinSize, std::fabs(h.y)),
                                                  std::max(kMinSize, std::fabs(h.z))));
}

float BoxCollider::Volume(const Vec3& scale) const {
    Vec3 s = Vec3::Scale(size_, scale);
    return std::fabs(s.x * s.y * s.z);
}

void CapsuleCollider::SetRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (h == height_) return;
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis a) {
    if (a == direction_) return;
    direction_ = a;
    ShapeChanged();
}

namespace {
// Radius and length of the straight part, scaled: radii take the larger of the two cross axes.
void CapsuleSize(float radius, float height, int axis, const Vec3& scale, float& r, float& straight) {
    float along = scale[axis];
    // The modulo picks the other two axes. For Y, radius 0.5, height 2 and scale (1, 3, 2): across
    // = 2, r = 1, total = 6 and straight = 4.
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    r = std::max(kMinSize, radius * across);
    // A height shorter than both caps is raised to fit them, which leaves straight = 0, a sphere.
    float total = std::max(height * along, 2.f * r);
    straight = total - 2.f * r;
}
}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vec3& scale) const {
    float r, straight;
    CapsuleSize(radius_, height_, direction_, scale, r, straight);
    // Bullet's capsule height leaves out the caps, so the straight part is passed and not the full
    // height.
    switch (direction_) {
        case X:
            return std::make_unique<btCapsuleShapeX>(r, straight);
        case Z:
            return std::make_unique<btCapsuleShapeZ>(r, straight);
        default:
            return std::make_unique<btCapsuleShape>(r, straight);
    }
}

float CapsuleCollider::Volume(const Vec3& scale) const {
    float r, straight;
    CapsuleSize(radius_, height_, direction_, scale, r, straight);
    // A cylinder plus two half spheres, which together make one whole sphere.
    return Mathf::PI * r * r * straight + 4.f / 3.f * Mathf::PI * r * r * r;
}

}  // namespace rr
