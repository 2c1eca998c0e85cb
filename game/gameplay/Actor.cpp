#include "game/gameplay/Actor.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/data/CsvRecords.h"
#include "game/data/CsvUtils.h"
#include "game/gameplay/AIDirection.h"
#include "game/gameplay/AnimatorController.h"
#include "game/gameplay/BumpController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GetAnimationEvent.h"
#include "game/gameplay/HelpUtil.h"
#include "game/gameplay/MoveController.h"
#include "game/gameplay/PlayerDirection.h"
#include "game/gameplay/PointManager.h"
#include "game/modes/ModeStateManager.h"
#include "game/platform/QualityManager.h"
#include "game/presentation/FxManager.h"

namespace rr {
namespace {
GameObject* MakeFx(const char* path, Transform* parent) {
    GameObject* fx = Resources::Instantiate(path, parent);
    if (!fx) return nullptr;
    fx->transform()->SetLocalPosition({0, 0, 0});
    fx->transform()->SetLocalScale({1, 1, 1});
    fx->SetActive(false);
    return fx;
}
}  // namespace

void Actor::Awake() {
    // The dribble events of the shared clips are sent to the object that carries the animator.
    if (auto* animator = GetComponentInChildren<Animator>(true))
        animator->gameObject()->AddComponent<GetAnimationEvent>();
    // The movement component first, then the bump component: the bump component's move-type
    // handler is added at once and so runs first; the movement component adds its own in Init.
    moveController = gameObject()->AddComponent<MoveController>();
    bumpController = gameObject()->AddComponent<BumpController>();
    animatorController = gameObject()->AddComponent<AnimatorController>();
    basketballBone = HelpUtil::FindDeepChild(transform(), "Basketball");
    // The ball is parented to this bone whenever the player catches it: room for it now.
    if (basketballBone) basketballBone->ReserveChildren(basketballBone->childCount() + 1);
    if (QualityManager::isShowFx()) {
        sprintFx_ = MakeFx("Fx/effect_speedLine01", transform());
        runFx_ = MakeFx("Fx/effect_run01", transform());
    }
    skin_ = GetComponentInChildren<SkinnedMeshRenderer>(true);
}

void Actor::SetMoveType(E_MoveType v) {
    // A holder keeps Hold until something takes the ball or knocks him.
    if ((v == E_MoveType::Runing || v == E_MoveType::Sprinting) && moveType_ == E_MoveType::Hold) return;
    // The animation driver sets the move type it finds every frame, nearly always the one
    // already set: no handler acts on an unchanged value (each compares), so none is called.
    if (v == moveType_) return;
    OnStateChange.Invoke(v);  // the old value is still stored: handlers compare
    moveType_ = v;
}

void Actor::Init() {
    SetTeam();
    if (actorType == E_ActorType::MyPlayer) {
        directionController = gameObject()->AddComponent<PlayerDirection>();
    } else {
        AIDirection* ai = gameObject()->AddComponent<AIDirection>();
        directionController = ai;
        ai->Init();
    }
    moveController->Init();
}

bool Actor::SetTeam() {
    const Team* row = CsvUtils::GetTeam(teamId, teamPlayerId);
    if (!row) {
        Log::Error("no Team row for team ", teamId, " slot ", teamPlayerId, ": ", gameObject()->name(),
                   " keeps its attributes");
        return false;
    }
    for (size_t i = 0; i < aiGroup.size(); ++i) aiGroup[i] = i < row->aiGroup.size() ? row->aiGroup[i] : 0;
    int attri = row->attriID;
    // The tutorial's players have attributes of their own, whatever the set-up says.
    if (ModeStateManager* modes = ModeStateManager::Instance; modes && modes->type == E_ModeStateType::Tutorial)
        attri = teamType == E_TeamType::Enmey ? 101 : 102;
    roleAttri = CsvUtils::GetRoleAttri(attri);
    roleActionAttri = CsvUtils::GetRoleActionAttri(row->actionAttriID);
    if (!roleAttri) Log::Error("no RoleAttri row ", attri, " for ", gameObject()->name());
    if (!roleActionAttri) Log::Error("no RoleActionAttri row ", row->actionAttriID, " for ", gameObject()->name());
    return roleAttri && roleActionAttri;
}

void Actor::ResetPos(bool isNeedFx) {
    HideLineFx();
    HideRunFx();
    PointManager* points = PointManager::Instance;
    if (points) {
        transform()->SetPosition(points->getPos(actorId));
    } else {
        Log::Error("no court points: ", gameObject()->name(), " stays where it is");
    }
    if (bumpController) bumpController->speed = 0;
    if (!isNeedFx) {
        const Vec3 p = transform()->position();
        const Vec3 look{-p.x, 0, -p.z};
        if (look.SqrMagnitude() > 0.f) transform()->SetRotation(Quat::LookRotation(look, Vec3::Up()));
    }
    if (bumpController) bumpController->desiredDir = transform()->forward();
    if (actorType == E_ActorType::Ai)
        if (auto* ai = dynamic_cast<AIDirection*>(directionController)) ai->Reset();
    if (FxManager* fx = FxManager::Instance) {
        if (isNeedFx) {
            fx->ShowBornFx(actorId);
        } else {
            fx->HideBornInFx(actorId);
        }
    }
    ShowShadow();
}

void Actor::ResetHalf() {
    SetMoveType(E_MoveType::Idle);
    moveController->ResetInit();
    // Nobody runs off at the kick-off on a wish left from the last attack (a finger held through
    // the score card): the new attack starts from standing, with desired speed 0.
    ResetSpeed();
    ResetPos(false);
}

void Actor::SetMaxSpeed(Vec2 dir) {
    GameManager* gm = GameManager::Instance;
    if (isMyPlayer() && gm && gm->isPlayerTutorStop) return;
    if (bumpController) {
        bumpController->desiredDir = {dir.x, 0, dir.y};
        bumpController->desiredSpeed = bumpController->maxSpeed;
    }
    if (isMyPlayer() && gm && gm->dirObj) {
        GameObject* arrow = gm->dirObj;
        if (!arrow->activeSelf()) arrow->SetActive(true);
        const Vec3 p = transform()->position();
        dirPos_ = {p.x, 0, p.z};
        arrow->transform()->SetPosition(dirPos_);
        const Vec3 look{dir.x, 0, dir.y};
        if (look.SqrMagnitude() > 0.f) arrow->transform()->SetRotation(Quat::LookRotation(look, Vec3::Up()));
    }
}

void Actor::SetMinSpeed(Vec2) {
    if (bumpController) {
        bumpController->desiredDir = {};
        bumpController->desiredSpeed = 0;
    }
    GameManager* gm = GameManager::Instance;
    if (isMyPlayer() && gm && gm->dirObj) gm->dirObj->SetActive(false);
}

void Actor::ResetSpeed() {
    if (!bumpController) return;
    bumpController->desiredDir = {};
    bumpController->desiredSpeed = 0;
    bumpController->speed = 0;
    bumpController->bumpSpeed = 0;
}

float Actor::SqrtDisTarget(const Vec3& target) const { return (target - transform()->position()).SqrMagnitude(); }

float Actor::SqrtDisTarget(const GameObject* target) const {
    return target ? SqrtDisTarget(target->transform()->position()) : 0.f;
}

// --- the white flash ----------------------------------------------------------------------------

void Actor::SetWhiteProperty(float white, float outline) {
    if (!skin_) return;
    if (Material* m = skin_->material()) {
        m->SetFloat("_White", white);
        if (outline >= 0) m->SetFloat("_ONOFF", outline);
    }
}

void Actor::StartWhite() {
    SetWhiteProperty(1, 0);
    whiteTime_ = 1;
    whiteNumNow_ = 0;
    isWhite_ = true;
}

void Actor::StopWhite() {
    isWhite_ = false;
    SetWhiteProperty(0, 1);
}

void Actor::Update() {
    if (!isWhite_ || whiteTime_ <= 0) return;
    whiteTime_ -= Time::deltaTime * whiteSpeed_;
    SetWhiteProperty(whiteTime_ > 0 ? whiteTime_ : 0, -1);
    if (whiteTime_ < 0) {
        if (whiteNumNow_ > 0) {
            StopWhite();
        } else {
            whiteTime_ = 1;
            whiteNumNow_ = 1;
        }
    }
}

// --- shadow and effects -------------------------------------------------------------------------

void Actor::ShowShadow() {
    if (shadowObj) shadowObj->SetActive(true);
}
void Actor::HideShadow() {
    if (shadowObj) shadowObj->SetActive(false);
}
void Actor::SetLineFx() {
    if (sprintFx_ && !sprintFx_->activeSelf()) sprintFx_->SetActive(true);
}
void Actor::HideLineFx() {
    if (sprintFx_) sprintFx_->SetActive(false);
}
void Actor::SetRunFx() {
    if (runFx_ && !runFx_->activeSelf()) runFx_->SetActive(true);
}
void Actor::HideRunFx() {
    if (runFx_) runFx_->SetActive(false);
}

}  // namespace rr
