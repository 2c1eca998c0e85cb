/*
 * Shows the road's bar filling by one step and, when the road is complete, offers its court or
 * diamonds for a video. Set checks the figures, dresses the dialog, starts Opening and updates the
 * saved road. Opening runs the timed sequence and holds isStartShow, which blocks AdAction and
 * CloseAction until the buttons are out. AdDone pays once and sets isOpen, which also keeps ShowNo
 * from bringing back the decline button. CloseAction leads on to the result dialog.
 */
#include "game/ui/dialogs/DialogOpenBoxNew.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITweener.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/platform/AudioManager.h"
#include "game/platform/FlurryEvent.h"
#include "game/platform/FlurryTitle.h"
#include "game/platform/Platform.h"
#include "game/presentation/FakeManager.h"
#include "game/ui/base/ShellManager.h"

namespace rr {
namespace {
void SetShown(const ObjectHandle& h, bool on) {
    if (GameObject* o = h.Get()) o->SetActive(on);
}

void Click() {
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(SoundIds::Ui_click);
}

void LogVideo(std::string_view value) {
    Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoAds3, value);
    Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoSum, value);
}
}  // namespace

void DialogOpenBoxNew::Set(int idIn, int progressIn, int maxNumIn) {
    // The road's figures come from the saved data: a damaged save must not divide by zero or
    // offer a court that does not exist.
    if (maxNumIn <= 0) {
        Log::Warn("the road chest was given ", maxNumIn, " steps for the road; taking 1");
        maxNumIn = 1;
    }
    if (progressIn < 0) {
        Log::Warn("the road chest was given progress ", progressIn, "; taking 0");
        progressIn = 0;
    }
    // An id of 0 stands for diamonds and is not looked up; the later choices between court and
    // diamonds test id against 0.
    if (idIn != 0 && !CsvUtils::GetScene(idIn)) {
        Log::Warn("the road chest was given court ", idIn, ", which is not a court; offering diamonds");
        idIn = 0;
    }
    id = idIn;
    progress = progressIn;
    maxNum = maxNumIn;

    GameManager* gm = GameManager::Instance;
    // AdDone picks its starting figure the same way, leagueMoney first and the saved sum
    // otherwise, so the coin flight begins at the number shown here.
    const int money = gm ? gm->leagueMoney : LocalDataManager::GetLocalData(LocalDataType::Money, 0);
    if (UILabel* l = labelMoney.Get()) l->SetText(std::to_string(money));

    const bool court = id != 0;
    if (court) {
        FakeManager* stage = FakeManager::Instance;
        if (stage) stage->ShowScene(id);
        if (UITexture* tex = rewardTex.Get()) {
            // Cleared first, so a missing stage leaves no earlier picture on the widget.
            tex->mainTexture = {};
            if (stage && stage->ModelTex)
                tex->mainTexture.renderTarget = static_cast<const Texture*>(stage->ModelTex.get());
            tex->gameObject()->SetActive(true);
        }
        if (GameObject* s = sceneTex.Get())
            if (auto* sprite = s->GetComponent<UISprite>())
                sprite->SetSpriteName("UI_main_level_award_changjing" + std::to_string(id));
    } else {
        if (UILabel* l = labelButton.Get()) l->SetText("GET DIAMONDS");
        if (UILabel* l = labelButtonNext.Get()) l->SetText("CONTINUE");
        if (UILabel* l = labelDia.Get()) l->SetText(std::to_string(GlobalCsv::Get().diaProgress));
        if (UITexture* tex = rewardTex.Get()) tex->gameObject()->SetActive(false);
    }
    SetShown(sceneTex, court);
    SetShown(sceneMid, court);
    SetShown(diamondTex, !court);
    SetShown(diamondMid, !court);
    SetShown(diamondPic, !court);

    // Opening reads progress, maxNum and id from the members, so resetting the saved road below
    // changes neither the fill nor the prize.
    StartRoutine(Opening());

    // The road's bookkeeping: a complete road starts the next one, whatever the player does here.
    if (progress >= maxNum) {
        LocalDataManager::SetLocalData(LocalDataType::sceneProgress, 0);
        LocalDataManager::SetLocalData(LocalDataType::sceneLoopNum,
                                       LocalDataManager::GetLocalData(LocalDataType::sceneLoopNum, 0) + 1);
        // A result of -1 means no next court, from GetNextScene or for want of a GameManager, and
        // GetInitAdScene then supplies one. The choice is saved for the next road; id still names
        // the prize of this chest.
        int next = gm ? gm->GetNextScene(LocalDataManager::GetLocalData(LocalDataType::TaskLevel, 1)) : -1;
        if (next == -1) next = CsvUtils::GetInitAdScene();
        LocalDataManager::SetLocalData(LocalDataType::sceneNum, next);
    }
    // Counted on every Set, for complete and incomplete roads alike.
    LocalDataManager::SetLocalData(LocalDataType::FiveWin,
                                   LocalDataManager::GetLocalData(LocalDataType::FiveWin, 0) + 1);
}

// The clamp matters for progress 0, where Opening starts from -1/n and the bar must read empty.
// The small term added before rounding down absorbs float error: 0.5999999 reads 60%, not 59%.
void DialogOpenBoxNew::ShowProgressValue(float value) {
    value = std::clamp(value, 0.f, 1.f);
    if (UISprite* bar = progressBar.Get()) bar->fillAmount = value;
    // The label changes a few dozen times over the fill: its text is made only when it does.
    const int percent = static_cast<int>(std::floor(value * 100.f + 1e-4f));
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    if (UILabel* l = labelProgress.Get()) l->SetText(std::to_string(percent) + "%");
}

