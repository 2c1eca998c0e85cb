// Recordings: what is saved comes back exactly; anything else than a whole recording of this
// version is refused with a reason, and the target is left untouched.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/input/InputRecording.h"

namespace rr {
namespace {

// Saves a three-frame recording to a temp file before each test, then either loads it back and
// replays it, or overwrites the file with bad bytes and expects a refusal. The round trip is
// compared with the in-memory copy that SetUp filled, and the damaged variants are cut from the
// bytes just saved, so both tests rest on that first Save succeeding.
class InputRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = (std::filesystem::temp_directory_path() /
                ("rr-recording-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".rrpl"))
                   .string();
        rec.seed = 0xDEADBEEF12345ull;
        // One event, then none, then two with a different dt: the empty middle frame shows that a
        // frame without input still takes its place in the replay.
        rec.frames.push_back({1.f / 60.f, {{InputEvent::PointerDown, 100.5f, 200.25f}}});
        rec.frames.push_back({1.f / 60.f, {}});
        rec.frames.push_back({0.02f, {{InputEvent::PointerMove, 120, 240}, {InputEvent::KeyDown, 0, 0, Key::Escape}}});
        ASSERT_TRUE(rec.Save(path, nullptr));
    }
    void TearDown() override { std::filesystem::remove(path); }
    std::vector<char> Bytes() {
        std::ifstream f(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    void Write(const std::vector<char>& b) {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(b.data(), static_cast<std::streamsize>(b.size()));
    }
    std::string path;
    InputRecording rec;
};

TEST_F(InputRecordingTest, ASavedRecordingComesBackExactly) {
    InputRecording back;
    auto r = InputRecording::Load(path, &back);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(back.seed, rec.seed);
    ASSERT_EQ(back.frames.size(), 3u);
    EXPECT_FLOAT_EQ(back.frames[2].dt, 0.02f);
    ASSERT_EQ(back.frames[2].events.size(), 2u);
    EXPECT_EQ(back.frames[2].events[1].type, InputEvent::KeyDown);
    EXPECT_EQ(back.frames[2].events[1].key, Key::Escape);
    EXPECT_FLOAT_EQ(back.frames[0].events[0].y, 200.25f);

    ReplaySource replay(&back);
    std::vector<InputEvent> out;
    // Poll appends without clearing, so after frames 0 and 1 the single entry is still frame 0's
    // press.
    replay.Poll(out);
    replay.Poll(out);
    EXPECT_EQ(out.size(), 1u) << "frame 1 had no events";
    // Two polls are done, so the next frame is index 2, whose dt is 0.02 rather than 1/60.
    EXPECT_FLOAT_EQ(replay.NextFrameTime(), 0.02f);
    replay.Poll(out);
    EXPECT_TRUE(replay.done());
}

TEST_F(InputRecordingTest, ADamagedCutOrForeignFileIsRefusedWithAReason) {
    const std::vector<char> good = Bytes();
    struct Case {
        const char* what;
        std::vector<char> bytes;
        const char* reason;
    };
    std::vector<Case> cases;
    auto flipped = good;
    // Flips a single bit and keeps the length, so a size check alone could not notice it.
    flipped[30] ^= 0x10;
    cases.push_back({"a flipped bit", flipped, "damaged"});
    cases.push_back({"cut short", std::vector<char>(good.begin(), good.end() - 11), "damaged"});
    cases.push_back({"a foreign file", std::vector<char>{'P', 'N', 'G', ' ', 1, 2, 3}, "not a Rim Rumble recording"});
    cases.push_back({"empty", {}, "not a Rim Rumble recording"});
    for (const Case& c : cases) {
        Write(c.bytes);
        InputRecording target;
        // A marker that must survive the failed load: Load may not write to the target until the
        // whole file has been accepted.
        target.seed = 77;
        auto r = InputRecording::Load(path, &target);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
        EXPECT_EQ(target.seed, 77u) << c.what << ": the target was touched";
    }
    InputRecording target;
    EXPECT_FALSE(InputRecording::Load(path + ".missing", &target).ok);
}

}  // namespace
}  // namespace rr
