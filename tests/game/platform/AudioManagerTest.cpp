// The audio manager's rules (the sound setting read at each play, never restarting or doubling
// a sound, stopping whatever the setting) and the game's sound table as the scene sets it up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/content/sounds/GameSounds.h"
#include "game/data/LocalDataManager.h"
#include "game/platform/AudioManager.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

std::shared_ptr<const AudioClip> Silence(double seconds) {
    return AudioClip::FromFloat("clip", std::vector<float>(static_cast<size_t>(seconds * 44100)), 1, 44100);
}

class AudioManagerTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Prefs::Install(KeyValueStore::InMemory());
        AudioEngine::Install(AudioEngine::Create(AudioEngine::Kind::Silent));
        LocalDataManager::ConnectPlatform();  // as the game boots: the setting comes from the saved data
        host = GameObject::Create("AudioManager");
        manager = host->AddComponent<AudioManager>();
    }
    void TearDown() override {
        SceneTest::TearDown();
        AudioEngine::Install(nullptr);
        AudioManager::SetSoundSetting(nullptr);
        Prefs::Install(nullptr);
    }
    AudioSource* AddEntry(SoundIds id, double seconds, bool withSource = true) {
        AudioSource* s = nullptr;
        if (withSource) {
            s = GameObject::Create("source", host->transform())->AddComponent<AudioSource>();
            s->SetClip(Silence(seconds));
        }
        manager->soundIds.push_back(id);
        manager->audioSources.push_back(s);
        return s;
    }
    void SetSound(bool on) { LocalDataManager::SetLocalData(LocalDataType::Sound, on); }
    // Frames of 1/8 s, exact in binary.
    void Seconds(double s) { Step(static_cast<int>(s * 8), 0.125f); }

    GameObject* host = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, InstanceIsTheLiveManager) {
    EXPECT_EQ(AudioManager::Instance, manager);
    GameObject::Destroy(host);
    Step();
    EXPECT_EQ(AudioManager::Instance, nullptr);
}

TEST_F(AudioManagerTest, SoundSettingIsReadAtEachPlay) {
    AudioSource* dunk = AddEntry(SoundIds::Game_dunk, 0.5);
    SetSound(false);
    manager->PlaySound(SoundIds::Game_dunk);
    EXPECT_FALSE(dunk->isPlaying());
    EXPECT_EQ(AudioEngine::Get().PlayingCount(), 0);
    SetSound(true);
    manager->PlaySound(SoundIds::Game_dunk);
    EXPECT_TRUE(dunk->isPlaying());
}

TEST_F(AudioManagerTest, SoundIsOnWhenTheSettingWasNeverSaved) {
    AudioSource* click = AddEntry(SoundIds::Ui_click, 0.5);
    manager->PlaySound(SoundIds::Ui_click);
    EXPECT_TRUE(click->isPlaying());
}

TEST_F(AudioManagerTest, PlayingSoundIsNeitherRestartedNorDoubled) {
    AudioSource* dunk = AddEntry(SoundIds::Game_dunk, 0.5);
    manager->PlaySound(SoundIds::Game_dunk);
    Seconds(0.375);
    manager->PlaySound(SoundIds::Game_dunk);
    EXPECT_EQ(AudioEngine::Get().PlayingCount(), 1);
    // A restart would still be playing at 0.625 s; the first play ended at 0.5 s.
    Seconds(0.25);
    EXPECT_FALSE(dunk->isPlaying());
    // Once it has ended it plays again.
    manager->PlaySound(SoundIds::Game_dunk);
    EXPECT_TRUE(dunk->isPlaying());
}

TEST_F(AudioManagerTest, StopSoundStopsWhateverTheSetting) {
    AudioSource* music = AddEntry(SoundIds::Bgm_game, 0.5);
    music->SetLoop(true);
    manager->PlaySound(SoundIds::Bgm_game);
    SetSound(false);
    manager->StopSound(SoundIds::Bgm_game);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioManagerTest, TheFirstEntryOfTheIdThatHasASourceIsUsed) {
    AddEntry(SoundIds::Game_cheer, 0.5, /*withSource=*/false);
    AudioSource* first = AddEntry(SoundIds::Game_cheer, 0.5);
    AudioSource* second = AddEntry(SoundIds::Game_cheer, 0.5);
    manager->PlaySound(SoundIds::Game_cheer);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());
    manager->StopSound(SoundIds::Game_cheer);
    EXPECT_FALSE(first->isPlaying());
    // An id without an entry, or an entry past the end of the sources, plays nothing.
    manager->soundIds.push_back(SoundIds::Game_bump);
    manager->PlaySound(SoundIds::Game_bump);
    manager->PlaySound(SoundIds::jeerNew);
    EXPECT_EQ(AudioEngine::Get().PlayingCount(), 0);
}

TEST_F(AudioManagerTest, SoundsOfDifferentIdsPlayTogether) {
    AudioSource* cheer = AddEntry(SoundIds::Game_cheer, 1.0);
    AudioSource* bump = AddEntry(SoundIds::Game_bump, 1.0);
    manager->PlaySound(SoundIds::Game_cheer);
    manager->PlaySound(SoundIds::Game_bump);
    EXPECT_TRUE(cheer->isPlaying());
    EXPECT_TRUE(bump->isPlaying());
}

