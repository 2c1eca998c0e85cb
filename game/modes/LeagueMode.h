#pragma once
// The league match: 60 seconds of match time, five a side, every dunk or shot a point, the
// teams lining up again after each; the opponents' level rises when the player pulls away and
// falls when the opponents catch up; a draw goes into sudden death; a win raises the road level,
// pays the league reward and moves the court progress on.
#include "game/modes/ModeState.h"

namespace rr {

class ModeStateManager;

class LeagueMode final : public ModeState {
public:
    explicit LeagueMode(ModeStateManager& manager) : manager_(manager) {}

    float startTime = 0.f;  // not used
    int score0 = 0, score1 = 0;
    int CurrentLevel = 1;
    bool isOver = false;
    bool isLastThree = false;
    int m_initLevel = 1;

    void Init() override;
    bool IsOver() override;
    void EndDunk(Actor* actor) override;
    bool IsWinner(E_TeamType) override { return true; }
    void EndGame() override;
    int GetLevel() override { return CurrentLevel; }

    // The result dialog's continuations: sudden death after a draw, 20 more seconds after a loss.
    void DrawAction();
    void RetryAction();

    // The difficulty step for a road level and an opponents' level.
    static int Gradient(int taskLevel, int level);

private:
    ModeStateManager& manager_;
};

}  // namespace rr
