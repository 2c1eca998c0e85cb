// The keyboard and the controller drive the same finger a real drag does: the game cannot tell
// a key push from a drag, a real press wins, and nothing is left held when a device goes away.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <ostream>

#include "engine/input/GamepadState.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualFinger.h"

namespace rr {
namespace {

// Runs scripted keys, sticks and presses through VirtualFinger and compares, frame by frame, the
// mouse state the game would read from Input. Events go from a ScriptedInput, filled directly or
// by a GamepadState, into the finger, which Input polls once per BeginFrame, so frame numbers in
// the scripts are also indices into the recorded frames. Input is global state, which is why the
// fixture resets it around each test and again before each recording.
constexpr int kW = 720, kH = 1280;

// What the game can see of the pointer in one frame. Positions compare within 0.001 pixel, so
// float rounding in the drag target does not fail a match, while the three flags must be equal
// exactly.
struct Frame {
    bool down = false, held = false, up = false;
    Vec2 pos{};
    bool operator==(const Frame& o) const {
        return down == o.down && held == o.held && up == o.up && std::fabs(pos.x - o.pos.x) < 1e-3f &&
               std::fabs(pos.y - o.pos.y) < 1e-3f;
    }
};
// Found by googletest through argument lookup, so a failed comparison prints frames such as "DH-
// (x, y)" instead of raw bytes.
[[maybe_unused]] void PrintTo(const Frame& f, std::ostream* os) {
    *os << (f.down ? "D" : "-") << (f.held ? "H" : "-") << (f.up ? "U" : "-") << " (" << f.pos.x << ", "
        << f.pos.y << ")";
}

class FingerTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        Input::SetSource(nullptr);
        Input::Reset();
    }
    // Runs `frames` input frames from `src` as the loop would and records the finger.
    std::vector<Frame> Record(InputSource* src, int frames) {
        // A test may record twice, so each run starts from a cleared Input; otherwise the last
        // position or a held button of the first recording would leak into the second. The screen
        // size is set again after the reset, because the expected positions are worked out for kW
        // x kH.
        Input::SetSource(nullptr);
        Input::Reset();
        Input::SetScreenSize(kW, kH);
        Input::SetSource(src);
        std::vector<Frame> r;
        for (int i = 0; i < frames; ++i) {
            Input::BeginFrame();
            r.push_back({Input::GetMouseButtonDown(), Input::GetMouseButton(), Input::GetMouseButtonUp(),
                         Input::mousePosition()});
        }
        // Detached before returning, since the source usually lives on the caller's stack.
        Input::SetSource(nullptr);
        return r;
    }
    // Taken from VirtualFinger itself, so the tests hold for other rest points and drag lengths as
    // long as the behaviour stays the same.
    const Vec2 rest = VirtualFinger::RestPoint(kW, kH);
    const float radius = VirtualFinger::DragRadius(kW);
};

struct PushCase {
    const char* name;
    std::initializer_list<Key> keys;
    Vec2 dir;  // the screen direction the finger should be dragged in (zero: held at the centre)
};

TEST_F(FingerTest, KeyPushIsTheSameFingerAsAScriptedDrag) {
    // Each component of a unit diagonal, about 0.707, so a diagonal push drags the finger exactly
    // as far as a straight one and not 1.41 times as far.
    const float d = std::sqrt(0.5f);
    const PushCase cases[] = {
        {"right", {Key::Right}, {1, 0}},
        {"W is up", {Key::W}, {0, 1}},
        {"down-left diagonal", {Key::Down, Key::A}, {-d, -d}},
        {"arrow and letter of one side", {Key::Left, Key::A}, {-1, 0}},
        {"opposites cancel: held at the centre", {Key::Left, Key::Right}, {0, 0}},
        {"space taps at the centre", {Key::Space}, {0, 0}},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedInput keys;
        for (Key k : c.keys) keys.Key(2, k, 5);  // held from frame 2, released at frame 7
        VirtualFinger finger(&keys);

        ScriptedInput drag;
        const Vec2 to = c.dir == Vec2{} ? rest : rest + c.dir * radius;
        // The drag that a push must equal: touch at the rest point in frame 2, jump the full
        // radius in frame 3, lift in frame 7 where it stands. The touch and the move are a frame
        // apart, so the game sees the press at the centre first.
        drag.At(2, {InputEvent::PointerDown, rest.x, rest.y});
        if (c.dir != Vec2{}) drag.At(3, {InputEvent::PointerMove, to.x, to.y});
        drag.At(7, {InputEvent::PointerUp, to.x, to.y});

        // Ten frames cover the two idle ones before the press and the two after the lift, so a
        // stray early touch or a late second one also fails.
        EXPECT_EQ(Record(&finger, 10), Record(&drag, 10));
        EXPECT_FALSE(finger.down());
    }
}

TEST_F(FingerTest, KeysStillReachTheGameAsKeys) {
    ScriptedInput keys;
    keys.Key(1, Key::Up, 3);
    VirtualFinger finger(&keys);
    Input::SetScreenSize(kW, kH);
    Input::SetSource(&finger);
    // The first frame polls script frame 0, which is empty; the second polls frame 1 with the key.
    // Both edges are then true at once: the finger adds to the key events and does not consume
    // them.
    Input::BeginFrame();
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Up));
    EXPECT_TRUE(Input::GetMouseButtonDown());
}

