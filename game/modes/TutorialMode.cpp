/*
 * Runs the tutorial's matches and moves the player on after each point. Init reads the manager's
 * step count and sets the sides; EndDunk records the result, raises that count if the player
 * scored, then opens the game menu or, on the last win, stops the match.
 */
#include "game/modes/TutorialMode.h"

#include "game/gameplay/Actor.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MatchRecord.h"
#include "game/modes/MatchScreens.h"
#include "game/modes/ModeStateManager.h"
#include "game/platform/FlurryEvent.h"
#include "game/platform/FlurryTitle.h"
#include "game/platform/Platform.h"

namespace rr {

void TutorialMode::Init() {
    tutorNum = manager_.tutorNum;
    static constexpr const char* kStart[3] = {"Step1Start", "Step4Start", "Step2Start"};
    // Clamped to index kStart: a count of 3, left by the last win, starts step 2 again, with one
    // enemy.
    const int step = tutorNum < 0 ? 0 : (tutorNum > 2 ? 2 : tutorNum);
    Platform::FlurryLogEventMap(FlurryTitle::Guide, FlurryEvent::Step, kStart[step]);
    playerNum = 1;
    enemyNum = step == 2 ? 1 : 0;
}

void TutorialMode::EndDunk(Actor* actor) {
    if (!actor) return;
    GameManager* gm = GameManager::Instance;
    MatchScreens* screens = manager_.screens;
    const char* value = "Step2_Fail";
    const bool mine = actor->teamType == E_TeamType::Player;
    if (MatchRecord* r = MatchRecord::Instance) r->EndMatch(mine, false, 1, mine ? 1 : 0, mine ? 0 : 1);
    if (actor->teamType == E_TeamType::Player) {
        ++manager_.tutorNum;
        if (manager_.tutorNum == 3) {
            Platform::FlurryLogEventMap(FlurryTitle::Guide, FlurryEvent::Step, "Step2_Win");
            if (gm) {
                gm->isStop = true;
                gm->skinIdEnemy = manager_.GetTimeModeFirstRole();
            }
            if (screens) screens->PlayBlack(nullptr);
            return;
        }
        // The count is already raised here: 2 means the step that Init reported as Step4Start was
        // won.
        value = manager_.tutorNum == 2 ? "Step4_Win" : "Step1_Win";
    }
    Platform::FlurryLogEventMap(FlurryTitle::Guide, FlurryEvent::Step, value);
    if (screens) screens->OpenGameMenu();
}

}  // namespace rr
