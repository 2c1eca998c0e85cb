#include "game/gameplay/MoveController.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/data/CsvRecords.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BumpController.h"
#include "game/gameplay/DirectionController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/RagdollManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/modes/ModeStateManager.h"
#include "game/platform/Platform.h"

namespace rr {

void MoveController::Awake() {
    actor = GetComponent<Actor>();
    ball = Ball::Instance.Get();
}

void MoveController::OnDestroy() {
    if (actor && !actor->destroyed()) actor->OnStateChange.Remove(stateHandler_);
    if (DirectionController* d = actor ? actor->directionController : nullptr; d && !d->destroyed()) {
        d->OnDirectionReceived.Remove(dirHandler_);
        d->OnInputUp.Remove(upHandler_);
    }
}

void MoveController::Init() {
    if (!actor) return;
    if (DirectionController* d = actor->directionController) {
        dirHandler_ = d->OnDirectionReceived.Add([this](Vec2 dir) { OnDirection(dir); });
        upHandler_ = d->OnInputUp.Add([this](Vec2 pos) { OnInputUp(pos); });
    }
    // After the bump component's handler, which the actor's creation added first.
    stateHandler_ = actor->OnStateChange.Add([this](E_MoveType v) { OnMoveType(v); });
}

void MoveController::OnDirection(Vec2 dir) {
    GameManager* gm = GameManager::Instance;
    if (gm && gm->State() == GameManager::E_State::GAME) actor->SetMaxSpeed(dir);
}

void MoveController::OnInputUp(Vec2) {
    actor->SetMinSpeed();
    if (!Platform::GetVersion32()) return;
    Ball* b = ball.Get();
    if (!b || !actor->isMyPlayer() || b->isDunk || !b->IsBallCatcher(actor)) return;
    // The tutorial's first step is a dunk: lifting the finger there never shoots.
    ModeStateManager* modes = ModeStateManager::Instance;
    if (modes && modes->type == E_ModeStateType::Tutorial && modes->tutorNum == 0) return;
    if (!HelpUtil::IsCanShot(actor->transform()->position(), actor->teamType == E_TeamType::Player)) return;
    b->Shot(actor);
}

void MoveController::ShotAction() {
    if (!actor) return;
    if (!HelpUtil::IsCanShot(actor->transform()->position(), actor->teamType == E_TeamType::Player)) return;
    if (Ball* b = ball.Get()) b->Shot(actor);
}

void MoveController::OnMoveType(E_MoveType v) {
    if (!actor || v == actor->MoveType() || !actor->roleAttri) return;
    if (v == E_MoveType::Fly) {
        if (Ball* b = ball.Get()) b->DropBall(actor);
        SetRagdoll(actor);
        actor->ResetPos(true);
        Invoke("Reset", actor->roleAttri->m_HitFlyTime, [this] { Reset(); });
    } else if (v == E_MoveType::Bump) {
        if (Ball* b = ball.Get()) b->DropBall(actor);
        Invoke("Reset", actor->roleAttri->m_HitTime, [this] { Reset(); });
    } else if (v == E_MoveType::Dunk) {
        // A knocked player can be on his feet before his recovery is due (the end of a shot turn
        // stands him up): that late recovery must not cut his dunk short. Cut short, the ball
        // keeps its dunk flag, nobody can pick it up again and the match clock never runs.
        CancelInvoke("Reset");
    }
}

void MoveController::SetRagdoll(Actor* a) {
    // His own collider goes first: inside the ragdoll it would stop its legs dead. It stays off
    // until he recovers.
    if (auto* c = a->GetComponent<SphereCollider>()) c->SetEnabled(false);
    RagdollManager* ragdolls = RagdollManager::Instance;
    if (!ragdolls || !a->bumpController) return;
    // The ragdoll copies his pose as it is now and flies off along the knock.
    ragdollObj = ragdolls->Throw(a->roleId, a->gameObject(), RagdollManager::KnockVelocity(a->bumpController->bumpDir));
}

void MoveController::Reset() {
    if (!actor) return;
    if (actor->bumpController) actor->bumpController->canMove = true;
    actor->SetMoveType(E_MoveType::Runing);
    if (auto* c = actor->GetComponent<SphereCollider>()) c->SetEnabled(true);
}

void MoveController::ResetInit() {
    CancelInvoke();
    if (!actor) return;
    if (actor->bumpController) actor->bumpController->canMove = true;
    actor->SetMoveType(E_MoveType::Sprinting);
    if (auto* c = actor->GetComponent<SphereCollider>()) c->SetEnabled(true);
}

}  // namespace rr
