#pragma once
// The ragdolls of a match: one pool of ready copies per role that plays (the two teams' roles),
// made at team generation and replaced at the next one. A player knocked flying is shown as a
// ragdoll of his role, thrown from where he stood, for 2.5 s of real time (RagdollController).
//
// A component on the match manager's object; the match manager holds it as `ragdollManager`,
// and the ragdolls find it through `Instance` to come back to their pools.
//
// The actor's side of a knock-out (the movement component, when the move type becomes Fly):
//
//     GameObject* ragdoll = RagdollManager::Instance->Throw(
//         skinId,                                         // the actor's role: its pool
//         actor->gameObject(),                            // the pose source, read at once
//         RagdollManager::KnockVelocity(bumpDir));        // the flight
//
// Throw before he is put back on his spawn point: the ragdoll copies the pose he has at the
// call, bone for bone inside his body.
//
// A ragdoll is the look of the knock and nothing more: its bones lie on a look-only layer
// (GamePhysics.cpp), so it lands on the floor and passes through the players, the ball and the
// walls' and the key's triggers, nobody hears of its contacts, and where nobody sees the match
// (headless) its bodies are not simulated at all. Its life (taken from the pool, shown 2.5 s of
// real time, put back at rest) runs the same either way; match code must never read where its
// bodies are.
#include <cstdint>
#include <map>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneInstance.h"
#include "game/data/ResourceCache.h"

namespace rr {

class GameObject;

class RagdollManager final : public Component {
public:
    static inline SceneInstance<RagdollManager> Instance;

    // Templates are "ActorRogdoll/" + the role's resource.
    static constexpr const char* kRagdollPrefix = "ActorRogdoll/";
    // Copies per pool made at once: a dunk's impact can knock three of one team flying together.
    static constexpr int kInitialCacheSize = 3;
    // Copies per pool ready when a point is set up (KeepReady).
    static constexpr int kReadyAtSetUp = 6;

    // Role id -> its pool.
    std::map<int, ResourceCache> ragdollCache;

    void Awake() override;

    // Where new copies go: the match's actor root (the match manager sets it at creation).
    // Without one they go to the scene root.
    void SetActorRoot(GameObject* root) { actorRoot_ = root; }

    // Prepares the pools for the two roles of a match. Pools of an earlier match are emptied
    // first (every copy, pooled or shown, is destroyed). A role the role table does not have
    // gets no pool (logged); equal ids get one pool.
    void Init(int id0, int id1);
    // A ragdoll of role `id` from its pool, shown (RagdollController::Show); null when the role
    // has no pool or its template is missing.
    GameObject* Get(int id);
    // Gives a ragdoll back to the pool of role `id`.
    void Return(int id, GameObject* object);
    // Tops every pool up to kReadyAtSetUp ready copies, at a quiet moment (a point's set-up): a
    // knock that finds its pool empty builds copies mid-play, the costliest frame of a match.
    // A copy is shown 2.5 s but the knocked player is up after 1.3 s, so one player can fly
    // again while his first copy still lies there: in nine bot matches one role had up to five
    // copies out at once.
    void KeepReady();

    // Get, then the ragdoll takes the pose of `poseSource` (the actor: where he stands and how
    // his bones are turned) and flies off with `velocity`, tumbling about the axis across it.
    // With no pose source it flies from where the pool left it, in its rest pose.
    GameObject* Throw(int id, const GameObject* poseSource, const Vec3& velocity);

    // Folds what of the ragdolls is the match's into `hash` (for the match's state hash and
    // replay checks): which copies are shown, pool by pool in role order, and when each goes
    // away. Never their bodies: those are for the look only, and headless they do not move.
    uint64_t StateHash(uint64_t hash) const;

    // The flight of a player knocked flying along `bumpDir` (any length; only its direction
    // on the floor counts): away and up in equal parts, kKnockSpeed each.
    static Vec3 KnockVelocity(const Vec3& bumpDir);
    // The tumble Throw gives a flight: about the floor axis across it, head first along it.
    static Vec3 TumbleSpin(const Vec3& velocity);
    // What each pooled copy gets as it is made: its controller, knowing its pool's role.
    static void PrepareCopy(GameObject* copy, int id);

    // Units per second, each of the knock's two parts (see the .cpp for the tuning).
    static constexpr float kKnockSpeed = 60.f;
    // Radians per second of the tumble: most of a turn in the air, so he comes down on his back
    // or his shoulders, legs last.
    static constexpr float kTumbleSpin = 4.f;

private:
    // The match manager's actor root, where the pools put their copies.
    GameObject* PoolParent() const { return actorRoot_.Get(); }

    ObjectHandle actorRoot_;
};

}  // namespace rr
