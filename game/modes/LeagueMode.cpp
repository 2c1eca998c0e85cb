/*
 * Runs a league match from the opening level to the booked result. The mode manager polls IsOver
 * and calls EndGame when it turns true, and passes each finished point to EndDunk, which counts
 * it, adapts the opponents' level and either shows the score card or ends the match itself. isOver
 * and isDraw steer this: the first stops a finished match from ending twice, the second switches
 * the clock off for sudden death. DrawAction and RetryAction run later, from the result dialog,
 * and put the match back in play with the score kept.
 */
#include "game/modes/LeagueMode.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "game/data/CsvRecords.h"
#include "game/data/CsvUtils.h"
#include "game/data/FakeRankManager.h"
#include "game/data/LocalDataManager.h"
#include "game/data/StatusManager.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MatchRecord.h"
#include "game/modes/MatchScreens.h"
#include "game/modes/ModeStateManager.h"
#include "game/platform/AudioManager.h"
#include "game/platform/FlurryEvent.h"
#include "game/platform/FlurryTitle.h"
#include "game/platform/Platform.h"

namespace rr {
namespace {
int TaskLevel() { return LocalDataManager::GetLocalData(LocalDataType::TaskLevel, 1); }

// Integer division groups the road levels in fifties: 49 gives group 0, 120 gives group 2.
std::string LevelTitle(int task) { return std::string(FlurryTitle::Level) + std::to_string(task / 50); }
std::string DifficultyKey(int level) { return std::string(FlurryEvent::Difficult) + std::to_string(level); }
}  // namespace

// Returns the lead the player must exceed before the opponents get stronger. Road levels above 10,
// or without a table row, use 1; opponents' levels 4 and 5 share gradient4.
int LeagueMode::Gradient(int taskLevel, int level) {
    if (taskLevel > 10) return 1;
    const LevelChange* row = CsvUtils::GetLevelChange(taskLevel);
    if (!row) return 1;
    switch (level) {
        case 1: return row->gradient1;
        case 2: return row->gradient2;
        case 3: return row->gradient3;
        default: return row->gradient4;
    }
}

void LeagueMode::Init() {
    GameManager* gm = GameManager::Instance;
    if (gm) gm->gameTime = 0;
    score0 = score1 = 0;
    isOver = isLastThree = isDraw = false;
    // Order of precedence: a fixed level wins, then the level carried over from the last match,
    // and only with -1 there is a fresh one asked of the match manager.
    int start = manager_.leagueLevel != -1 ? manager_.leagueLevel : (gm ? gm->GetInitLevel() : 1);
    if (manager_.fixedLevel > 0) start = manager_.fixedLevel;
    m_initLevel = CurrentLevel = start;
    if (LocalDataManager::GetLocalData(LocalDataType::Exp, 0) == 0)
        Platform::FlurryLogEventMap(FlurryTitle::Guide, FlurryEvent::Step, "Step3Start");
    if (gm) {
        // The result screens move the player's row from this place.
        if (gm->fakeRankManager) gm->fakeRankManager->oldRank = gm->fakeRankManager->GetLeagueRank();
        gm->leagueExp = LocalDataManager::GetLocalData(LocalDataType::LeagueExp, 0);
        gm->leagueMoney = LocalDataManager::GetLocalData(LocalDataType::Money, 0);
    }
    const int task = TaskLevel();
    if (task < 500)
        Platform::FlurryLogEventMap(LevelTitle(task), FlurryEvent::LevelStart, std::to_string(task));
    Platform::FlurryLogEventMap(FlurryTitle::Difficulty, DifficultyKey(m_initLevel), "Start");
    Platform::FlurryLogEventMap(FlurryTitle::League, FlurryEvent::LevelNum,
                                std::to_string(LocalDataManager::GetLocalData(LocalDataType::LeagueLevel, 1)));
}

// Sudden death has no time limit, so a draw leaves the ending to EndDunk. With a 60 second match
// the time-out sound plays once, when the clock passes 57, and the result turns true only beyond
// 60. The isOver test keeps EndGame from being called again on later frames while the result
// dialog is open.
bool LeagueMode::IsOver() {
    if (isDraw) return false;
    GameManager* gm = GameManager::Instance;
    const float t = gm ? gm->gameTime : 0.f;
    if (static_cast<float>(gameTypeTime) - t < 3.f && !isLastThree) {
        isLastThree = true;
        if (AudioManager* audio = AudioManager::Instance) audio->PlaySound(SoundIds::Game_timeOut);
    }
    return t > static_cast<float>(gameTypeTime) && !isOver;
}

void LeagueMode::EndDunk(Actor* actor) {
    GameManager* gm = GameManager::Instance;
    if (!gm || !actor) return;
    gm->SetState(GameManager::E_State::Half);
    const bool mine = actor->teamType == E_TeamType::Player;
    if (mine) {
        ++score0;
        gm->lastWinTeamType = E_TeamType::Player;
    } else {
        ++score1;
        gm->lastWinTeamType = E_TeamType::Enmey;
    }
    // The step is looked up with the level before this point changes it.
    const int g = Gradient(TaskLevel(), CurrentLevel);
    if (manager_.fixedLevel > 0) {
        CurrentLevel = manager_.fixedLevel;
    } else if (score0 - score1 > g) {
        if (mine) ++CurrentLevel;
    } else if (!mine) {
        --CurrentLevel;
    }
    // Clamped before it is stored, so the carried-over level stays in 1 to 5 and cannot be
    // mistaken for the -1 that means none.
    CurrentLevel = std::clamp(CurrentLevel, 1, 5);
    manager_.leagueLevel = CurrentLevel;
    if (manager_.screens) manager_.screens->SetTimeScore(score0, score1);
    // In sudden death the first point decides. So does a point finished after the clock ran out
    // (the manager waited for that dunk or shot): a kick-off card now would start an attack in a
    // match that is over.
    if (isDraw || (gm->gameTime > static_cast<float>(gameTypeTime) && !isOver)) {
        EndGame();
        return;
    }
    // The kick-off waits for the card's continue, so the match manager is looked up again at that
    // moment instead of being captured here.
    if (manager_.screens) manager_.screens->ShowDialogScore(score0, score1, [] {
        if (GameManager* g2 = GameManager::Instance) g2->ResetGame();
    });
}

void LeagueMode::EndGame() {
    GameManager* gm = GameManager::Instance;
    // Set first, so that IsOver answers false from here on until one of the continuations clears
    // it.
    isOver = true;
    if (gm) gm->SetState(GameManager::E_State::Half);
    const bool won = score0 > score1, drawn = score0 == score1;
    // The first match with a winner, won or lost, closes the guide step; a draw leaves it open for
    // the sudden death that follows.
    if (!LocalDataManager::GetLocalData(LocalDataType::FirstGuide, false) && !drawn) {
        LocalDataManager::SetLocalData(LocalDataType::FirstGuide, true);
        Platform::FlurryLogEventMap(FlurryTitle::Guide, FlurryEvent::Step, won ? "Step3_Win" : "Step3_Lose");
        if (!LocalDataManager::GetLocalData(LocalDataType::Tutor, false))
            LocalDataManager::SetLocalData(LocalDataType::Tutor, true);
    }
    StatusManager* status = gm ? gm->statusManager : nullptr;
    MatchScreens* screens = manager_.screens;
    // A draw goes on in sudden death: the match is not over for the record.
    if (!drawn)
        if (MatchRecord* r = MatchRecord::Instance) r->EndMatch(won, isDraw, CurrentLevel, score0, score1);
    if (won) {
        const int diff = score0 - score1;
        if (gm) {
            gm->leagueStarNum = diff;
            gm->leagueSceneNum = gm->GetSceneNum();
            gm->leagueScore0 = score0;
            gm->leagueScore1 = score1;
        }
        if (status) {
            status->ResultLeague(true, diff);
            status->StatusScene();
            status->StatusTaskScore(score0, score1);
        }
        // The fourth win closes the block: the count returns to 0 and the level to -1, so the next
        // Init computes a fresh starting level. After wins one to three the adapted level carries
        // over.
        if (++manager_.leagueNum >= 4) {
            manager_.leagueNum = 0;
            manager_.leagueLevel = -1;
        }
        ++manager_.leagueGameNum;
        if (screens) screens->ShowDialogScore1(true, nullptr, score0, score1, isDraw);
        if (gm) gm->lastWinTeamType = E_TeamType::Player;
        if (!LocalDataManager::GetLocalData(LocalDataType::FirstWholeMatch, false))
            LocalDataManager::SetLocalData(LocalDataType::FirstWholeMatch, true);
        // Read again after the win has been booked above; the event reports one less than this
        // value, while the loss branch reports its value unchanged.
        const int task = TaskLevel();
        if (task < 500)
            Platform::FlurryLogEventMap(LevelTitle(task), FlurryEvent::LevelWin, std::to_string(task - 1));
        // The margin is capped at 10 to limit the number of distinct events: 14-2 is logged as
        // "win10".
        Platform::FlurryLogEventMap(FlurryTitle::Difficulty, DifficultyKey(m_initLevel),
                                    "win" + std::to_string(std::min(diff, 10)));
    } else if (drawn) {
        // From here the clock no longer ends the match and the next point does. That point makes
        // the scores differ, so this branch is not reached twice in one match.
        isDraw = true;
        if (gm) gm->lastWinTeamType = E_TeamType::Enmey;
        if (screens) screens->ShowDialogScore1(false, [this] { DrawAction(); }, score0, score1, false);
    } else {
        if (status) status->ResultLeague(false, 0);
        manager_.leagueLevel = -1;
        manager_.leagueNum = 0;
        ++manager_.leagueGameNum;
        if (gm) gm->lastWinTeamType = E_TeamType::Enmey;
        const bool sudden = isDraw;
        // The callback holds a bare this, so the mode must still exist when the dialog calls it.
        if (screens) screens->ShowDialogScore1(false, [this] { RetryAction(); }, score0, score1, sudden);
        const int task = TaskLevel();
        if (task < 500)
            Platform::FlurryLogEventMap(LevelTitle(task), FlurryEvent::LevelFail, std::to_string(task));
        Platform::FlurryLogEventMap(FlurryTitle::Difficulty, DifficultyKey(m_initLevel),
                                    "fail" + std::to_string(std::min(score1 - score0, 10)));
    }
}

// Leaves isDraw set, which is what makes the restarted match sudden death. The clock restarts at 0
// because it now counts up.
void LeagueMode::DrawAction() {
    isOver = isLastThree = false;
    GameManager* gm = GameManager::Instance;
    if (gm) {
        gm->gameTime = 0;
        gm->ResetGame();
    }
    Time::timeScale = 1.f;
}

// Sets the clock 20 seconds before the end, so a 60 second match resumes at 40. The scores stay,
// the opponents drop to level 1, and clearing isLastThree lets the time-out sound play again.
// Clearing isDraw matters after a loss in sudden death: otherwise the extra time would never run
// out.
void LeagueMode::RetryAction() {
    isOver = isDraw = isLastThree = false;
    CurrentLevel = 1;
    manager_.leagueLevel = 1;
    GameManager* gm = GameManager::Instance;
    if (gm) {
        gm->gameTime = static_cast<float>(gameTypeTime) - 20.f;
        gm->ResetGame();
    }
    Time::timeScale = 1.f;
}

}  // namespace rr
