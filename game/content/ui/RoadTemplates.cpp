/*
 * Builds the progress road's pieces in code: the 3D stone node, the 2D widget that goes with it,
 * and the layer that takes touches and holds the nodes. Register stores the two node builders
 * under their paths, each with a check under the same path, while BuildRoadLayer is called
 * directly. Each builder creates its objects and hands pointers to them to a controlling
 * component. The 3D nodes share meshes and a material, and touches reach the components through
 * handles that are tested on every call.
 */
#include "game/content/ui/RoadTemplates.h"

#include <cmath>

#include "engine/math/Curve.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"
#include "game/content/court/CourtKit.h"
#include "game/content/ui/ScreenCheck.h"
#include "game/content/ui/UiKit.h"
#include "game/presentation/LookatCamera.h"
#include "game/ui/menus/NewRoadBgItem.h"
#include "game/ui/menus/NewRoadItem.h"
#include "game/ui/menus/NewRoadObj.h"
#include "game/ui/menus/RoadFigures.h"

namespace rr {
namespace {

// --- the 3D node ---------------------------------------------------------------------------------

constexpr float kStoneRadius = 1.3f;
constexpr float kStoneHeight = 0.4f;

// One mesh for each stone look, plus the padlock, all drawn with the same material. BuildRoadObj
// maps ahead, waiting, won and taken to level0, reward0, level1 and reward1.
struct NodeMeshes {
    MeshPtr ahead, waiting, won, taken, padlock;
    MaterialPtr mat;
};

// Adds a stone whose top is at y 0.4, the height that Gift and Star build on. The builder applies
// its current colour and transform to the shapes that follow, so the order of the calls matters.
void Stone(MeshBuilder& b, const Color4& top, const Color4& ring) {
    b.SetColor(Color4::Hex(0xB9B3A6));
    b.SetTransform(Mat4::Translate({0, kStoneHeight / 2, 0}));
    b.AddCylinder(kStoneRadius, kStoneRadius * 0.94f, kStoneHeight, 10, false);
    b.SetColor(top);
    // The top disc lies at 0.402 and the coloured ring at 0.41: at equal heights the two would
    // flicker against each other. The ring spans radius 0.858 to 1.118 on a disc of radius 1.222.
    b.SetTransform(Mat4::Translate({0, kStoneHeight + 0.002f, 0}));
    b.AddRing(0, kStoneRadius * 0.94f, 10);
    b.SetColor(ring);
    b.SetTransform(Mat4::Translate({0, kStoneHeight + 0.01f, 0}));
    b.AddRing(kStoneRadius * 0.66f, kStoneRadius * 0.86f, 10);
}

// A reward waiting on the stone: a wrapped box.
void Gift(MeshBuilder& b) {
    const Color4 box = Color4::Hex(0xF0474C), ribbon = Color4::Hex(0xFFD34D);
    const float s = 0.95f, y = kStoneHeight + s / 2;
    b.SetColor(box);
    b.SetTransform(Mat4::Translate({0, y, 0}));
    b.AddBox({s, s, s});
    b.SetColor(ribbon);
    // Both bands keep the box's transform and are 2 percent larger than it, so they stand out
    // about 0.01 from its faces instead of sharing them.
    b.AddBox({s * 0.24f, s * 1.02f, s * 1.02f});
    b.AddBox({s * 1.02f, s * 1.02f, s * 0.24f});
    b.SetColor(box);
    b.SetTransform(Mat4::Translate({0, y + s / 2 + 0.09f, 0}));
    b.AddBox({s * 1.12f, 0.18f, s * 1.12f});
    b.SetColor(ribbon);
    b.SetTransform(Mat4::TRS({-0.16f, y + s / 2 + 0.28f, 0}, Quat::Euler(0, 0, 35), {1, 1, 1}));
    b.AddBox({0.34f, 0.12f, 0.2f});
    b.SetTransform(Mat4::TRS({0.16f, y + s / 2 + 0.28f, 0}, Quat::Euler(0, 0, -35), {1, 1, 1}));
    b.AddBox({0.34f, 0.12f, 0.2f});
}

// A reward won here: a gold star standing on the stone.
void Star(MeshBuilder& b) {
    std::vector<Vec2> star;
    for (int k = 0; k < 10; ++k) {
        // Ten corners, 36 degrees apart, starting straight up: even ones are tips at radius 0.72,
        // odd ones notches at 0.3. For k = 1 the angle is 126 degrees and the radius 0.3.
        const float a = Mathf::PI / 2 + Mathf::PI * static_cast<float>(k) / 5.f;
        const float r = k % 2 ? 0.3f : 0.72f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    b.SetColor(Color4::Hex(0xFFD34D));
    b.SetTransform(Mat4::Translate({0, kStoneHeight + 0.75f, 0}));
    b.AddExtrusion(star, 0.22f);
}

// Its face on the -z side: LookatCamera turns it like the camera, which shows that side.
MeshPtr Padlock() {
    MeshBuilder b;
    b.SetFlat(true);
    b.SetColor(Color4::Hex(0xE0B23A));
    b.SetTransform(Mat4::Translate({0, -0.18f, 0}));
    b.AddBox({0.78f, 0.62f, 0.28f});
    b.SetColor(Color4::Hex(0x1B2A4A));
    // The keyhole spans z -0.17 to -0.13, so it shows 0.03 in front of the body's face at -0.14.
    b.SetTransform(Mat4::Translate({0, -0.16f, -0.15f}));
    b.AddBox({0.14f, 0.26f, 0.04f});
    b.SetColor(Color4::Hex(0xC8D0DC));
    // The ring is turned upright and centred at 0.16, just above the body's top at 0.13, so most
    // of its lower half is buried and the rest reads as a shackle.
    b.SetTransform(Mat4::TRS({0, 0.16f, 0}, Quat::Euler(90, 0, 0), {1, 1, 1}));
    b.AddTorus(0.24f, 0.07f, 8, 3);
    return b.BuildShared("RoadPadlock");
}

// Builds the set on the first call and returns the same one afterwards, so further nodes cost no
// new meshes. The reference stays valid until the program ends.
const NodeMeshes& Meshes() {
    static const NodeMeshes m = [] {
        NodeMeshes n;
        auto build = [](const char* name, auto&& fill) {
            MeshBuilder b;
            b.SetFlat(true);
            fill(b);
            return b.BuildShared(name);
        };
        n.ahead = build("RoadStoneAhead",
                        [](MeshBuilder& b) { Stone(b, Color4::Hex(0xFFF6E4), Color4::Hex(0xFF8A1F)); });
        n.waiting = build("RoadStoneReward", [](MeshBuilder& b) {
            Stone(b, Color4::Hex(0xFFE58A), Color4::Hex(0xFFB21F));
            Gift(b);
        });
        n.won = build("RoadStoneWon",
                      [](MeshBuilder& b) { Stone(b, Color4::Hex(0x8CC8FF), Color4::Hex(0x2E8BFF)); });
        n.taken = build("RoadStoneTaken", [](MeshBuilder& b) {
            Stone(b, Color4::Hex(0x8CC8FF), Color4::Hex(0xFFD34D));
            Star(b);
        });
        n.padlock = Padlock();
        n.mat = courtkit::MakeMaterial("Rim/Lit", "RoadNode");
        return n;
    }();
    return m;
}

// Builds one 3D node. The four stones and the lock start inactive, so a fresh node shows nothing
// until one is switched on. The check in Register looks for these child names, so rename both
// together.
GameObject* BuildRoadObj(Transform* parent) {
    const NodeMeshes& m = Meshes();
    GameObject* root = GameObject::Create("roadObj", parent);
    auto look = [&](const char* name, const MeshPtr& mesh) {
        GameObject* o = GameObject::Create(name, root->transform());
        o->AddComponent<MeshRenderer>(mesh, m.mat);
        o->SetActive(false);
        return o;
    };
    auto* node = root->AddComponent<NewRoadObj>();
    node->level0 = look("level0", m.ahead);
    node->reward0 = look("reward0", m.waiting);
    node->level1 = look("level1", m.won);
    node->reward1 = look("reward1", m.taken);
    // The lock hangs over the stone's far edge, clear of the number and the reward bubble.
    GameObject* lock = GameObject::Create("lockObj", root->transform());
    lock->transform()->SetLocalPosition({0.95f, 1.25f, 0.35f});
    GameObject* padlock = GameObject::Create("Padlock", lock->transform());
    padlock->AddComponent<MeshRenderer>(m.padlock, m.mat);
    padlock->AddComponent<LookatCamera>();
    lock->SetActive(false);
    node->lockObj = lock;
    return root;
}

// --- the node's interface ------------------------------------------------------------------------

// A swell and back, sent along the road from node to node.
const Curve& PulseCurve() {
    // With the pulse's range of 1 to 1.12 and its length of 0.4, the scale peaks at 0.35 * 0.4 =
    // 0.14 and is back at 1 at the end. The curve is static because the tweens are given a pointer
    // to it.
    static const Curve c({{0.f, 0.f}, {0.35f, 1.f}, {1.f, 0.f}});
    return c;
}

// Builds the node's 2D widget. The root carries NewRoadItem, while everything seen or touched
// hangs under the body child, so the pulse on body scales it all together.
GameObject* BuildRoadItem(Transform* parent) {
    using namespace uikit;
    GameObject* root = GameObject::Create("NewRoadItem", parent);
    GameObject* body = Node(NewRoadItem::kBody, root->transform());
    auto* fade = body->AddComponent<UIWidget>();
    fade->SetSize(1, 1);
    auto* touch = body->AddComponent<UICollider>();
    touch->size = {110, 120};
    // The touch box reaches from y -46 to 74 and 55 to either side: it takes in the number and the
    // lower part of the bubble, which starts at 26.
    touch->center = {0, 14};
    auto* pulse = AddTween<TweenScale>(body, 2, 0.4f, Ease::Linear);
    pulse->from = {1, 1, 1};
    pulse->to = {1.12f, 1.12f, 1};
    pulse->curve = &PulseCurve();

    // The number sits on its stone (the current node's light rises above it), the score below,
    // the reward's bubble above.
    auto* num = Node("Num", body->transform(), {0, 12, 0})->AddComponent<RoadFigures>();
    num->glyphHeight = 40;
    num->depth = 4;
    num->SetNumber(1);
    // Badge and halo are children of the number, so they move with it; depths 2, 3 and 4 put the
    // halo behind the badge and the badge behind the figures.
    UISprite* badge = Sprite("Badge", num->transform(), "ui_road_done", 50, 50, 3, {0, -1, 0});
    // The current node's light round its badge, breathing.
    UISprite* halo = Sprite("Halo", num->transform(), "ui_soft_circle", 132, 132, 2, {0, -1, 0});
    halo->color = kGold.WithAlpha(0.85f);
    auto* breathe = halo->gameObject()->AddComponent<TweenScale>();
    breathe->tweenGroup = 3;
    breathe->style = UITweener::Style::PingPong;
    breathe->duration = 0.8f;
    breathe->ease = Ease::QuadInOut;
    breathe->from = {0.85f, 0.85f, 1};
    breathe->to = {1.1f, 1.1f, 1};
    halo->gameObject()->SetActive(false);

    // Beside the number, not below it: the next node down the road is close below.
    GameObject* score = Node("Score", body->transform(), {66, 12, 0});
    Sliced("Pill", score->transform(), "ui_road_score", 84, 36, 2);
    auto* scoreLabel = Node("ScoreLabel", score->transform(), {0, 1, 0})->AddComponent<RoadFigures>();
    scoreLabel->glyphHeight = 34;
    scoreLabel->depth = 3;
    scoreLabel->SetScore(1, 0);

    GameObject* reward = Node("Reward", body->transform(), {0, 78, 0});
    Sprite("Bubble", reward->transform(), "ui_road_bubble", 112, 104, 5, {0, 0, 0});
    // The three pictures share one spot and depth 6, so they would cover each other if shown
    // together. All are left active here, and the item gets a pointer to each.
    UISprite* scene =
        Sprite("Scene", reward->transform(), "UI_main_level_award_changjing1", 92, 64, 6, {0, 8, 0});
    UISprite* role = Sprite("Role", reward->transform(), "touxiang9", 74, 74, 6, {0, 8, 0});
    UISprite* ball = Sprite("Ball", reward->transform(), "ui_road_ball", 68, 68, 6, {0, 8, 0});

    auto* item = root->AddComponent<NewRoadItem>();
    item->labelNum = num;
    item->badge = badge;
    item->halo = halo;
    item->labelScore = scoreLabel;
    item->spriteScene = scene;
    item->spriteRole = role;
    item->spriteBall = ball;
    item->rewardObj = reward;
    item->tweener = pulse;
    item->body = fade;
    // The node's touches, forwarded to the item (and from there to the road).
    Handle<NewRoadItem> to = item;
    // The listener sits on body beside the collider, the item on root. The callbacks hold a handle
    // instead of a raw pointer, and a null Get() drops the event.
    auto* listen = body->AddComponent<UIEventListener>();
    listen->onPress = [to](bool p) {
        if (NewRoadItem* i = to.Get()) i->OnPress(p);
    };
    listen->onDrag = [to](Vec2 d) {
        if (NewRoadItem* i = to.Get()) i->OnDrag(d);
    };
    listen->onClick = [to] {
        if (NewRoadItem* i = to.Get()) i->ClickAction();
    };
    return root;
}

}  // namespace

// Each check looks twice: for the named children, then for the component's pointers, since a child
// can exist without having been assigned. The pointers are read only once the component has been
// found.
void RoadTemplates::Register() {
    Resources::Register(kRoadObjPath, [](Transform* parent) { return BuildRoadObj(parent); });
    ScreenCheck::Register(kRoadObjPath, [](GameObject* built, std::vector<std::string>& problems) {
        ScreenCheck::Require(built, {"level0", "reward0", "level1", "reward1", "lockObj"}, problems);
        const auto* node = built->GetComponent<NewRoadObj>();
        if (!node)
            problems.push_back("no NewRoadObj on the node");
        else if (!node->level0 || !node->reward0 || !node->level1 || !node->reward1 || !node->lockObj)
            problems.push_back("the node's looks are not all set");
    });
    Resources::Register(kRoadItemPath, [](Transform* parent) { return BuildRoadItem(parent); });
    ScreenCheck::Register(kRoadItemPath, [](GameObject* built, std::vector<std::string>& problems) {
        ScreenCheck::Require(
            built, {"Body", "Num", "Badge", "Score", "ScoreLabel", "Reward", "Scene", "Role", "Ball"},
            problems);
        const auto* item = built->GetComponent<NewRoadItem>();
        if (!item)
            problems.push_back("no NewRoadItem on the item");
        else if (!item->labelNum || !item->labelScore || !item->spriteScene || !item->spriteRole ||
                 !item->spriteBall || !item->rewardObj || !item->tweener || !item->body || !item->badge)
            problems.push_back("the item's widgets are not all set");
    });
}

// Makes the touch area and infoRoot siblings under one panel and forwards the area's presses and
// drags to the road. No click is wired here, unlike on the nodes.
NewRoadBgItem* RoadTemplates::BuildRoadLayer(Transform* screenRoot, int screenDepth) {
    GameObject* layer = GameObject::Create("Road", screenRoot);
    layer->AddComponent<UIPanel>()->depth = screenDepth - 1;
    // First in the layer: the nodes (made later under infoRoot) lie above it.
    GameObject* touchArea = GameObject::Create("Touch", layer->transform());
    auto* touch = touchArea->AddComponent<UICollider>();
    touch->size = {4000, 4000};
    GameObject* info = GameObject::Create("infoRoot", layer->transform());
    auto* road = layer->AddComponent<NewRoadBgItem>();
    road->infoRoot = info;
    road->touchCollider = touch;
    Handle<NewRoadBgItem> to = road;
    auto* listen = touchArea->AddComponent<UIEventListener>();
    listen->onPress = [to](bool p) {
        if (NewRoadBgItem* r = to.Get()) r->OnPress(p);
    };
    listen->onDrag = [to](Vec2 d) {
        if (NewRoadBgItem* r = to.Get()) r->OnDrag(d);
    };
    return road;
}

}  // namespace rr
