#include "game/gameplay/Ball.h"

#include <algorithm>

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
#include "game/platform/AudioManager.h"
#include "game/platform/Platform.h"
#include "game/platform/QualityManager.h"

namespace rr {
namespace {
void SetActiveIfNeeded(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void Ball::Awake() {
    Instance.Set(this);
    body = GetComponent<Rigidbody>();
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
    // TODO(merge) activate the shell's ball-light object (ShellManager.ballLightScene)
    gameObject()->SetLayer(HelpUtil::ballLayer);
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) r->gameObject()->SetLayer(HelpUtil::ballLayer);
}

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
    // TODO(merge) the user's player taking the ball puts out his knock-down fire (FxManager.HideFire)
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
            // Keeping the world scale: the hand's bone carries the model's display scale, which
            // would grow the ball threefold with every pick-up.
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
    // TODO(merge) the tutorial's shot pause (step 1, inside the shooting range: time scale 0.0001)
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

}  // namespace rr
