// The road chest: the money counter at the top, the road's bar with the next reward's picture at
// its end, and below them the buttons. When the road is complete the reward picture (the court
// rendered by the model stage, or a heap of diamonds) grows out of the bar's end into the middle
// with a turn, and the glow behind it lights once the reward is taken.
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITweener.h"
#include "game/content/ui/RewardDialogTemplates.h"
#include "game/content/ui/ScreenCheck.h"
#include "game/ui/dialogs/DialogOpenBoxNew.h"

namespace rr {
namespace {
using namespace uikit;

constexpr const char* kPath = "UI/Dialog/DialogOpenBoxNew";
constexpr Vec3 kThumb{220, -90, 0};   // the next reward's picture, at the bar's end
constexpr Vec3 kCentre{0, 170, 0};    // where the reward grows to
constexpr float kThumbScale = 0.42f;  // the reward picture's size when it sits behind the thumbnail

GameObject* Build(Transform* parent) {
    DialogParts d = Dialog("DialogOpenBoxNew", parent, 640, 900, "");
    Transform* w = d.window;
    auto call = [&d](void (DialogOpenBoxNew::*fn)()) { return DialogCall<DialogOpenBoxNew>(d.root, fn); };

    GameObject* money = Node("Money", w, {160, 390, 0});
    Sliced("Back", money->transform(), "ui_panel_inset", 230, 66, 2);
    UISprite* spriteMoney = Sprite("SpriteMoney", money->transform(), "ui_diamond", 54, 54, 3, {-78, 0, 0});
    UILabel* labelMoney = Label("LabelMoney", money->transform(), "0", kBody, 3, {22, 0, 0});

    GameObject* mid = Node("MidRoot", w);
    GameObject* fx = Node("FxObj", mid->transform(), kCentre);
    UISprite* rays = Sprite("Rays", fx->transform(), "ui_rays", 560, 560, 2);
    rays->color = kGold;
    auto* spin = fx->AddComponent<TweenRotation>();
    spin->tweenGroup = 3;  // not the panel's show or hide: it turns for as long as it is shown
    spin->style = UITweener::Style::Loop;
    spin->ease = Ease::Linear;
    spin->duration = 8.f;
    spin->from = {0, 0, 0}, spin->to = {0, 0, -360};
    fx->SetActive(false);

    // The reward picture, waiting small behind the thumbnail until the road is complete.
    GameObject* pic = Node("RewardPic", mid->transform(), kThumb);
    pic->transform()->SetLocalScale({kThumbScale, kThumbScale, kThumbScale});
    Sliced("Frame", pic->transform(), "ui_panel_inset", 280, 280, 3);
    auto* rewardTex = Node("RewardTex", pic->transform())->AddComponent<UITexture>();
    rewardTex->SetSize(260, 260);
    rewardTex->depth = 4;
    GameObject* diamondPic =
        Sprite("DiamondPic", pic->transform(), "ui_diamond_pile", 240, 180, 5)->gameObject();
    auto* grow = AddTween<TweenScale>(pic, 2, 0.45f, Ease::BackOut);
    grow->from = {kThumbScale, kThumbScale, kThumbScale}, grow->to = {1.4f, 1.4f, 1.4f};
    auto* fly = AddTween<TweenPosition>(pic, 2, 0.45f, Ease::QuadOut);
    fly->from = kThumb, fly->to = kCentre;
    auto* turn = AddTween<TweenRotation>(pic, 2, 0.45f, Ease::QuadOut);
    turn->from = {0, 0, -24}, turn->to = {0, 0, 0};
    GameObject* coinRoot = Node("CoinRoot", mid->transform(), kCentre);

    GameObject* bar = Node("Bar", mid->transform(), {-60, -90, 0});
    Sliced("Back", bar->transform(), "ui_bar_back", 400, 44, 5);
    UISprite* fill =
        Sprite("Progress", bar->transform(), "ui_bar_fill_gold", 390, 32, 6, {}, UISprite::Type::Filled);
    fill->fillAmount = 0.f;
    UILabel* labelProgress = Label("LabelProgress", bar->transform(), "0%", kBody, 7, {0, 2, 0});

    GameObject* sceneTex =
        Sprite("SceneTex", mid->transform(), "UI_main_level_award_changjing1", 130, 96, 8, kThumb)
            ->gameObject();
    GameObject* sceneMid =
        Label("SceneMid", mid->transform(), "NEW SCENE", kSmall, 8, kThumb + Vec3{0, -78, 0}, kGold)
            ->gameObject();
    GameObject* diamondTex =
        Sprite("DiamondTex", mid->transform(), "ui_diamond_pile", 124, 93, 8, kThumb)->gameObject();
    GameObject* diamondMid = Node("DiamondMid", mid->transform(), kThumb + Vec3{0, -78, 0});
    Sprite("Icon", diamondMid->transform(), "ui_diamond", 40, 40, 8, {-42, 0, 0});
    UILabel* labelDia = Label("LabelDia", diamondMid->transform(), "0", kBody, 8, {18, 0, 0}, kGold);

    GameObject* down = Node("DownRoot", w, {0, -250, 0});
    ButtonParts ad = Button("BtnAd", down->transform(), "ui_btn_green", "NEW SCENE", 480, 110, 10, {},
                            call(&DialogOpenBoxNew::AdAction));
    Sprite("Video", ad.obj->transform(), "ui_video", 58, 58, 11, {-188, 4, 0});
    // "GET DIAMONDS" is the longer caption: beside the video sign it takes a size below the button's.
    ad.caption->fontSize = 38;
    ad.caption->transform()->SetLocalPosition({34, 4, 0});
    ButtonParts next = Button("BtnContinue", down->transform(), "ui_btn_orange", "CONTINUE", 380, 104, 10, {},
                              call(&DialogOpenBoxNew::CloseAction));
    ButtonParts no = IconButton("BtnNo", down->transform(), "ui_cross", 84, 10, {0, -130, 0},
                                call(&DialogOpenBoxNew::CloseAction));
    ButtonParts onward = Button("BtnProgress", down->transform(), "ui_btn_orange", "CONTINUE", 380, 104, 10,
                                {}, call(&DialogOpenBoxNew::CloseAction));
    for (GameObject* b : {ad.obj, next.obj, no.obj, onward.obj}) b->SetActive(false);

    auto* dialog = d.root->AddComponent<DialogOpenBoxNew>();
    dialog->buttonAd = ad.obj;
    dialog->buttonContinue = next.obj;
    dialog->buttonNo = no.obj;
    dialog->buttonProgress = onward.obj;
    dialog->spriteMoney = spriteMoney;
    dialog->labelMoney = labelMoney;
    dialog->labelDia = labelDia;
    dialog->labelButton = ad.caption;
    dialog->labelButtonNext = next.caption;
    dialog->fxObj = fx;
    dialog->downRoot = down;
    dialog->midRoot = mid;
    dialog->labelProgress = labelProgress;
    dialog->progressBar = fill;
    dialog->rewardTex = rewardTex;
    dialog->diamondTex = diamondTex;
    dialog->sceneTex = sceneTex;
    dialog->sceneMid = sceneMid;
    dialog->diamondMid = diamondMid;
    dialog->diamondPic = diamondPic;
    dialog->tween0 = grow;
    dialog->tween1 = fly;
    dialog->tween2 = turn;
    dialog->coinRoot = coinRoot;
    return d.root;
}

}  // namespace

void RegisterDialogOpenBoxNew() {
    Resources::Register(kPath, [](Transform* parent) { return Build(parent); });
    ScreenCheck::Register(kPath, [](GameObject* built, std::vector<std::string>& problems) {
        ScreenCheck::Require(built,
                             {"BtnAd",         "BtnContinue", "BtnNo",      "BtnProgress", "SpriteMoney",
                              "LabelMoney",    "LabelDia",    "FxObj",      "DownRoot",    "MidRoot",
                              "LabelProgress", "Progress",    "RewardPic",  "RewardTex",   "DiamondPic",
                              "SceneTex",      "SceneMid",    "DiamondTex", "DiamondMid",  "CoinRoot"},
                             problems);
        if (!built->GetComponent<DialogOpenBoxNew>()) problems.push_back("no DialogOpenBoxNew on the root");
    });
}

}  // namespace rr
