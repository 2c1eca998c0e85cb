// The render poses of PhysicsWorld (see its header): moving dynamic bodies drawn blended between
// their last two steps, and put back exactly afterwards.
#include <cstddef>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace rr {

void PhysicsWorld::RecordStepPose(Rigidbody* rb, const Vec3& p, const Quat& q) {
    rb->prevPos_ = rb->poses_ > 0 ? rb->lastPos_ : p;
    rb->prevRot_ = rb->poses_ > 0 ? rb->lastRot_ : q;
    rb->lastPos_ = p;
    rb->lastRot_ = q;
    if (rb->poses_ < 2) ++rb->poses_;
}

void PhysicsWorld::MarkRenderSynced() {
    for (Collider* c : colliders_) c->renderSynced_ = c->transform()->version() == c->lastVersion_;
    for (Rigidbody* rb : bodies_) rb->renderSynced_ = rb->transform()->version() == rb->lastVersion_;
}

void PhysicsWorld::BeginRenderPoses(float fraction) {
    if (posesShown_) return;
    posesShown_ = true;
    blended_.clear();
    for (Rigidbody* rb : writeOrder_) {
        // Two poses from the step, a move between them, and nobody has placed it since.
        if (!rb->inWorld_ || rb->kinematic_ || rb->poses_ < 2) continue;
        if (rb->prevPos_ == rb->lastPos_ && rb->prevRot_ == rb->lastRot_) continue;
        if (rb->transform()->version() != rb->lastVersion_) continue;
        blended_.push_back(rb);
    }
    if (blended_.empty()) return;
    // Parents first, so each child blends against its parent's blended place. The write order
    // may have been rebuilt since the last step (a query after a new body): sort again; usually
    // it is in order already, and this is one pass.
    for (size_t i = 1; i < blended_.size(); ++i) {
        Rigidbody* x = blended_[i];
        size_t k = i;
        for (; k > 0; --k) {
            Rigidbody* y = blended_[k - 1];
            if (y->depth_ < x->depth_ || (y->depth_ == x->depth_ && y->order_ < x->order_)) break;
            blended_[k] = y;
        }
        blended_[k] = x;
    }
    // Writing the blend bumps the versions of these transforms and of everything below them.
    // Whatever the sync had seen before must look seen again afterwards, or the next sync would
    // read the (restored, identical) poses back into Bullet: a kinematic child would be set again
    // and a dynamic one woken, and the simulation would part from the one without a picture.
    MarkRenderSynced();
    const float f = fraction < 0.f ? 0.f : (fraction > 1.f ? 1.f : fraction);
    for (Rigidbody* rb : blended_) {
        Transform* t = rb->transform();
        rb->heldLocalPos_ = t->localPosition();
        rb->heldLocalRot_ = t->localRotation();
        const Vec3 p = Vec3::LerpUnclamped(rb->prevPos_, rb->lastPos_, f);
        const Quat q = Quat::Slerp(rb->prevRot_, rb->lastRot_, f);
        const Transform* parent = t->parent();
        const Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
        if (parent && ps.x == ps.y && ps.y == ps.z && ps.x != 0.f) {
            // As the step writes bones under bones (PhysicsWorld::WriteBack).
            const Quat inv = Quat::Inverse(parent->rotation());
            t->SetLocalPositionAndRotation(inv * (p - parent->position()) / ps.x, inv * q);
        } else {
            t->SetPositionAndRotation(p, q);
        }
    }
}

void PhysicsWorld::EndRenderPoses() {
    if (!posesShown_) return;
    posesShown_ = false;
    if (blended_.empty()) return;
    // Local poses back bit for bit: world poses are computed from them alone, so every transform
    // below reads exactly what it read before the blend.
    for (Rigidbody* rb : blended_) rb->transform()->RestoreLocalPose(rb->heldLocalPos_, rb->heldLocalRot_);
    for (Collider* c : colliders_)
        if (c->renderSynced_) c->lastVersion_ = c->transform()->version();
    for (Rigidbody* rb : bodies_)
        if (rb->renderSynced_) rb->lastVersion_ = rb->transform()->version();
    blended_.clear();
}

}  // namespace rr
