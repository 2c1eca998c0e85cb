#pragma once
// The three steps a new player plays first, each a match without a clock that ends with the
// first point: a dunk alone, a shot alone, a dunk against one opponent who must be robbed first.
#include "game/modes/ModeState.h"

namespace rr {

class ModeStateManager;

class TutorialMode final : public ModeState {
public:
    explicit TutorialMode(ModeStateManager& manager) : manager_(manager) {}

    int tutorNum = 0;  // the step being played

    void Init() override;
    bool IsOver() override { return false; }
    void EndDunk(Actor* actor) override;
    bool IsWinner(E_TeamType) override { return true; }
    void EndGame() override {}
    int GetLevel() override { return 1; }

private:
    ModeStateManager& manager_;
};

}  // namespace rr
