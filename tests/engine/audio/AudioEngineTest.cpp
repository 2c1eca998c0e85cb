// Audio sources on the silent backend (which keeps time like a device), pause and mute, clip
// layouts, the master limiter, and the device backend on SDL's dummy driver.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Limiter.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

// Checks how long voices live, which clips are accepted, how deferred clips are rendered, what the
// limiter lets through and which backend an engine ends up with. The source tests install a Silent
// engine globally, play through one AudioSource and move time on by stepping frames, so isPlaying
// and PlayingCount can be checked at known moments. The clip and limiter tests call their classes
// directly, without a scene. The device tests build an engine of their own, with SDL_AUDIODRIVER
// set before Create and removed right after it.
std::shared_ptr<const AudioClip> Tone(double seconds, int channels = 1) {
    const auto frames = static_cast<size_t>(seconds * 44100);
    std::vector<float> s(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
    return AudioClip::FromFloat("tone", std::move(s), channels, 44100);
}

// Gives each test its own engine and one source. Arguments to Seconds should be multiples of
// 0.125, as the frame count is cut to a whole number: 0.3 would step 2 frames, which is 0.25 s.
class AudioSourceTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A new engine for each test, so no voice, pause or mute carries over from the one before.
        AudioEngine::Install(AudioEngine::Create(AudioEngine::Kind::Silent));
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        SceneTest::TearDown();
        // Taken out last, so that whatever the scene's teardown does to its sources still finds an
        // engine installed.
        AudioEngine::Install(nullptr);
    }
    // Frames of 1/8 s: exact in binary, so the clock lands on the boundaries exactly.
    void Seconds(double s) { Step(static_cast<int>(s * 8), 0.125f); }
    // Belongs to its GameObject, so it must not be used once a test has destroyed that object.
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, SilentBackendPlaysForTheClipsLengthOnTheFrameClock) {
    source->SetClip(Tone(0.5));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.375);
    EXPECT_TRUE(source->isPlaying());
    // Now at 0.625 s, past the clip's 0.5 s. Both checks keep clear of the exact end.
    Seconds(0.25);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioEngine::Get().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, PlayAgainStartsFromTheBeginning) {
    source->SetClip(Tone(0.5));
    source->Play();
    Seconds(0.375);
    source->Play();
    // 0.75 s after the first Play but 0.375 s after the second: only a voice that began again is
    // still playing.
    Seconds(0.375);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(AudioEngine::Get().PlayingCount(), 1);  // the first voice went, not doubled
}

TEST_F(AudioSourceTest, LoopingSourcePlaysUntilStopped) {
    source->SetClip(Tone(0.25));
    source->SetLoop(true);
    source->Play();
    // Twelve passes of the 0.25 s clip.
    Seconds(3.0);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceAndResumeGoesOnFromThere) {
    source->SetClip(Tone(0.5));
    source->Play();
    Seconds(0.25);
    AudioEngine::Get().SetPaused(true);
    // Ten times the clip's length: the voice outlasts it only if its clock stands still while
    // paused.
    Seconds(5.0);
    EXPECT_TRUE(source->isPlaying());
    // A sound started during the pause waits too.
    auto* other = GameObject::Create("other")->AddComponent<AudioSource>();
    other->SetClip(Tone(0.25));
    other->Play();
    Seconds(1.0);
    EXPECT_TRUE(other->isPlaying());
    AudioEngine::Get().SetPaused(false);
    Seconds(0.125);
    EXPECT_TRUE(source->isPlaying());  // 0.375 s of 0.5 s heard
    EXPECT_TRUE(other->isPlaying());   // 0.125 s of 0.25 s heard
    // Heard by now: 0.625 s of the 0.5 s clip and 0.375 s of the 0.25 s one, so both have ended.
    Seconds(0.25);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(other->isPlaying());
}

