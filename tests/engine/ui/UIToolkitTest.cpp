// Layout, hit-testing, widget animations, springs and the recycling list.
#include <gtest/gtest.h>

#include <map>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

// Checks the UI toolkit from screen layout through hit-testing, animation and scrolling to draw
// lists and keyboard focus. Apart from the layout table, the tests use the UITest fixture, which
// makes a scene with one UIRoot and a scripted input on a 720 by 1280 screen. A test adds widgets,
// queues input for coming frames, lets Step run those frames and then reads click counters,
// positions or lists. Six steps make 0.1 s, which ties the step counts to the animation lengths.
TEST(UILayout, KeepsTheFullWidthOnTallerScreensAndTheHeightOnWiderOnes) {
    struct Case {
        int w, h, lw, lh;
    } cases[] = {
        {1080, 2340, 720, 1560},  // a tall phone gains height
        {1536, 2048, 960, 1280},  // a tablet keeps the reference height
        {720, 1280, 720, 1280},
        {540, 960, 720, 1280},
    };
    // The tall phone is scaled by its width: 2340 * 720 / 1080 = 1560. The tablet is scaled by its
    // height: 1536 * 1280 / 2048 = 960.
    for (auto c : cases) {
        auto l = UIRoot::ComputeLayout(c.w, c.h);
        EXPECT_EQ(l.width, c.lw) << c.w << "x" << c.h;
        EXPECT_EQ(l.height, c.lh) << c.w << "x" << c.h;
    }
}

class UITest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Input::SetScreenSize(720, 1280);  // one pixel per layout unit
        input = std::make_unique<ScriptedInput>();
        Input::SetSource(input.get());
        rootObj = GameObject::Create("UIRoot");
        root = rootObj->AddComponent<UIRoot>();
    }
    void TearDown() override {
        // Input was given a bare pointer to the fixture's ScriptedInput and must let go of it
        // before the fixture frees that object.
        Input::SetSource(nullptr);
        SceneTest::TearDown();
    }
    // A button-like object: a widget with a collider and a click counter.
    GameObject* Button(const char* name, Vec2 pos, int depth, int* clicks, Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent ? parent : rootObj->transform());
        o->transform()->SetLocalPosition({pos.x, pos.y, 0});
        auto* w = o->AddComponent<UISprite>();
        w->SetSize(200, 80);
        w->depth = depth;
        o->AddComponent<UICollider>();
        auto* b = o->AddComponent<UIButton>();
        // Keeps the pointer, not the count, so the caller's int has to live as long as the button
        // can be clicked.
        b->onClick.push_back([clicks] { ++*clicks; });
        return o;
    }
    // Layout point to screen pixels (origin bottom-left).
    Vec2 Px(Vec2 p) { return root->LayoutToScreen(p); }
    std::unique_ptr<ScriptedInput> input;
    GameObject* rootObj;
    UIRoot* root;
};

TEST_F(UITest, AButtonBehindAnotherWidgetDoesNotGetTheClick) {
    int back = 0, front = 0;
    Button("back", {0, 0}, 1, &back);
    Button("front", {50, 0}, 5, &front);  // overlaps the back one's right half
    Step();
    // The back button spans x from -100 to 100 and the front one from -50 to 150. So 60 lies on
    // both and -80 only on the back one.
    int f = input->frame();
    input->Tap(f, Px({60, 0}));    // in the overlap
    input->Tap(f + 3, Px({-80, 0}));  // only the back one
    Step(6);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 1);
}

