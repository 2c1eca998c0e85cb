/*
 * Owns the modes and drives the one chosen for the match. Awake builds them, Start subscribes to
 * the match manager's dunk event, and Init picks one and starts it. From then on Update polls it
 * for the end and EndDunk hands it the points. current only borrows from modeMap and is null until
 * Init has run; until then Update and EndDunk do nothing and the getters fall back to defaults.
 */
#include "game/modes/ModeStateManager.h"

#include <cstdio>

#include "engine/core/Random.h"
#include "game/data/CsvRecords.h"
#include "game/data/CsvUtils.h"
#include "game/data/FakeRankManager.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MatchRecord.h"
#include "game/modes/LeagueMode.h"
#include "game/modes/TutorialMode.h"

namespace rr {

void ModeStateManager::Awake() {
    Instance.Set(this);
    modeMap[E_ModeStateType::Tutorial] = std::make_unique<TutorialMode>(*this);
    modeMap[E_ModeStateType::League] = std::make_unique<LeagueMode>(*this);
    type = E_ModeStateType::League;
}

void ModeStateManager::Start() {
    if (GameManager* gm = GameManager::Instance)
        exitHandler_ = gm->OnExitDunkAction.Add([this](Actor* a) { EndDunk(a); });
}

void ModeStateManager::OnDestroy() {
    // The id kept by Start removes the handler, whose captured this would otherwise dangle once
    // the component is gone.
    if (GameManager* gm = GameManager::Instance) gm->OnExitDunkAction.Remove(exitHandler_);
}

void ModeStateManager::Init() {
    if (isInit) return;
    isInit = true;
    // The tutorial is chosen until its completion is saved or three steps have been reached in
    // this run.
    if (LocalDataManager::GetLocalData(LocalDataType::Tutor, false) || tutorNum >= 3) {
        type = E_ModeStateType::League;
        current = modeMap[type].get();
        // Match length and tutorial step are set before the mode's own Init below, so that it can
        // already read them.
        current->gameTypeTime = timeLen;
    } else {
        type = E_ModeStateType::Tutorial;
        current = modeMap[type].get();
        current->gameTypeNum = tutorNum;
    }
    current->Init();
    // Comes after the mode's Init because that is where the league settles its starting level;
    // asked earlier, GetLevel would give the previous match's.
    if (MatchRecord* r = MatchRecord::Instance)
        r->BeginMatch(type == E_ModeStateType::Tutorial ? "tutorial" : "league", current->GetLevel());
}

void ModeStateManager::Update() {
    if (!current) return;
    // Wait while a dunk or a shot is being played out (its point still counts). Between points
    // the ball keeps its dunk flag until the kick-off, which is no reason to wait.
    Ball* ball = Ball::Instance;
    GameManager* gm = GameManager::Instance;
    if (ball && ball->isDunk && gm && gm->State() == GameManager::E_State::GAME) return;
    if (current->IsOver()) current->EndGame();
}

void ModeStateManager::EndDunk(Actor* actor) {
    if (current) current->EndDunk(actor);
}

void ModeStateManager::InitTimeMode(int lastId) {
    const Rank* r = CsvUtils::GetRankByScore(LocalDataManager::GetLocalData(LocalDataType::Exp, 0));
    const int rankId = r ? r->id : 1;
    const int myRole = LocalDataManager::GetLocalData(LocalDataType::RoleId, 0);
    GameManager* gm = GameManager::Instance;
    FakeRankManager* names = gm ? gm->fakeRankManager : nullptr;
    for (size_t i = 0; i < 4; ++i) {
        int rank = rankId + Random::Range(-3, 4);
        // Keeps the rank within 1 to 21: a player of rank 2 with a draw of -3 gets an opponent of
        // rank 1, not -1.
        timeModeRank[i] = rank < 1 ? 1 : (rank > 21 ? 21 : rank);
        // The simulated rankings draw the name from a stream of their own: the match's stream
        // does not move for it.
        timeModeName[i] = names ? names->GetRdName() : "Player";
        // Each role is picked with the previous one passed in, the first with lastId, so the loop
        // must run in order.
        timeModeRole[i] = CsvUtils::GetEnmeyNum(myRole, i == 0 ? lastId : timeModeRole[i - 1]);
    }
    enemyflagNum = Random::Range(0, 20);
}

int ModeStateManager::GetPlayerNum() const { return current ? current->playerNum : 1; }
int ModeStateManager::GetEnemyNum() const { return current ? current->enemyNum : 1; }
int ModeStateManager::GetLevel() const { return current ? current->GetLevel() : 1; }

std::string ModeStateManager::GetTime() const {
    GameManager* gm = GameManager::Instance;
    const float elapsed = gm ? gm->gameTime : 0.f;
    const bool draw = current && current->isDraw;
    float t = draw ? elapsed : static_cast<float>(current ? current->gameTypeTime : 0) - elapsed;
    // The clock can run past the end while a last dunk is played out; the text then stays at
    // 00:00.
    if (t < 0) t = 0;
    // The fraction is cut off: 39.5 seconds left make 59.25, shown as 00:59. Ten seconds into
    // sudden death shows +00:15.
    const int s = static_cast<int>(t * 1.5f);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%s%02d:%02d", draw ? "+" : "", s / 60, s % 60);
    return buf;
}

}  // namespace rr
