#pragma once
// The physics world of one scene, on Bullet. Make one per scene (it registers itself as a scene
// system); the scene's fixed step drives it: after FixedUpdate of all components, one Bullet step
// of exactly the fixed step (no substeps of its own), then dynamic bodies write their poses back,
// then the contacts of the step are delivered. What is drawn of moving bodies is blended between
// steps (render poses, below); what the game reads never is.
//
// Contacts: OnCollisionEnter when two solid colliders begin to touch (at least one of them on a
// dynamic body); OnTriggerEnter / OnTriggerExit when anything with a body begins or ends
// overlapping a trigger. Both objects hear about it: every live component of each (and of the
// collider's body object, when the collider sits on a child). Nothing is called from inside the
// Bullet step; a callback may create, destroy, disable or deactivate anything. A trigger overlap
// ended by disabling a collider or deactivating its object reports its exit after the next step;
// one ended by destroying a collider ends silently (nobody may be handed a collider being freed).
//
// Determinism: a fresh world fed the same scene and inputs gives bit-identical results. Bodies,
// colliders and joints are handled in the order they came into the world, never by address.
//
// Look-only layers (PhysicsSettings::lookOnlyLayers): what lies on them is there for the eye (a
// knock-out ragdoll's bones), and nothing the simulation reads may depend on it, because in a
// scene nobody sees (Scene::seen(), a headless run) it is not simulated at all. So the world
// holds, whatever the layer matrix says (it can only take more pairs away):
// - A body on a look-only layer (a body is on its own object's layer; its parts on children go
//   with it) meets only static solid colliders (no body, not a trigger) on layers that are not
//   look-only: the floor and what stands fixed on the court. Never a dynamic or kinematic body,
//   never a trigger, never another look-only body. A trigger on such a body is in no world.
// - Nobody hears of its contacts: no OnCollisionEnter, no trigger callback, on either side.
// - Queries (Raycast, OverlapSphere) never find it, whatever their layer mask.
// - Look-only bodies are stepped in a Bullet world of their own (after the simulation's, with
//   its own solver passes), with twins of the static solid colliders. Bullet's results hang on
//   the order of its objects, pairs and manifolds, which any body coming, going or touching
//   anything shuffles: in one world, a ragdoll merely lying on the floor would change the ball's
//   bounces in the last bit. So the simulation's bodies move bit for bit alike with or without
//   look-only bodies about.
// - A joint joins a look-only body only to another one (or to the fixed world); one that ties
//   the two sides waits outside both worlds.
// - In a scene that is not seen, look-only bodies are kept out of the Bullet worlds: not
//   stepped, their transforms stay where code put them, the velocities set on them are kept
//   (and read back), and their joints wait outside (their frames are still taken as they first
//   meet their bodies). They are taken in at the next sync once the scene is seen or the body
//   leaves the layer.
// Where the danger is: code that reads a look-only body's pose or velocity to decide anything of
// the match reads a frozen body headless and a tumbling one in the window; only the look may.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/Scene.h"

namespace rr {

class Collider;
class Rigidbody;
class Joint;

class PhysicsWorld final : public SceneSystem {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    // Adds itself to the scene's systems and takes in the bodies, colliders and joints already
    // live there. Destroy it before its scene (declare it after the scene it serves).
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of a scene, or null.
    static PhysicsWorld* Of(const Scene* scene);
    Scene& scene() const { return *scene_; }

    // The project's settings as the world was made (PhysicsSettings::Project()), with the gravity
    // and the layer pairs as changed since.
    const PhysicsSettings& settings() const { return settings_; }
    // Starts at the project's.
    Vec3 gravity() const { return settings_.gravity; }
    void SetGravity(const Vec3& g);