TEST_F(UITest, ClipAndDisabledCollidersHideButtonsAndADragIsNoClick) {
    int clicks = 0;
    GameObject* panelObj = GameObject::Create("panel", rootObj->transform());
    auto* panel = panelObj->AddComponent<UIPanel>();
    panel->clipping = UIPanel::Clipping::Clip;
    panel->clipSize = {100, 100};
    GameObject* b = Button("b", {0, 0}, 0, &clicks, panelObj->transform());
    Step();
    // The button reaches from -100 to 100 but the clip only from -50 to 50, so x = 90 is on the
    // button and still cut off.
    int f = input->frame();
    input->Tap(f, Px({90, 0}));  // on the button but outside the clip
    input->Tap(f + 3, Px({0, 0}));
    // Starts on the button and ends at y = 60, past the button's edge at 40 and the clip's at 50.
    input->Drag(f + 6, Px({0, 0}), Px({0, 60}), 5);
    Step(14);
    // Of the three gestures only the tap in the middle counts.
    EXPECT_EQ(clicks, 1);
    // Only the collider goes off. The sprite stays as it was, so this shows that clicks depend on
    // the collider.
    b->GetComponent<UICollider>()->SetEnabled(false);
    f = input->frame();
    input->Tap(f, Px({0, 0}));
    Step(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(UIEventSystem::Current()->pressOnUI());
}

TEST_F(UITest, AWidgetAnimationGroupPlaysForwardAndReverseAndReportsTheEnd) {
    GameObject* o = GameObject::Create("panel", rootObj->transform());
    auto* pos = o->AddComponent<TweenPosition>();
    pos->from = {0, -200, 0};
    pos->to = {0, 0, 0};
    pos->duration = 0.25f;
    pos->tweenGroup = 1;
    auto* alpha = o->AddComponent<TweenAlpha>();
    alpha->from = 0;
    alpha->to = 1;
    alpha->duration = 0.25f;
    alpha->tweenGroup = 1;
    auto* other = o->AddComponent<TweenScale>();
    other->tweenGroup = 2;
    // Switched off and in group 2: collecting and playing group 1 must not turn it on.
    other->SetEnabled(false);
    // Added after TweenAlpha, which still has to drive this widget's alpha, as the checks on w
    // show.
    auto* w = o->AddComponent<UIWidget>();
    int finished = 0;
    pos->onFinished.push_back([&] { ++finished; });

    std::vector<UITweener*> group;
    UITweener::GetGroup(o, 1, false, group);
    ASSERT_EQ(group.size(), 2u);
    for (auto* t : group) {
        t->ResetToBeginning();
        t->PlayForward();
    }
    Step(6);  // 0.1 s
    EXPECT_TRUE(pos->isRunning());
    EXPECT_GT(o->transform()->localPosition().y, -200.f);
    EXPECT_LT(o->transform()->localPosition().y, 0.f);
    // 18 steps in all make 0.3 s, past the 0.25 s duration.
    Step(12);
    EXPECT_FALSE(pos->isRunning());
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(o->transform()->localPosition().y, 0.f);
    EXPECT_FLOAT_EQ(w->alpha, 1.f);
    EXPECT_FALSE(other->enabled()) << "another group is left alone";

    for (auto* t : group) t->PlayReverse();
    // 20 steps are about 0.33 s, enough for the whole way back. The end of a reverse run is
    // reported as well, so finished goes to 2.
    Step(20);
    EXPECT_EQ(finished, 2);
    EXPECT_FLOAT_EQ(o->transform()->localPosition().y, -200.f);
    EXPECT_FLOAT_EQ(w->alpha, 0.f);
    // pos was never given an easing, so this also fixes QuadOut as the default. Halfway in time is
    // therefore not halfway in distance.
    pos->Sample(0.5f, false);
    EXPECT_NEAR(o->transform()->localPosition().y, -200.f + 200.f * Evaluate(Ease::QuadOut, 0.5f), 1e-3);
}

TEST_F(UITest, ASpringReachesItsTargetAndStops) {
    GameObject* o = GameObject::Create("coin", rootObj->transform());
    bool done = false;
    auto* sp = SpringPosition::Begin(o, {300, 400, 0}, 12.f);
    sp->onFinished = [&] { done = true; };
    Step(120);
    EXPECT_TRUE(done);
    // Exact equality: the spring must set the target itself at the end, since merely drawing
    // nearer would leave a remainder.
    EXPECT_EQ(o->transform()->localPosition(), Vec3(300, 400, 0));
    EXPECT_FALSE(sp->enabled());
}

TEST_F(UITest, TheRecyclingListReportsRealIndicesWhileScrolling) {
    GameObject* panelObj = GameObject::Create("list", rootObj->transform());
    auto* panel = panelObj->AddComponent<UIPanel>();
    panel->clipping = UIPanel::Clipping::Clip;
    panel->clipSize = {400, 400};
    auto* sv = panelObj->AddComponent<UIScrollView>();
    GameObject* grid = GameObject::Create("grid", panelObj->transform());
    // Puts row 0's middle at 150, so its 100-unit cell ends at 200, flush with the top of the
    // 400-unit clip.
    grid->transform()->SetLocalPosition({0, 150, 0});
    auto* wrap = grid->AddComponent<UIWrapContent>();
    wrap->itemSize = 100;
    wrap->minIndex = 0;
    wrap->maxIndex = 49;
    std::map<GameObject*, int> shown;
    // Keyed by item, so a later report replaces the earlier one and shown holds the latest row of
    // each item.
    wrap->onInitializeItem = [&](GameObject* item, int, int real) { shown[item] = real; };
    for (int i = 0; i < 6; ++i) {
        GameObject* item = GameObject::Create("item", grid->transform());
        item->AddComponent<UIWidget>()->SetSize(380, 90);
    }
    Step(2);
    ASSERT_EQ(shown.size(), 6u);
    // Scroll the contents up by 1,000 units, a little at a time, as a drag would.
    for (int i = 0; i < 50; ++i) {
        sv->MoveRelative({0, 20});
        Step();
    }
    // Every item's real index matches the row at its place, and the rows on screen are there.
    std::vector<int> rows;
    for (auto& [item, real] : shown) {
        EXPECT_EQ(real, static_cast<int>(std::lround(-item->transform()->localPosition().y / 100.f)));
        rows.push_back(real);
    }
    std::sort(rows.begin(), rows.end());
    // After 1,000 units row r lies at 1150 - 100 r. The clip from -200 to 200 shows rows 10 to 13,
    // and the six items add one row on either side: row 9 at 250 and row 14 at -250.
    EXPECT_EQ(rows.front(), 9);
    EXPECT_EQ(rows.back(), 14);
    // Past the last row the list stops recycling and the view springs back inside.
    for (int i = 0; i < 300; ++i) sv->MoveRelative({0, 20});
    // The 300 moves add 6,000 units without a frame in between, more than the 5,000 units that all
    // 50 rows take up.
    Step(3);
    for (auto& [item, real] : shown) EXPECT_LE(real, 49);
}

TEST_F(UITest, TheDrawListFollowsDepthAndSkipsHiddenWidgets) {
    auto add = [&](int depth, float a) {
        GameObject* o = GameObject::Create("w", rootObj->transform());
        auto* s = o->AddComponent<UISprite>();
        s->depth = depth;
        s->alpha = a;
        // The red channel carries the depth, so a quad can be told by its colour: depth 3 gives
        // 0.3.
        s->color = Color4(depth / 10.f, 0, 0, 1);
        return o;
    };
    // Depth 3 is made before depth 1, so a list in order of creation would fail the checks below.
    add(3, 1);
    add(1, 1);
    add(2, 0);  // invisible
    GameObject* off = add(4, 1);
    off->SetActive(false);
    UIDrawList list;
    root->BuildDrawList(list);
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_FLOAT_EQ(list.quads[0].color.r, 0.1f);
    EXPECT_FLOAT_EQ(list.quads[1].color.r, 0.3f);
}

TEST_F(UITest, AButtonDestroyedMidPressEndsThePressWithoutAClick) {
    int clicks = 0, presses = 0;
    GameObject* b = Button("b", {0, 0}, 0, &clicks);
    // Leaves the listener below as this button's only way to raise clicks.
    b->GetComponent<UIButton>()->onClick.clear();
    auto* l = UIEventListener::Get(b);
    l->onPress = [&](bool down) { presses += down ? 1 : 0; };
    l->onClick = [&] { ++clicks; };
    Step();
    int f = input->frame();
    const Vec2 at = Px({0, 0});
    input->At(f, {InputEvent::PointerDown, at.x, at.y});
    input->At(f + 4, {InputEvent::PointerUp, at.x, at.y});
    // Runs the press at f but not the release at f + 4, so the button is destroyed with the finger
    // still down.
    Step(2);
    ASSERT_EQ(presses, 1);
    EXPECT_TRUE(UIEventSystem::Current()->pressOnUI());
    GameObject::Destroy(b);
    // A new button takes the old one's place (and perhaps its slot) before the finger lifts.
    Button("newcomer", {0, 0}, 0, &clicks);
    Step(4);
    // The newcomer shares the counter and lies under the finger, so a release wrongly taken as its
    // click would show here.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(UIEventSystem::Current()->pressOnUI());
}

TEST_F(UITest, RootsOfOneSceneShareOneEventSystemAndTheNewestLiesOnTop) {
    int menu = 0, dialog = 0;
    // Depth 100 against the dialog button's 0: if depths were compared across roots, the menu
    // would win.
    Button("menu button", {0, 0}, 100, &menu);
    GameObject* dialogRoot = GameObject::Create("Dialog Root");
    dialogRoot->AddComponent<UIRoot>();
    Button("dialog button", {0, 0}, 0, &dialog, dialogRoot->transform());
    Step();
    input->Tap(input->frame(), Px({0, 0}));
    Step(3);
    EXPECT_EQ(dialog, 1) << "the root made last is on top, whatever the depths inside each";
    EXPECT_EQ(menu, 0);
    GameObject::Destroy(dialogRoot);
    // Lets the destroyed dialog root go before the next tap is queued.
    Step();
    EXPECT_EQ(UIRoot::First(), root);
    input->Tap(input->frame(), Px({0, 0}));
    Step(3);
    EXPECT_EQ(menu, 1);

    Scene other;  // another scene has its own, and never sees this one's roots
    other.MakeCurrent();
    EXPECT_EQ(UIEventSystem::Current(), nullptr);
    EXPECT_EQ(UIRoot::First(), nullptr);
    // The fixture's scene has to be current again before other ends with this block and TearDown
    // runs.
    scene->MakeCurrent();
}

TEST_F(UITest, TheRendererForgetsTheDrawListOfARootThatWent) {
    Renderer* renderer = scene->Own<Renderer>(false);
    GameObject* hud = GameObject::Create("HUD");
    auto* hudRoot = hud->AddComponent<UIRoot>();
    // The renderer gets the address of a list that lives in the root, along with the object that
    // owns it. The entry has to go with that object, or the renderer would go on reading a list
    // that no longer exists.
    renderer->AddOverlay(&root->drawList(), rootObj);
    renderer->AddOverlay(&hudRoot->drawList(), hud);
    EXPECT_EQ(renderer->overlayCount(), 2u);
    GameObject::Destroy(hud);  // the HUD makes way for a menu
    Step(2);
    EXPECT_EQ(renderer->overlayCount(), 1u);
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// The keyboard's way through a screen: arrows move between the buttons a finger could press,
// Return presses the focused one.
TEST_F(UITest, ArrowsMoveTheFocusBetweenUncoveredButtonsAndReturnPresses) {
    int tl = 0, tr = 0, bl = 0, covered = 0, cover = 0;
    Button("topLeft", {-200, 200}, 1, &tl);
    Button("topRight", {200, 200}, 1, &tr);
    Button("bottomLeft", {-200, -200}, 1, &bl);
    Button("under", {200, -200}, 1, &covered);
    GameObject* lid = Button("lid", {200, -200}, 9, &cover);  // lies over "under"
    // At 260 by 120 the lid sticks out past the 200 by 80 button below on every side, leaving no
    // part of it to press.
    lid->GetComponent<UIWidget>()->SetSize(260, 120);
    Step();
    UIFocusNavigator nav;
    auto press = [&](Key k) {
        input->Key(input->frame() + 1, k, 1);
        // The key is queued one frame ahead, so two rounds of BeginFrame and Update carry it to
        // the navigator. Step is not used, so the scene itself does not run in between.
        Input::BeginFrame();
        nav.Update(rootObj);
        Input::BeginFrame();
        nav.Update(rootObj);
    };
    nav.Update(rootObj);
    EXPECT_EQ(nav.focused(), nullptr) << "no focus until a key asks for it";
    press(Key::Down);
    // Must stop the test on failure, because the next line reads through the pointer.
    ASSERT_NE(nav.focused(), nullptr);
    EXPECT_EQ(nav.focused()->gameObject()->name(), "topLeft") << "the first arrow lands top-left";
    press(Key::Right);
    EXPECT_EQ(nav.focused()->gameObject()->name(), "topRight");
    press(Key::Down);
    EXPECT_EQ(nav.focused()->gameObject()->name(), "lid") << "a covered button cannot take the focus";
    press(Key::Left);
    EXPECT_EQ(nav.focused()->gameObject()->name(), "bottomLeft");
    EXPECT_TRUE(nav.focused()->focused());
    press(Key::Return);
    EXPECT_EQ(bl, 1);
    // Return reaches the focused button alone, not those the focus passed on its way.
    EXPECT_EQ(tl + tr + covered, 0);
    nav.Update(nullptr);
    EXPECT_EQ(nav.focused(), nullptr) << "a screen that loses the keys loses its focus";
}

}  // namespace
}  // namespace rr
