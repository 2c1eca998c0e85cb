#include "game/content/ui/GameMenuTemplate.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITweener.h"
#include "game/content/ui/ScreenCheck.h"
#include "game/content/ui/ShotItemTemplate.h"
#include "game/content/ui/UiKit.h"
#include "game/ui/base/ControlStateController.h"
#include "game/ui/base/UIContainer.h"
#include "game/ui/base/UIProximityScale.h"
#include "game/ui/menus/ArrowItem.h"
#include "game/ui/menus/GameMenu.h"

namespace rr {
namespace {
using namespace uikit;

constexpr int kOwn = GameMenuTemplate::kOwnTweenGroup;

template <typename T>
T* Own(GameObject* o, float duration, Ease ease, float delay = 0.f) {
    return AddTween<T>(o, kOwn, duration, ease, delay);
}

// One side of the league panel: flag, name and score plate; `s` is -1 for the player (left), +1
// for the opponent.
void BuildSide(GameMenu* menu, Transform* panel, int side) {
    const float s = side == 0 ? -1.f : 1.f;
    const auto i = static_cast<size_t>(side);
    menu->leagueCountry[i] =
        Sprite(side == 0 ? "Flag0" : "Flag1", panel, "UI_flag_0", 60, 40, 2, {s * 305, 14, 0});
    UILabel* name = Label(side == 0 ? "Name0" : "Name1", panel, "", kSmall, 3, {s * 300, -30, 0});
    name->overflow = UILabel::Overflow::ShrinkContent;
    name->width = 110;
    menu->leagueLabelName[i] = name;
    menu->leagueBg[i] = Sliced(side == 0 ? "ScoreBg0" : "ScoreBg1", panel, "", 150, 96, 2, {s * 150, 0, 0});
    menu->leagueLabelScore[i] = Label(side == 0 ? "Score0" : "Score1", panel, "0", kHuge, 4, {s * 150, 2, 0});
}

GameObject* BuildLeaguePanel(GameMenu* menu, Transform* parent, float top) {
    GameObject* league = Node("League", parent, {0, top - 84, 0});
    Sliced("Bar", league->transform(), "ui_panel", 700, 124, 0)->alpha = 0.92f;
    BuildSide(menu, league->transform(), 0);
    BuildSide(menu, league->transform(), 1);
    Sliced("TimeBg", league->transform(), "ui_panel_inset", 136, 64, 1);
    menu->leagueLabelTime = Label("Time", league->transform(), "01:30", kTitle, 3, {0, 2, 0}, kGold);
    return league;
}

// The key bar: three slots at the right edge, slid in while a key flies to its slot.
void BuildKeys(GameMenu* menu, Transform* parent, float top) {
    const Vec3 shown{250, top - 206, 0};
    GameObject* bar = Node("KeyBar", parent, shown + Vec3{260, 0, 0});
    auto* slide = Own<TweenPosition>(bar, 0.3f, Ease::QuadOut);
    slide->from = shown + Vec3{260, 0, 0};
    slide->to = shown;
    menu->keyTweener = slide;
    Sliced("Plate", bar->transform(), "ui_panel", 220, 84, 0)->alpha = 0.9f;
    for (int k = 0; k < 3; ++k) {
        const Vec3 at{-68.f + 68.f * static_cast<float>(k), 0, 0};
        UISprite* slot = Sprite("KeySlot" + std::to_string(k), bar->transform(), "ui_key", 54, 54, 1, at);
        slot->color = Color4{0.25f, 0.3f, 0.45f, 1};
        menu->keyBg[static_cast<size_t>(k)] = slot->gameObject();
        UISprite* key = Sprite("Key" + std::to_string(k), bar->transform(), "ui_key", 58, 58, 2, at);
        // It grows as it nears its slot: small where it was picked up, full size in the bar.
        auto* grow = key->gameObject()->AddComponent<UIProximityScale>();
        grow->maxScale = {1, 1, 1};
        grow->minScale = {0.6f, 0.6f, 1};
        grow->minScaleDistance = 700;
        grow->proximityAxis = ProximityAxis::Y;
        grow->proximityObject = slot->transform();
        key->gameObject()->SetActive(false);
        menu->keyArry[static_cast<size_t>(k)] = key->gameObject();
    }
}

// The swipe hint: a hand that sweeps side to side low in the middle.
UIWidget* BuildHand(Transform* parent) {
    GameObject* hand = Node("Hand", parent, {0, -250, 0});
    UISprite* s = Sprite("HandSprite", hand->transform(), "ui_hand", 120, 120, 6);
    auto* sweep = Own<TweenPosition>(s->gameObject(), 0.9f, Ease::QuadInOut);
    sweep->from = {-110, 0, 0};
    sweep->to = {110, 0, 0};
    sweep->style = UITweener::Style::PingPong;
    sweep->SetEnabled(true);
    return s;
}

void BuildStepBox(GameMenu* menu, Transform* parent) {
    ButtonParts box = Button("BtnStepBox", parent, "ui_panel", "", 620, 300, 10, {0, 90, 0}, nullptr);
    menu->stepBox = box.obj;
    UILabel* text = Label("Text", box.obj->transform(), "", kBody + 4, 12, {0, 26, 0});
    text->overflow = UILabel::Overflow::ResizeHeight;
    text->width = 560;
    menu->tutorStepLabel = text;
    // A tapping finger says what to do with the box without a word of its own.
    UISprite* tap = Sprite("Tap", box.obj->transform(), "ui_hand", 72, 72, 12, {0, -112, 0});
    auto* pulse = Own<TweenScale>(tap->gameObject(), 0.5f, Ease::QuadInOut);
    pulse->from = {1, 1, 1};
    pulse->to = {0.82f, 0.82f, 1};
    pulse->style = UITweener::Style::PingPong;
    pulse->SetEnabled(true);
    box.obj->SetActive(false);
}

ArrowItem* BuildArrows(Transform* parent, float top) {
    GameObject* root = Node("Arrows", parent);
    GameObject* frame = Node("Frame", root->transform());  // moved to the bottom-left corner by the item
    auto* item = root->AddComponent<ArrowItem>();
    item->ballArrow = Sprite("BallArrow", frame->transform(), "zhandou qiu", 72, 88, 20);
    item->ballArrow->gameObject()->SetActive(false);

    GameObject* pointer = Node("TutorArrow", frame->transform());
    item->tutorArrow = pointer;
    item->tutorTex0 = Sprite("Picture", pointer->transform(), "ui_hint_pick", 96, 110, 21, {0, 55, 0});
    pointer->SetActive(false);

    GameObject* edge = Node("TutorBoundArrow", frame->transform());
    item->tutorBoundArrow = edge;
    item->tutorTex1 = Sprite("Picture", edge->transform(), "ui_hint_edge_pick", 92, 76, 21);
    // The words sit inside the arrow; the second is turned over for the left edge, where the whole
    // arrow is turned round.
    item->bundLabel0 = Label("Word0", edge->transform(), "", kSmall, 22, {-96, 0, 0});
    item->bundLabel1 = Label("Word1", edge->transform(), "", kSmall, 22, {-96, 0, 0});
    item->bundLabel1->transform()->SetLocalEulerAngles({0, 0, 180});
    edge->SetActive(false);

    item->pickUpTex = "ui_hint_pick";
    item->strikeTex = "ui_hint_strike";
    item->protectTex = "ui_hint_protect";
    item->dunkTex = "ui_hint_dunk";
    item->shootTex = "ui_hint_shoot";
    item->pickBg = "ui_hint_edge_pick";
    item->strikeBg = "ui_hint_edge_strike";
    item->protectBg = "ui_hint_edge_protect";
    item->dunkBg = "ui_hint_edge_dunk";
    item->shootBg = "ui_hint_edge_shoot";

    // The hint line under the top edge (the tutorial shows no league panel there).
    UILabel* hint = Label("LabelNew", root->transform(), "", kTitle, 24, {0, top - 170, 0}, kGold);
    auto* in = Own<TweenAlpha>(hint->gameObject(), 0.3f, Ease::QuadOut);
    in->from = 0, in->to = 1;
    auto* pulse = Own<TweenScale>(hint->gameObject(), 0.45f, Ease::QuadInOut);
    pulse->from = {1, 1, 1}, pulse->to = {1.12f, 1.12f, 1};
    pulse->style = UITweener::Style::PingPong;
    hint->gameObject()->SetActive(false);
    item->labelNew = hint;

    UILabel* old = Label("LabelOld", root->transform(), "", kBody, 23, {0, top - 170, 0});
    auto* rise = Own<TweenPosition>(old->gameObject(), 0.7f, Ease::QuadOut);
    rise->from = {0, top - 170, 0}, rise->to = {0, top - 110, 0};
    auto* fade = Own<TweenAlpha>(old->gameObject(), 0.7f, Ease::QuadIn, 0.2f);
    fade->from = 1, fade->to = 0;
    item->labelOldSprite0 =
        Sprite("Done", old->transform(), "ui_check", 44, 44, 24, {-230, 0, 0})->gameObject();
    item->labelOldSprite1 =
        Sprite("Failed", old->transform(), "ui_cross", 44, 44, 24, {-230, 0, 0})->gameObject();
    old->gameObject()->SetActive(false);
    item->labelOld = old;
    return item;
}

// The shot meter, above the rest of the HUD; its animations join the screen's own group.
void AddShotMeter(Transform* parent) {
    GameObject* meter = Resources::Instantiate(ShotItemTemplate::kPath, parent);
    if (!meter) return;
    if (auto* panel = meter->GetComponent<UIPanel>()) panel->depth = kHudDepth + 5;
    // The tap area is exactly the screen, whatever its shape.
    if (Transform* tap = meter->transform()->Find("TapArea")) {
        if (auto* collider = tap->gameObject()->GetComponent<UICollider>()) collider->size = {};
        tap->gameObject()->AddComponent<UIContainer>();
    }
    std::vector<UITweener*> tweens;
    meter->GetComponentsInChildren<UITweener>(tweens, true);
    for (UITweener* t : tweens) t->tweenGroup = kOwn;
}

GameObject* Build(Transform* parent) {
    const float top = LayoutHeight() / 2;
    MenuParts m = Menu("GameMenu", parent, kHudDepth, false, 40.f);
    auto* menu = m.root->AddComponent<GameMenu>();
    menu->mainController = m.controller;
    Transform* c = m.content;

    menu->leagueObj = BuildLeaguePanel(menu, c, top);
    menu->leagueObj->SetActive(false);
    BuildKeys(menu, c, top);
    menu->handObj = BuildHand(c);
    menu->handObj->gameObject()->SetActive(false);
    // The tutorial's panel of the original layout: kept, and kept hidden.
    menu->tutorObjNew = Node("TutorPanel", c);
    menu->tutorObjNew->SetActive(false);
    BuildStepBox(menu, c);
    menu->arrowItem = BuildArrows(c, top);
    // The flying key starts where the key was picked up: HUD points, from the bottom-left corner.
    GameObject* keys = Node("KeyRoot", c, {-360, -top, 0});
    menu->keyRoot = keys->transform();
    keys->SetActive(false);
    AddShotMeter(c);
    return m.root;
}

}  // namespace

void GameMenuTemplate::Register() {
    // The meter is part of this screen: without its template the screen would be built without it.
    if (!Resources::Has(ShotItemTemplate::kPath)) ShotItemTemplate::Register();
    Resources::Register(kPath, [](Transform* parent) { return Build(parent); });
    ScreenCheck::Register(kPath, [](GameObject* built, std::vector<std::string>& problems) {
        ScreenCheck::Require(
            built, {"League",   "Flag0",      "Flag1",    "Name0",     "Name1",      "ScoreBg0",
                    "ScoreBg1", "Score0",     "Score1",   "Time",      "KeyBar",     "KeySlot0",
                    "KeySlot1", "KeySlot2",   "Key0",     "Key1",      "Key2",       "KeyRoot",
                    "Hand",     "BtnStepBox", "Arrows",   "BallArrow", "TutorArrow", "TutorBoundArrow",
                    "LabelNew", "LabelOld",   "ShotItem", "thumb",     "green"},
            problems);
        auto* menu = built->GetComponent<GameMenu>();
        if (!menu) {
            problems.push_back("missing the GameMenu component");
            return;
        }
        if (!menu->arrowItem) problems.push_back("missing the ArrowItem of the pointers");
    });
}

}  // namespace rr
