#include "game/data/StatusManager.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/CsvUtils.h"
#include "game/data/LocalDataManager.h"
#include "game/data/UnlockManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/platform/FlurryEvent.h"
#include "game/platform/FlurryTitle.h"
#include "game/platform/Platform.h"

namespace rr {
namespace {
using LDM = LocalDataManager;

// Adds one to a saved count and answers the new value.
int Count(LocalDataType type) {
    const int n = LDM::GetLocalData(type, 0) + 1;
    LDM::SetLocalData(type, n);
    return n;
}

// The road finds the scores of level n at 2(n - 1) and 2(n - 1) + 1, so the pair of `level` must
// land exactly there or every later level shows another level's scores. In a sound save the list
// holds the levels before `level` and this is a plain append. A list out of step (one that read
// as empty because it was damaged, or a hand-edited one) is first brought to that length: gaps
// take the road's own "no record" pair 1, 0; entries of levels not won yet are dropped.
void RecordTaskScore(int level, int score0, int score1) {
    if (level < 1) {
        Log::Warn("StatusManager: the saved TaskLevel is ", level,
                  "; the scores of the won level are not kept");
        return;
    }
    std::vector<int> list = LDM::GetIntArray(LocalDataType::TaskScore);
    const size_t at = 2 * static_cast<size_t>(level - 1);
    if (list.size() != at) {
        Log::Warn("StatusManager: TaskScore holds ", list.size(), " scores before level ", level,
                  " instead of ", at, "; the level's scores are put in their place");
        const size_t had = list.size();
        list.resize(at);
        for (size_t i = had; i < at; ++i) list[i] = i % 2 == 0 ? 1 : 0;
    }
    list.push_back(score0);
    list.push_back(score1);
    LDM::SetIntArray(LocalDataType::TaskScore, list);
}

// The reward row of the saved league tier. A tier no row has falls back to the first tier's
// row (the saved tier is the rankings' to repair, not ours).
const LeagueConfigNew* LeagueRewardRow() {
    const int level = LDM::GetLocalData(LocalDataType::LeagueLevel, 1);
    if (const LeagueConfigNew* row = CsvUtils::GetLeagueConfigNew(level)) return row;
    Log::Warn("StatusManager: no LeagueConfigNew row for the saved LeagueLevel ", level,
              "; paying the reward of tier 1");
    if (const LeagueConfigNew* row = CsvUtils::GetLeagueConfigNew(1)) return row;
    Log::Warn("StatusManager: no LeagueConfigNew row 1 either; the league reward is not booked");
    return nullptr;
}
}  // namespace

void StatusManager::StatusScore() {
    const int score = Count(LocalDataType::Score);
    if (UnlockManager* unlock = UnlockManager::Instance) {
        unlock->Unlock(E_UnlockType::Score, score);
    } else {
        Log::Warn("StatusManager: no UnlockManager in the scene; Score ", score, " unlocks nothing");
    }
}

void StatusManager::StatusScorePlayer() { Count(LocalDataType::ScoreByPlayer); }

void StatusManager::StatusGame() { Count(LocalDataType::Game); }

void StatusManager::StatusScene() { Count(LocalDataType::sceneProgress); }

void StatusManager::StatusTaskScore(int score0, int score1) {
    SetShowTaskLevel();
    const int level = LDM::GetLocalData(LocalDataType::TaskLevel, 1);
    LDM::SetLocalData(LocalDataType::TaskLevel, level + 1);
    if (level <= kTaskScoreLevels) RecordTaskScore(level, score0, score1);

    // The key cycle: the match manager puts a key on the court only when KeyNum is at the cycle
    // length, so a plain level that ends a cycle starts the next one. A level that offers a role
    // for a video holds the cycle where it is: that level already has its prize to show.
    const int keyNum = LDM::GetLocalData(LocalDataType::KeyNum, HelpUtil::keyRecyleNum);
    if (keyNum < HelpUtil::keyRecyleNum) {
        LDM::SetLocalData(LocalDataType::KeyNum, keyNum + 1);
    } else if (CsvUtils::GetLevelVideoRole(level) == 0) {
        LDM::SetLocalData(LocalDataType::KeyNum, 1);
    }

    if (LDM::GetLocalData(LocalDataType::GetKey, false)) LDM::SetLocalData(LocalDataType::GetKey, false);
}

void StatusManager::ResultLeague(bool isWin, int score) {
    if (!isWin) return;
    const LeagueConfigNew* row = LeagueRewardRow();
    if (!row) return;
    const int reward = score * row->winreward;
    LDM::SetLocalData(LocalDataType::LeagueExp, LDM::GetLocalData(LocalDataType::LeagueExp, 0) + score);
    SetLeagueRewardNum(reward);
    LDM::SetLocalData(LocalDataType::Money, LDM::GetLocalData(LocalDataType::Money, 0) + reward);
}

void StatusManager::FlurryRank() {
    const int exp = LDM::GetLocalData(LocalDataType::Exp, 0);
    const Rank* rank = CsvUtils::GetRankByScore(exp);
    if (!rank) {
        Log::Warn("StatusManager: no Rank row for experience ", exp, "; no rank to report");
        return;
    }
    const std::string key = LocalDataKey(LocalDataType::RankFlag, rank->id);
    if (LDM::GetLocalData(key, 0) != 0) return;
    LDM::SetLocalData(key, 1);
    Platform::FlurryLogEventMap(FlurryTitle::Rank, FlurryEvent::Count, std::to_string(rank->id));
}

void StatusManager::SetShowTaskLevel() {
    if (showTaskLevel) showTaskLevel();
}

void StatusManager::SetLeagueRewardNum(int num) {
    if (setLeagueRewardNum) setLeagueRewardNum(num);
}

}  // namespace rr
