#pragma once
// A game mode: how many players each team fields, what a point does to the match, when the
// match is over and what happens then. The mode manager holds one of each and selects one at
// the start of every match.
#include "game/gameplay/MatchTypes.h"

namespace rr {

class Actor;

enum class E_ModeStateType : int32_t { Game = 0, Time = 1, Playoff = 2, Tournament = 3, Tutorial = 4, League = 5 };

class ModeState {
public:
    virtual ~ModeState() = default;

    int playerNum = 5;
    int enemyNum = 5;
    int gameTypeNum = 0;   // a step number the manager hands to the mode
    int gameTypeTime = 0;  // the length of a match, seconds of match time
    bool isDraw = false;   // the match went into sudden death after a draw

    virtual void Init() = 0;
    virtual bool IsOver() = 0;
    virtual void EndDunk(Actor* actor) = 0;
    virtual bool IsWinner(E_TeamType team) = 0;
    virtual void EndGame() = 0;
    virtual int GetLevel() = 0;
};

}  // namespace rr
