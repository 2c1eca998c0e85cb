/*
 * Turns local pose into world pose and back for a tree of transforms, and edits that tree. Setters
 * store local values and mark the subtree dirty; the next world read rebuilds what it needs,
 * ancestors first, in mutable caches behind const methods. A clean transform therefore has only
 * clean ancestors, and a dirty one only dirty descendants. World setters work backwards through
 * the parent's current world values to a local value, so they can be called in any order.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace rr {

void Transform::MarkSubtreeDirty() {
    dirty_ = true;
    // Each child's version moves on even if it was already dirty, but the walk goes no deeper
    // there.
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    if (parent_) {
        // The parent must be current before its values are read below; the recursion ends at the
        // first clean ancestor.
        parent_->UpdateWorld();
        worldRot_ = (parent_->worldRot_ * localRot_).Normalized();
        // A per-axis product: with a rotated child under a non-uniform scale, world_ holds a shear
        // that this value does not show.
        worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
        worldPos_ = parent_->world_.MultiplyPoint3x4(localPos_);
        world_ = Mat4::MulAffine(parent_->world_, Mat4::TRS(localPos_, localRot_, localScale_));
    } else {
        worldRot_ = localRot_;
        worldScale_ = localScale_;
        worldPos_ = localPos_;
        world_ = Mat4::TRS(localPos_, localRot_, localScale_);
    }
    dirty_ = false;
    // The inverse is dropped here, not on marking, which suffices because worldToLocalMatrix()
    // runs this before it looks at the flag.
    inverseValid_ = false;
}

const Mat4& Transform::worldToLocalMatrix() const {
    UpdateWorld();
    if (!inverseValid_) {
        inverse_ = world_.Inverse();
        inverseValid_ = true;
    }
    return inverse_;
}

void Transform::RestoreLocalPose(const Vec3& p, const Quat& q) {
    localPos_ = p;
    localRot_ = q;
    MarkDirty();
}

// Needs a parent that exists and is clean, since its world values are read without an update. This
// transform stays dirty, so its matrix is still built on demand.
void Transform::RefreshStale() const {
    // A parent marked since would have bumped this version too (marking a clean parent marks its
    // children); its own version is checked as well, as the cheap belt to those braces.
    if (staleVersion_ == version_ && staleParentVersion_ == parent_->version_) return;
    stalePos_ = parent_->world_.MultiplyPoint3x4(localPos_);
    staleRot_ = (parent_->worldRot_ * localRot_).Normalized();
    staleVersion_ = version_;
    staleParentVersion_ = parent_->version_;
}

// A parent that moved too: the whole chain is brought up to date at once, as before, so that a
// deep chain (a bone) asked again and again pays once.
Vec3 Transform::StalePosition() const {
    if (!parent_) return localPos_;
    if (parent_->dirty_) {
        UpdateWorld();
        return worldPos_;
    }
    RefreshStale();
    return stalePos_;
}
Quat Transform::StaleRotation() const {
    if (!parent_) return localRot_;
    if (parent_->dirty_) {
        UpdateWorld();
        return worldRot_;
    }
    RefreshStale();
    return staleRot_;
}
Vec3 Transform::StaleScale() const {
    if (!parent_) return localScale_;
    if (parent_->dirty_) {
        UpdateWorld();
        return worldScale_;
    }
    return Vec3::Scale(parent_->worldScale_, localScale_);
}
const Mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

void Transform::SetPosition(const Vec3& p) {
    if (parent_) {
        // With an unrotated parent at (10,0,0) and scale 2, a world p of (14,0,0) is stored as
        // (2,0,0).
        localPos_ = parent_->worldToLocalMatrix().MultiplyPoint3x4(p);
    } else {
        localPos_ = p;
    }
    MarkDirty();
}

void Transform::SetRotation(const Quat& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRot_ = parent_ ? (Quat::Inverse(parent_->rotation()) * q).Normalized() : q.Normalized();
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetRotation(q);
    SetPosition(p);
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return worldToLocalMatrix().MultiplyPoint3x4(p);
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 d = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left alone.
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    // A local delta is turned by the rotation but not stretched by the scale.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vec3& e, bool worldSpace) {
    Quat r = Quat::Euler(e);
    if (worldSpace) {
        SetRotation(r * rotation());
    } else {
        SetLocalRotation(localRot_ * r);
    }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = Quat::AngleAxis(degrees, axis);
    Vec3 p = position();
    // Half a turn about the up axis through (1,0,0) takes (3,0,0) to (-1,0,0): the offset (2,0,0)
    // becomes (-2,0,0).
    SetPosition(point + q * (p - point));
    SetRotation(q * rotation());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
    Vec3 wp;
    Quat wr;
    Vec3 ws;
    if (worldPositionStays) {
        // Read before unlinking, while these values still come from the old parent.
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    dirty_ = false;  // force the whole subtree to be marked
    MarkDirty();
    if (worldPositionStays) {
        SetRotation(wr);
        SetPosition(wp);
        if (parent_) {
            Vec3 ps = parent_->lossyScale();
            // World scale 6 under a parent scale of 2 gives 3; an axis where the parent's scale is
            // 0 takes the world scale undivided.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z};
        } else {
            localScale_ = ws;
        }
        MarkDirty();
    }
    // Told last, so the owner sees the final links and pose; an early return above tells it
    // nothing.
    if (owner_) owner_->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts the siblings without this one: in [A,B,C], moving A to 1 gives [B,A,C],
    // while -1 or anything past the end puts it last.
    if (index < 0 || index > static_cast<int>(s.size())) index = static_cast<int>(s.size());
    s.insert(s.begin() + index, this);
}

// An empty path returns this transform. Only the first child matching each part is followed,
// without going back to try a later namesake.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->owner_ && c->owner_->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// A match deep under the first child wins over a direct second child; this transform itself is not
// tested.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->owner_ && c->owner_->name() == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

// Counts a transform as its own child, and answers false for null.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace rr
