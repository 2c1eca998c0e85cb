/*
 * Picks the clip an actor plays each frame and, outside flights, bumps, dunks and shots, writes
 * his move type back from his speed and whether he has the ball. Update handles the pause after a
 * score itself and otherwise hands over to MoveTypeStep, which branches on the current move type.
 * A dunk begins with the game manager's enter event: StartDunk loads the timings and the
 * placement, then DunkStep moves the body along AnimationPos and raises the highest-point and exit
 * events. A shot runs as a routine beside Update, which leaves the model alone while the type is
 * Shot.
 */
#include "game/data/LocalDataManager.h"
#include "game/presentation/GameCamera.h"
#include "game/presentation/BgManager.h"
#include "game/gameplay/AnimatorController.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/data/CsvRecords.h"
#include "game/data/CsvUtils.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/AnimationPos.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BumpController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/gameplay/MyAnimationName.h"
#include "game/gameplay/ShotAnimationPos.h"
#include "game/ui/base/ShellManager.h"

namespace rr {
namespace {
constexpr float kFps = 30.f;             // the dunk table counts frames at 30 a second
constexpr float kIdleCheerAfter = 2.5f;  // seconds stood still before the idle cheer
constexpr float kIdleCheerEvery = 5.f;   // real seconds between idle-cheer choices
constexpr float kHandEvery = 0.5f;       // game seconds between looks at the dribbling hand
// The turn and the movement share one clock: facing is blended for the first 0.5 s, the position
// is driven up to 2 s, then the pose is held 1 s, so a shot keeps the player for about 3 s.
constexpr float kTurnTime = 0.5f, kShotMoveTime = 2.f, kShotHold = 1.f;

// A random entry of a role's list, or 0 (logged) when it has none: the start-up checks make
// every role name at least one dunk and one cheer.
int PickFrom(const std::vector<int>& list, const char* what, int roleId) {
    if (list.empty()) {
        Log::Error("role ", roleId, " has no ", what);
        return 0;
    }
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

// Each team's target basket is stored under its own name, so dunk and shot both face the point
// returned here.
Vec3 AttackedBasket(const Actor& a) {
    return a.teamType == E_TeamType::Player ? HelpUtil::defPlayerPos : HelpUtil::defEnemyPos;
}
}  // namespace

// The enter event reaches the controller of each actor, so the handler passes the dunker on and
// StartDunk drops those that are not its own.
void AnimatorController::Awake() {
    actor = GetComponent<Actor>();
    animator = GetComponentInChildren<Animator>(true);
    sphereCollider = GetComponent<SphereCollider>();
    if (GameManager* gm = GameManager::Instance)
        enterHandler_ = gm->OnEnterDunkAction.Add([this](Actor* a) { StartDunk(a); });
}

// The handler captures this, so it must be gone from the event before the component is.
void AnimatorController::OnDestroy() {
    if (GameManager* gm = GameManager::Instance) gm->OnEnterDunkAction.Remove(enterHandler_);
}

void AnimatorController::PlayAnimation(std::string_view name, float speed) {
    if (animator) animator->Play(name, speed);
}

// The role comes from the team's skin, so team mates draw their dunks and cheers from the same
// lists. Without a manager or an actor it is 0.
int AnimatorController::GetSkinId() const {
    GameManager* gm = GameManager::Instance;
    if (!gm || !actor) return 0;
    return actor->teamType == E_TeamType::Player ? gm->skinIdPlayer : gm->skinIdEnemy;
}

void AnimatorController::HideFx() {
    actor->HideLineFx();
    actor->HideRunFx();
}

// --- every frame --------------------------------------------------------------------------------

void AnimatorController::Update() {
    GameManager* gm = GameManager::Instance;
    if (!gm || !actor) return;
    // MoveTypeStep is not reached while stopped, so the dunk clock and the idle timer stand still
    // as well.
    if (gm->isStop) {
        PlayAnimation(MyAnimationName::Idle, 1.f);
        return;
    }
    if (gm->State() == GameManager::E_State::Half) {
        // The pause after a score. A flying or dunking player keeps his move type.
        idleDuration = 0.f;
        const E_MoveType t = actor->MoveType();
        if (t != E_MoveType::Fly && t != E_MoveType::Dunk) {
            // Runs every frame of the pause. The cheer stays the same because getShowName keeps
            // its choice, and setting Win again raises no event.
            if (actor->teamType == gm->lastWinTeamType) {
                PlayAnimation(getShowName(), 1.f);
                actor->SetMoveType(E_MoveType::Win);
            } else {
                actor->SetMoveType(E_MoveType::Lose);
                // The losing clip is requested once per pause, unlike the cheer, which is
                // requested every frame; the flag is cleared when normal play resumes.
                if (!isPlayLose) {
                    isPlayLose = true;
                    PlayAnimation(MyAnimationName::Lose, 1.f);
                }
            }
        }
        HideFx();
        return;
    }
    if (gm->State() == GameManager::E_State::UI) return;
    MoveTypeStep();
    // Normal play re-arms both pause choices, so the next score draws a new cheer and can start
    // the losing clip again.
    showNum = -1;
    isPlayLose = false;
}

void AnimatorController::MoveTypeStep() {
    switch (actor->MoveType()) {
        case E_MoveType::Fly:
            // The player waits frozen on his spawn point while his ragdoll flies.
            PlayAnimation(MyAnimationName::Run, 0.5f);
            HideFx();
            idleDuration = 0.f;
            break;
        case E_MoveType::Bump:
            PlayAnimation(MyAnimationName::Hit, 1.f);
            idleDuration = 0.f;
            break;
        case E_MoveType::Dunk:
            DunkStep();
            break;
        case E_MoveType::Shot:
            break;  // the shot turn drives the model
        // Win and Lose also land here, so the first frame of play after a pause replaces them with
        // a type taken from the speed.
        default:
            LocomotionStep();
            break;
    }
}

// Derives the type afresh each frame from two thresholds, idle speed and sprint speed. A ball
// holder never becomes Sprinting: above either threshold he falls to the second branch and stays
// Hold, with the line effect on.
void AnimatorController::LocomotionStep() {
    const RoleAttri* attri = actor->roleAttri;
    const BumpController* bump = actor->bumpController;
    if (!attri || !bump) return;
    Ball* ball = Ball::Instance;
    const bool h = ball && ball->IsBallCatcher(actor);
    const float v = bump->speed, S = attri->m_SprintSpeed, I = attri->m_IdleSpeed;
    E_MoveType next;
    if (!h && v > S) {
        PlayAnimation(MyAnimationName::Sprint, runAnimSpeed);
        actor->SetLineFx();
        actor->SetRunFx();
        next = E_MoveType::Sprinting;
    } else if (v > I) {
        if (h) {
            PlayAnimation(isLeft() ? MyAnimationName::RunWithBallL : MyAnimationName::RunWithBallR,
                          runAnimSpeed);
            actor->SetLineFx();
            actor->SetRunFx();
            next = E_MoveType::Hold;
        } else {
            // Playback follows the speed: at half the sprint speed with runAnimSpeed 1, k is 0.5
            // and the clip plays at 0.75.
            const float k = S > 0.f ? Mathf::Clamp01(v / S) : 1.f;
            PlayAnimation(MyAnimationName::Run, Mathf::Lerp(0.5f, runAnimSpeed, k));
            actor->SetRunFx();
            actor->HideLineFx();
            next = E_MoveType::Runing;
        }
    } else {
        if (h) {
            PlayAnimation(isLeft() ? MyAnimationName::IdleWithBallL : MyAnimationName::IdleWithBallR, 1.f);
            next = E_MoveType::Hold;
        } else {
            idleDuration += Time::deltaTime;
            // Standing still a while: the cheer, and for the user's own player the swipe hint.
            if (idleDuration >= kIdleCheerAfter && actor->isMyPlayer())
                if (ShellManager* shell = ShellManager::Instance) shell->StartShowHand();
            PlayAnimation(
                idleDuration < kIdleCheerAfter ? std::string_view(MyAnimationName::Idle) : getIdleName(),
                1.f);
            next = E_MoveType::Idle;
        }
        HideFx();
    }
    actor->SetMoveType(next);
    // Only standing without the ball lets the idle time build up; a holder standing still is Hold
    // and starts again from zero.
    if (next != E_MoveType::Idle) idleDuration = 0.f;
}

// Chooses the hand from the quarter of the circle he faces, and keeps it for half a second so that
// the clip does not flip while he turns across a boundary. A yaw of -30 becomes 330 and gives
// left; 200 gives right.
bool AnimatorController::isLeft() {
    // leftTime holds the game time of the next look.
    const float now = static_cast<float>(Time::time);
    if (now >= leftTime) {
        leftTime = now + kHandEvery;
        int yaw = static_cast<int>(transform()->eulerAngles().y) % 360;
        if (yaw < 0) yaw += 360;
        leftFlag = (yaw >= 90 && yaw <= 179) || (yaw >= 270 && yaw <= 359);
    }
    return leftFlag;
}

// Draws the cheer once and returns a view of the member buffer, so the text stays valid after the
// call. Cheer 3 gives the Win name followed by 03.
std::string_view AnimatorController::getShowName() {
    if (showNum == -1) {
        const int role = GetSkinId();
        const BasicRole* row = CsvUtils::GetRole(role);
        showNum = row ? PickFrom(row->cheerAct, "cheer", role) : 0;
        std::snprintf(showName_, sizeof showName_, "%s%02d", MyAnimationName::Win, showNum);
    }
    return showName_;
}

// Counts in real time, so a changed time scale does not stretch the interval. The interval is not
// restarted when he moves: standing still again within 5 s shows the same cheer.
std::string_view AnimatorController::getIdleName() {
    const float now = static_cast<float>(Time::Now(Clock::Real));
    if (idleNum == -1 || now - idleAnimTime >= kIdleCheerEvery) {
        idleAnimTime = now;
        const int role = GetSkinId();
        const BasicRole* row = CsvUtils::GetRole(role);
        idleNum = row ? PickFrom(row->cheerAct, "cheer", role) : 0;
        std::snprintf(idleName_, sizeof idleName_, "%s%02d", MyAnimationName::Win, idleNum);
    }
    return idleName_;
}

// --- the dunk -----------------------------------------------------------------------------------

void AnimatorController::StartDunk(Actor* dunker) {
    // A switched-off driver drives nothing: not the moves, not a dunk.
    if (!actor || dunker != actor || !isActiveAndEnabled()) return;
    const int role = GetSkinId();
    const BasicRole* row = CsvUtils::GetRole(role);
    if (!row) {
        Log::Error("dunk: no role ", role, " for ", gameObject()->name());
        return;
    }
    const int id = PickFrom(row->dunkAct, "dunk", role);
    // An id of 0 means the list was empty, which PickFrom has already logged.
    if (id) StartDunk(id);
}

// Everything needed is checked before anything is changed, so a refused dunk leaves the player,
// his collider and his move type as they were.
bool AnimatorController::StartDunk(int id) {
    GameManager* gm = GameManager::Instance;
    AnimationPos* placement = AnimationPos::Instance;
    const Dunk* row = CsvUtils::GetDunk(id);
    if (!actor || !gm || !row || !placement || row->touchFrame.empty()) {
        Log::Error("dunk ", id, " cannot start for ", gameObject()->name(),
                   !row ? ": no Dunk row" : (!placement ? ": no dunk placement in the scene" : ""));
        return false;
    }
    actor->StopWhite();
    if (GameCamera* cam = GameCamera::Instance) cam->StopShake();
    gm->SetSkinInDunk(false);
    // Stays off for the whole dunk; DunkStep switches it back on at the end.
    if (sphereCollider) sphereCollider->SetEnabled(false);
    actor->SetMoveType(E_MoveType::Dunk);
    HideFx();

    dunkTime = 0.f;
    isHightest = false;
    isBasketStart = false;

    dunkId = id;
    // Must come before SetScaleAndDir, which reads the first key frame loaded here; otherwise the
    // run-up would be fitted to the previous dunk's top.
    placement->InitDunk(id);
    actor->dunkId = id;
    actor->basketId = row->basketActID;
    std::snprintf(dunkName_, sizeof dunkName_, "%s%02d", MyAnimationName::Dunk, id);

    // Frames become seconds: a first key frame of 15 puts the highest point at 0.5 s.
    highPointTime = static_cast<float>(row->touchFrame[0]) / kFps;
    basketPointTime = static_cast<float>(row->basketActFrame) / kFps;
    dunkLen = static_cast<float>(row->dunkActFrame) / kFps;

    const Vec3 p = transform()->position();
    stPos = {p.x, 0, p.z};
    const Vec3 basket = AttackedBasket(*actor);
    const Vec3 d = (basket - stPos).Normalized();
    // Curve indices start at 0 and dunk ids at 1. The aim lies short of the basket by the radius,
    // measured back along the approach.
    placement->SetScaleAndDir(id - 1, highPointTime, stPos, basket - d * HelpUtil::radius);
    // Standing exactly on the basket's point gives a zero direction, which has no rotation, so he
    // keeps his facing.
    if (d.SqrMagnitude() > 0.f) transform()->SetRotation(Quat::LookRotation(d, Vec3::Up()));
    // (The camera switched to the dunk camera itself on the same event.)

    if (!row->dunkLensSpeed.empty()) Time::timeScale = row->dunkLensSpeed[0];
    // The basket he dunks on stands solid while the dunk camera looks at it.
    if (BgManager* bg = BgManager::Instance)
        bg->SetBasketAlpha(LocalDataManager::GetLocalData(LocalDataType::SceneId, 0), false);
    if (ShellManager* shell = ShellManager::Instance) shell->HideHand();
    return true;
}

// Places the body for the current time first and advances the clock afterwards, so the first step
// shows time 0. The flags make each moment fire once, and one long frame can pass several of them
// in the same call.
void AnimatorController::DunkStep() {
    GameManager* gm = GameManager::Instance;
    PlayAnimation(dunkName_, 1.f);
    if (AnimationPos* placement = AnimationPos::Instance) {
        nowPos = placement->GetDunkPos(dunkId - 1, dunkTime);
        transform()->SetPosition(nowPos);
    }
    dunkTime += Time::deltaTime;
    if (!isHightest && dunkTime > highPointTime) {
        isHightest = true;
        gm->OnHighestAction.Invoke(actor);
    }
    if (!isBasketStart && dunkTime > basketPointTime) {
        isBasketStart = true;
        // The rim's reaction, on the basket his team attacks.
        if (BgManager* bg = BgManager::Instance)
            bg->PlayAnim(actor->basketId, LocalDataManager::GetLocalData(LocalDataType::SceneId, 0),
                         actor->teamType == E_TeamType::Player);
    }
    // Ends a hundredth of a second early: a 45-frame dunk lasts 1.5 s and finishes once the clock
    // passes 1.49.
    if (dunkTime > dunkLen - 0.01f) {
        stPos = transform()->position();
        if (Ball* ball = Ball::Instance) ball->ResetDunk();
        if (sphereCollider) sphereCollider->SetEnabled(true);
        // Raised while the move type is still Dunk; Idle follows only after the handlers have run.
        gm->OnExitDunkAction.Invoke(actor);
        dunkTime = 0.f;
        actor->SetMoveType(E_MoveType::Idle);
        actor->ShowShadow();
        // Leaving here matters: the lines below would hide the shadow that was just shown.
        return;
    }
    HideFx();
    actor->HideShadow();
    idleDuration = 0.f;
}

// --- the shot turn ------------------------------------------------------------------------------

void AnimatorController::StartShot() {
    if (actor) StartRoutine(ShotRoutine());
}

Routine AnimatorController::ShotRoutine() {
    // From here MoveTypeStep does nothing for him, so the routine alone sets clip, rotation and
    // position.
    actor->SetMoveType(E_MoveType::Shot);
    const int r = GetSkinId();
    // A skin id outside the table uses set 0.
    const int set = r >= 0 && r < static_cast<int>(shotArry.size()) ? shotArry[static_cast<size_t>(r)] : 0;
    const Vec3 p = transform()->position();
    stPos = {p.x, 0, p.z};
    const Vec3 d = (AttackedBasket(*actor) - stPos).Normalized();
    const Quat startRot = transform()->rotation();
    const Quat aimRot = d.SqrMagnitude() > 0.f ? Quat::LookRotation(d, Vec3::Up()) : startRot;
    const float a = Quat::Angle(startRot, aimRot);
    bool moving = true;
    // The angle to the basket picks the clip: under 70 degrees he shoots in place, under 140 he
    // turns right or left, beyond that he turns round. Each set holds three paths in the order
    // right, left, down, so set 2 uses 6, 7 and 8.
    if (a < 70.f) {
        PlayAnimation(MyAnimationName::ShotUp, 1.f);
        moving = false;  // a jump shot where he stands
    } else if (a < 140.f) {
        if (HelpUtil::isRight(transform()->forward(), d)) {
            PlayAnimation(MyAnimationName::ShotRight, 1.f);
            shotNum = set * 3;
        } else {
            PlayAnimation(MyAnimationName::ShotLeft, 1.f);
            shotNum = set * 3 + 1;
        }
    } else {
        PlayAnimation(MyAnimationName::ShotDown, 1.f);
        shotNum = set * 3 + 2;
    }
    ShotAnimationPos* placement = ShotAnimationPos::Instance;
    // The third argument is the shot direction turned a quarter circle about the vertical, the
    // sideways axis of the path.
    if (moving && placement) placement->Init(stPos, d, Quat::AngleAxis(90.f, Vec3::Up()) * d);
    // A missed shot can fall back to the shooter, who may carry it into the dunk area before
    // his turn is over: from then on the dunk drives him. Ending the turn's Idle on top of the
    // dunk would cut it short, leaving the ball with its dunk flag and nobody able to take it.
    auto dunking = [this] { return actor->MoveType() == E_MoveType::Dunk; };
    float t = 0.f;
    while (t < kShotMoveTime) {
        if (dunking()) co_return;
        t += Time::deltaTime;
        if (t < kTurnTime) transform()->SetRotation(Quat::Lerp(startRot, aimRot, t / kTurnTime));
        if (moving && placement) transform()->SetPosition(placement->GetShotPos(shotNum, t));
        co_await NextFrame();
    }
    if (dunking()) co_return;
    // The last blended step can stop short, for example at 0.49 of 0.5 s, so the exact facing is
    // set here.
    transform()->SetRotation(aimRot);
    co_await Seconds(kShotHold);
    // Tested again because a dunk can also begin during the hold. Idle hands him back to
    // LocomotionStep.
    if (!dunking()) actor->SetMoveType(E_MoveType::Idle);
}

}  // namespace rr
