/*
 * Builds a scene for looking at the game's content and hands back pointers to what it made. The
 * ragdoll view is passed on whole to its own builder; the close-up goes without a court, and the
 * remaining views first build one, colour its zones and apply its light. Each of these then fills
 * in its actors and perhaps a ball, and makes its own main camera. At the end they meet again:
 * actors that could not be made are dropped from the list and the camera gets the sky colour, so a
 * view that reaches that point must have set a camera.
 */
#include "game/content/court/ContentPreview.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/ball/BallTemplates.h"
#include "game/content/characters/CharacterMotions.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/content/characters/RagdollPreview.h"
#include "game/content/court/CourtKit.h"
#include "game/content/court/CourtTemplates.h"

namespace rr {
namespace {

// A role posed `t` seconds into a state, standing at `at` and facing `yaw` degrees.
GameObject* Pose(int role, const Vec3& at, float yaw, const char* state, float t) {
    // Null when the role cannot be instantiated; BuildContentPreview weeds such entries out at the
    // end. A role without an animator is still placed and returned, just not posed.
    GameObject* a = CharacterTemplates::Instantiate(role);
    if (!a) return nullptr;
    a->transform()->SetPositionAndRotation(at, Quat::Euler(0, yaw, 0));
    if (Animator* an = a->GetComponentInChildren<Animator>()) {
        // With no cross-fade the state shows fully at once. It is evaluated at 0 first and then
        // moved on by `t`, so the still is taken `t` seconds into the state.
        an->SetCrossFade(0);
        an->Play(state);
        an->Evaluate(0);
        an->Evaluate(t);
    }
    return a;
}

Camera* MakeCamera(const Vec3& at, const Vec3& target, float fov) {
    GameObject* go = GameObject::Create("PreviewCamera");
    go->transform()->SetPosition(at);
    // The position has to be set first, since the direction to the target depends on it.
    go->transform()->LookAt(target);
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = fov;
    cam->nearClipPlane = 1.f;
    cam->farClipPlane = 4000.f;
    cam->SetAsMain();
    return cam;
}

// The ball in a hand: at the bone's zero, keeping its own size in the world.
void GiveBall(GameObject* ball, GameObject* actor) {
    // Does nothing when either is null, and leaves the ball where it is when the actor has no such
    // bone.
    if (!ball || !actor) return;
    if (Transform* bone = actor->transform()->FindDeep("Basketball")) {
        ball->transform()->SetParent(bone, true);
        // Parenting with the world placement kept leaves an offset from the bone; this clears it.
        ball->transform()->SetLocalPosition({});
    }
}

Color4 Jersey(int role) {
    // An unknown role has no look and falls back to white, so wrong role ids still give a court
    // with zones.
    const RoleLook* l = CharacterTemplates::Look(role);
    return l ? l->jersey : Color4::White();
}

}  // namespace

ContentPreview BuildContentPreview(const ContentPreviewOptions& o) {
    ContentPreview p;
    using View = ContentPreviewOptions::View;
    // Only the court and the quality are passed on, and only the camera comes back: the other
    // fields of the result stay empty.
    if (o.view == View::Ragdoll) {
        RagdollPreviewOptions ro;
        ro.courtId = o.courtId;
        ro.quality = o.quality;
        p.camera = BuildRagdollPreview(ro);
        return p;
    }
    if (o.view != View::Closeup) {
        p.court = CourtTemplates::BuildCourtForQuality(o.courtId, o.quality);
        p.courtView = p.court ? p.court->GetComponent<CourtView>() : nullptr;
        if (p.courtView) {
            p.courtView->SetZoneColors(Jersey(o.playerRole), Jersey(o.enemyRole));
            p.courtView->ApplyLight();
        }
    }
    // The fixed colour serves the close-up, which has no court, and a court that could not be
    // built.
    const Color4 sky = p.courtView ? p.courtView->mood.sky : Color4::Hex(0x7FA6C9);

    if (o.view == View::Closeup) {
        p.actors.push_back(Pose(o.playerRole, {}, o.yaw, o.state, o.stateTime));
        p.camera = MakeCamera({0, 22, -70}, {0, 15, 0}, 40);
    } else if (o.view == View::SlowMotion) {
        // Seen from the side, low, at the centre spot: the ball falls on the left, the ragdoll
        // is thrown up and across from the right, both in front of the camera.
        Scene* scene = Scene::Current();
        // The scene gets a physics world only if it has none yet, and before the floor, the ball
        // and the ragdoll are made.
        if (!PhysicsWorld::Of(scene)) scene->Own<PhysicsWorld>();
        GameObject* floor = GameObject::Create("PreviewFloor");
        // The box is 20 high and centred at -10, so its top lies at height 0, level with the
        // court.
        floor->transform()->SetPosition({0, -10, 0});
        floor->AddComponent<BoxCollider>()->SetSize(
            {2 * courtkit::kHalfWidth, 20, 2 * courtkit::kHalfLength});
        // Ids below 1 become 1. The ball's name carries the plain number and the trail's name two
        // digits: id 3 gives "ball3" and "03", id 12 gives "ball12" and "12".
        p.ball = Resources::Instantiate(BallTemplates::kBallPrefix + std::string("ball") +
                                        std::to_string(std::max(1, o.ballId)));
        if (p.ball) {
            p.ball->transform()->SetPosition({-14, 72, 10});
            if (auto* rb = p.ball->GetComponent<Rigidbody>()) {
                rb->SetVelocity({6, 0, 0});
                rb->SetAngularVelocity({0, 0, -4});
            }
            Resources::Instantiate(BallTemplates::kTrailPrefix +
                                       std::string(std::max(1, o.ballId) < 10 ? "0" : "") +
                                       std::to_string(std::max(1, o.ballId)),
                                   p.ball->transform());
        }
        if (GameObject* r = CharacterTemplates::InstantiateRagdoll(o.playerRole)) {
            r->transform()->SetPositionAndRotation({18, 2, 25}, Quat::Euler(0, 200, 0));
            // The knock: one shove on the first body (the pelvis) throws the whole player.
            if (auto* pelvis = r->GetComponentInChildren<Rigidbody>())
                pelvis->AddForce({-450, 1100, -100}, ForceMode::Impulse);
            p.actors.push_back(r);
        }
        // This is global, not part of the returned preview: it stays in force after the build
        // until something sets it again.
        Time::timeScale = o.timeScale;
        p.camera = MakeCamera({0, 38, -175}, {0, 30, 15}, 45);
    } else if (o.view == View::Lineup) {
        for (int i = 0; i < 12; ++i) {
            // Three rows of four: i = 5 is role 6 in row 1, column 1, at x = -21 and z = 15. A
            // role without a look is skipped and leaves its place empty.
            const int role = i + 1, row = i / 4, col = i % 4;
            const RoleLook* look = CharacterTemplates::Look(role);
            if (!look) continue;
            const Vec3 at{(static_cast<float>(col) - 1.5f) * 42.f, 0, static_cast<float>(row) * 55.f - 40.f};
            // The state's name is a temporary string; its pointer holds until this whole statement
            // ends, so it must not be stored first and used afterwards.
            p.actors.push_back(Pose(
                role, at, 180, CharacterStates::Numbered(CharacterStates::kStand, 1 + i % 5).c_str(), 0.3f));
        }
        p.camera = MakeCamera({0, 140, -380}, {0, 14, 20}, 40);
    } else {
        // The far half: the player's team attacking the +z basket, the opponents in the way.
        const int P = o.playerRole, E = o.enemyRole;
        // The dunker at the highest point of his first dunk, where the game holds him.
        const float apex = 24.f / 30.f;
        // The dunker's root is placed 15 above the floor, while the others stand at 0. A yaw near
        // 0 faces the +z basket, and the opponents' yaws lie around 180, facing the camera.
        GameObject* dunker = Pose(P, {0, 15.f, courtkit::kBasketZ - 2.4f}, 0, "dunk01", apex);
        p.actors.push_back(dunker);
        p.actors.push_back(Pose(P, {-95, 0, 250}, 20, CharacterStates::kSprint, 0.1f));
        p.actors.push_back(Pose(P, {120, 0, 215}, -15, CharacterStates::kRun, 0.3f));
        p.actors.push_back(Pose(P, {35, 0, 150}, 5, CharacterStates::kRunWithBallR, 0.2f));
        p.actors.push_back(Pose(P, {-150, 0, 120}, 35, CharacterStates::kRun, 0.05f));
        p.actors.push_back(Pose(E, {40, 0, 330}, 185, CharacterStates::kRun, 0.12f));
        p.actors.push_back(Pose(E, {-60, 0, 360}, 160, CharacterStates::kHit, 0.1f));
        p.actors.push_back(Pose(E, {110, 0, 400}, 200, CharacterStates::kIdle, 0.5f));
        p.actors.push_back(Pose(E, {-130, 0, 300}, 150, CharacterStates::kSprint, 0.3f));
        p.actors.push_back(Pose(E, {70, 0, 250}, 175, CharacterStates::kRun, 0.45f));
        p.ball = Resources::Instantiate(BallTemplates::kBallPrefix + std::string("ball") +
                                        std::to_string(std::max(1, o.ballId)));
        // Needs the dunker already instantiated, as the ball hangs from one of his bones. The
        // trail is then made a child of the ball and follows it.
        GiveBall(p.ball, dunker);
        if (p.ball)
            Resources::Instantiate(BallTemplates::kTrailPrefix +
                                       std::string(std::max(1, o.ballId) < 10 ? "0" : "") +
                                       std::to_string(std::max(1, o.ballId)),
                                   p.ball->transform());
        p.camera = MakeCamera({0, 190, -70}, {0, 14, 300}, 52);
    }
    // Pose gives null for a role it cannot make; with those removed, callers can use each entry
    // without a check.
    p.actors.erase(std::remove(p.actors.begin(), p.actors.end(), nullptr), p.actors.end());
    p.camera->backgroundColor = sky;
    return p;
}

}  // namespace rr
