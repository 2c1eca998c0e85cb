/*
 * Builds the shot meter's widget tree, registers it as a template and supplies the curves its
 * marker sweeps by. The tap area, the meter, the ring and the word are siblings under one panel,
 * all inactive at first and with their tweens disabled, so a new instance shows nothing until it
 * is driven. The ShotItem component goes on last and is handed the parts, the bar's measures and
 * the curves.
 */
#include "game/content/ui/ShotItemTemplate.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "game/gameplay/ShotItem.h"

namespace rr {
namespace {

UISprite* Sprite(const char* name, Transform* parent, const char* sprite, float w, float h, int depth,
                 UISprite::Type type = UISprite::Type::Simple, UIPivot pivot = UIPivot::Center) {
    GameObject* o = GameObject::Create(name, parent);
    auto* s = o->AddComponent<UISprite>();
    s->SetSpriteName(sprite);
    s->type = type;
    s->pivot = pivot;
    s->SetSize(w, h);
    s->depth = depth;
    return s;
}

UILabel* Label(const char* name, Transform* parent, const char* text, int size, int depth) {
    GameObject* o = GameObject::Create(name, parent);
    auto* l = o->AddComponent<UILabel>();
    l->fontSize = size;
    l->depth = depth;
    l->SetText(text);
    return l;
}

template <typename T>
T* Tween(GameObject* o, float duration, Ease ease, float delay = 0.f) {
    auto* t = o->AddComponent<T>();
    t->duration = duration;
    t->ease = ease;
    t->delay = delay;
    t->SetEnabled(false);  // played by the meter, never on its own
    return t;
}

GameObject* Build(Transform* parent) {
    GameObject* root = GameObject::Create("ShotItem", parent);
    root->AddComponent<UIPanel>()->depth = ShotItemTemplate::kPanelDepth;

    // The whole screen, taller screens included: a tap anywhere while the meter shows.
    GameObject* tap = GameObject::Create("TapArea", root->transform());
    // Kept out of the meter, so the meter's pop does not scale it and it can be switched
    // separately.
    tap->AddComponent<UICollider>()->size = {4000, 4000};
    tap->SetActive(false);

    GameObject* view = GameObject::Create("Meter", root->transform());
    view->transform()->SetLocalPosition({0, ShotItemTemplate::kBarY, 0});
    auto* pop = Tween<TweenScale>(view, 0.28f, Ease::BackOut);
    pop->from = {0.82f, 0.82f, 1};
    pop->to = {1, 1, 1};
    Transform* v = view->transform();
    const float allH = 554.f;
    UILabel* caption = Label("Caption", v, "TAP TO SHOOT", 34, 4);
    caption->transform()->SetLocalPosition({0, 84, 0});
    Sprite("Bar", v, "ui_shot_bar", allH + 44, 96, 0, UISprite::Type::Sliced);
    // With the left pivot, a zone's position is its left edge, so widening it leaves that edge in
    // place. Depth puts green over blue and the needle over both.
    UISprite* blue =
        Sprite("blue", v, "ui_shot_zone_good", 100, 50, 1, UISprite::Type::Sliced, UIPivot::Left);
    UISprite* green =
        Sprite("green", v, "ui_shot_zone_perfect", 50, 70, 2, UISprite::Type::Sliced, UIPivot::Left);
    UISprite* thumb = Sprite("thumb", v, "ui_shot_needle", 28, 112, 3);
    view->SetActive(false);

    UISprite* ring = Sprite("TapRing", root->transform(), "ui_shot_tap", 132, 132, 5);
    auto* grow = Tween<TweenScale>(ring->gameObject(), 0.3f, Ease::QuadOut);
    grow->from = {0.4f, 0.4f, 1};
    grow->to = {1.5f, 1.5f, 1};
    auto* fade = Tween<TweenAlpha>(ring->gameObject(), 0.3f, Ease::QuadIn);
    fade->from = 1;
    fade->to = 0;
    ring->gameObject()->SetActive(false);

    UILabel* word = Label("TapWord", root->transform(), "", 48, 6);
    // Falls on the caption's own spot: -440 + 84 = -356 from the root.
    word->transform()->SetLocalPosition({0, ShotItemTemplate::kBarY + 84, 0});
    auto* jump = Tween<TweenScale>(word->gameObject(), 0.3f, Ease::BackOut);
    jump->from = {0.5f, 0.5f, 1};
    jump->to = {1, 1, 1};
    // Started together with the jump, this holds the word until 0.45 s and ends the fade at 0.65
    // s.
    auto* out = Tween<TweenAlpha>(word->gameObject(), 0.2f, Ease::QuadIn, 0.45f);
    out->from = 1;
    out->to = 0;
    word->gameObject()->SetActive(false);

    auto* item = root->AddComponent<ShotItem>();
    item->thumb = thumb;
    item->green = green;
    item->blue = blue;
    item->curve = ShotItemTemplate::SweepCurves();
    item->allH = allH;
    // The ends lie at -277 and 277 from the meter's centre. The bar is drawn 598 wide, so 22 units
    // of it reach past each end.
    item->leftX = -allH / 2;
    item->rightX = allH / 2;
    item->view = view;
    item->tapArea = tap;
    item->tapRing = ring;
    item->tapWord = word;
    item->caption = caption;
    return root;
}

}  // namespace

std::array<Curve, 3> ShotItemTemplate::SweepCurves() {
    // Keys are time and place, both from 0 to 1, in the order far, middle, close. On the far curve
    // the first quarter of the time covers 0.16 of the bar, about 89 of 554 units, and the second
    // quarter 0.34, about 188.
    return {
        Curve{{0.f, 0.f}, {0.25f, 0.16f}, {0.5f, 0.5f}, {0.75f, 0.84f}, {1.f, 1.f}},
        Curve{{0.f, 0.f}, {0.5f, 0.5f}, {1.f, 1.f}},
        Curve::Linear(0.f, 0.f, 1.f, 1.f),
    };
}

void ShotItemTemplate::Register() {
    Resources::Register(kPath, [](Transform* parent) { return Build(parent); });
}

}  // namespace rr