TEST_F(AudioSourceTest, MutedVoicesPlayOnUnheard) {
    source->SetClip(Tone(0.5));
    AudioEngine::Get().SetMuted(true);
    source->Play();
    Seconds(0.25);
    EXPECT_TRUE(source->isPlaying());
    // Unlike a pause, mute leaves the clock running: 0.75 s have passed and the 0.5 s clip is
    // over.
    Seconds(0.5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsItAndADisabledSourceDoesNotPlay) {
    source->SetClip(Tone(1.0));
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    source->Play();
    GameObject::Destroy(source->gameObject());
    Step();
    // Asked of the engine, since the source went with its object.
    EXPECT_EQ(AudioEngine::Get().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, NoClipOrAnEmptyClipPlaysNothing) {
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->SetClip(AudioClip::FromFloat("empty", {}, 1, 44100));
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    source->SetClip(Tone(1.0));
    source->Play();
    // Another clip object, though with the same samples. The old voice stops, and the new clip
    // waits for a Play of its own.
    source->SetClip(Tone(1.0));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AnotherEnginesVoicesAreNotPlayingHere) {
    source->SetClip(Tone(1.0));
    source->Play();
    // The new engine never started this voice, so an id remembered from the old one must not count
    // as playing here.
    AudioEngine::Install(AudioEngine::Create(AudioEngine::Kind::Silent));
    EXPECT_FALSE(source->isPlaying());
}

// --- clips ---------------------------------------------------------------------------------------

TEST(AudioClipTest, AcceptsOnlyTheLayoutsWePlay) {
    // The sample count covers all channels together: 101 samples in stereo leave half a frame and
    // are refused, while 99 in three channels divide evenly and fail on the channel count alone. A
    // refused layout gives a null clip.
    struct Case {
        int channels, rate;
        size_t samples;
        bool ok;
    } cases[] = {
        {1, 44100, 100, true}, {2, 48000, 100, true},  {2, 44100, 101, false},
        {3, 44100, 99, false}, {1, 22050, 100, false}, {0, 44100, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " ch " + std::to_string(c.rate) + " Hz " +
                     std::to_string(c.samples));
        EXPECT_EQ(AudioClip::FromFloat("f", std::vector<float>(c.samples), c.channels, c.rate) != nullptr,
                  c.ok);
        EXPECT_EQ(AudioClip::FromInt16("i", std::vector<int16_t>(c.samples), c.channels, c.rate) != nullptr,
                  c.ok);
    }
}

TEST(AudioClipTest, LengthAndSamplesInEitherFormat) {
    // Interleaved stereo, scaled by 1/32768: frame 0 is (0.5, -1) and frame 1 is (0, 0.25).
    auto i16 = AudioClip::FromInt16("i", {16384, -32768, 0, 8192}, 2, 48000);
    ASSERT_TRUE(i16);
    EXPECT_EQ(i16->frames(), 2);
    EXPECT_DOUBLE_EQ(i16->length(), 2.0 / 48000);
    EXPECT_FLOAT_EQ(i16->SampleAt(0, 1), -1.f);
    EXPECT_FLOAT_EQ(i16->SampleAt(1, 1), 0.25f);
    EXPECT_FLOAT_EQ(i16->Peak(), 1.f);
    EXPECT_FLOAT_EQ(i16->SampleAt(2, 0), 0.f);  // out of range reads silence
    // Non-finite samples would reach the speakers as full-scale clicks.
    auto f = AudioClip::FromFloat("f", {0.5f, NAN, INFINITY}, 1, 44100);
    ASSERT_TRUE(f);
    EXPECT_FLOAT_EQ(f->Peak(), 0.5f);
}

// A deferred clip of `frames` mono frames whose renders are counted; each render makes a ramp
// of `made` samples.
std::shared_ptr<const AudioClip> CountedClip(int64_t frames, std::atomic<int>* renders, size_t made) {
    // The callback holds a bare pointer to the counter, so the clip must not be rendered after the
    // counter is gone. The count is atomic because any asking thread may be the one that renders.
    return AudioClip::Deferred("counted", 1, 44100, frames, [renders, made] {
        ++*renders;
        std::vector<float> s(made);
        // Every value lies strictly between 0 and 1, so a rendered sample can't be mistaken for
        // padding.
        for (size_t i = 0; i < made; ++i) s[i] = static_cast<float>(i + 1) / static_cast<float>(made + 1);
        return s;
    });
}

TEST_F(AudioSourceTest, ADeferredClipPlaysOnTheSilentBackendForItsLengthWithoutBeingRendered) {
    std::atomic<int> renders{0};
    auto clip = CountedClip(22050, &renders, 22050);
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    // The size is known from the promised frames, before any sample exists.
    EXPECT_EQ(clip->byteSize(), 22050 * sizeof(float));
    source->SetClip(clip);
    source->Play();
    Seconds(0.375);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.25);
    EXPECT_FALSE(source->isPlaying());
    // Has to come before SampleAt below, which makes the samples.
    EXPECT_FALSE(clip->rendered());
    EXPECT_EQ(renders, 0);
    // Its samples, asked for, are made once.
    EXPECT_FLOAT_EQ(clip->SampleAt(22049, 0), 22050.f / 22051.f);
    EXPECT_NE(clip->data(), nullptr);
    EXPECT_TRUE(clip->rendered());
    EXPECT_EQ(renders, 1);
}

TEST(AudioClipTest, ADeferredClipIsRenderedOnceHoweverManyThreadsAskAtOnce) {
    std::atomic<int> renders{0};
    auto clip = CountedClip(44100, &renders, 44100);
    std::vector<const void*> seen(8);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            // Odd threads ask through Render first and even ones go straight to data, so both ways
            // in race each other.
            if (t % 2) clip->Render();
            // Each thread writes only its own slot and the slots are read after the joins, so they
            // need no lock.
            seen[t] = clip->data();
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(renders, 1);
    for (const void* p : seen) EXPECT_EQ(p, seen[0]);
}

TEST(AudioClipTest, ADeferredRenderOfTheWrongLengthIsCutOrPaddedToTheClipsLength) {
    // Each clip promises 1000 frames. Of 1500 made, the first 1000 are kept, so the last is
    // 1000/1501; of 600 made, the rest is filled with silence.
    struct Case {
        size_t made;
        float last;  // the clip's last sample afterwards
    } cases[] = {{1000, 1000.f / 1001.f}, {1500, 1000.f / 1501.f}, {600, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.made) + " samples made");
        std::atomic<int> renders{0};
        auto clip = CountedClip(1000, &renders, c.made);
        EXPECT_EQ(clip->frames(), 1000);
        EXPECT_FLOAT_EQ(clip->SampleAt(999, 0), c.last);
        EXPECT_EQ(clip->byteSize(), 1000 * sizeof(float));
    }
}

