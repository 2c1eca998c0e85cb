/*
 * Plays one attack by itself so that the match camera has something to follow. BuildCameraPreview
 * prepares the scene, seeds the random source, builds the main scene and adds the driver to its
 * root. The driver starts the match and then writes finger events to steer the first actor along a
 * lane, until the game's enter-dunk event hands over to BeginDunk. From there StepDunk moves the
 * actor until the dunk ends, and after a pause the attack is reset. dunkDone_ is never cleared, so
 * the finger steers only up to the first dunk.
 */
#include "game/content/scene/CameraPreview.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/content/characters/CharacterMotions.h"
#include "game/content/scene/MainScene.h"
#include "game/data/CsvRecords.h"
#include "game/data/CsvUtils.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BumpController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HelpUtil.h"

namespace rr {
namespace {

// Where the finger heads the player, in court units: the last point lies inside the dunk area.
struct Lane {
    const char* name;
    std::array<Vec3, 3> points;
};
// The order matters, since the seed picks a lane by its index. The two near lanes run up the side
// to x = 75 and then cut in almost level, from z = 470 to 480.
constexpr std::array<Lane, 5> kLanes = {{
    {"centre", {{{0, 0, 0}, {0, 0, 300}, {0, 0, 500}}}},
    {"left far", {{{0, 0, 0}, {-28, 0, 300}, {-28, 0, 500}}}},
    {"right far", {{{0, 0, 0}, {28, 0, 300}, {28, 0, 500}}}},
    {"left near", {{{0, 0, 0}, {-75, 0, 470}, {-20, 0, 480}}}},
    {"right near", {{{0, 0, 0}, {75, 0, 470}, {20, 0, 480}}}},
}};

class CameraPreviewDriver : public Component {
public:
    ScriptedInput* finger = nullptr;
    int lane = 0;
    int dunkChoice = 0;

    void Start() override {
        GameManager* gm = GameManager::Instance;
        if (!gm) return;
        GameManager::isFirst = false;  // no loading cover to wait for
        gm->StartMatch();
        // The id is kept because the callback captures this driver and must be removed before the
        // driver goes away.
        enter_ = gm->OnEnterDunkAction.Add([this](Actor* a) { BeginDunk(a); });
    }
    void OnDestroy() override {
        // The manager may be gone first when the scene is torn down, hence the check.
        if (GameManager* gm = GameManager::Instance) gm->OnEnterDunkAction.Remove(enter_);
    }

    void Update() override {
        GameManager* gm = GameManager::Instance;
        Actor* me = gm && !gm->actorList.empty() ? gm->actorList[0] : nullptr;
        if (!me) return;
        // During the dunk StepDunk alone moves the actor; steering or the speed-based clips would
        // work against it.
        if (me->MoveType() == E_MoveType::Dunk) {
            StepDunk(me);
            return;
        }
        Animate(me);
        if (dunkDone_) {
            // After the score: a pause, then the next attack as the score card's continue starts it.
            if ((resetIn_ -= Time::deltaTime) <= 0.f && gm->State() == GameManager::E_State::Half)
                gm->ResetGame();
            return;
        }
        Steer(me);
    }

private:
    void Steer(Actor* me) {
        // The finger stays down and points from its touch-down point toward the next waypoint;
        // the match camera does not turn, so "up the screen" is +z and "right" is +x.
        const Vec2 centre{Input::screenWidth() * 0.5f, Input::screenHeight() * 0.4f};
        const Vec3 p = me->transform()->position();
        const auto& pts = kLanes[static_cast<size_t>(lane)].points;
        // Moves on when the waypoint is within 20 units on the floor, but leaves the first one,
        // the centre, only once the player holds the ball. The last point is never passed, so the
        // finger keeps heading for it.
        while (point_ + 1 < pts.size() && (Vector3Extension::Flat(pts[point_] - p)).Magnitude() < 20.f &&
               (point_ > 0 || ball_held(me)))
            ++point_;
        Vec3 to = Vector3Extension::Flat(pts[point_] - p);
        // This close to the waypoint the direction means nothing and may have no length to
        // normalise, so the finger points straight up the court.
        if (to.SqrMagnitude() < 1.f) to = {0, 0, 1};
        // A fixed reach of 140 pixels, whatever the distance. From (0, 0, 100) toward (0, 0, 300)
        // the finger sits 140 above its touch-down point.
        to = to.Normalized() * 140.f;
        // The touch-down gets a frame of its own; moves follow from the next one.
        if (!down_) {
            finger->At(finger->frame(), {InputEvent::PointerDown, centre.x, centre.y});
            down_ = true;
            return;
        }
        finger->At(finger->frame(), {InputEvent::PointerMove, centre.x + to.x, centre.y + to.z});
    }
    static bool ball_held(const Actor* me) {
        Ball* b = Ball::Instance;
        return b && b->IsBallCatcher(me);
    }

    // Runs and dribbles by speed: what the animation driver will do, in its simplest form.
    void Animate(Actor* me) {
        Animator* an = me->GetComponentInChildren<Animator>();
        if (!an || !me->bumpController) return;
        const float v = me->bumpController->speed;
        const bool held = ball_held(me);
        if (v > 10.f) {
            an->Play(held ? CharacterStates::kRunWithBallR : CharacterStates::kRun, 1.3f);
        } else {
            an->Play(held ? CharacterStates::kIdleWithBallR : CharacterStates::kIdle, 1.f);
        }
    }

