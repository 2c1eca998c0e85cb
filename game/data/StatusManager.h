#pragma once
// Records what happens in matches into the saved data, at the moment it happens: points,
// matches started, won levels, league rewards, court progress, and the first time each rank is
// reached. It sits on the game's root object beside the match manager and keeps no state of
// its own; everything it counts survives a restart (and a killed process: every write is
// committed before the call returns).
//
// Two results belong to the match manager rather than to the saved data: the flag that tells
// the progress road to play its level-up, and the reward of the won match that the result
// screens count up. They go out through the two hooks below.
#include <functional>

#include "engine/scene/Component.h"

namespace rr {

class StatusManager : public Component {
public:
    // Set by the match manager when it takes its siblings at creation (holding itself by
    // handle). showTaskLevel sets its isShowTaskLevel; setLeagueRewardNum sets its
    // leagueRewardNum. Unset, the saved data is still written; the screens only miss the news.
    std::function<void()> showTaskLevel;
    std::function<void(int num)> setLeagueRewardNum;

    // A point for the player's team: Score += 1, and the new count goes to the unlocks.
    void StatusScore();
    // A point scored by the player's own character: ScoreByPlayer += 1.
    void StatusScorePlayer();
    // A match started: Game += 1.
    void StatusGame();
    // A won league match: one court-progress point (sceneProgress += 1).
    void StatusScene();
    // A won level with the final scores of the player's team and of the opponents: TaskLevel
    // advances, the scores are kept for the road (up to level 10000), the key cycle moves on,
    // and a key picked up in this level is spent.
    void StatusTaskScore(int score0, int score1);
    // A won league match with the point difference: LeagueExp += score, Money += score times the
    // saved tier's reward per point. Called again by the screens that multiply a reward by five.
    // A loss books nothing.
    void ResultLeague(bool isWin, int score);
    // Reports the rank of the saved experience to analytics the first time it is reached.
    void FlurryRank();

    // The last level whose scores the road keeps.
    static constexpr int kTaskScoreLevels = 10000;

private:
    void SetShowTaskLevel();
    void SetLeagueRewardNum(int num);
};

}  // namespace rr