// --- the limiter ---------------------------------------------------------------------------------

TEST(LimiterTest, NothingLeavesAboveTheCeilingAndQuietSoundPassesUntouched) {
    Limiter limiter(0.891f, 0.25f, 44100);
    // Three full-scale tones on top of each other, in stereo.
    std::vector<float> loud(2 * 44100);
    for (size_t i = 0; i < loud.size(); ++i) {
        // i / 2 is the frame, so left and right get the same value. The sum peaks at about 2.75,
        // some three times the ceiling.
        const float t = static_cast<float>(i / 2) / 44100.f;
        loud[i] = std::sin(2 * 3.14159f * 220 * t) + std::sin(2 * 3.14159f * 330 * t) +
                  std::sin(2 * 3.14159f * 440 * t);
    }
    limiter.Process(loud.data(), 44100, 2, 1.f);
    for (float s : loud) ASSERT_LE(std::abs(s), 0.891f);
    // After the release, a quiet tone comes through exactly.
    std::vector<float> gap(2 * 44100, 0.f);
    // The limiter keeps its state between calls, so this second of silence is what lets its gain
    // recover from the loud part.
    limiter.Process(gap.data(), 44100, 2, 1.f);
    std::vector<float> quiet(2 * 1000), expected(2 * 1000);
    for (size_t i = 0; i < quiet.size(); ++i)
        quiet[i] = expected[i] = 0.3f * std::sin(static_cast<float>(i) * 0.01f);
    limiter.Process(quiet.data(), 1000, 2, 1.f);
    // Compared index by index, so a delay through the limiter would fail here too.
    for (size_t i = 0; i < quiet.size(); ++i) ASSERT_NEAR(quiet[i], expected[i], 1e-4f);
    // Muted (gain 0) is silence, and a NaN never gets through.
    quiet[3] = NAN;
    // NaN times 0 is still NaN, so the gain alone would not silence it; the check below would
    // catch it, as NaN equals nothing.
    limiter.Process(quiet.data(), 1000, 2, 0.f);
    for (float s : quiet) ASSERT_EQ(s, 0.f);
}