// --- the game's sounds ---------------------------------------------------------------------------

TEST(GameSoundsTest, EverySoundIsMadeCleanAndTheTableCoversEveryId) {
    Time::Reset();
    Scene scene;
    scene.MakeCurrent();
    AudioEngine::Install(AudioEngine::Create(AudioEngine::Kind::Silent));
    // A typo in a note pattern only logs (and silently drops a note): none may be there.
    int warnings = 0;
    Log::SetHook(
        [](LogLevel level, std::string_view, void* n) {
            if (level >= LogLevel::Warn) ++*static_cast<int*>(n);  // called under the log's lock
        },
        &warnings);
    const GameSoundClips clips = SynthesiseGameSounds(4);
    Log::SetHook(nullptr, nullptr);
    EXPECT_EQ(warnings, 0);
    AudioManager* manager = AddAudioManager(GameObject::Create("AudioManager"), clips);
    ASSERT_EQ(manager->soundIds.size(), static_cast<size_t>(kSoundIdsCount));
    ASSERT_EQ(manager->audioSources.size(), static_cast<size_t>(kSoundIdsCount));
    const float ceiling = std::pow(10.f, -1.f / 20.f);
    for (int i = 0; i < kSoundIdsCount; ++i) {
        const auto id = static_cast<SoundIds>(i);
        SCOPED_TRACE(std::string(SoundIdsName(id)));
        EXPECT_EQ(manager->soundIds[static_cast<size_t>(i)], id);
        const AudioSource* source = manager->audioSources[static_cast<size_t>(i)];
        ASSERT_NE(source, nullptr);
        ASSERT_NE(source->clip(), nullptr);
        const AudioClip& clip = *source->clip();
        EXPECT_EQ(clip.sampleRate(), 44100);
        // Never clipping, never inaudible.
        EXPECT_LT(clip.Peak(), ceiling);
        EXPECT_GT(clip.Peak(), 0.3f);
        EXPECT_EQ(source->loop(), IsMusic(id));
        EXPECT_EQ(source->bus(), IsMusic(id) ? AudioBus::Music : AudioBus::Effects);
        if (IsMusic(id)) {
            EXPECT_EQ(clip.channels(), 2);
            EXPECT_GT(clip.length(), 10.0);
        } else {
            EXPECT_LT(clip.length(), 3.0);  // effects are short
            // A clean end: the last sample is silent, so nothing clicks when it stops.
            EXPECT_LT(std::abs(clip.SampleAt(clip.frames() - 1, 0)), 0.01f);
        }
    }
    // The same clips whatever the number of threads.
    const GameSoundClips again = SynthesiseGameSounds(1);
    for (int i = 0; i < kSoundIdsCount; ++i) {
        const auto& a = *clips[static_cast<size_t>(i)];
        const auto& b = *again[static_cast<size_t>(i)];
        ASSERT_EQ(a.frames(), b.frames());
        EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.byteSize()));
    }
    scene.Clear();
    AudioEngine::Install(nullptr);
}

// Every sound as the game starts with it: measured, not rendered, and once rendered exactly the
// synthesised one (a measuring pass that strayed from its recipe would cut a sound short or pad
// it with silence, and a headless run would time it wrong).
class DeferredGameSoundTest : public ::testing::TestWithParam<int> {};

TEST_P(DeferredGameSoundTest, IsKnownByItsLengthAndRendersTheSynthesisedSamples) {
    const auto id = static_cast<SoundIds>(GetParam());
    const GameSoundClips deferred = DeferredGameSounds();
    const std::shared_ptr<const AudioClip>& clip = deferred[static_cast<size_t>(GetParam())];
    ASSERT_NE(clip, nullptr);
    const std::shared_ptr<const AudioClip> made = SynthesiseGameSound(id);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(clip->name(), made->name());
    EXPECT_EQ(clip->channels(), made->channels());
    EXPECT_EQ(clip->sampleRate(), made->sampleRate());
    EXPECT_EQ(clip->frames(), made->frames());
    EXPECT_FALSE(clip->rendered());
    ASSERT_EQ(clip->byteSize(), made->byteSize());
    EXPECT_EQ(0, std::memcmp(clip->data(), made->data(), made->byteSize()));
}

INSTANTIATE_TEST_SUITE_P(EverySound, DeferredGameSoundTest, ::testing::Range(0, kSoundIdsCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(SoundIdsName(static_cast<SoundIds>(info.param)));
                         });

TEST(GameSoundsTest, TheFirstUseOrderHoldsEverySoundOnceAndStartsWithTheMenuMusic) {
    const auto& order = GameSoundsByFirstUse();
    std::vector<int> seen(kSoundIdsCount, 0);
    for (SoundIds id : order) ++seen[static_cast<size_t>(id)];
    EXPECT_EQ(seen, std::vector<int>(kSoundIdsCount, 1));
    EXPECT_EQ(order.front(), SoundIds::Bgm_ui);
}

}  // namespace
}  // namespace rr
