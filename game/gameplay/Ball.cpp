#include "game/gameplay/Ball.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/data/CsvUtils.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/BumpController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/gameplay/MoveController.h"
#include "game/modes/ModeStateManager.h"
#include "game/gameplay/AnimatorController.h"
#include "game/presentation/CameraBehaviour.h"
#include "game/presentation/FxManager.h"
#include "game/presentation/GameCamera.h"
#include "game/gameplay/ShotItem.h"
#include "game/gameplay/TrajectoryManager.h"
#include "game/platform/AudioManager.h"
#include "game/platform/Platform.h"
#include "game/platform/QualityManager.h"

namespace rr {
namespace {
void SetActiveIfNeeded(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

// Where the ball rides is the simulation's (the shot's start, the court's edge, the players'
// eyes), and a headless run works out only the bones someone reads: the hand is asked for as the
// ball goes into it (brought up at once: its place is read this very frame) and let go as the
// ball leaves it.
void KeepHand(Transform* hand, bool keep) {
    Animator* animator = hand ? hand->gameObject()->GetComponentInParent<Animator>() : nullptr;
    if (!animator) return;
    if (keep)
        animator->KeepCurrent(hand);
    else
        animator->LetGo(hand);
}
}  // namespace

void Ball::Awake() {
    Instance.Set(this);
    body = GetComponent<Rigidbody>();
    positions.reserve(TrajectoryManager::kPointCount);  // the first shot comes in open play
}

void Ball::Init(int ballId) {
    m_ballId = ballId;
    if (QualityManager::isShowFx()) {
        fxObj = Resources::Instantiate(CsvUtils::GetBallFxName(ballId), transform());
        if (fxObj) {
            fxObj->transform()->SetLocalPosition({0, 0, 0});
            fxObj->transform()->SetLocalScale({1, 1, 1});
            trail = fxObj->GetComponentsInChildren<TrailRenderer>(true);
        }
    }
    // (The shell's ball light, ballLightScene, is switched on here once the shell exists.)
    gameObject()->SetLayer(HelpUtil::ballLayer);
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) r->gameObject()->SetLayer(HelpUtil::ballLayer);
}

Actor* Ball::Catcher() const { return catcher_.Get(); }
bool Ball::IsBallCatcher(const Actor* a) const { return a && catcher_.Refers(a); }

bool Ball::attached() const {
    // Free, the ball lies under the match's actor root; any other parent is a hand.
    Transform* p = transform()->parent();
    GameManager* gm = GameManager::Instance;
    return p && !(gm && p == gm->actorRoot);
}

void Ball::SetCatcher(Actor* v) {
    if (catcher_.Refers(v) || (!v && catcher_.empty())) return;
    catcher_ = v;
    if (v) v->StartWhite();
    teamType = v ? v->teamType : E_TeamType::None;
    if (AudioManager* audio = AudioManager::Instance) {
        if (teamType == E_TeamType::Player) audio->PlaySound(SoundIds::Game_cheer);
        if (teamType == E_TeamType::Enmey) audio->PlaySound(SoundIds::Game_humming);
    }
    // The user's player taking the ball puts out his fire.
    if (v && v->isMyPlayer())
        if (FxManager* fx = FxManager::Instance) fx->HideFire();
}

void Ball::OnCollisionEnter(const Collision& c) {
    if (isDunk || !c.gameObject || Catcher()) return;
    Actor* a = c.gameObject->GetComponentInParent<Actor>();
    if (!a) return;
    const E_MoveType t = a->MoveType();
    if (t == E_MoveType::Fly || t == E_MoveType::Bump) return;
    SetCatcher(a);
    a->SetMoveType(E_MoveType::Hold);
}

void Ball::Detach() {
    if (attached()) KeepHand(transform()->parent(), false);
    GameManager* gm = GameManager::Instance;
    transform()->SetParent(gm && gm->actorRoot ? gm->actorRoot : nullptr, true);
}

void Ball::DropBall(Actor* a) {
    if (!a || !IsBallCatcher(a)) return;
    a->StopWhite();
    SetCatcher(nullptr);
    if (attached()) {
        parentDir = a->transform()->forward();
        Detach();
        transform()->SetPosition(transform()->position() + Vec3{0, 15, 0} + parentDir * 5.f);
        if (body) {
            body->SetKinematic(false);
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
    }
}

void Ball::Update() {
    GameManager* gm = GameManager::Instance;
    Actor* holder = Catcher();
    if (holder && holder->MoveType() == E_MoveType::Dunk) {
        transform()->SetLocalPosition({0, 0, 0});
        if (gm) {
            SetActiveIfNeeded(gm->ballShadow, false);
            SetActiveIfNeeded(gm->footObj0, false);
            SetActiveIfNeeded(gm->footObj1, false);
        }
        return;
    }
    BoundaryCheck();
    holder = Catcher();
    if (holder) {
        Transform* bone = holder->basketballBone;
        if (bone && transform()->parent() != bone) {
            if (body) {
                body->SetVelocity({});
                body->SetAngularVelocity({});
                if (!body->isKinematic()) body->SetKinematic(true);
            }
            // Keeping its world size: the hand bone carries the character's display scale (3), which
            // the ball must not take on (and keep after it is let go).
            if (attached()) KeepHand(transform()->parent(), false);  // taken from another hand
            KeepHand(bone, true);
            transform()->SetParent(bone, true);
            transform()->SetLocalPosition({0, 0, 0});
        } else if (bone && transform()->localPosition().SqrMagnitude() > 0.f) {
            transform()->SetLocalPosition({0, 0, 0});
        }
        if (gm) {
            GameObject* shown = holder->teamType == E_TeamType::Player ? gm->footObj0 : gm->footObj1;
            GameObject* hidden = shown == gm->footObj0 ? gm->footObj1 : gm->footObj0;
            SetActiveIfNeeded(hidden, false);
            if (shown) {
                SetActiveIfNeeded(shown, true);
                const Vec3 p = holder->transform()->position();
                shown->transform()->SetPosition({p.x, shown->transform()->position().y, p.z});
            }
        }
    } else {
        if (gm) {
            SetActiveIfNeeded(gm->footObj0, false);
            SetActiveIfNeeded(gm->footObj1, false);
        }
        if (attached()) {
            Detach();
            if (body) {
                body->SetKinematic(false);
                body->SetVelocity({});
                body->SetAngularVelocity({});
            }
        }
    }
    UpdateShadow();
    DunkAreaCheck();
    UpdateBlink();
    ShotTimer();
}

void Ball::BoundaryCheck() {
    const Vec3 p = transform()->position();
    const bool out = p.x > HelpUtil::sizeX || p.x < -HelpUtil::sizeX || p.z > HelpUtil::sizeY ||
                     p.z < -HelpUtil::sizeY || p.y < -10.f;
    if (!out) return;
    if (Actor* holder = Catcher()) {
        SetCatcher(nullptr);
        holder->SetMoveType(E_MoveType::Idle);
        holder->StopWhite();
        return;
    }
    const Vec3 d = (-p).Normalized();
    transform()->SetPosition(p + d * 20.f);
    if (body) body->SetVelocity(d * 20.f);
}

void Ball::UpdateShadow() {
    GameManager* gm = GameManager::Instance;
    GameObject* shadow = gm ? gm->ballShadow : nullptr;
    if (!shadow) return;
    const Vec3 p = transform()->position();
    if (p.y < -4.f) {
        SetActiveIfNeeded(shadow, false);
        return;
    }
    SetActiveIfNeeded(shadow, true);
    ballY = Mathf::Clamp(p.y, 10.f, 20.f);
    shadow->transform()->SetLocalScale({ballY, ballY, ballY});
    shadowPos = {p.x, 1.5f, p.z};
    shadow->transform()->SetPosition(shadowPos);
}

void Ball::DunkAreaCheck() {
    Actor* holder = Catcher();
    if (!holder || isDunk) return;
    const Vec3 p = transform()->position();
    if (p.x <= -HelpUtil::AimX || p.x >= HelpUtil::AimX) return;
    const bool inside = holder->teamType == E_TeamType::Player ? p.z > HelpUtil::AimY
                        : holder->teamType == E_TeamType::Enmey ? p.z < -HelpUtil::AimY
                                                                 : false;
    if (!inside) return;
    isDunk = true;
    if (GameManager* gm = GameManager::Instance) gm->OnEnterDunkAction.Invoke(holder);
}

void Ball::StartBlink() {
    if (m_ballId != 1 || isBlink) return;
    rd = GetComponentInChildren<MeshRenderer>(true);
    if (!rd || !rd->material()) return;
    initLight = rd->material()->GetFloat("_LightFlash");
    bLight = 1;
    isBlink = true;
}

void Ball::StopBlink() {
    if (!isBlink) return;
    isBlink = false;
    if (rd && rd->material()) rd->material()->SetFloat("_LightFlash", initLight);
}

void Ball::UpdateBlink() {
    if (!isBlink || !rd || !rd->material()) return;
    bLight -= Time::deltaTime * lSpeed;
    if (bLight < 0) bLight = 1;
    rd->material()->SetFloat("_LightFlash", bLight);
}

void Ball::ShotTimer() {
    if (!Platform::GetVersion32()) return;
    shotAimTime += Time::deltaTime;
    if (shotAimTime > shotTime) {
        shotAimTime = 0;
        shotTime = Random::Range(5.f, 10.f);
        Actor* holder = Catcher();
        if (holder && !holder->isMyPlayer() && holder->moveController) holder->moveController->ShotAction();
    }
    // The tutorial's shooting step: once per attack, when the holder stands inside the range,
    // the game all but freezes while the player is asked to lift the finger (the meter's tap
    // brings the time back).
    ModeStateManager* modes = ModeStateManager::Instance;
    Actor* holder = Catcher();
    if (!isTimeChange && holder && modes && modes->type == E_ModeStateType::Tutorial && modes->tutorNum == 1 &&
        HelpUtil::IsCanShot(holder->transform()->position(), holder->teamType == E_TeamType::Player)) {
        isTimeChange = true;
        Time::timeScale = 0.0001f;
    }
}

void Ball::ShowTrail() {
    if (!QualityManager::isShowFx()) return;
    for (TrailRenderer* t : trail) t->SetEnabled(true);
    if (fxObj) fxObj->SetActive(true);
}

void Ball::HideTrail() {
    if (!QualityManager::isShowFx()) return;
    for (TrailRenderer* t : trail) t->SetEnabled(false);
    if (fxObj) fxObj->SetActive(false);
}

void Ball::Reset() {
    StopShot();
    HideTrail();
    isTimeChange = false;
    SetCatcher(nullptr);
    isDunk = false;
    Detach();
    transform()->SetPosition({0, 10, 0});
    if (body) {
        body->SetKinematic(false);
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    CancelInvoke("ShowTrail");
    Invoke("ShowTrail", 1.f, [this] { ShowTrail(); });
}

void Ball::ResetDunk(int) {
    SetCatcher(nullptr);
    Detach();
    if (body) {
        body->SetKinematic(false);
        body->SetVelocity({0, -250, 0});
    }
}

void Ball::ResetResult() {
    SetCatcher(nullptr);
    Detach();
    transform()->SetPosition({0, -9, 100});
    if (body) body->SetKinematic(true);
    HideTrail();
}

// --- the shot -------------------------------------------------------------------------------------

void Ball::Shot(Actor* actor) {
    // A second start while one is on would throw the ball twice: the computer players' timer
    // runs through the shot turn, and the dunk area is inside the closest band.
    if (!actor || isDunk) return;
    // The in-match menu's meter (the shell shows it through ShowShotTime once it exists)
    ShotItem* meter = actor->isMyPlayer() ? ShotItem::Instance.Get() : nullptr;
    if (actor->isMyPlayer() && !meter) {
        Log::Warn("shot: no shot meter in the scene; the shot is not taken");
        return;
    }
    shotPlayer = actor;
    actor->StopWhite();
    actor->ResetSpeed();
    isDunk = true;
    if (actor->animatorController) actor->animatorController->StartShot();  // the shot turn
    if (meter) {
        meter->Show();
        return;
    }
    _index = Random::Range(0, 100) > 49 ? 1 : 0;
    CancelInvoke("ShotAction");
    Invoke("ShotAction", 0.9f, [this] { ShotAction(_index); });
}

void Ball::ShotAction(int index) {
    if (index < 0 || index > 3) {
        Log::Error("shot: result ", index, " is not one of 0 to 3; it flies as an air ball");
        index = 0;
    }
    // The user's own shot is watched from the shot view.
    if (Actor* shooter = shotPlayer.Get(); shooter && shooter->isMyPlayer())
        if (GameCamera* cam = GameCamera::Instance; cam && cam->CameraBehaviour) cam->CameraBehaviour->SwitchShot();
    StopShot();
    flight_ = StartRoutine(Flight(index));
}

void Ball::BackToPlayCamera() {
    // A missed shot: half a second to see it bounce off, then the camera glides back to play.
    Invoke("Switch3RDSlow", 0.5f, [] {
        if (GameCamera* cam = GameCamera::Instance; cam && cam->CameraBehaviour) cam->CameraBehaviour->Switch3RDSlow();
    });
}

void Ball::StopShot() {
    CancelInvoke("ShotAction");
    if (flight_) StopRoutine(flight_);
    flight_ = 0;
}

Routine Ball::Flight(int index) {
    // The rim's height: every aim point lies on the hoop's plane.
    constexpr float kRimY = 48.f;
    const Actor* shooter = shotPlayer.Get();
    const bool playerTeam = !shooter || shooter->teamType == E_TeamType::Player;
    const Vec3 B = playerTeam ? HelpUtil::defPlayerPos : HelpUtil::defEnemyPos;
    const Vec3 start = transform()->position();
    const Vec3 d = (B - Vec3{start.x, 0, start.z}).Normalized();
    const float r = HelpUtil::radius;
    Vec3 aim{B.x, kRimY, B.z};
    if (index == 0) {
        aim = B - d * r;
        aim.y = kRimY;
        aim.x += Random::Range(0, 2) == 0 ? 10.f : -10.f;
    } else if (index == 2) {
        aim = B - d * r;
        aim.y = kRimY;
    } else if (index == 3) {
        aim = B - d * (r - 2.f);
        aim.y = kRimY;
    }
    aimPoint = aim;

    SetCatcher(nullptr);
    if (attached()) Detach();
    // Kinematic for the whole flight, also when a knock made the shooter drop it during his turn:
    // the path places it, and a dynamic body would fall away from it between steps.
    if (body) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
        if (!body->isKinematic()) body->SetKinematic(true);
    }
    TrajectoryManager::CalculateTrajectory(positions, start, aim, speed);
    const float T = TrajectoryManager::CalculateTotalTime(start, aim, speed);
    float t = 0.f;
    while (t < T) {
        t += Time::deltaTime;
        transform()->SetPosition(TrajectoryManager::CalculateTrajectoryPosition(positions, T, t));
        co_await NextFrame();
    }
    if (!positions.empty()) transform()->SetPosition(positions.back());

    if (body) {
        body->SetKinematic(false);
        body->SetAngularVelocity({});
    }
    // The score is the shooter's; a new line-up in the meantime would have taken the ball with it.
    auto score = [this] {
        GameManager* gm = GameManager::Instance;
        if (Actor* a = shotPlayer.Get(); a && gm) gm->OnExitDunkAction.Invoke(a);
    };
    switch (index) {
        case 0:
            if (body) body->SetVelocity(-d * Random::Range(10.f, 40.f));
            isDunk = false;  // the ball is live again
            BackToPlayCamera();
            break;
        case 1:
            if (body) body->SetVelocity({0, -1, 0});
            if (FxManager* fx = FxManager::Instance; fx && shotPlayer)
                fx->ShotAction(shotPlayer->teamType == E_TeamType::Player);
            co_await Seconds(1.f);
            score();
            break;
        case 2: {
            const float turn = Random::Range(-5.f, 5.f);
            const float push = Random::Range(50.f, 70.f);
            if (body) body->SetVelocity(Vec3{0, 50, 0} - (Quat::AngleAxis(turn, Vec3::Up()) * d) * push);
            isDunk = false;
            BackToPlayCamera();
            break;
        }
        default:  // 3: up off the rim, and down through it
            if (body) body->SetVelocity({0, 50, 0});
            co_await Seconds(1.f);
            if (FxManager* fx = FxManager::Instance; fx && shotPlayer)
                fx->ShotAction(shotPlayer->teamType == E_TeamType::Player);
            co_await Seconds(1.f);
            score();
            break;
    }
    flight_ = 0;
}

}  // namespace rr
