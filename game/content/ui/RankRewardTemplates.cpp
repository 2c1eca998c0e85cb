// The season and league reward cards: a badge, the text, the diamonds paid and one button on.
#include "engine/scene/Resources.h"
#include "game/content/ui/LeagueTemplates.h"
#include "game/content/ui/ScreenCheck.h"
#include "game/content/ui/UiKit.h"
#include "game/ui/base/ControlStateController.h"
#include "game/ui/dialogs/DialogRankReward.h"
#include "game/ui/dialogs/DialogRankRewardNew.h"

namespace rr {
namespace {
using namespace uikit;

// `info` and `infoObj` are the same widget, as a label and as its object, because one dialog keeps
// the label and the other the object.
struct CardParts {
    DialogParts d;
    UISprite* logo = nullptr;
    UILabel* info = nullptr;
    UILabel* num = nullptr;
    GameObject* infoObj = nullptr;
};

// The shared look: a glow behind the badge, the text, the reward on a gold strip, "OK".
template <typename D>
CardParts BuildCard(const char* name, Transform* parent, const char* title) {
    // `D` is needed for the button's action, which names D::CloseAction, yet the component is not
    // added here. The caller must add a D to c.d.root, or OK has nothing to call.
    CardParts c;
    c.d = Dialog(name, parent, 620, 760, title);
    Transform* w = c.d.window;
    Sprite("Glow", w, "ui_soft_circle", 360, 360, 2, {0, 130, 0})->color = kGold;
    c.logo = Sprite("SpriteLogo", w, "UI_rank_qingtongduanwei", 180, 180, 3, {0, 130, 0});
    c.infoObj = Node("LabelInfo", w, {0, -40, 0});
    c.info = c.infoObj->AddComponent<UILabel>();
    c.info->fontSize = kBody;
    c.info->depth = 4;
    // The width stays at 540 while the height follows the text, so a longer message wraps instead
    // of running out of the card, which is 620 wide.
    c.info->overflow = UILabel::Overflow::ResizeHeight;
    c.info->SetSize(540, 90);
    Sliced("RewardStrip", w, "ui_panel_inset", 320, 86, 3, {0, -150, 0});
    Sprite("SpriteDiamond", w, "ui_diamond", 60, 60, 4, {-90, -150, 0});
    c.num = Label("LabelNum", w, "+0", kTitle, 4, {30, -150, 0}, kGold);
    Button("BtnOk", w, "ui_btn_orange", "OK", 300, 100, 5, {0, -280, 0}, Call<D>(c.d.root, &D::CloseAction));
    return c;
}

GameObject* BuildRankRewardNew(Transform* parent) {
    CardParts c = BuildCard<DialogRankRewardNew>("DialogRankRewardNew", parent, "SEASON OVER");
    // The text is set here, as the dialog is given the label's object rather than the label.
    c.info->SetText("Season reward");
    UILabel* league = Label("LabelLeague", c.d.window, "", kBody, 4, {0, 20, 0}, kSoftWhite);
    // The promotion line of the league card, kept (hidden) so both cards share one look.
    GameObject* adv = Node("AdvObj", c.d.window, {0, -40, 0});
    Label("Text", adv->transform(), "", kBody, 4);
    // This line and LabelInfo both stand at -40, so they must not show together; this one starts
    // hidden.
    adv->SetActive(false);
    auto* dlg = c.d.root->AddComponent<DialogRankRewardNew>();
    dlg->labelInfo = c.infoObj;
    dlg->labelNum = c.num;
    dlg->advObj = adv;
    dlg->spriteLogo = c.logo;
    dlg->labelLeague = league;
    return c.d.root;
}

GameObject* BuildRankReward(Transform* parent) {
    CardParts c = BuildCard<DialogRankReward>("DialogRankReward", parent, "LEAGUE REWARD");
    auto* dlg = c.d.root->AddComponent<DialogRankReward>();
    // Here labelInfo takes the label itself, so the dialog can set its text directly.
    dlg->labelInfo = c.info;
    dlg->spriteLogo = c.logo;
    dlg->labelNum = c.num;
    return c.d.root;
}

}  // namespace

// LabelInfo, LabelNum, SpriteLogo and BtnOk are named in BuildCard, so a rename there affects both
// lists; AdvObj belongs to the season card alone.
void RegisterRankRewardScreens() {
    Resources::Register(DialogRankRewardNew::kPath, [](Transform* p) { return BuildRankRewardNew(p); });
    ScreenCheck::Register(DialogRankRewardNew::kPath, [](GameObject* built, auto& problems) {
        ScreenCheck::Require(built, {"LabelInfo", "LabelNum", "AdvObj", "SpriteLogo", "BtnOk"}, problems);
    });
    Resources::Register(DialogRankReward::kPath, [](Transform* p) { return BuildRankReward(p); });
    ScreenCheck::Register(DialogRankReward::kPath, [](GameObject* built, auto& problems) {
        ScreenCheck::Require(built, {"LabelInfo", "LabelNum", "SpriteLogo", "BtnOk"}, problems);
    });
}

}  // namespace rr
