#include "game/content/characters/CharacterTemplates.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/characters/CharacterMesh.h"
#include "game/content/characters/CharacterMotions.h"
#include "game/content/characters/RoleTexture.h"
#include "game/content/world/GameLayers.h"
#include "game/data/Csv.h"

namespace rr {
namespace {

struct RoleEntry {
    BasicRole row;
    RoleLook look;
    MeshPtr mesh, midMesh, farMesh;
    MaterialPtr material;
    std::shared_ptr<RuntimeAnimatorController> controller;
};

struct Library {
    std::vector<Dunk> dunks;
    std::vector<RoleEntry> roles;
    std::vector<std::string> paths;  // registered by us, for a clean re-registration
    std::unique_ptr<Skeleton> skeleton[2];
    std::vector<std::shared_ptr<AnimationClip>> clips[2];
    std::shared_ptr<RuntimeAnimatorController> base;
};

Library& Lib() {
    static Library lib;
    return lib;
}

int ClassIndex(SizeClass s) { return s == SizeClass::Large ? 1 : 0; }

const Skeleton& SkeletonOf(SizeClass s) {
    auto& sk = Lib().skeleton[ClassIndex(s)];
    if (!sk) sk = std::make_unique<Skeleton>(BodyShape::Of(s));
    return *sk;
}

const std::vector<std::shared_ptr<AnimationClip>>& ClipsOf(SizeClass s) {
    Library& lib = Lib();
    auto& clips = lib.clips[ClassIndex(s)];
    if (!clips.empty()) return clips;
    const Skeleton& sk = SkeletonOf(s);
    std::vector<const Dunk*> dunks;
    for (const Dunk& d : lib.dunks) dunks.push_back(&d);
    std::vector<Motion> motions = LocomotionMotions(sk.shape());
    for (Motion& m : DunkMotions(sk.shape(), dunks)) motions.push_back(std::move(m));
    for (Motion& m : ShotMotions(sk.shape())) motions.push_back(std::move(m));
    for (Motion& m : ShowMotions(sk.shape())) motions.push_back(std::move(m));
    // Each clip is a pure function of its motion and the skeleton, and sampling them all is the
    // longest single step of a start-up (about 10 ms on one core): they are sampled on several
    // threads, each into its own slot, so the clips come out the same and in the motions' order.
    clips.resize(motions.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next.fetch_add(1); i < motions.size(); i = next.fetch_add(1))
            clips[i] = motions[i].Build(sk);
    };
    const size_t threads =
        std::min<size_t>({8, motions.size(), std::max(1u, std::thread::hardware_concurrency())});
    std::vector<std::thread> workers;
    for (size_t t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    for (std::thread& w : workers) w.join();
    return clips;
}

RoleEntry* FindRole(int roleId) {
    for (RoleEntry& e : Lib().roles)
        if (e.row.id == roleId) return &e;
    return nullptr;
}

// The role's controller (its clips, shared by every model of the role), made on first need. Apart
// from its look: the match manager asks every role's controller at start-up to hang its events
// on the clips, and building every role's body and pictures then would be most of a start-up
// spent on characters no screen shows yet.
RoleEntry& EnsureController(RoleEntry& e) {
    if (e.controller) return e;
    std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> swap;
    if (e.look.size == SizeClass::Large)
        for (const auto& clip : ClipsOf(SizeClass::Large)) swap.emplace_back(clip->name(), clip);
    e.controller =
        RuntimeAnimatorController::Override(*CharacterTemplates::BaseController(), e.row.resource, swap);
    return e;
}

// Everything of the role: the controller, and the body's meshes and material, made when a model
// of the role is first built or its look first asked for.
RoleEntry& Ensure(RoleEntry& e) {
    EnsureController(e);
    if (e.mesh) return e;
    const Skeleton& sk = SkeletonOf(e.look.size);
    e.mesh = BuildCharacterMesh(e.look, sk);
    e.midMesh = BuildCharacterMesh(e.look, sk, CharacterDetail::Mid);
    e.farMesh = BuildCharacterMesh(e.look, sk, CharacterDetail::Far);
    auto mat = std::make_shared<Material>("Rim/Toon", "Role " + e.row.resource);
    mat->SetTexture("_MainTex", RoleTexture::Build(e.look, false));
    mat->SetTexture("_MinTex", RoleTexture::Build(e.look, true));
    mat->SetColor("_Color", Color4::White());
    mat->SetFloat("_White", 0.f);
    mat->SetFloat("_ONOFF", 1.f);
    mat->SetFloat("_OutLineRange", 0.03f);
    mat->SetFloat("_Flat", 1.f);  // the body's vertices are shared: facets from the shader
    e.material = std::move(mat);
    return e;
}

struct Rig {
    GameObject* root;
    std::vector<Transform*> bones;
};

// The shared part of both templates: the scaled root, the bones and the one skinned body.
Rig BuildRig(RoleEntry& e, Transform* parent) {
    const Skeleton& sk = SkeletonOf(e.look.size);
    GameObject* root = GameObject::Create(e.row.resource, parent);
    const float s = sk.shape().displayScale;
    root->transform()->SetLocalScale({s, s, s});
    GameObject* model = GameObject::Create("Model", root->transform());
    Rig rig{root, sk.Build(model->transform())};
    GameObject* bodyObj = GameObject::Create("Body", model->transform());
    auto* skin = bodyObj->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = e.mesh;
    skin->lods.push_back({e.midMesh, kCharacterMidBelow, kCharacterMidOutlineBelow});
    skin->lods.push_back({e.farMesh, kCharacterFarBelow, kCharacterFarOutlineBelow});
    skin->bones = rig.bones;
    skin->SetSharedMaterial(e.material);
    skin->castShadows = true;
    // Room for arms overhead and the dunk's lift of the body within the model.
    skin->localBounds = {{0, 6.5f, 0}, {6.f, 8.5f, 6.f}};
    return rig;
}

GameObject* BuildActor(int roleId, Transform* parent) {
    RoleEntry* e = FindRole(roleId);
    if (!e) return nullptr;
    Ensure(*e);
    Rig rig = BuildRig(*e, parent);
    // The actor's body for contacts with the ball and the other players: a sphere from the floor
    // to the hips (the root's scale makes it 9 court units across the middle). The bump code
    // moves the actor, so the body is kinematic.
    auto* body = rig.root->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* sphere = rig.root->AddComponent<SphereCollider>();
    sphere->SetRadius(3.f);
    sphere->SetCenter({0, 3.f, 0});
    Transform* model = rig.root->transform()->GetChild(0);
    auto* animator = model->gameObject()->AddComponent<Animator>(e->controller);
    animator->SetCrossFade(0.08f);
    // The body is for the eye: unseen, only the bones a reader keeps are worked out.
    animator->SetLookOnly(true);
    rig.root->SetLayerRecursively(GameLayers::kActor);
    return rig.root;
}

// One bone's part of the ragdoll: mass, a collider in the bone's frame, and the joint to its
// parent body; or, riding, no body of its own: its collider and mass go to the parent's body.
struct RagdollPart {
    BoneId bone;
    BoneId parent;  // BoneId::Count: the first body, no joint
    float mass;
    enum Shape { Box, Sphere, Capsule } shape;
    Vec3 center, size;  // box size; sphere radius in x; capsule radius in x and height in y
    enum JointKind { None, Ball, Knee, Rides } joint;
    Vec3 anchor;
};

// A knocked-flying player lands about 1.35 s into the 2.5 s he is shown, sliding at the knock's
// 60 units/s, and must lie still before he vanishes. With this grip (0.7 against a floor of the
// default 0.5) and the turn drag below he is down to 2 or 3 units/s 0.9 s after landing; with
// the defaults (0.5, no drag, 0.3) he was still skidding at 7 to 18 units/s then.
constexpr float kRagdollFriction = 1.f;
// Air drag is nearly nothing (the flight must keep its arc); the turn drag calms the limbs'
// flapping once down, without stiffening the tumble in the air.
constexpr float kRagdollDrag = 0.05f;
constexpr float kRagdollAngularDrag = 0.6f;

GameObject* BuildRagdoll(int roleId, Transform* parent) {
    RoleEntry* e = FindRole(roleId);
    if (!e) return nullptr;
    Ensure(*e);
    Rig rig = BuildRig(*e, parent);
    const float g = SkeletonOf(e->look.size).shape().girth;
    // Heavier trunk, light limbs: one shove on the pelvis (the first body) throws the whole
    // player, and the limbs trail and flop.
    //
    // The trunk is one body (the chest and the head ride on the pelvis's) and so is each arm (the
    // forearm rides on the upper arm's, bent as the knock found it). A ragdoll is seen for 2.5 s
    // from the portrait camera, tumbling as a whole, its arms swinging at the shoulders and its
    // legs folding at the hips and knees: that reads as a knock-out. The spine's, the neck's and
    // the elbows' joints bent it a little more and cost a third of every step a ragdoll is shown,
    // in a match that shows one or two most of the time.
    const RagdollPart parts[] = {
        {BoneId::Pelvis,
         BoneId::Count,
         4.f,
         RagdollPart::Box,
         {0, 0.05f, 0},
         {2.1f * g, 1.1f, 1.5f * g},
         RagdollPart::None,
         {}},
        {BoneId::Chest,
         BoneId::Pelvis,
         3.5f,
         RagdollPart::Box,
         {0, 0.1f, 0},
         {2.3f * g, 2.3f, 1.45f * g},
         RagdollPart::Rides,
         {}},
        {BoneId::Head,
         BoneId::Chest,
         1.5f,
         RagdollPart::Sphere,
         {0, 1.0f, 0.05f},
         {1.15f, 0, 0},
         RagdollPart::Rides,
         {}},
        {BoneId::LUpperArm,
         BoneId::Chest,
         1.f,
         RagdollPart::Capsule,
         {0, -0.78f, 0},
         {0.42f * g, 1.9f, 0},
         RagdollPart::Ball,
         {}},
        {BoneId::RUpperArm,
         BoneId::Chest,
         1.f,
         RagdollPart::Capsule,
         {0, -0.78f, 0},
         {0.42f * g, 1.9f, 0},
         RagdollPart::Ball,
         {}},
        {BoneId::LForearm,
         BoneId::LUpperArm,
         0.8f,
         RagdollPart::Capsule,
         {0, -1.1f, 0.02f},
         {0.45f * g, 2.5f, 0},
         RagdollPart::Rides,
         {}},
        {BoneId::RForearm,
         BoneId::RUpperArm,
         0.8f,
         RagdollPart::Capsule,
         {0, -1.1f, 0.02f},
         {0.45f * g, 2.5f, 0},
         RagdollPart::Rides,
         {}},
        {BoneId::LThigh,
         BoneId::Pelvis,
         2.f,
         RagdollPart::Capsule,
         {0, -1.0f, 0},
         {0.6f * g, 2.3f, 0},
         RagdollPart::Ball,
         {}},
        {BoneId::RThigh,
         BoneId::Pelvis,
         2.f,
         RagdollPart::Capsule,
         {0, -1.0f, 0},
         {0.6f * g, 2.3f, 0},
         RagdollPart::Ball,
         {}},
        {BoneId::LCalf,
         BoneId::LThigh,
         1.5f,
         RagdollPart::Capsule,
         {0, -0.95f, 0},
         {0.45f * g, 2.2f, 0},
         RagdollPart::Knee,
         {}},
        {BoneId::RCalf,
         BoneId::RThigh,
         1.5f,
         RagdollPart::Capsule,
         {0, -0.95f, 0},
         {0.45f * g, 2.2f, 0},
         RagdollPart::Knee,
         {}},
    };
    std::vector<Rigidbody*> bodies(kBoneCount, nullptr);
    for (const RagdollPart& p : parts) {
        GameObject* obj = rig.bones[static_cast<size_t>(ToIndex(p.bone))]->gameObject();
        Rigidbody* rb = nullptr;
        if (p.joint == RagdollPart::Rides) {
            rb = bodies[static_cast<size_t>(ToIndex(p.parent))];
            rb->SetMass(rb->mass() + p.mass);
        } else {
            rb = obj->AddComponent<Rigidbody>();
            rb->SetMass(p.mass);
            rb->SetDrag(kRagdollDrag);
            rb->SetAngularDrag(kRagdollAngularDrag);
        }
        bodies[static_cast<size_t>(ToIndex(p.bone))] = rb;  // what the bone's children hang on
        Collider* col = nullptr;
        switch (p.shape) {
            case RagdollPart::Box: {
                auto* c = obj->AddComponent<BoxCollider>();
                c->SetSize(p.size);
                col = c;
                break;
            }
            case RagdollPart::Sphere: {
                auto* c = obj->AddComponent<SphereCollider>();
                c->SetRadius(p.size.x);
                col = c;
                break;
            }
            case RagdollPart::Capsule: {
                auto* c = obj->AddComponent<CapsuleCollider>();
                c->SetRadius(p.size.x);
                c->SetHeight(p.size.y);
                col = c;
                break;
            }
        }
        col->SetCenter(p.center);
        col->SetFriction(kRagdollFriction);
        if (p.joint == RagdollPart::None || p.joint == RagdollPart::Rides) continue;
        Rigidbody* other = bodies[static_cast<size_t>(ToIndex(p.parent))];
        if (p.joint == RagdollPart::Ball) {
            auto* j = obj->AddComponent<CharacterJoint>();
            j->SetConnectedBody(other);
            j->SetAnchor(p.anchor);
            j->SetAxis({0, 1, 0});
            j->SetSwingAxis({1, 0, 0});
            j->SetLimits(30.f, 80.f, 60.f);
        } else {
            auto* j = obj->AddComponent<HingeJoint>();
            j->SetConnectedBody(other);
            j->SetAnchor(p.anchor);
            j->SetAxis({1, 0, 0});
            j->SetLimits(0.f, 130.f);  // knees bend back (positive about x)
        }
    }
    // The foot has no body of its own: its sneaker rides on the shin's.
    for (BoneId foot : {BoneId::LFoot, BoneId::RFoot}) {
        auto* c = rig.bones[static_cast<size_t>(ToIndex(foot))]->gameObject()->AddComponent<BoxCollider>();
        c->SetSize({1.0f * g, 0.6f, 1.9f});
        c->SetCenter({0, -0.2f, 0.4f});
        c->SetFriction(kRagdollFriction);
    }
    // The bones fly away from the root, which stays where the ragdoll was placed: the box that
    // culls the body must ride on the pelvis (reaching arms over the head and feet in any turn).
    auto* skin = rig.root->GetComponentInChildren<SkinnedMeshRenderer>();
    skin->rootBone = rig.bones[static_cast<size_t>(ToIndex(BoneId::Pelvis))];
    skin->localBounds = {{0, 0.5f, 0}, {7.f, 7.f, 7.f}};
    rig.root->SetLayerRecursively(GameLayers::kActor);
    // The bodies go on the ragdoll layer, for the look only (see GamePhysicsSettings): they land
    // on the floor and meet nothing else, not even each other; the skin stays on the actors'
    // layer for the cameras.
    for (Rigidbody* rb : bodies)
        if (rb) rb->gameObject()->SetLayer(GameLayers::kRagdoll);
    return rig.root;
}

}  // namespace

void CharacterTemplates::Register(const Csv& csv) {
    Library& lib = Lib();
    for (const std::string& p : lib.paths) Resources::Unregister(p);
    lib.paths.clear();
    lib.roles.clear();
    lib.dunks.clear();
    lib.clips[0].clear();
    lib.clips[1].clear();
    lib.base.reset();
    for (int id : csv.KeysOfDunk())
        if (const Dunk* d = csv.GetDunk(id)) lib.dunks.push_back(*d);
    for (int id : csv.KeysOfBasicRole()) {
        const BasicRole* row = csv.GetBasicRole(id);
        if (!row || row->resource.empty()) continue;
        lib.roles.push_back(RoleEntry{*row, MakeRoleLook(*row), nullptr, nullptr, nullptr, nullptr, nullptr});
        const std::string actor = kActorPrefix + row->resource, ragdoll = kRagdollPrefix + row->resource;
        Resources::Register(actor, [id](Transform* parent) { return BuildActor(id, parent); });
        Resources::Register(ragdoll, [id](Transform* parent) { return BuildRagdoll(id, parent); });
        lib.paths.push_back(actor);
        lib.paths.push_back(ragdoll);
    }
}

GameObject* CharacterTemplates::Instantiate(int roleId, Transform* parent) {
    RoleEntry* e = FindRole(roleId);
    return e ? Resources::Instantiate(kActorPrefix + e->row.resource, parent) : nullptr;
}

GameObject* CharacterTemplates::InstantiateRagdoll(int roleId, Transform* parent) {
    RoleEntry* e = FindRole(roleId);
    return e ? Resources::Instantiate(kRagdollPrefix + e->row.resource, parent) : nullptr;
}

std::shared_ptr<RuntimeAnimatorController> CharacterTemplates::BaseController() {
    Library& lib = Lib();
    if (!lib.base) {
        lib.base = std::make_shared<RuntimeAnimatorController>("Base");
        for (const auto& clip : ClipsOf(SizeClass::Small)) lib.base->AddState(clip->name(), clip);
    }
    return lib.base;
}

std::shared_ptr<RuntimeAnimatorController> CharacterTemplates::RoleController(int roleId) {
    RoleEntry* e = FindRole(roleId);
    return e ? EnsureController(*e).controller : nullptr;
}

const RoleLook* CharacterTemplates::Look(int roleId) {
    RoleEntry* e = FindRole(roleId);
    return e ? &e->look : nullptr;
}

MaterialPtr CharacterTemplates::SharedMaterial(int roleId) {
    RoleEntry* e = FindRole(roleId);
    return e ? Ensure(*e).material : nullptr;
}

MeshPtr CharacterTemplates::SharedMesh(int roleId) {
    RoleEntry* e = FindRole(roleId);
    return e ? Ensure(*e).mesh : nullptr;
}

void CharacterTemplates::Reset() {
    Library& lib = Lib();
    for (const std::string& p : lib.paths) Resources::Unregister(p);
    lib = Library{};
}

}  // namespace rr
