#pragma once
// On every pooled ragdoll (added by its ResourceCache): remembers the rest pose of its bones,
// shows the ragdoll for 2.5 s of real time and then puts it back in its pool, still and in that
// rest pose, so the next knock-down starts from a clean body whatever this one ended in.
//
// Real time, on purpose: a player knocked away by a dunk flies during the dunk's slow motion,
// and must be gone 2.5 s later as the player sees it, not after 12 s of a 0.2 time scale. The
// bodies themselves fall in game time (the physics step follows the time scale), so in slow
// motion a ragdoll is put away higher up in its flight.
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace rr {

class GameObject;
class Rigidbody;

class RagdollController final : public Component {
public:
    // Real seconds a ragdoll is shown.
    static constexpr float kShowSeconds = 2.5f;

    // The role id of the pool that owns this ragdoll (set by the pool that made it).
    int Id = 0;
    // Real time (Time::Now(Clock::Real)) at which the ragdoll is put away. Seconds since
    // start-up in a double: a float has lost its milliseconds after a day of play.
    double time = 0;
    // The rest pose was captured (on the first Show).
    bool isInit = false;
    // The bodies of the ragdoll's bones and their rest pose (local position and rotation), in
    // the same order, depth first from the root.
    std::vector<Handle<Rigidbody>> rigidboys;
    std::vector<Vec3> pos;
    std::vector<Quat> rot;

    // Done by the pool as it makes the copy, not on the frame of a knock-down: the room for the
    // rest pose and the skin's own material, so that the first show allocates nothing. Changes
    // nothing that show then does (it records the pose again, into the same room).
    void Prepare();
    // Activates the ragdoll and arms the timer. On the first show: the match look of the skin,
    // the rest pose recorded, and the joints brought into the physics world in that rest pose
    // (a joint's rest is where its bodies stand when it first enters the world, so this must
    // happen before anything poses the bones).
    void Show();
    // Puts the ragdoll where `source` stands, in its pose: the root's world pose, and the local
    // pose of the model and of every bone. `source` must be an actor of this ragdoll's role (the
    // same mesh on the same bones); false, and nothing changed but the root, when it is not.
    bool TakePose(const GameObject* source);
    // Sets every body moving as one rigid throw: `velocity` at the bodies' centre of mass plus
    // the turn `spin` (radians/s, world axes) about it.
    void Launch(const Vec3& velocity, const Vec3& spin);
    // Deactivates the ragdoll, puts every bone back in its rest pose with no velocity or spin,
    // and gives it back to its pool. Called by the timer; safe to call on one already away.
    void PutAway();

    bool isShown() const;

    void Update() override;

private:
    void CaptureRestPose();
    void RestoreRestPose();
    // Bones that carry no body (spine, neck, clavicles, hands, feet, the ball's bone) ride on
    // the bodies' bones; TakePose turns them too, so their rest is kept here.
    std::vector<ObjectHandle> riders_;
    std::vector<Vec3> riderPos_;
    std::vector<Quat> riderRot_;
};

}  // namespace rr