Routine DialogOpenBoxNew::Opening() {
    isStartShow = true;
    const bool complete = progress >= maxNum;
    const float n = static_cast<float>(maxNum);
    // The bar starts one step short of its goal: progress 3 of 5 fills from 0.4 to 0.6. A complete
    // road, even one given as 7 of 5, fills from 0.8 to 1.
    const float from = complete ? (n - 1.f) / n : static_cast<float>(progress - 1) / n;
    const float to = complete ? 1.f : static_cast<float>(progress) / n;
    ShowProgressValue(from);
    SetShown(midRoot, false);
    SetShown(downRoot, false);
    co_await Seconds(0.3f);

    SetShown(midRoot, true);
    co_await Seconds(0.5f);

    constexpr float kFill = 0.5f;
    // Time is added before the test, so the loop ends at 0.5 s without drawing past the goal; the
    // call after it sets the exact final value.
    for (float t = 0.f;;) {
        t += Time::deltaTime;
        if (t >= kFill) break;
        ShowProgressValue(from + t * (to - from) / kFill);
        co_await NextFrame();
    }
    ShowProgressValue(to);
    co_await Seconds(0.8f);

    SetShown(downRoot, true);
    // An incomplete road ends here with its own button and no prize. Dropping isStartShow is what
    // lets CloseAction work from now on.
    if (!complete) {
        SetShown(buttonProgress, true);
        isStartShow = false;
        co_return;
    }
    SetShown(sceneTex, false);
    SetShown(diamondTex, false);
    // The court's caption went with its small picture; the diamonds' keeps their sum on show.
    SetShown(sceneMid, false);
    co_await Seconds(0.2f);

    float grow = 0.f;
    // A court grows to 1.4 and diamonds to 1.3. If tween0 is missing or is no TweenScale, grow
    // stays 0 and the buttons come without this wait.
    if (auto* scale = dynamic_cast<TweenScale*>(tween0.Get())) {
        const float s = id != 0 ? 1.4f : 1.3f;
        scale->to = {s, s, s};
        // A delay of 0.2 s and a duration of 0.5 s, for instance, hold the buttons back for 0.7 s.
        // The lengths of tween1 and tween2 are not counted.
        grow = scale->delay + scale->duration;
    }
    for (const Handle<UITweener>& h : {tween0, tween1, tween2})
        if (UITweener* t = h.Get()) {
            // Rewound after the new target is set, so the growth plays from its start towards that
            // target.
            t->ResetToBeginning();
            t->PlayForward();
        }
    co_await Seconds(grow);

    // Continue belongs to the paid state and is shown by AdDone. Until then the choice is the
    // video or, 3 s later, the decline button.
    SetShown(buttonContinue, false);
    SetShown(buttonAd, true);
    SetShown(buttonNo, false);
    Invoke("ShowNo", 3.f, [this] { ShowNo(); });
    isStartShow = false;
}

void DialogOpenBoxNew::ShowNo() {
    // The timer may fire after the prize was paid; by then Continue has taken the decline button's
    // place.
    if (!isOpen) SetShown(buttonNo, true);
}

void DialogOpenBoxNew::AdAction() {
    // Presses are refused during the opening, after the prize is paid, and while a video is still
    // pending.
    if (!IsOpen() || isStartShow || isOpen || video_.waiting()) return;
    if (Platform::IsVideoAdsReady()) {
        Click();
        LogVideo("show");
        video_.Play(this, [this] { AdDone(); });
        return;
    }
    Platform::ToastLong("NO INTERNET CONNECTION");
    // The checks above have already ruled out isStartShow and a closed dialog, so this call goes
    // through and the player is not held at an offer that cannot play.
    CloseAction();  // with its click
}

void DialogOpenBoxNew::AdDone() {
    if (isOpen) return;  // paid already
    // Set before the payment, so a repeated callback neither adds the diamonds again nor logs a
    // second success.
    isOpen = true;
    SetShown(buttonAd, false);
    SetShown(buttonNo, false);
    SetShown(buttonContinue, true);
    SetShown(fxObj, true);
    LogVideo("success");
    isAdone = true;
    if (id != 0) {
        // The court is selected and flagged in the save; everything below this branch concerns
        // diamonds only.
        LocalDataManager::SetInventoryId(E_InventoryType::Scene, id);
        LocalDataManager::SetInventoryFlag(E_InventoryType::Scene, id, true);
        return;
    }
    const int dia = GlobalCsv::Get().diaProgress;
    LocalDataManager::AddMoney(dia);
    GameManager* gm = GameManager::Instance;
    // The flight needs the sum from before the gain. With 200 in hand and a gain of 50,
    // leagueMoney still reads 200 here, while the saved sum is already 250 and has the 50 taken
    // off again.
    const int shown = gm ? gm->leagueMoney : LocalDataManager::GetLocalData(LocalDataType::Money, 0) - dia;
    if (ShellManager* shell = ShellManager::Instance) {
        GameObject* from = coinRoot.Get();
        shell->ShowCoin(from ? from->transform() : transform(), shown, dia, labelMoney.Get(),
                        spriteMoney.Get(), false);
    }
    // Raised only after its old value was read for the flight. It is kept in step with the saved
    // money even when there is no shell to show coins.
    if (gm) gm->leagueMoney += dia;
}

void DialogOpenBoxNew::CloseAction() {
    // Continue, decline and the back key all come here; twice must not open the result twice.
    if (isStartShow || !IsOpen()) return;
    Click();
    Close();
    // Called for the diamond chest as well, although Set shows a scene on the stage only for a
    // court.
    if (FakeManager* stage = FakeManager::Instance) stage->HideScene();
    if (ShellManager* shell = ShellManager::Instance) shell->ShowDialogResultProgress();
}

}  // namespace rr