TEST_F(FingerTest, AKeyTappedBetweenTwoFramesStillPressesForOneFrame) {
    ScriptedInput keys;
    // Down and up arrive in the same poll, so the key is already released when the frame ends. The
    // finger still has to press in frame 2 and puts its lift off to frame 3, or the tap would be
    // lost.
    keys.At(2, {InputEvent::KeyDown, 0, 0, Key::Right});
    keys.At(2, {InputEvent::KeyUp, 0, 0, Key::Right});
    VirtualFinger finger(&keys);
    auto r = Record(&finger, 5);
    EXPECT_EQ(r[2], (Frame{true, true, false, rest}));
    EXPECT_EQ(r[3], (Frame{false, false, true, rest}));
    EXPECT_EQ(r[4], (Frame{false, false, false, rest}));
}

TEST_F(FingerTest, ARealPressWinsAndTheKeysComeBackAfterItsLift) {
    ScriptedInput src;
    // Held until frame 21, beyond the 12 recorded, so each later change in the finger comes from
    // the real pointer and not from the key.
    src.Key(1, Key::Right, 20);
    src.At(3, {InputEvent::PointerMove, 5, 5});  // a hovering mouse must not drag the key finger
    src.At(5, {InputEvent::PointerDown, 100, 100});
    src.At(6, {InputEvent::PointerMove, 120, 100});
    src.At(8, {InputEvent::PointerUp, 120, 100});
    VirtualFinger finger(&src);
    auto r = Record(&finger, 12);
    const Vec2 pushed = rest + Vec2{radius, 0};
    EXPECT_EQ(r[1], (Frame{true, true, false, rest}));
    EXPECT_EQ(r[2], (Frame{false, true, false, pushed}));
    EXPECT_EQ(r[3], (Frame{false, true, false, pushed}));
    // The key finger lifts where it was and the real one goes down in the same frame.
    EXPECT_EQ(r[5], (Frame{true, true, true, {100, 100}}));
    EXPECT_EQ(r[6], (Frame{false, true, false, {120, 100}}));
    EXPECT_EQ(r[7], (Frame{false, true, false, {120, 100}}));
    EXPECT_EQ(r[8], (Frame{false, false, true, {120, 100}}));
    // A frame with no finger, then the key that is still held touches down again.
    EXPECT_EQ(r[9], (Frame{true, true, false, rest}));
    EXPECT_EQ(r[10], (Frame{false, true, false, pushed}));
}

TEST_F(FingerTest, LosingFocusMidPushLiftsTheFinger) {
    ScriptedInput src;
    // The finger must forget the key when focus goes, not just lift: if Up still counted as held,
    // it would touch down again in frame 5 or 6.
    src.At(1, {InputEvent::KeyDown, 0, 0, Key::Up});  // its KeyUp never comes
    src.At(4, {InputEvent::FocusLost});
    VirtualFinger finger(&src);
    auto r = Record(&finger, 7);
    EXPECT_EQ(r[4], (Frame{false, false, true, rest + Vec2{0, radius}}));
    EXPECT_EQ(r[5].held, false);
    EXPECT_EQ(r[6].held, false);
    EXPECT_FALSE(finger.down());
}

// Feeds what a controller reports, frame by frame, through the same path the window uses.
class PadScript {
public:
    // The pad lives on between calls, so its dead zone state and held buttons carry over from one
    // scripted frame to the next. The buffer is emptied first, so only the events caused by this
    // call are filed under this frame.
    template <typename F>
    void At(int frame, F&& f) {
        buf_.clear();
        f(pad_, buf_);
        for (const InputEvent& e : buf_) script_.At(frame, e);
    }
    ScriptedInput& script() { return script_; }

private:
    GamepadState pad_;
    std::vector<InputEvent> buf_;
    ScriptedInput script_;
};

// Turns a stick position in -1..1 into the raw axis value, cutting off the fraction: 0.2 becomes
// 6553. It never yields -32768, so the test of the range's far end passes that value directly.
int16_t Raw(float v) { return static_cast<int16_t>(v * 32767.f); }

