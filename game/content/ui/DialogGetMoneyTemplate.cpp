// The money received: "+n" with a diamond pops up in the middle over a light dim, then flies to
// the top bar's money counter (the dialog sets the flight's end) and the dialog fades away.
// No window: the figure itself is the message.
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITweener.h"
#include "game/content/ui/RewardDialogTemplates.h"
#include "game/content/ui/ScreenCheck.h"
#include "game/ui/base/ControlStateController.h"
#include "game/ui/dialogs/DialogGetMoney.h"

namespace rr {
namespace {
using namespace uikit;

constexpr const char* kPath = "UI/Dialog/DialogGetMoney";

GameObject* Build(Transform* parent) {
    GameObject* root = GameObject::Create("DialogGetMoney", parent);
    root->AddComponent<UIPanel>()->depth = kDialogDepth;
    // Takes every touch while the figure flies, as any dialog does.
    UISprite* dim = Sprite("Dim", root->transform(), "ui_dim", 4000, 4000, 0);
    dim->gameObject()->AddComponent<UICollider>();
    auto* dimIn = AddTween<TweenAlpha>(dim->gameObject(), 0, 0.2f, Ease::QuadOut);
    dimIn->from = 0, dimIn->to = 0.6f;

    GameObject* fly = Node("Fly", root->transform());
    Sprite("Glow", fly->transform(), "ui_rays", 320, 320, 1)->color = kGold;
    Sprite("Icon", fly->transform(), "ui_diamond", 96, 96, 2, {-80, 0, 0});
    UILabel* label = Label("LabelInfo", fly->transform(), "+0", kHuge, 3, {40, 0, 0}, kGold);
    auto* pop = AddTween<TweenScale>(fly, 0, 0.3f, Ease::BackOut);
    pop->from = {0.5f, 0.5f, 1}, pop->to = {1, 1, 1};
    // The flight: its end is the money counter, set by the dialog.
    auto* move = AddTween<TweenPosition>(fly, 0, 0.6f, Ease::QuadIn, 0.55f);
    move->from = {}, move->to = {};

    auto* fade = AddTween<TweenAlpha>(root, 1, 0.2f, Ease::QuadIn);
    fade->from = 1, fade->to = 0;
    auto* controller = root->AddComponent<ControlStateController>();
    controller->modifyActiveStateOfTweeners = false;  // the dialog destroys itself instead

    root->AddComponent<DialogGetMoney>()->labelInfo = label;
    return root;
}

}  // namespace

void RegisterDialogGetMoney() {
    Resources::Register(kPath, [](Transform* parent) { return Build(parent); });
    ScreenCheck::Register(kPath, [](GameObject* built, std::vector<std::string>& problems) {
        ScreenCheck::Require(built, {"Fly", "LabelInfo"}, problems);
        if (!built->GetComponent<DialogGetMoney>()) problems.push_back("no DialogGetMoney on the root");
        GameObject* fly = ScreenCheck::FindDeep(built, "Fly");
        if (fly && !fly->GetComponent<TweenPosition>()) problems.push_back("no flight on Fly");
    });
}

}  // namespace rr