    void BeginDunk(Actor* a) {
        if (!a || !a->isMyPlayer() || !a->roleAttri) return;
        const BasicRole* role = CsvUtils::GetRole(a->roleId);
        if (!role || role->dunkAct.empty()) return;
        // The choice wraps round the role's list: 7 with three dunks takes index 1. The check for
        // an empty list above also keeps this from dividing by zero.
        a->dunkId = role->dunkAct[static_cast<size_t>(dunkChoice) % role->dunkAct.size()];
        row_ = CsvUtils::GetDunk(a->dunkId);
        // Left before the move type changes, so without a row the actor never enters StepDunk.
        if (!row_) return;
        // Lifts the finger so that the stick no longer pulls at the dunker.
        if (finger) finger->At(finger->frame(), {InputEvent::PointerUp, 0, 0});
        a->SetMoveType(E_MoveType::Dunk);
        dunkTime_ = 0;
        highest_ = false;
        start_ = Vector3Extension::Flat(a->transform()->position());
        const Vec3 basket = HelpUtil::defPlayerPos;
        const Vec3 d = (basket - start_).Normalized();
        // The flight ends HelpUtil::radius short of the basket, on the line from the take-off, not
        // under its centre.
        aim_ = basket - d * HelpUtil::radius;
        a->transform()->SetRotation(Quat::LookRotation(d));
        if (Animator* an = a->GetComponentInChildren<Animator>())
            an->PlayFromStart(CharacterStates::Numbered(CharacterStates::kDunk, a->dunkId), 1.f);
        Time::timeScale = row_->dunkLensSpeed[0];
        Log::Info("camera preview: lane ", kLanes[static_cast<size_t>(lane)].name, ", dunk ", a->dunkId,
                  " from (", start_.x, ", ", start_.z, ") at frame ", Time::frameCount);
    }

    void StepDunk(Actor* a) {
        if (!row_) return;
        GameManager* gm = GameManager::Instance;
        // The table counts in frames at 30 a second: a touch frame of 15 means 0.5 seconds.
        const float high = static_cast<float>(row_->touchFrame[0]) / 30.f;
        const float len = static_cast<float>(row_->dunkActFrame) / 30.f;
        // Eased from 0 at take-off to 1 at the touch frame, and it stays at 1 after that, so the
        // actor comes down on the spot below aim_.
        const float k = Mathf::SmoothStep(0.f, 1.f, dunkTime_ / high);
        const Vec3 ground = Vec3::Lerp(start_, aim_, k);
        a->transform()->SetPosition({ground.x, DunkRootHeight(*row_, dunkTime_), ground.z});
        dunkTime_ += Time::deltaTime;
        // The flag makes the high point fire once, on the first step past it.
        if (!highest_ && dunkTime_ > high) {
            highest_ = true;
            gm->OnHighestAction.Invoke(a);
        }
        // Ends a hundredth of a second early, so that rounding does not cost another step.
        if (dunkTime_ > len - 0.01f) {
            a->transform()->SetPosition({ground.x, 0, ground.z});
            if (Ball* b = Ball::Instance) b->ResetDunk();
            // Leaving the Dunk type stops StepDunk from the next Update on. Type and state are
            // both set before the exit event, so its listeners already see the finished dunk.
            a->SetMoveType(E_MoveType::Idle);
            gm->SetState(GameManager::E_State::Half);
            gm->OnExitDunkAction.Invoke(a);
            dunkDone_ = true;
            // Update counts this pause down and then resets the game, provided the state is still
            // Half.
            resetIn_ = 1.5f;
        }
    }

    uint64_t enter_ = 0;
    size_t point_ = 0;
    bool down_ = false;
    // Points at the table's row and is not owned. BeginDunk sets it before the dunk starts.
    const Dunk* row_ = nullptr;
    float dunkTime_ = 0;
    bool highest_ = false;
    bool dunkDone_ = false;
    float resetIn_ = 0;
    Vec3 start_{}, aim_{};
};

}  // namespace

// The driver keeps the address of `finger`, so the caller must hold on to it for as long as the
// scene runs.
Camera* BuildCameraPreview(const CameraPreviewOptions& o, ScriptedInput& finger) {
    Scene* scene = Scene::Current();
    // A scene that already has these systems keeps them; a second one is not added.
    if (!PhysicsWorld::Of(scene)) scene->Own<PhysicsWorld>();
    if (!AnimationSystem::Of(scene)) scene->Own<AnimationSystem>();
    // Seeded before the main scene is built, so that random draws made while building repeat with
    // the seed too.
    Random::Seed(o.seed);
    MainScene m = BuildMainScene({o.courtId});
    auto* driver = m.root->AddComponent<CameraPreviewDriver>();
    driver->finger = &finger;
    // The remainder gives the lane and the quotient the dunk: seed 7 is lane 2, "right far", with
    // dunk choice 1. Seeds 0 to 4 thus show each lane with the first dunk.
    driver->lane = static_cast<int>(o.seed % kLanes.size());
    driver->dunkChoice = static_cast<int>(o.seed / kLanes.size());
    return m.camera;
}

}  // namespace rr