    // Whether objects on these two layers (0..31) collide and trigger each other. At first as the
    // project's settings say.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    // The nearest collider along the ray within maxDistance (direction need not be unit).
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit = nullptr,
                 uint32_t layerMask = kAllLayers, bool hitTriggers = false);
    // Appends each collider overlapping the sphere once; returns how many were appended.
    int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                      uint32_t layerMask = kAllLayers, bool hitTriggers = false);

    // Brings Bullet up to date with the scene: structure (bodies, shapes, joints) and moved
    // transforms. Done at the start of every step and query; call it to read fresh bounds.
    void SyncTransforms();

    void FixedStep(float dt) override;

    // --- Render poses ---------------------------------------------------------------------------
    // The step runs on scaled time and the screen on real time: at a time scale of 0.2 a body is
    // stepped ten times a second on a 60 Hz screen, at 0.0001 all but never, and even at 1 the
    // 50 Hz step beats against the screen. So what is DRAWN of a dynamic body is its pose blended
    // between its last two steps by `fraction`, the share of a step the scene's clock has run
    // past the last one (Time::fixedStepFraction). The picture of bodies runs one step (1/50 s
    // of game time) behind the simulation, and moves every frame.
    //
    // Who sees what. Between BeginRenderPoses and EndRenderPoses (the Renderer brackets its
    // drawing with them) the transform of each blended body holds the blend, and its children
    // go with it (a ball's trail head, the meshes and skin bones on ragdoll bones). Everywhere
    // else (every component hook, delayed calls, routines, the step, queries, code between
    // frames) the transforms hold the simulated poses, bit for bit as if no blend had been
    // shown, and the physics sync sees no move: the blend changes nothing the simulation
    // computes. Rigidbody::position() and velocity() never see it.
    //
    // What is blended: dynamic bodies in the world that moved in their last step. Drawn where
    // their transforms are: kinematic bodies (code moves them every frame), bodies at rest, and
    // a body placed from outside the step since its last step: moved by code (or under a parent
    // that moved), just added to the world, brought back by activation, switched between
    // kinematic and dynamic, a ragdoll put back to its rest pose. Such a body snaps; after its
    // next step it blends on from where it was placed, so it never smears across the court.
    //
    // Cost: nothing while no body moves; with bodies in the air, two pose writes a frame for
    // each and one pass over the colliders (about 2 us for the ball and two tumbling ragdolls);
    // no allocation in a steady scene. Danger: nothing may run between the two calls but
    // drawing: no step, no query, no game code (they would read the blend).
    void BeginRenderPoses(float fraction);
    void EndRenderPoses();
    bool renderPosesShown() const { return posesShown_; }
    // The bodies whose blend is shown now (diagnostics).
    size_t blendedBodies() const { return blended_.size(); }

    // Diagnostics
    size_t bodyCount() const { return bodies_.size(); }
    size_t colliderCount() const { return colliders_.size(); }
    size_t jointCount() const { return joints_.size(); }
    size_t touchingPairs() const { return contacts_.touchingPairs(); }
    uint64_t stepCount() const { return steps_; }
    // Bodies in the Bullet world after the last sync (look-only bodies of an unseen scene are not).
    size_t simulatedBodies() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    struct Bullet;
    struct Impl;

    // Called by the components: Register on enable, Unregister on disable, Forget on destroy
    // (after Unregister; safe on a component that never was registered).
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    void Forget(Rigidbody* rb);
    void Register(Collider* c);
    void Unregister(Collider* c);
    void Forget(Collider* c);
    void Register(Joint* j);
    void Unregister(Joint* j);
    // Takes whatever uses the collider's shape out of the Bullet world now and rebuilds it before
    // the next step (the shape is about to change or go).
    void DetachShape(Collider* c);
    // The body's shape or settings changed: out of the Bullet world now, back in at the sync.
    void Invalidate(Rigidbody* rb, bool shapeToo);
    void JointChanged(Joint* j);

    void RebuildStructure();
    void ResolveOwner(Collider* c);
    void BuildBodyShape(Rigidbody* rb);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void AddColliderObject(Collider* c);
    void RemoveColliderObject(Collider* c);
    void RemoveJoint(Joint* j);
    void TryAddJoint(Joint* j);
    void ReadBodyPose(Rigidbody* rb, bool firstTime);
    void WriteBack();
    static void RecordStepPose(Rigidbody* rb, const Vec3& p, const Quat& q);
    void MarkRenderSynced();
    void CollectContacts();
    void Deliver();

    struct Side;
    Side Classify(const void* obj) const;
    bool ShouldPair(const void* objA, const void* objB) const;
    bool QueryAccepts(const void* obj, uint32_t layerMask, bool hitTriggers) const;
    Collider* ColliderOf(const void* obj, int part) const;
    Vec3 VelocityOf(const Collider* c) const;
    void RefreshAllProxies();
    void WakeAll();
    bool LookOnly(int layer) const { return (settings_.lookOnlyLayers >> layer & 1u) != 0; }  // 0..31
    void SetUp(Bullet& b);
    Bullet& WorldOf(const Rigidbody* rb) const;
    // Whether the body belongs in the Bullet world now (see "Look-only layers").
    bool Simulated(const Rigidbody* rb) const;

    Scene* scene_;
    std::unique_ptr<Impl> impl_;
    PhysicsSettings settings_;
    std::vector<Rigidbody*> bodies_;      // registered, in registration order
    std::vector<Collider*> colliders_;    // registered, in registration order
    std::vector<Joint*> joints_;          // registered, in registration order
    std::vector<Rigidbody*> writeOrder_;  // dynamic bodies in the world, parents first
    std::vector<Rigidbody*> blended_;     // showing a render pose now, parents first
    std::vector<ContactEvent> events_;
    ContactTracker contacts_;
    uint64_t nextOrder_ = 1;
    uint64_t steps_ = 0;
    bool structureDirty_ = true;
    bool aabbsStale_ = false;
    bool layersChanged_ = false;
    bool posesShown_ = false;
    bool lookSimulated_ = true;  // the scene was seen at the last rebuild
};

// Shows the render poses of a scene's physics world, if it has one, for the scope's life.
class RenderPoseScope {
public:
    RenderPoseScope(const Scene* scene, float fraction) : world_(PhysicsWorld::Of(scene)) {
        if (world_) world_->BeginRenderPoses(fraction);
    }
    ~RenderPoseScope() {
        if (world_) world_->EndRenderPoses();
    }
    RenderPoseScope(const RenderPoseScope&) = delete;
    RenderPoseScope& operator=(const RenderPoseScope&) = delete;

private:
    PhysicsWorld* world_;
};

}  // namespace rr
