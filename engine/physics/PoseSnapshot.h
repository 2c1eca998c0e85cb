#pragma once
// The pose of every body under an object, kept to be put back later: a pooled ragdoll records
// its rest pose on first use and returns to it, still, before going back to the pool.
//
// It holds plain pointers to the bodies: record and restore within the lifetime of the object
// tree (the ragdoll's own controller owns the snapshot).
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace rr {

class GameObject;
class Rigidbody;

class PoseSnapshot {
public:
    // Every Rigidbody on root and below, inactive ones too, depth first; their local poses.
    void Record(GameObject* root);
    // Each recorded body back at its recorded local pose, with zero velocity and spin. Active
    // bodies are moved there at the next physics sync; inactive ones enter the world there.
    void Restore() const;
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    Rigidbody* body(size_t i) const { return entries_[i].body; }

private:
    struct Entry {
        Rigidbody* body;
        Vec3 localPosition;
        Quat localRotation;
    };
    std::vector<Entry> entries_;
};

}  // namespace rr
