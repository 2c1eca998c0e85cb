// The chest grid and its chest.
//
// The grid: the money counter at the top, the grand prize on show beneath it (the character's
// icon, or the diamond sum), a message line, the nine chests (placed by the dialog), and at the
// bottom the prompt with a key for each pick left, or the video offer of three more picks
// (a video sign and three keys) and the continue.
//
// The chest: a card with a closed chest on its face. Its "open" clip shakes the chest, turns the
// card edge-on and back (the reward is put on its face while it is edge-on, at 0.6 s) and lets a
// burst of light go; a wobble now and then asks for a tap.
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/math/Curve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UITweener.h"
#include "game/content/ui/RewardDialogTemplates.h"
#include "game/content/ui/ScreenCheck.h"
#include "game/ui/dialogs/CardItem.h"
#include "game/ui/dialogs/DialogOpenCard.h"

namespace rr {
namespace {
using namespace uikit;

constexpr const char* kPath = "UI/Dialog/DialogOpenCard";
constexpr float kCard = 190.f;

// Shared by every chest, like a model family's clips.
std::shared_ptr<RuntimeAnimatorController> ChestController() {
    static const std::shared_ptr<RuntimeAnimatorController> controller = [] {
        auto open = std::make_shared<AnimationClip>("open", 1.f, false);
        const float shake[][2] = {{0.f, 0},     {0.06f, 14}, {0.12f, -14}, {0.18f, 12},
                                  {0.24f, -10}, {0.30f, 6},  {0.36f, 0}};
        for (const auto& k : shake) open->AddRotationKey("Card/Chest", k[0], Quat::Euler({0, 0, k[1]}));
        open->AddScaleKey("Card/Chest", 0.f, {1, 1, 1});
        open->AddScaleKey("Card/Chest", 0.3f, {1.15f, 1.15f, 1});
        open->AddScaleKey("Card/Chest", 0.4f, {1.f, 1.f, 1});
        // The flip: edge-on at 0.6 s, when the reward is put on the face.
        open->AddScaleKey("Card", 0.f, {1, 1, 1});
        open->AddScaleKey("Card", 0.36f, {1.06f, 1.06f, 1});
        open->AddScaleKey("Card", 0.6f, {0.f, 1.1f, 1});
        open->AddScaleKey("Card", 0.82f, {1, 1, 1});
        open->AddScaleKey("Burst", 0.f, {0, 0, 1});
        open->AddScaleKey("Burst", 0.55f, {0, 0, 1});
        open->AddScaleKey("Burst", 0.7f, {1.5f, 1.5f, 1});
        open->AddScaleKey("Burst", 0.95f, {0, 0, 1});
        auto c = std::make_shared<RuntimeAnimatorController>("cardItem");
        c->AddState("open", open);
        return c;
    }();
    return controller;
}

// A quick left-right-left that dies down, as a factor of the wobble's angle.
const Curve& WobbleCurve() {
    static const Curve c{{0.f, 0.f},    {0.15f, 1.f},   {0.3f, -1.f}, {0.45f, 0.7f},
                         {0.6f, -0.4f}, {0.75f, 0.15f}, {1.f, 0.f}};
    return c;
}

GameObject* BuildChest(Transform* parent) {
    GameObject* root = GameObject::Create("cardItem", parent);
    GameObject* card = Node("Card", root->transform());
    Sliced("Face", card->transform(), "ui_panel_light", kCard - 4, kCard - 4, 20);
    GameObject* chest =
        Sprite("Chest", card->transform(), "ui_chest_closed", 146, 128, 21, {0, -4, 0})->gameObject();
    GameObject* reward = Node("Reward", card->transform());
    Sliced("Back", reward->transform(), "ui_row_player", kCard - 4, kCard - 4, 23);
    GameObject* money = Node("Money", reward->transform());
    Sprite("Pile", money->transform(), "ui_diamond_pile", 124, 93, 24, {0, 22, 0});
    UILabel* labelNum = Label("LabelNum", money->transform(), "0", kTitle, 25, {0, -56, 0}, kGold);
    UISprite* role = Sprite("Role", reward->transform(), "touxiang9", 136, 136, 24);
    reward->SetActive(false);
    GameObject* burst = Sprite("Burst", root->transform(), "ui_soft_circle", 260, 260, 26)->gameObject();
    burst->GetComponent<UISprite>()->color = kGold;
    burst->transform()->SetLocalScale({0, 0, 1});  // its rest: seen only while the clip lets it go

    auto* wobble = card->AddComponent<TweenRotation>();
    wobble->tweenGroup = 3;  // neither the dialog's show nor its hide
    wobble->duration = 0.9f;
    wobble->from = {0, 0, 0}, wobble->to = {0, 0, 7};
    wobble->curve = &WobbleCurve();
    wobble->SetEnabled(false);

    // The tap area over the card: renamed per chest by the grid, pressed by name.
    GameObject* hit = Node("BtnChest", root->transform());
    hit->AddComponent<UICollider>()->size = {kCard, kCard};
    ObjectHandle self = root;
    hit->AddComponent<UIButton>()->onClick.push_back([self] {
        if (GameObject* o = self.Get())
            if (auto* item = o->GetComponent<CardItem>()) item->ClickAction();
    });

    auto* animator = root->AddComponent<Animator>(ChestController());
    animator->SetClock(Clock::Real);
    auto* item = root->AddComponent<CardItem>();
    item->m_animation = animator;
    item->chestObj = chest;
    item->rewardObj = reward;
    item->moneyObj = money;
    item->roleObj = role;
    item->labelNum = labelNum;
    item->tweener = wobble;
    item->hitObj = hit;
    return root;
}

GameObject* Build(Transform* parent) {
    DialogParts d = Dialog("DialogOpenCard", parent, 700, 1200, "");
    Transform* w = d.window;
    auto call = [&d](void (DialogOpenCard::*fn)()) { return DialogCall<DialogOpenCard>(d.root, fn); };

    GameObject* money = Node("Money", w, {180, 545, 0});
    Sliced("Back", money->transform(), "ui_panel_inset", 230, 66, 2);
    UISprite* spriteMoney = Sprite("SpriteMoney", money->transform(), "ui_diamond", 54, 54, 3, {-78, 0, 0});
    UILabel* labelMoney = Label("LabelMoney", money->transform(), "0", kBody, 3, {22, 0, 0});

    GameObject* prize = Node("Prize", w, {0, 405, 0});
    Sprite("Glow", prize->transform(), "ui_rays", 300, 300, 2)->color = kGold;
    Sliced("Back", prize->transform(), "ui_panel_inset", 300, 170, 3);
    UISprite* roleTex = Sprite("RoleTex", prize->transform(), "touxiang9", 140, 140, 4);
    GameObject* diamondPrize = Node("DiamondPrize", prize->transform());
    Sprite("Pile", diamondPrize->transform(), "ui_diamond_pile", 130, 98, 4, {-62, 0, 0});
    UILabel* labelCardMoney =
        Label("LabelCardMoney", diamondPrize->transform(), "0", kTitle, 4, {70, 0, 0}, kGold);

    UILabel* labelInfo = Label("LabelInfo", w, "", kBody, 4, {0, 292, 0}, kGold);
    labelInfo->gameObject()->SetActive(false);
    GameObject* cardRoot = Node("CardRoot", w);

    GameObject* choose = Node("ChooseObj", w, {0, -430, 0});
    UILabel* labelChoose = Label("LabelChoose", choose->transform(), "", kBody, 4, {0, 26, 0});
    GameObject* keys[3];
    for (int i = 0; i < 3; ++i)
        keys[i] = Sprite("Key" + std::to_string(i), choose->transform(), "ui_key", 56, 56, 4,
                         {static_cast<float>(i - 1) * 72.f, -36, 0})
                      ->gameObject();

    ButtonParts ad =
        Button("BtnAd", w, "ui_btn_green", "", 420, 96, 10, {0, -410, 0}, call(&DialogOpenCard::AdAction));
    Sprite("Video", ad.obj->transform(), "ui_video", 56, 56, 11, {-110, 4, 0});
    for (int i = 0; i < 3; ++i)
        Sprite("AdKey" + std::to_string(i), ad.obj->transform(), "ui_key", 50, 50, 11,
               {static_cast<float>(i) * 58.f - 10.f, 4, 0});
    ad.obj->SetActive(false);
    ButtonParts next = Button("BtnContinue", w, "ui_btn_orange", "CONTINUE", 360, 86, 10,
                              {0, DialogOpenCard::kContinueHigh, 0}, call(&DialogOpenCard::CloseAction));
    next.obj->SetActive(false);

    auto* dialog = d.root->AddComponent<DialogOpenCard>();
    dialog->labelMoney = labelMoney;
    dialog->spriteMoney = spriteMoney;
    dialog->roleTex = roleTex;
    dialog->labelCardMoney = labelCardMoney;
    dialog->cardRoot = cardRoot;
    dialog->buttonAd = ad.obj;
    dialog->buttonContinue = next.obj;
    dialog->chooseObj = choose;
    dialog->labelChoose = labelChoose;
    for (int i = 0; i < 3; ++i) dialog->cardArry[static_cast<size_t>(i)] = keys[i];
    dialog->labelContinue = next.caption;
    dialog->labelInfo = labelInfo;
    return d.root;
}

}  // namespace

void RegisterDialogOpenCard() {
    Resources::Register(DialogOpenCard::kChestPath, [](Transform* parent) { return BuildChest(parent); });
    Resources::Register(kPath, [](Transform* parent) { return Build(parent); });
    ScreenCheck::Register(DialogOpenCard::kChestPath, [](GameObject* built,
                                                         std::vector<std::string>& problems) {
        ScreenCheck::Require(
            built, {"Card", "Chest", "Reward", "Money", "LabelNum", "Role", "Burst", "BtnChest"}, problems);
        auto* animator = built->GetComponent<Animator>();
        if (!animator || !animator->HasState("open")) problems.push_back("no animator with an \"open\" clip");
        if (!built->GetComponent<CardItem>()) problems.push_back("no CardItem on the root");
    });
    ScreenCheck::Register(kPath, [](GameObject* built, std::vector<std::string>& problems) {
        ScreenCheck::Require(
            built,
            {"SpriteMoney", "LabelMoney", "RoleTex", "DiamondPrize", "LabelCardMoney", "LabelInfo",
             "CardRoot", "ChooseObj", "LabelChoose", "Key0", "Key1", "Key2", "BtnAd", "BtnContinue"},
            problems);
        if (!built->GetComponent<DialogOpenCard>()) problems.push_back("no DialogOpenCard on the root");
    });
}

}  // namespace rr
