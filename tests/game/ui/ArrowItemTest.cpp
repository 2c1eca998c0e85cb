// The in-match pointers: where a world point lands on the HUD (pinned to the edges, mirrored from
// behind the camera), the ball's pin, the tutorial's hints and their texts, the HUD's frame on
// screens of other shapes.
#include <cmath>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/gameplay/HelpUtil.h"
#include "game/modes/ModeStateManager.h"
#include "game/presentation/GameCamera.h"
#include "game/ui/ScreenFixture.h"
#include "game/ui/menus/ArrowItem.h"
#include "game/ui/menus/GameMenu.h"

namespace rr::test {
namespace {

// --- pinning a viewport point (no scene) ---------------------------------------------------------------

struct PinCase {
    // The label printed when a case fails.
    const char* what;
    // x and y are fractions of the screen and z is the depth in front of the camera, negative for
    // a point behind it.
    Vec3 viewport;
    Vec3 expected;
    bool inScreen;
    // The edge the point was pinned to: 0 left, 1 right, 2 bottom, 3 top, 5 behind the camera. A
    // point in view keeps the index passed in, here -1.
    int index;  // -1: left as it was
};

class PinTest : public ::testing::TestWithParam<PinCase> {};

// The point is scaled to a 720 x 1280 frame and held 52 units inside it. Sideways the margin
// already counts as outside: 0.05 x 720 = 36 becomes 52. Upwards just the real edge counts: 0.99 x
// 1280 = 1267.2 is left alone, while 1.2 gives 1536 and becomes 1228.
TEST_P(PinTest, APointIsPinnedToTheEdgeItLiesBeyond) {
    const PinCase& c = GetParam();
    const ArrowItem::ViewPoint p = ArrowItem::PinViewportPoint(c.viewport, 720, 1280, -1);
    EXPECT_NEAR(p.pos.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(p.pos.y, c.expected.y, 1e-3f) << c.what;
    EXPECT_EQ(p.isInScreen, c.inScreen) << c.what;
    EXPECT_EQ(p.screenIndex, c.index) << c.what;
}

// With two edges crossed, the vertical one gives the index. Behind the camera x changes sign
// before it is held in the frame: -0.2 gives 144, 0.3 gives -216 and so 52, -1.5 gives 1080 and so
// 668. In these cases y goes to the bottom margin whatever it was.
INSTANTIATE_TEST_SUITE_P(
    Edges, PinTest,
    ::testing::Values(
        PinCase{"centre", {0.5f, 0.5f, 10}, {360, 640, 0}, true, -1},
        PinCase{"just inside the left margin", {52.f / 720.f, 0.5f, 10}, {52, 640, 0}, true, -1},
        PinCase{"closer than 52 to the left", {0.05f, 0.5f, 10}, {52, 640, 0}, false, 0},
        PinCase{"closer than 52 to the right", {0.97f, 0.3f, 10}, {668, 384, 0}, false, 1},
        PinCase{"near the top, still inside", {0.5f, 0.99f, 10}, {360, 1267.2f, 0}, true, -1},
        PinCase{"beyond the top", {0.4f, 1.2f, 10}, {288, 1228, 0}, false, 3},
        PinCase{"beyond the bottom", {0.4f, -0.2f, 10}, {288, 52, 0}, false, 2},
        PinCase{"beyond the left and the bottom", {-0.5f, -0.5f, 10}, {52, 52, 0}, false, 2},
        PinCase{"behind, mirrored", {-0.2f, 0.7f, -5}, {144, 52, 0}, false, 5},
        PinCase{"behind, on the right of the projection", {0.3f, 0.7f, -5}, {52, 52, 0}, false, 5},
        PinCase{"behind, far round", {-1.5f, 0.7f, -5}, {668, 52, 0}, false, 5}));

struct ScaleCase {
    float distance, scale;
};
class TutorArrowScaleTest : public ::testing::TestWithParam<ScaleCase> {};

// The expected values follow 1 - distance / 800 with the distance held between 100 and 300: 200
// gives 0.75, and 1000 gives the same 0.625 as 300.
TEST_P(TutorArrowScaleTest, ThePointerShrinksWithDistanceBetweenItsLimits) {
    EXPECT_FLOAT_EQ(ArrowItem::TutorArrowScale(GetParam().distance), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Distances, TutorArrowScaleTest,
                         ::testing::Values(ScaleCase{50, 0.875f}, ScaleCase{100, 0.875f},
                                           ScaleCase{200, 0.75f}, ScaleCase{300, 0.625f},
                                           ScaleCase{1000, 0.625f}));

// --- on the in-match screen -------------------------------------------------------------------------------

class ArrowItemTest : public ScreenTest {
protected:
    // A match on the shell's in-match screen; `firstWholeMatch` says whether a league match has
    // been won (the ball's pin shows from then on, the first match's hints until then).
    void Enter(bool league, bool firstWholeMatch, int tutorNum = 0) {
        Step();
        GameManager::isFirst = false;
        // The tutorial is stored as done just for a league match after a first win; the other
        // set-ups leave it open.
        LocalDataManager::SetLocalData(LocalDataType::Tutor, league && firstWholeMatch);
        LocalDataManager::SetLocalData(LocalDataType::FirstWholeMatch, firstWholeMatch);
        modes = ModeStateManager::Instance;
        // A tutorNum of 3 selects the league match, 0 to 2 a step of the tutorial. The tutorNum
        // argument has no effect when league is true. It is set before InitTimeMode starts the
        // mode.
        modes->tutorNum = league ? 3 : tutorNum;
        modes->InitTimeMode(-1);
        shell->SetActiveMenu(E_MenuType::GameMenu);
        hud = shell->GetMenu<GameMenu>(E_MenuType::GameMenu);
        item = hud->arrowItem;
        Step(2);
        // The hints hold back while the step box is open, so it has to be closed before a test can
        // expect any.
        if (hud->IsStepBoxShown()) Press("BtnStepBox");
        cam = GameCamera::Instance ? GameCamera::Instance->MainCamera : nullptr;
        // ASSERT_NE needs a function returning void, so Enter hands its results over through the
        // members below.
        ASSERT_NE(cam, nullptr);
    }
    // Freezes the ball at a point of the view (viewport x, y and depth) and runs a frame.
    void BallAt(const Vec3& viewport) { PutBall(cam->ViewportToWorldPoint(viewport)); }
    // Makes the ball's body kinematic first, so that physics does not move it off the point during
    // the frame that follows. The body stays kinematic for the rest of the test. The frame is run
    // here, so callers can check the HUD straight away.
    void PutBall(const Vec3& world) {
        if (ball()->body) ball()->body->SetKinematic(true);
        ball()->transform()->SetPosition(world);
        Step();
    }
    // Asks about the whole chain of parents, so a widget under a hidden panel counts as hidden. A
    // null object counts as hidden too.
    static bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
    ModeStateManager* modes = nullptr;
    GameMenu* hud = nullptr;
    ArrowItem* item = nullptr;
    Camera* cam = nullptr;
};

// The ball is moved off the left edge once and then changes hands, so the later checks differ in
// the holder alone: nobody, the user, an enemy. A dunk hides the pin whatever the position says.
TEST_F(ArrowItemTest, TheBallsPinShowsOnlyWhileTheBallIsOffScreenAndSaysWhoHoldsIt) {
    Enter(true, true);
    GameObject* pin = item->ballArrow->gameObject();
    BallAt({0.5f, 0.5f, 120});
    EXPECT_TRUE(item->isInScreen);
    EXPECT_FALSE(Shown(pin)) << "a ball in view needs no pin";

    // A viewport x of -0.4 lies left of the screen at half height, so the pin is held at the left
    // margin with index 0.
    BallAt({-0.4f, 0.5f, 120});
    EXPECT_FALSE(item->isInScreen);
    EXPECT_EQ(item->screenIndex, 0);
    EXPECT_TRUE(Shown(pin));
    EXPECT_FLOAT_EQ(pin->transform()->localPosition().x, ArrowItem::kMargin) << "shown where it is pinned";
    EXPECT_EQ(item->ballArrow->spriteName(), "zhandou qiu");

    ball()->SetCatcher(Me());
    Step();
    EXPECT_EQ(item->ballArrow->spriteName(), "lvqiu");
    ball()->SetCatcher(FirstEnemy());
    Step();
    EXPECT_EQ(item->ballArrow->spriteName(), "hongqiu");

    ball()->isDunk = true;
    Step();
    EXPECT_FALSE(Shown(pin)) << "no pin over a dunk";
}

TEST_F(ArrowItemTest, APointBehindTheCameraIsMirroredAndPinnedToTheBottom) {
    Enter(true, true);
    const Vec3 behind = cam->transform()->position() - cam->transform()->forward() * 60.f;
    for (float side : {-40.f, 0.f, 40.f}) {
        // The call returns the pinned point and also leaves isInScreen and screenIndex on the
        // item, so they are read before the next point is converted.
        const Vec3 p = item->ConvertObjToViewPos(behind + cam->transform()->right() * side);
        EXPECT_FALSE(item->isInScreen) << side;
        EXPECT_EQ(item->screenIndex, 5) << side;
        EXPECT_FLOAT_EQ(p.y, ArrowItem::kMargin) << side;
        // The x depends on the side and on the mirroring, so it is checked just to lie between the
        // margins, while y and the index are the same for all three points.
        EXPECT_GE(p.x, ArrowItem::kMargin) << side;
        EXPECT_LE(p.x, item->uiWidth - ArrowItem::kMargin) << side;
    }
}

// The ball is at the same place off the left edge that brings up the pin in a later match; the
// missing first win is the one difference.
TEST_F(ArrowItemTest, TheBallsPinWaitsForTheFirstWonMatch) {
    Enter(true, false);
    BallAt({-0.4f, 0.5f, 120});
    EXPECT_FALSE(Shown(item->ballArrow->gameObject()));
}

// The edge arrow has two labels. Off the left edge the arrow is turned by half a turn, which would
// put its usual word upside down, so the second label is shown in place of the first.
TEST_F(ArrowItemTest, InTheFirstMatchABallOffTheLeftEdgeGetsTheEdgeArrowTurnedRoundWithItsUprightWord) {
    Enter(true, false);
    BallAt({-0.4f, 0.5f, 120});
    EXPECT_TRUE(Shown(item->tutorBoundArrow));
    EXPECT_FALSE(Shown(item->tutorArrow));
    EXPECT_EQ(item->screenIndex, 0);
    EXPECT_TRUE(Shown(item->bundLabel1->gameObject()));
    EXPECT_FALSE(Shown(item->bundLabel0->gameObject()));
    EXPECT_EQ(item->bundLabel1->text(), "Pick Up");
    EXPECT_EQ(item->tutorTex1->spriteName(), item->pickBg);
    const float z = item->tutorBoundArrow->transform()->localEulerAngles().z;
    // The cosine is -1 for 180 and for -180 degrees, so it does not matter how the half turn is
    // expressed.
    EXPECT_NEAR(std::cos(z * 3.14159265f / 180.f), -1.f, 1e-3f) << z;
    EXPECT_FALSE(Shown(item->labelNew->gameObject())) << "the texts belong to the tutorial";

    BallAt({0.5f, 0.5f, 120});
    EXPECT_TRUE(Shown(item->tutorArrow)) << "in view: the pointer instead";
    EXPECT_FALSE(Shown(item->tutorBoundArrow));
    EXPECT_EQ(item->tutorTex0->spriteName(), item->pickUpTex);
}

// Opens the first tutorial step without Enter, because Enter would close the step box. Five frames
// give the hints time to appear if they did not wait for it.
TEST_F(ArrowItemTest, NoHintsWhileTheStepBoxWaits) {
    Step();
    GameManager::isFirst = false;
    ModeStateManager::Instance->tutorNum = 0;
    shell->SetActiveMenu(E_MenuType::GameMenu);
    Step(5);
    ArrowItem* a = shell->GetMenu<GameMenu>(E_MenuType::GameMenu)->arrowItem;
    EXPECT_FALSE(Shown(a->labelNew->gameObject()));
    EXPECT_FALSE(Shown(a->tutorArrow));
    EXPECT_FALSE(Shown(a->tutorBoundArrow));
}

// One tutorial state and the hint it should give. With no holder inRange is not used, because
// nobody is placed.
struct HintCase {
    int step;
    enum Holder { Nobody, Me, Enemy } holder;
    bool inRange;  // the holder stands where he may shoot
    const char* text;
    const char* pointer;  // the picture the pointer or edge arrow shows
};

class TutorialHintTest : public ArrowItemTest, public ::testing::WithParamInterface<HintCase> {};

// The text depends on the step and on who holds the ball; in step 1 it also depends on whether the
// user stands in shooting range.
TEST_P(TutorialHintTest, EachStepSaysWhatToDoNext) {
    const HintCase& c = GetParam();
    Enter(false, false, c.step);
    ASSERT_EQ(modes->type, E_ModeStateType::Tutorial);
    if (c.holder != HintCase::Nobody) {
        Actor* holder = c.holder == HintCase::Me ? Me() : FirstEnemy();
        ASSERT_NE(holder, nullptr);
        const Vec3 spot = HelpUtil::defPlayerPos + Vec3{0, 0, c.inRange ? -150.f : -700.f};
        holder->transform()->SetPosition(spot);
        // Confirms that the chosen spot, 150 or 700 short of defPlayerPos along z, really is
        // inside or outside shooting range, so a change to the range rule stops the test here
        // instead of showing up as a wrong text.
        ASSERT_EQ(HelpUtil::IsCanShot(spot, true), c.inRange);
        ball()->SetCatcher(holder);
    }
    Step();
    EXPECT_TRUE(Shown(item->labelNew->gameObject()));
    EXPECT_EQ(item->labelNew->text(), c.text);
    const bool onScreen = Shown(item->tutorArrow);
    // Comparing the two for inequality means exactly one of them is shown. Which one depends on
    // whether the target is in view, and the test accepts either.
    EXPECT_NE(onScreen, Shown(item->tutorBoundArrow)) << "one pointer at a time";
    // The pointer and the edge arrow have their own pictures under different names, so the one on
    // show is read and searched for the word both names share.
    const std::string& pic = onScreen ? item->tutorTex0->spriteName() : item->tutorTex1->spriteName();
    EXPECT_NE(pic.find(c.pointer), std::string::npos) << pic;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialHintTest,
    ::testing::Values(HintCase{0, HintCase::Nobody, false, "Pick up the ball", "pick"},
                      HintCase{0, HintCase::Me, false, "Go on, dunk!", "dunk"},
                      HintCase{1, HintCase::Nobody, false, "Pick up the ball", "pick"},
                      HintCase{1, HintCase::Me, false, "Go to Shoot!", "shoot"},
                      HintCase{1, HintCase::Me, true, "Raise Finger!", "shoot"},
                      HintCase{2, HintCase::Nobody, false, "Pick up the ball", "pick"},
                      HintCase{2, HintCase::Enemy, false, "Strike to steal the ball!", "strike"},
                      HintCase{2, HintCase::Me, false, "Avoid opponents, dunk!", "dunk"}));

// Who holds the ball in the first league match, and a part of the picture name expected for it.
struct FirstMatchCase {
    enum Holder { Nobody, Me, Mate, Enemy } holder;
    const char* pointer;
};

class FirstMatchHintTest : public ArrowItemTest, public ::testing::WithParamInterface<FirstMatchCase> {};

// Until a league match is won the pointers say what to do, without words.
TEST_P(FirstMatchHintTest, ThePointerFollowsWhoHoldsTheBall) {
    const FirstMatchCase& c = GetParam();
    Enter(true, false);
    Actor* holder = nullptr;
    if (c.holder == FirstMatchCase::Me) holder = Me();
    // The second actor in the list is taken as the teammate; the assertion on the teams below
    // stops the test if the match was built in another order.
    if (c.holder == FirstMatchCase::Mate) holder = gm->actorList[1];
    if (c.holder == FirstMatchCase::Enemy) holder = FirstEnemy();
    ASSERT_TRUE(c.holder == FirstMatchCase::Nobody ||
                (holder && holder->teamType ==
                               (c.holder == FirstMatchCase::Enemy ? E_TeamType::Enmey : E_TeamType::Player)));
    if (holder) ball()->SetCatcher(holder);
    Step();
    const bool onScreen = Shown(item->tutorArrow);
    ASSERT_NE(onScreen, Shown(item->tutorBoundArrow)) << "one pointer at a time";
    const std::string& pic = onScreen ? item->tutorTex0->spriteName() : item->tutorTex1->spriteName();
    EXPECT_NE(pic.find(c.pointer), std::string::npos) << pic;
    // The picture changes with the holder, but the text label belongs to the tutorial and stays
    // hidden in a league match.
    EXPECT_FALSE(Shown(item->labelNew->gameObject()));
}

INSTANTIATE_TEST_SUITE_P(Holders, FirstMatchHintTest,
                         ::testing::Values(FirstMatchCase{FirstMatchCase::Nobody, "pick"},
                                           FirstMatchCase{FirstMatchCase::Me, "dunk"},
                                           FirstMatchCase{FirstMatchCase::Mate, "protect"},
                                           FirstMatchCase{FirstMatchCase::Enemy, "strike"}));

// Follows one tutorial step through a success and a failure. When the hint changes, the old text
// moves to labelOld between strike-through tags, and one of two marks says whether it was
// fulfilled.
TEST_F(ArrowItemTest, ANewHintStrikesThroughTheLastOneWithTheMarkOfHowItWent) {
    Enter(false, false, 0);
    Step();
    ASSERT_EQ(item->labelNew->text(), "Pick up the ball");
    ball()->SetCatcher(Me());
    Step();
    EXPECT_EQ(item->labelNew->text(), "Go on, dunk!");
    EXPECT_TRUE(Shown(item->labelOld->gameObject()));
    EXPECT_EQ(item->labelOld->text(), "[s]Pick up the ball[-]");
    EXPECT_TRUE(Shown(item->labelOldSprite0)) << "picked up: done";
    EXPECT_FALSE(Shown(item->labelOldSprite1));

    ball()->SetCatcher(nullptr);  // lost it, far away: back to the first hint, the dunk hint failed
    // The ball is put well away so that nobody picks it up at once. PutBall runs the frame itself,
    // so the new hint can be read right after it.
    PutBall({0, 10, -300});
    EXPECT_EQ(item->labelNew->text(), "Pick up the ball");
    EXPECT_EQ(item->labelOld->text(), "[s]Go on, dunk![-]");
    EXPECT_FALSE(Shown(item->labelOldSprite0));
    EXPECT_TRUE(Shown(item->labelOldSprite1));

    // The hint is worked out again each frame. If an unchanged one were handed on as well,
    // labelOld would by now read the pick-up text instead of the dunk text.
    Step(5);
    EXPECT_EQ(item->labelOld->text(), "[s]Go on, dunk![-]") << "the same hint again changes nothing";
}

// With the shot under way the text asks for the tap in place of the range hints of this step, and
// both pointers give way.
TEST_F(ArrowItemTest, TheShootingStepsShotAsksForTheTap) {
    Enter(false, false, 1);
    ball()->SetCatcher(Me());
    ball()->isDunk = true;  // the shot is under way: the meter shows
    Step();
    EXPECT_EQ(item->labelNew->text(), "Tap to Shoot!");
    EXPECT_FALSE(Shown(item->tutorArrow));
    EXPECT_FALSE(Shown(item->tutorBoundArrow));
}

// The layout keeps the screen's shape and covers at least 720 x 1280. 1080 x 2340 is narrower, so
// the width stays 720 and the height becomes 2340 x 720 / 1080 = 1560. 1536 x 2048 is wider, so
// the height stays 1280 and the width becomes 1280 x 1536 / 2048 = 960.
struct FrameCase {
    int w, h;
    float uiWidth, uiHeight;
};
class HudFrameTest : public ScreenTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(HudFrameTest, TheHudsFrameIsTheLayoutOfTheScreen) {
    const FrameCase& c = GetParam();
    Input::SetScreenSize(c.w, c.h);
    Step();
    shell->SetActiveMenu(E_MenuType::GameMenu);
    Step(2);
    ArrowItem* a = shell->GetMenu<GameMenu>(E_MenuType::GameMenu)->arrowItem;
    EXPECT_FLOAT_EQ(a->uiWidth, c.uiWidth);
    EXPECT_FLOAT_EQ(a->uiHeight, c.uiHeight);
    // The pin's parent sits half a frame left of and below the centre, at (-480, -640) for a 960 x
    // 1280 frame. A pinned point can therefore be used directly as a local position.
    const Vec3 corner = a->ballArrow->transform()->parent()->localPosition();
    EXPECT_FLOAT_EQ(corner.x, -c.uiWidth / 2) << "HUD points are measured from the bottom-left corner";
    EXPECT_FLOAT_EQ(corner.y, -c.uiHeight / 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudFrameTest,
                         ::testing::Values(FrameCase{720, 1280, 720, 1280}, FrameCase{1080, 2340, 720, 1560},
                                           FrameCase{1536, 2048, 960, 1280}));

}  // namespace
}  // namespace rr::test
