#include "game/gameplay/MatchRecord.h"

#include "engine/core/Time.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MatchHash.h"

namespace rr {

void MatchRecord::Awake() { Instance.Set(this); }

void MatchRecord::Start() {
    if (GameManager* gm = GameManager::Instance) {
        exitHandler_ = gm->OnExitDunkAction.Add([this](Actor* a) { OnPoint(a); });
        enterHandler_ = gm->OnEnterDunkAction.Add([this](Actor* a) { dunker_ = a; });
    }
}

void MatchRecord::OnDestroy() {
    if (GameManager* gm = GameManager::Instance) {
        gm->OnExitDunkAction.Remove(exitHandler_);
        gm->OnEnterDunkAction.Remove(enterHandler_);
    }
}

void MatchRecord::BeginMatch(const std::string& mode, int level) {
    ++begun_;
    current_ = {};
    current_.mode = mode;
    current_.levelStart = current_.levelEnd = level;
    inMatch_ = true;
    lastTeam_ = E_TeamType::None;
}

void MatchRecord::EndMatch(bool won, bool suddenDeath, int level, int score0, int score1) {
    if (!inMatch_) return;
    current_.won = won;
    current_.suddenDeath = suddenDeath;
    current_.levelEnd = level;
    current_.score = {score0, score1};
    if (GameManager* gm = GameManager::Instance) {
        current_.hash = MatchStateHash(*gm);
        current_.seconds = gm->gameTime;
    }
    finished_.push_back(current_);
    inMatch_ = false;
}

void MatchRecord::Update() {
    if (!inMatch_) return;
    ++current_.frames;
    // A steal: the ball passes to the other team within one attack, taken in a collision or
    // picked up after its holder was knocked down.
    Ball* ball = Ball::Instance;
    const E_TeamType now = ball ? ball->teamType : E_TeamType::None;
    if (now == E_TeamType::None) return;
    if (lastTeam_ != E_TeamType::None && now != lastTeam_) ++current_.steals;
    lastTeam_ = now;
}

void MatchRecord::Watch(Actor* actor) {
    if (!actor) return;
    // The handler lives as long as the actor: the actor's event goes with it.
    actor->OnStateChange.Add([this, actor](E_MoveType v) {
        if (!inMatch_ || v == actor->MoveType()) return;
        if (v == E_MoveType::Fly) ++current_.knockdowns;
    });
}

void MatchRecord::OnPoint(Actor* scorer) {
    lastTeam_ = E_TeamType::None;  // the next attack starts with a free ball
    if (!inMatch_ || !scorer) return;
    const size_t side = scorer->teamType == E_TeamType::Player ? 0 : 1;
    // A point after its scorer entered the dunk area is a dunk; any other is a shot.
    const bool dunk = dunker_.Refers(scorer);
    dunker_.Reset();
    if (dunk) {
        ++current_.dunks[side];
    } else {
        ++current_.shots[side];
    }
    ++current_.score[side];
}

}  // namespace rr
