// Where the game sits in a window of any shape, and how the pointer reaches it.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/input/GameArea.h"

namespace rr {

[[maybe_unused]] static void PrintTo(const GameArea& a, std::ostream* os) {
    *os << "{" << a.x << ", " << a.y << ", " << a.w << " x " << a.h << "}";
}

namespace {

struct AreaCase {
    int w, h;
    GameArea want;
    const char* why;
};

TEST(GameArea, FitsTheLayoutsShapesAndBarsTheRest) {
    const AreaCase cases[] = {
        {540, 960, {0, 0, 540, 960}, "the default window is exactly 9:16"},
        {720, 1280, {0, 0, 720, 1280}, "the reference layout"},
        {1080, 2340, {0, 0, 1080, 2340}, "a tall phone: the layout grows taller, no bars"},
        {1080, 2520, {0, 0, 1080, 2520}, "exactly 9:21, the tallest supported"},
        {1000, 3000, {0, 333, 1000, 2333}, "taller than 9:21: bars above and below"},
        {1280, 1024, {352, 0, 576, 1024}, "a landscape screen: bars left and right"},
        {1920, 1080, {656, 0, 608, 1080}, "full HD fullscreen"},
        {1536, 2048, {192, 0, 1152, 2048}, "a tablet is wider than 9:16 too"},
        {541, 960, {0, 0, 540, 960}, "one pixel too wide: a bar that rounds to the right edge"},
        {1080, 1920, {0, 0, 1080, 1920}, "HiDPI 540x960 at 2x"},
        {270, 480, {0, 0, 270, 480}, "the minimum window"},
        {0, 960, {}, "a minimised window has no area"},
        {540, -1, {}, "nonsense sizes give nothing, not a negative rectangle"},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FitGameArea(c.w, c.h), c.want) << c.w << "x" << c.h;
    }
}

TEST(AreaPointer, PressesOnTheBarsAreDroppedAndDragsInsideAreClamped) {
    AreaPointer p;
    p.SetArea(FitGameArea(1280, 1024));  // {352, 0, 576 x 1024}
    InputEvent e{};

    // A press on the left bar goes nowhere, nor do its moves and its lift.
    EXPECT_FALSE(p.Map(InputEvent::PointerDown, {100, 500}, &e));
    EXPECT_FALSE(p.Map(InputEvent::PointerMove, {400, 500}, &e));
    EXPECT_FALSE(p.Map(InputEvent::PointerUp, {400, 500}, &e));

    // A press inside arrives in game-area pixels...
    ASSERT_TRUE(p.Map(InputEvent::PointerDown, {600, 500}, &e));
    EXPECT_EQ(e.type, InputEvent::PointerDown);
    EXPECT_FLOAT_EQ(e.x, 248);
    EXPECT_FLOAT_EQ(e.y, 500);
    // ...is followed onto the bar and off the window, clamped to the edge...
    ASSERT_TRUE(p.Map(InputEvent::PointerMove, {1200, 1100}, &e));
    EXPECT_FLOAT_EQ(e.x, 576);
    EXPECT_FLOAT_EQ(e.y, 1024);
    // ...and lifts there.
    ASSERT_TRUE(p.Map(InputEvent::PointerUp, {-50, -50}, &e));
    EXPECT_EQ(e.type, InputEvent::PointerUp);
    EXPECT_FLOAT_EQ(e.x, 0);
    EXPECT_FLOAT_EQ(e.y, 0);
    EXPECT_FALSE(p.pressed());

    // A hovering mouse passes only over the game.
    EXPECT_FALSE(p.Map(InputEvent::PointerMove, {10, 10}, &e));
    EXPECT_TRUE(p.Map(InputEvent::PointerMove, {400, 10}, &e));
    // A lift with no press (the press came before focus was lost) is not the game's.
    ASSERT_TRUE(p.Map(InputEvent::PointerDown, {600, 500}, &e));
    p.Cancel();
    EXPECT_FALSE(p.Map(InputEvent::PointerUp, {600, 500}, &e));
}

}  // namespace
}  // namespace rr
