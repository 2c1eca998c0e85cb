// The video reward of a character or ball: the prize rendered by the model stage in the middle,
// the watch button under it and a close button in the corner; once granted, a glow turns behind
// the prize, the message shows and a continue takes the watch button's place.
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITweener.h"
#include "game/content/ui/RewardDialogTemplates.h"
#include "game/content/ui/ScreenCheck.h"
#include "game/ui/dialogs/DialogAdRewardNew.h"

namespace rr {
namespace {
using namespace uikit;

constexpr const char* kPath = "UI/Dialog/DialogAdRewardNew";

GameObject* Build(Transform* parent) {
    DialogParts d = Dialog("DialogAdRewardNew", parent, 620, 880, "GET FREE SKIN");
    Transform* w = d.window;
    auto call = [&d](void (DialogAdRewardNew::*fn)()) { return DialogCall<DialogAdRewardNew>(d.root, fn); };

    GameObject* fx = Node("FxObj", w, {0, 60, 0});
    Sprite("Rays", fx->transform(), "ui_rays", 580, 580, 2)->color = kGold;
    auto* spin = fx->AddComponent<TweenRotation>();
    spin->tweenGroup = 3;  // not the panel's show or hide: it turns for as long as it is shown
    spin->style = UITweener::Style::Loop;
    spin->ease = Ease::Linear;
    spin->duration = 8.f;
    spin->from = {0, 0, 0}, spin->to = {0, 0, -360};
    fx->SetActive(false);

    auto* rewardTex = Node("RewardTex", w, {0, 60, 0})->AddComponent<UITexture>();
    rewardTex->SetSize(440, 440);
    rewardTex->depth = 4;

    GameObject* labelGet = Node("LabelGet", w, {0, -205, 0});
    Label("Text", labelGet->transform(), "", kBody, 5, {}, kGold);
    labelGet->SetActive(false);

    ButtonParts ad =
        Button("BtnAd", w, "ui_btn_green", "", 380, 110, 10, {0, -320, 0}, call(&DialogAdRewardNew::WatchAD));
    Sprite("Video", ad.obj->transform(), "ui_video", 72, 72, 11, {0, 4, 0});
    ButtonParts next = Button("BtnContinue", w, "ui_btn_orange", "CONTINUE", 380, 104, 10, {0, -320, 0},
                              call(&DialogAdRewardNew::CloseAction));
    next.obj->SetActive(false);
    IconButton("BtnClose", w, "ui_close", 76, 10, {274, 404, 0}, call(&DialogAdRewardNew::CloseAction));

    auto* dialog = d.root->AddComponent<DialogAdRewardNew>();
    dialog->rewardTex = rewardTex;
    dialog->labelName = d.title;
    dialog->fxObj = fx;
    dialog->buttonAd = ad.obj;
    dialog->labelGet = labelGet;
    dialog->buttonContinue = next.obj;
    return d.root;
}

}  // namespace

void RegisterDialogAdRewardNew() {
    Resources::Register(kPath, [](Transform* parent) { return Build(parent); });
    ScreenCheck::Register(kPath, [](GameObject* built, std::vector<std::string>& problems) {
        ScreenCheck::Require(
            built, {"Title", "FxObj", "RewardTex", "LabelGet", "BtnAd", "BtnContinue", "BtnClose"}, problems);
        if (!built->GetComponent<DialogAdRewardNew>()) problems.push_back("no DialogAdRewardNew on the root");
    });
}

}  // namespace rr
