#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are
// cached and recomputed lazily when something up the chain moved.
#include <string_view>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace rr {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    // Local
    const Vec3& localPosition() const { return localPos_; }
    const Quat& localRotation() const { return localRot_; }
    const Vec3& localScale() const { return localScale_; }
    // Inline, with the dirtying's common case: an animator writes every bone of every model
    // each frame, and the calls were a tenth of its writes' instructions.
    void SetLocalPosition(const Vec3& p) {
        localPos_ = p;
        MarkDirty();
    }
    void SetLocalRotation(const Quat& q) {
        localRot_ = q.Normalized();
        MarkDirty();
    }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        MarkDirty();
    }
    Vec3 localEulerAngles() const { return localRot_.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Quat::Euler(e)); }
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
        localPos_ = p;
        localRot_ = q.Normalized();
        MarkDirty();
    }
    // Puts back a local pose read earlier from localPosition() / localRotation(), bit for bit
    // (the setters normalise the rotation, which may change its last bits): for a move that
    // must leave no trace, such as the physics world's render poses.
    void RestoreLocalPose(const Vec3& p, const Quat& q);

    // World. Inline where nothing moved since the last look. After a move of this object alone
    // (its parent's values are current) the place and heading are worked out as UpdateWorld
    // would work them out (the same bits) without building the matrices, and kept until this
    // object or its parent moves again: a player moved in every physics step is asked his place
    // and heading by every other player far more often than anything needs his matrix.
    Vec3 position() const { return dirty_ ? StalePosition() : worldPos_; }
    Quat rotation() const { return dirty_ ? StaleRotation() : worldRot_; }
    Vec3 lossyScale() const { return dirty_ ? StaleScale() : worldScale_; }
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vec3& e) { SetRotation(Quat::Euler(e)); }
    const Mat4& localToWorldMatrix() const;
    // The inverse, kept until the transform next moves (moving an object under a parent that
    // stands still inverted the parent's matrix on every call).
    const Mat4& worldToLocalMatrix() const;

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    void SetForward(const Vec3& f) { SetRotation(Quat::LookRotation(f)); }

    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3::Up());
    void Translate(const Vec3& delta, bool worldSpace = false);
    void Rotate(const Vec3& eulerDeg, bool worldSpace = false);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);

    Vec3 TransformPoint(const Vec3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return Quat::Inverse(rotation()) * d; }

    // Hierarchy
    Transform* parent() const { return parent_; }
    // With worldPositionStays the object keeps its place in the world; otherwise its local
    // values are kept and it moves with the new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
    const std::vector<Transform*>& children() const { return children_; }
    // Room for this many children, so that parenting one later (in open play) allocates nothing.
    void ReserveChildren(size_t n) { children_.reserve(n); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // A direct child by name, or a path "a/b/c" of names.
    Transform* Find(std::string_view path) const;
    // Any descendant by name, depth first.
    Transform* FindDeep(std::string_view name) const;
    bool IsChildOf(const Transform* other) const;
    Transform* root();

    // Incremented whenever the world matrix changes; renderers and physics compare it.
    unsigned version() const { return version_; }

private:
    friend class Scene;
    void MarkDirty() {
        ++version_;
        // Stop at a subtree that is already dirty: everything below it is dirty too.
        if (!dirty_) MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();
    void UpdateWorld() const;
    // Danger: each must stay UpdateWorld's formula for its value, operation for operation, or a
    // value read before the matrices are built differs from one read after.
    Vec3 StalePosition() const;
    Quat StaleRotation() const;
    Vec3 StaleScale() const;
    // Place and heading under a parent whose values are current, kept by the two versions.
    void RefreshStale() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPos_{};
    Quat localRot_{};
    Vec3 localScale_{1, 1, 1};

    mutable bool dirty_ = true;
    mutable bool inverseValid_ = false;
    mutable Mat4 world_{};
    mutable Mat4 inverse_{};
    mutable Vec3 worldPos_{};
    mutable Quat worldRot_{};
    mutable Vec3 worldScale_{1, 1, 1};
    // RefreshStale's values, good while version_ and the parent's version_ are still these
    // (a parent that moved was marked, so its version moved too).
    mutable Vec3 stalePos_{};
    mutable Quat staleRot_{};
    mutable unsigned staleVersion_ = ~0u, staleParentVersion_ = 0;
    unsigned version_ = 0;
};

}  // namespace rr
