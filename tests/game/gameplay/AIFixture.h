#pragma once
// Matches of computer players on the real main scene: teams of any size, started as an attack
// starts (everyone on his spawn point and sprinting, the ball dropping at the centre), with the
// user's own player standing where he was put (no finger).
#include <cmath>

#include "game/gameplay/AIDirection.h"
#include "game/gameplay/HelpUtil.h"
#include "game/gameplay/ai/FSMState.h"
#include "game/modes/ModeStateManager.h"
#include "tests/game/gameplay/MatchFixture.h"

namespace rr::test {

class AITest : public MatchTest {
public:  // the case tables of the tests arrange the court through these
    void StartTeams(int players, int enemies, int level) {
        Step();  // the match manager's start-up
        GameManager::isFirst = false;
        // A league match held at `level` (the tutorial done): the kick-offs keep that level.
        LocalDataManager::SetLocalData(LocalDataType::Tutor, true);
        // No clock: these runs play attack after attack for as long as they like.
        if (ModeStateManager* modes = ModeStateManager::Instance) {
            modes->fixedLevel = level;
            modes->timeLen = 1 << 20;
            modes->isInit = false;  // every set-up is a new match
        }
        gm->SetState(GameManager::E_State::GAME);
        gm->GenBall();
        gm->GenTeams(players, enemies, level);
        gm->ShowAllActor();
        gm->ResetGame();
    }
    // Slots are 1-based, as the line-ups count them.
    Actor* Player(int slot) const { return gm->actorList[static_cast<size_t>(slot - 1)]; }
    Actor* Enemy(int slot) const { return gm->actorList[static_cast<size_t>(gm->actorNum + slot - 1)]; }
    static AIDirection* AI(Actor* a) { return dynamic_cast<AIDirection*>(a->directionController); }
    static FSMState* State(Actor* a, StateID id) { return AI(a)->fsm.Find(id); }
    static bool Inside(const Actor* a) {
        const Vec3 p = a->transform()->position();
        return std::fabs(p.x) <= HelpUtil::sizeX && std::fabs(p.z) <= HelpUtil::sizeY;
    }
};

}  // namespace rr::test
