/*
 * Offers one role or ball for a video and hands it over when the video is done. Set fixes the
 * prize, title and picture. WatchAD starts the video with AdDone as its callback, and AdDone saves
 * the prize and switches the widgets to the granted look. CloseAction clears the model stage and
 * moves the shell on. The granted_ flag blocks both a second video and a second grant.
 */
#include "game/ui/dialogs/DialogAdRewardNew.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "game/data/CsvUtils.h"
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
}  // namespace

void DialogAdRewardNew::Set(int indexIn, int typeIn) {
    index = indexIn;
    // Any kind other than 1 becomes 0: a typeIn of 5 is logged, and index is then looked up as a
    // role id.
    type = typeIn == 1 ? 1 : 0;
    if (typeIn != type) Log::Warn("the video reward was given kind ", typeIn, "; offering a character");
    const bool ball = type == 1;
    if (UILabel* l = labelName.Get()) l->SetText(ball ? "GET FREE BALL" : "GET FREE SKIN");
    // Nothing to give for an id the tables do not know: the offer is withdrawn, the way on stays.
    const bool known = ball ? CsvUtils::GetBall(index) != nullptr : CsvUtils::GetRole(index) != nullptr;
    if (!known) {
        Log::Warn("the video reward names ", ball ? "ball " : "role ", index,
                  ", which the tables do not have");
        // Leaving here also keeps an id without a table row from reaching CreateReward.
        SetShown(buttonAd, false);
        return;
    }
    FakeManager* stage = FakeManager::Instance;
    if (stage) stage->CreateReward(index, type);
    if (UITexture* tex = rewardTex.Get()) {
        // Cleared first, so without a stage or its texture the widget does not keep a picture set
        // earlier.
        tex->mainTexture = {};
        if (stage && stage->ModelTex)
            tex->mainTexture.renderTarget = static_cast<const Texture*>(stage->ModelTex.get());
    }
}

void DialogAdRewardNew::WatchAD() {
    // The waiting() test keeps a second press from starting another video while one is pending.
    if (!IsOpen() || granted_ || video_.waiting()) return;
    if (Platform::IsVideoAdsReady()) {
        Click();
        Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoAds2, "show");
        Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoSum, "show");
        video_.Play(this, [this] { AdDone(); });
        return;
    }
    Platform::ToastLong("NO INTERNET CONNECTION");
    CloseAction();  // with its click
}

void DialogAdRewardNew::AdDone() {
    if (granted_) return;
    // Set before anything is saved, so a repeated callback changes nothing and logs no second
    // success.
    granted_ = true;
    SetShown(buttonAd, false);
    Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoSum, "success");
    Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoAds2, "success");
    const bool ball = type == 1;
    const E_InventoryType kind = ball ? E_InventoryType::Ball : E_InventoryType::Role;
    // Selected and owned at once, without the shop's "new" mark: the player has just seen it.
    LocalDataManager::SetInventoryId(kind, index);
    LocalDataManager::SetInventoryFlag(kind, index, false);
    // GameManager holds the player's skin id in a field of its own, so it is set along with the
    // saved selection. A ball has no such step here.
    if (!ball)
        if (GameManager* gm = GameManager::Instance) gm->skinIdPlayer = index;
    if (GameObject* g = labelGet.Get()) {
        if (auto* l = g->GetComponentInChildren<UILabel>(true))
            l->SetText(ball ? "You get a new ball!" : "You get a new role!");
        g->SetActive(true);
    }
    SetShown(fxObj, true);
    if (!ball)
        if (FakeManager* stage = FakeManager::Instance) stage->RewardPlay();
    if (UILabel* l = labelName.Get()) l->SetText("CONGRATULATIONS");
    SetShown(buttonContinue, true);
}

void DialogAdRewardNew::CloseAction() {
    if (!IsOpen()) return;  // a second close must not open the road chest twice
    Click();
    // Only the stage's model goes; a granted prize is already in the save.
    if (FakeManager* stage = FakeManager::Instance) stage->DestoryReward();
    // Without a controller, Close runs OnClose before it returns, so that callback comes ahead of
    // ShowProgress.
    Close();
    if (ShellManager* shell = ShellManager::Instance) shell->ShowProgress();
}

}  // namespace rr