TEST_F(FingerTest, ControllerUnpluggedMidDragLiftsTheFingerAndTheBackKey) {
    using A = GamepadState::Axis;
    PadScript pad;
    pad.At(1, [](GamepadState& p, auto& out) {
        p.SetAxis(A::LeftX, Raw(0.2f), out);
    });  // resting stick: nothing
    pad.At(3, [](GamepadState& p, auto& out) {
        p.SetAxis(A::LeftX, 0, out);
        p.SetAxis(A::LeftY, Raw(-0.9f), out);  // SDL's y grows downward: this is up
        p.SetButton(GamepadState::Button::B, true, out);
    });
    pad.At(5, [](GamepadState& p, auto& out) { p.Release(out); });  // unplugged
    VirtualFinger finger(&pad.script());
    Input::SetScreenSize(kW, kH);
    Input::SetSource(&finger);
    std::vector<Frame> r;
    // Collected over all frames because the lift of the key belongs to the unplugging, not to a
    // button release in the script.
    bool escapeUpSeen = false;
    for (int i = 0; i < 8; ++i) {
        Input::BeginFrame();
        r.push_back({Input::GetMouseButtonDown(), Input::GetMouseButton(), Input::GetMouseButtonUp(),
                     Input::mousePosition()});
        if (i == 3) {
            EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
        }
        escapeUpSeen |= Input::GetKeyUp(Key::Escape);
    }
    EXPECT_FALSE(r[1].held) << "a stick inside the dead zone must not touch";
    EXPECT_FALSE(r[2].held);
    EXPECT_EQ(r[3], (Frame{true, true, false, rest}));
    // The stick is only at 0.9, yet the finger goes the whole radius, just as for a key.
    EXPECT_EQ(r[4], (Frame{false, true, false, rest + Vec2{0, radius}}));
    EXPECT_EQ(r[5], (Frame{false, false, true, rest + Vec2{0, radius}}));
    EXPECT_FALSE(r[6].held);
    EXPECT_TRUE(escapeUpSeen);
    EXPECT_FALSE(Input::GetKey(Key::Escape));
}

TEST(GamepadState, TheDeadZoneHasHysteresisSoAStickAtItsEdgeDoesNotFlicker) {
    using A = GamepadState::Axis;
    GamepadState pad;
    std::vector<InputEvent> out;
    // Two thresholds are at work: from rest, 0.24 is still too little to start a push, but once
    // pushed, 0.22 is enough to keep it. Only the drop to 0.1 ends it, with one event whose x is
    // exactly 0.
    pad.SetAxis(A::LeftX, Raw(0.24f), out);
    EXPECT_TRUE(out.empty());
    pad.SetAxis(A::LeftX, Raw(0.5f), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].x, 0.5f, 1e-3f);
    out.clear();
    pad.SetAxis(A::LeftX, Raw(0.22f), out);  // between the zones: still pushed
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].x, 0.22f, 1e-3f);
    out.clear();
    pad.SetAxis(A::LeftX, Raw(0.1f), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEvent::Stick);
    EXPECT_EQ(out[0].x, 0.f);
    out.clear();
    // Divided by 32767 this would come to about -1.00003, so the exact -1 shows that the result is
    // kept in range.
    pad.SetAxis(A::LeftX, -32768, out);  // the far end of the range stays within -1
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].x, -1.f);
}

TEST(GamepadState, BAndBackAreOneBackKeyAndAIsSpace) {
    using B = GamepadState::Button;
    GamepadState pad;
    std::vector<InputEvent> out;
    pad.SetButton(B::B, true, out);
    pad.SetButton(B::Back, true, out);
    pad.SetButton(B::B, false, out);  // Back still held: no release yet
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEvent::KeyDown);
    EXPECT_EQ(out[0].key, Key::Escape);
    out.clear();
    pad.SetButton(B::A, true, out);
    // Back is still down from above and A was just pressed, so Release owes one KeyUp for each
    // key, in either order.
    pad.Release(out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].key, Key::Space);
    EXPECT_EQ(out[1].type, InputEvent::KeyUp);
    EXPECT_EQ(out[2].type, InputEvent::KeyUp);
    EXPECT_TRUE((out[1].key == Key::Space && out[2].key == Key::Escape) ||
                (out[1].key == Key::Escape && out[2].key == Key::Space));
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

TEST_F(FingerTest, WhileAScreenHasTheKeysTheyPassAsKeysAndTheStickAsArrows) {
    ScriptedInput src;
    // Up stays held through all the frames below, so no finger there means the switch is holding
    // it back, not that the key was let go.
    src.Key(1, Key::Up, 30);
    src.At(4, {InputEvent::Stick, 0.9f, 0.1f});
    src.At(6, {InputEvent::Stick, 0.f, 0.f});
    VirtualFinger finger(&src);
    Input::SetScreenSize(kW, kH);
    Input::SetSource(&finger);
    Input::BeginFrame();
    Input::BeginFrame();
    ASSERT_TRUE(Input::GetMouseButton()) << "in play a held key is the finger";
    VirtualFinger::SetKeysForScreens(true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp()) << "a screen taking the keys lifts the finger";
    bool right = false, rightUp = false;
    // These are script frames 3 to 8: the stick goes right in 4 and returns to the centre in 6, so
    // both edges of the arrow fall inside the loop.
    for (int i = 0; i < 6; ++i) {
        Input::BeginFrame();
        EXPECT_FALSE(Input::GetMouseButton());
        right |= Input::GetKeyDown(Key::Right);
        rightUp |= Input::GetKeyUp(Key::Right);
    }
    EXPECT_TRUE(right) << "the stick pushed right is the right arrow";
    EXPECT_TRUE(rightUp);
    // The switch is static and the fixture does not reset it, so leaving it on would take the
    // finger away from the tests that follow.
    VirtualFinger::SetKeysForScreens(false);
}

}  // namespace
}  // namespace rr
