#pragma once
// The in-match screen (HUD). Entering it starts a match: the ball, both teams and the key, the
// third-person camera, the match manager in its playing state, the court in the two teams'
// colours. In a league match it shows the league panel (names, flags, scores, the clock); in the
// tutorial its step box says what the step asks and holds the player (and the hints) until it is
// pressed; in every match the hand hint teaches the swipe, and the keys picked up fly to the key
// bar. The arrows and hints over the court are its ArrowItem's.
//
// Where the danger is: entering it is what starts a match, and it is entered again for every
// match (the shell calls OnEnter even when it is already shown). Every entry must leave the
// match manager's gating flags (isTimeStop, isPlayerTutorStop, tutorStepStart) as this match
// needs them, or a match starts with a frozen clock or a frozen player.
//
// Per frame it writes the clock only when its text changes (once a second of the shown clock)
// and allocates nothing.
#include <array>

#include "engine/math/Vec.h"
#include "engine/scene/Routine.h"
#include "game/ui/base/ShellMenu.h"

namespace rr {

class ArrowItem;
class GameObject;
class ModeStateManager;
class Transform;
class UILabel;
class UISprite;
class UITweener;
class UIWidget;

class GameMenu : public ShellMenu {
public:
    // --- editor values: children of the menu, they live as long as it ------------------------
    GameObject* leagueObj = nullptr;
    UIWidget* handObj = nullptr;  // the swipe hint; its alpha fades it out
    GameObject* tutorObjNew = nullptr;
    GameObject* stepBox = nullptr;  // pressing it starts play
    UILabel* tutorStepLabel = nullptr;
    std::array<UILabel*, 2> leagueLabelScore{};
    std::array<UILabel*, 2> leagueLabelName{};
    UILabel* leagueLabelTime = nullptr;
    std::array<UISprite*, 2> leagueBg{};
    std::array<UISprite*, 2> leagueCountry{};
    Transform* keyRoot = nullptr;  // at the HUD's bottom-left corner, like the arrows' frame
    std::array<GameObject*, 3> keyArry{};
    std::array<GameObject*, 3> keyBg{};
    UITweener* keyTweener = nullptr;  // slides the key bar in (forward) and out (reverse)
    ArrowItem* arrowItem = nullptr;

    // --- state ----------------------------------------------------------------------------------
    ModeStateManager* manager = nullptr;  // lives as long as the scene
    bool isEnemyCatchBall = false;
    bool IsInit = false;
    bool isShow = false;
    Vec3 viewPos{}, nowPos{};

    // Once per run: binds the step box, and hands the shell the meter this screen carries.
    void Init() override;
    void OnEnter() override;
    void OnExit() override;
    void Update() override;

    void UpdateUpItem();
    void UpdateItem();
    void HideAll();
    void SetTimeScore(int a, int b);
    void StartShowHand();
    Routine HideHand();
    void StartHideHand();
    void HideHandNow();
    void ShowKey(const Vec3& pos, int num);
    void StepStart(GameObject* obj, bool press);
    void GameStart();

    // The step box is up, waiting for its press (what a player sees: the bot reads it too).
    bool IsStepBoxShown() const;

private:
    bool IsLeague() const;
    bool IsTutorial() const;
    Routine FlyKey(int k);
    RoutineId handFade_ = 0;
    RoutineId keyFly_ = 0;
};

}  // namespace rr