// --- the device backend ----------------------------------------------------------------------------

struct LogCount {
    int warnings = 0;
    std::string last;
    // A plain function, with the LogCount to fill handed back through self.
    static void Hook(LogLevel level, std::string_view message, void* self) {
        auto* c = static_cast<LogCount*>(self);
        if (level == LogLevel::Warn) {
            ++c->warnings;
            // Copied, since the view need not outlive the call.
            c->last = std::string(message);
        }
    }
};

TEST(AudioDeviceTest, WithoutADeviceTheEngineRunsSilentAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCount log;
    Log::SetHook(&LogCount::Hook, &log);
    auto engine = AudioEngine::Create(AudioEngine::Kind::Device);
    // Unhooked before the checks, as the hook points at a local.
    Log::SetHook(nullptr, nullptr);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(engine->kind(), AudioEngine::Kind::Silent);
    EXPECT_EQ(log.warnings, 1);
    EXPECT_NE(log.last.find("silent"), std::string::npos);
    // And it still keeps time for the sources.
    Time::Reset();
    VoiceId v = engine->Play(Tone(0.5), false, 1.f, AudioBus::Effects);
    EXPECT_TRUE(engine->IsPlaying(v));
}

TEST(AudioDeviceTest, PlaysStopsAndPausesThroughTheMixer) {
    // SDL's dummy driver consumes the mix like a sound card, without one.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto engine = AudioEngine::Create(AudioEngine::Kind::Device);
    unsetenv("SDL_AUDIODRIVER");
    // Create falls back to Silent when the driver won't open, which says nothing about the mixer,
    // so the test is skipped rather than failed.
    if (engine->kind() != AudioEngine::Kind::Device) GTEST_SKIP() << "SDL has no dummy audio driver here";
    // A mono 48 kHz int16 clip goes through conversion; a stereo float one plays in place.
    std::vector<int16_t> pcm(48000, 1000);
    auto converted = AudioClip::FromInt16("pcm", std::move(pcm), 1, 48000);
    auto music = Tone(2.0, 2);
    VoiceId effect = engine->Play(converted, false, 1.f, AudioBus::Effects);
    VoiceId loop = engine->Play(music, true, 1.f, AudioBus::Music);
    ASSERT_NE(effect, 0u);
    ASSERT_NE(loop, 0u);
    // No frames are stepped here: the effect lasts one second (48000 frames at 48 kHz), far longer
    // than these calls take.
    EXPECT_TRUE(engine->IsPlaying(effect));
    EXPECT_TRUE(engine->IsPlaying(loop));
    engine->SetPaused(true);
    EXPECT_TRUE(engine->IsPlaying(loop));  // paused mid-way still counts as playing
    // A voice can be stopped during a pause, without waiting for the resume.
    engine->Stop(effect);
    EXPECT_FALSE(engine->IsPlaying(effect));
    engine->SetPaused(false);
    engine->SetMuted(true);
    EXPECT_TRUE(engine->IsPlaying(loop));
    engine->StopAll();
    EXPECT_FALSE(engine->IsPlaying(loop));
    EXPECT_EQ(engine->PlayingCount(), 0);
}

}  // namespace
}  // namespace rr
