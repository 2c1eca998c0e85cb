/*
 * Brings up the HUD of a match and holds play until the player is ready. OnEnter starts the match,
 * resets the panels, then branches on the mode: a first league match and the tutorial put up the
 * step box and set holding flags on the match manager, which StepStart or Update later releases.
 * Update only polls: the clock's text, and in tutorial step 2 whether somebody has caught the
 * ball. The hand's fade and the key's flight run as routines; handFade_ and keyFly_ keep their
 * ids, with 0 meaning none is running.
 */
#include "game/ui/menus/GameMenu.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "game/data/CsvRecords.h"
#include "game/data/CsvUtils.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/ShotItem.h"
#include "game/modes/ModeStateManager.h"
#include "game/platform/Platform.h"
#include "game/presentation/BgManager.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/menus/ArrowItem.h"

namespace rr {
namespace {

void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Setting the same text again is skipped, since a label renders its picture anew for a new text.
void SetText(UILabel* l, const std::string& text) {
    if (l && l->text() != text) l->SetText(text);
}

// The score plate behind a side: the role's own, named after its model without the "BM_".
std::string ScoreBackground(int roleId) {
    const BasicRole* role = CsvUtils::GetRole(roleId);
    if (!role) {
        // The empty result means "leave the plate alone"; UpdateUpItem tests for it before it
        // touches the sprite.
        Log::Warn("in-match screen: no role ", roleId, " in the role table; its score plate stays as it was");
        return {};
    }
    std::string name = role->resource;
    // Takes out every "BM_", not only a leading one, searching from the front again after each
    // cut. A resource "BM_a01" gives "UI_zhanDou_deFen_di_a01".
    for (size_t at = name.find("BM_"); at != std::string::npos; at = name.find("BM_")) name.erase(at, 3);
    return "UI_zhanDou_deFen_di_" + name;
}

// A flag by its number; one the atlases do not have (a saved value out of range) shows the first.
void SetFlag(UISprite* s, int flag) {
    if (!s) return;
    s->SetSpriteName("UI_flag_" + std::to_string(flag));
    // The fallback needs the atlases to judge by. While Atlases() gives nothing, the name asked
    // for stays, even if it turns out to be unknown.
    if (UISprite::Atlases() && !s->HasSprite()) {
        Log::Warn("in-match screen: no flag ", flag, "; the first flag instead");
        s->SetSpriteName("UI_flag_0");
    }
}

}  // namespace

// A null manager counts as neither mode, so code behind one of these two checks may use manager
// without a test of its own.
bool GameMenu::IsLeague() const { return manager && manager->type == E_ModeStateType::League; }
bool GameMenu::IsTutorial() const { return manager && manager->type == E_ModeStateType::Tutorial; }

void GameMenu::Init() {
    // The guard matters for the button: onClick is a list, and a second pass would add a second
    // handler to it.
    if (IsInit) return;
    IsInit = true;
    manager = ModeStateManager::Instance;
    if (stepBox) {
        // The finger starts play the moment it lands on the box; the keys and a controller press
        // it as a click. Not while a curtain moves or the screen is on its way out.
        auto starts = [this] {
            // A missing shell counts as no transition, so the box still works without one.
            const ShellManager* shell = ShellManager::Instance;
            return IsInteractive() && !(shell && shell->IsTransitioning());
        };
        UIEventListener::Get(stepBox)->onPress = [this, starts](bool down) {
            if (starts()) StepStart(stepBox, down);
        };
        // A finger can cause both events. Its press has already hidden the box by the time the
        // click comes, so the IsStepBoxShown test drops that click, while a key's click finds the
        // box still up and goes through.
        if (auto* button = stepBox->GetComponent<UIButton>())
            button->onClick.push_back([this, starts] {
                if (starts() && IsStepBoxShown()) StepStart(stepBox, true);
            });
    }
    // The shot meter is part of this screen; the ball reaches it through the shell.
    if (ShellManager* shell = ShellManager::Instance)
        if (auto* meter = GetComponentInChildren<ShotItem>(true)) shell->shotItem = meter;
}

void GameMenu::OnEnter() {
    Init();
    ShellMenu::OnEnter();
    Platform::HideAdsBanner();
    // Init sets this only on the first entry; later entries need the fresh value here.
    manager = ModeStateManager::Instance;
    GameManager* gm = GameManager::Instance;
    if (!gm) {
        Log::Error("in-match screen: no match manager in the scene; no match starts");
        return;
    }
    // Nothing of the last match's fades and flights reaches this one.
    StopAllRoutines();
    // A stopped routine never reaches the line that clears its id. With an old id left in
    // handFade_, StartHideHand would believe a fade is running and refuse every new one.
    handFade_ = keyFly_ = 0;

    // State GAME (the mode is chosen afresh), the ball, the teams and the key, the follow camera.
    gm->StartMatch();
    if (gm->shadow) gm->shadow->SetActive(true);

    const int scene = LocalDataManager::GetInventoryId(E_InventoryType::Scene);
    if (BgManager* bg = BgManager::Instance) {
        // Comes after StartMatch, so the court is coloured from the skin ids as that call leaves
        // them.
        bg->ChangeColor(scene, gm->skinIdPlayer, gm->skinIdEnemy);
        bg->SetBasketAlpha(scene, true);
    }

    if (handObj) {
        handObj->alpha = 1.f;
        Show(handObj->gameObject(), true);
    }
    LocalDataManager::SetLocalData(LocalDataType::FirstGame, true);
    // Also clears isShow, which keeps Update away from the clock label until UpdateItem sets it
    // again.
    HideAll();
    Show(tutorObjNew, false);
    if (keyRoot) Show(keyRoot->gameObject(), false);

    if (IsLeague()) {
        gm->isStop = false;
        SetTimeScore(0, 0);
        UpdateUpItem();
        // The saved Tutor flag decides: once it is set, a league match goes on without the step
        // box; until then the rest of this branch holds the clock.
        if (LocalDataManager::GetLocalData(LocalDataType::Tutor, false)) {
            UpdateItem();
            return;
        }
        // The first league match after the tutorial: the clock waits for the step box.
        gm->isTimeStop = true;
        if (handObj) Show(handObj->gameObject(), false);
        gm->tutorStepStart = true;
        Show(stepBox, true);
        SetText(tutorStepLabel, "All right! Let's try your first match now!");
        UpdateItem();
        return;
    }
    if (IsTutorial()) {
        gm->tutorStepStart = true;
        // Steps 0 and 1 get this hold lifted by StepStart. Step 2 keeps it through the press,
        // until Update sees a catcher.
        gm->isPlayerTutorStop = true;
        // Arms Update's one-time check again. Left true from an earlier run of step 2, it would
        // keep the player held for the whole step.
        isEnemyCatchBall = false;
        Show(stepBox, true);
        if (handObj) Show(handObj->gameObject(), false);
        switch (manager->tutorNum) {
            case 0:
                SetText(tutorStepLabel, "Welcome to the playground!\nPick up the ball and dunk to score.");
                break;
            case 1:
                SetText(tutorStepLabel, "Pick up the ball and shoot to score.");
                break;
            case 2:
                SetText(tutorStepLabel,
                        "The opponent appeared!\nSteal the ball from the opponent and dunk to score.");
                // Entry 1 exists only when the list holds a second actor, hence the size test
                // before it is moved to z = 30.
                if (gm->actorList.size() > 1) gm->actorList[1]->transform()->SetPosition({0, 0, 30});
                break;
            default:
                break;
        }
        UpdateItem();
    }
}

void GameMenu::OnExit() {
    ShellMenu::OnExit();
    if (GameManager* gm = GameManager::Instance; gm && gm->ballShadow) gm->ballShadow->SetActive(false);
    if (ShellManager* shell = ShellManager::Instance)
        if (GameObject* light = shell->ballLightScene.Get()) light->SetActive(false);
}

bool GameMenu::IsStepBoxShown() const { return stepBox && stepBox->activeInHierarchy(); }

// The object argument is not used. Only the press counts, so lifting the finger does nothing more.
void GameMenu::StepStart(GameObject*, bool press) {
    if (!press) return;
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    gm->tutorStepStart = false;
    if (handObj) {
        handObj->alpha = 1.f;
        Show(handObj->gameObject(), true);
    }
    Show(stepBox, false);
    // Lifts just the hold that OnEnter set for this mode. Tutorial step 2 matches neither branch:
    // there the press closes the box, but the player waits until the ball is caught.
    if (IsLeague()) {
        gm->isTimeStop = false;  // the clock starts
    } else if (IsTutorial() && (manager->tutorNum == 0 || manager->tutorNum == 1)) {
        gm->isPlayerTutorStop = false;  // the player may move
    }
}

void GameMenu::GameStart() {
    if (GameManager* gm = GameManager::Instance) gm->isStop = false;
}

// --- panels -----------------------------------------------------------------------------------------

void GameMenu::UpdateUpItem() {
    // Besides the mode this proves that manager is not null, which the enemy's flag and name below
    // rely on.
    if (!IsLeague()) return;
    GameManager* gm = GameManager::Instance;
    // In the two-element league arrays index 0 is the player and index 1 the opponent.
    SetFlag(leagueCountry[0], LocalDataManager::GetLocalData(LocalDataType::PlayerFlag, 0));
    std::string name = LocalDataManager::GetLocalData(LocalDataType::PlayerName, "Player");
    // The default given above does not replace a name that was saved empty, so that case is caught
    // here.
    if (name.empty()) {
        Log::Warn("in-match screen: the saved player name is empty; shown as \"Player\"");
        name = "Player";
    }
    SetText(leagueLabelName[0], name);
    SetFlag(leagueCountry[1], manager->enemyflagNum);
    SetText(leagueLabelName[1], manager->GetTimeModeName());
    // Names and flags are already up at this point; only the score plates need the match manager
    // for the skin ids.
    if (!gm) return;
    for (int side = 0; side < 2; ++side) {
        UISprite* bg = leagueBg[static_cast<size_t>(side)];
        const std::string name = ScoreBackground(side == 0 ? gm->skinIdPlayer : gm->skinIdEnemy);
        if (bg && !name.empty()) bg->SetSpriteName(name);
    }
}

void GameMenu::UpdateItem() {
    // Read again before IsLeague() uses it, so the panel follows the current mode.
    manager = ModeStateManager::Instance;
    isShow = true;
    Show(leagueObj, IsLeague());
}

void GameMenu::HideAll() {
    isShow = false;
    Show(leagueObj, false);
    Show(tutorObjNew, false);
    if (handObj) Show(handObj->gameObject(), false);
}

void GameMenu::SetTimeScore(int a, int b) {
    if (!IsLeague()) return;
    SetText(leagueLabelScore[0], std::to_string(a));
    SetText(leagueLabelScore[1], std::to_string(b));
}

// --- per frame ----------------------------------------------------------------------------------------

void GameMenu::Update() {
    GameManager* gm = GameManager::Instance;
    if (!gm || !manager) return;
    // While isStopUpdateTime is set the label keeps the last time it showed.
    if (isShow && IsLeague() && !gm->isStopUpdateTime && leagueLabelTime) {
        // Short enough to stay inside the string itself: no allocation, and the label
        // re-renders only when the shown second changes.
        const std::string t = manager->GetTime();
        if (leagueLabelTime->text() != t) leagueLabelTime->SetText(t);
    }
    // isEnemyCatchBall makes this fire once per entry. Whoever catches the ball counts, without
    // asking which actor it is, because the player is still held at this moment.
    if (IsTutorial() && manager->tutorNum == 2 && !isEnemyCatchBall) {
        const Ball* ball = Ball::Instance;
        if (ball && ball->Catcher()) {
            // The opponent has the ball: the player is let go to steal it.
            gm->isPlayerTutorStop = false;
            isEnemyCatchBall = true;
            StartShowHand();
        }
    }
}

// --- the hand hint ------------------------------------------------------------------------------------

void GameMenu::StartShowHand() {
    // A hand that is already active is left alone, even in the middle of a fade: the fade runs on
    // and hides it. Only a hidden hand is brought back at full alpha.
    if (!handObj || handObj->gameObject()->activeSelf()) return;
    handObj->alpha = 1.f;
    handObj->gameObject()->SetActive(true);
}

// Fades over one second of Time::deltaTime, then deactivates the hand on the following pass. With
// frames of 0.25 s the alpha goes 0.75, 0.5, 0.25, 0, and the fifth pass hides the object. While
// deltaTime is 0 the fade stands still.
Routine GameMenu::HideHand() {
    float t = 1.f;
    while (handObj) {
        if (t <= 0.f) {
            handObj->gameObject()->SetActive(false);
            break;
        }
        t -= Time::deltaTime;
        // The last step can overshoot, for example from 0.1 to -0.15, so the alpha is held at 0.
        if (t < 1.f) handObj->alpha = std::max(0.f, t);
        co_await NextFrame();
    }
    // Lets StartHideHand start the next fade.
    handFade_ = 0;
}

void GameMenu::StartHideHand() {
    // One fade at a time: a second start (every turn into a run asks) would only restart it.
    if (handFade_ || !handObj || !handObj->gameObject()->activeSelf()) return;
    handFade_ = StartRoutine(HideHand());
}

// Cuts a fade short. The routine cannot clear its own id once stopped, so that happens here; the
// alpha stays where the fade left it, and StartShowHand or StepStart puts it back to 1.
void GameMenu::HideHandNow() {
    if (handFade_) {
        StopRoutine(handFade_);
        handFade_ = 0;
    }
    if (handObj) Show(handObj->gameObject(), false);
}

// --- keys -------------------------------------------------------------------------------------------

void GameMenu::ShowKey(const Vec3& pos, int num) {
    // num includes the key just picked up, so it must be at least 1: FlyKey gets num - 1 as its
    // array index.
    if (!keyRoot || !arrowItem || num < 1) return;
    if (num > 3) {
        Log::Warn("in-match screen: ", num, " keys held; the bar shows three");
        num = 3;
    }
    Show(keyRoot->gameObject(), true);
    // A position in keyRoot's space: FlyKey uses it as the flying key's local position under that
    // root.
    viewPos = arrowItem->ConvertObjToViewPos(pos);
    nowPos = keyRoot->TransformPoint(viewPos);
    Transform* bar = keyTweener ? keyTweener->transform() : nullptr;
    for (int i = 0; i < 3; ++i) {
        GameObject* key = keyArry[static_cast<size_t>(i)];
        GameObject* slot = keyBg[static_cast<size_t>(i)];
        if (!key) continue;
        // Keys held before this one sit in their slots at once; the rest are hidden, the new one
        // too until FlyKey shows it. With num = 2, key 0 goes to slot 0, keys 1 and 2 are hidden,
        // and then key 1 flies.
        if (i < num - 1 && bar && slot) {
            key->transform()->SetParent(bar, false);
            key->transform()->SetLocalPosition(slot->transform()->localPosition());
            key->transform()->SetLocalScale({1, 1, 1});
            key->SetActive(true);
        } else {
            key->SetActive(false);
        }
    }
    // An earlier flight still waiting out its three seconds would otherwise wake up and send the
    // bar away in the middle of the new one.
    if (keyFly_) StopRoutine(keyFly_);
    keyFly_ = StartRoutine(FlyKey(num - 1));
}

Routine GameMenu::FlyKey(int k) {
    GameObject* key = keyArry[static_cast<size_t>(k)];
    GameObject* slot = keyBg[static_cast<size_t>(k)];
    // The flight needs the tween's end position, so the tweener must be a TweenPosition. With
    // another kind, or with a key or slot missing, nothing flies and only the id is cleared.
    auto* slide = dynamic_cast<TweenPosition*>(keyTweener);
    if (key && slot && slide) {
        Transform* bar = slide->transform();
        key->transform()->SetParent(keyRoot, false);
        key->transform()->SetLocalPosition(viewPos);
        key->transform()->SetLocalScale({1, 1, 1});
        key->SetActive(true);
        // The slot where the bar will stand once it has slid in, in the key root's space.
        const Vec3 slotWorld = (bar->parent() ? bar->parent()->TransformPoint(slide->to) : slide->to) +
                               slot->transform()->localPosition();
        SpringPosition::Begin(key, keyRoot->InverseTransformPoint(slotWorld), 5.f);
        slide->PlayForward();
        co_await Seconds(3.f);
        // The spring's target is in keyRoot's space. Left on after the key moves under the bar, it
        // would pull the key out of its slot.
        if (auto* spring = key->GetComponent<SpringPosition>()) spring->SetEnabled(false);
        key->transform()->SetParent(bar, false);
        key->transform()->SetLocalPosition(slot->transform()->localPosition());
        // The key is a child of the bar by now, so it leaves the screen together with it.
        slide->PlayReverse();
    }
    keyFly_ = 0;
}

}  // namespace rr
