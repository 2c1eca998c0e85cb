/*
 * Turns a table of synthesis recipes into audio clips and wires them to the scene. A recipe runs
 * in one of two passes: measuring gives the buffer's shape, rendering its samples. Clips are
 * either rendered up front across threads or deferred, holding a recipe to run later. Both kinds
 * fill the same array, indexed by SoundIds value, which AddAudioManager and WriteGameSoundsWav
 * then walk. The recipe table must therefore follow the enum's order, and the two order lists must
 * name each id once.
 */
#include "game/content/sounds/GameSounds.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/content/sounds/SoundRecipes.h"
#include "game/platform/AudioManager.h"

namespace rr {

namespace {
using Recipe = SynthBuffer (*)(SynthPass);

// In SoundIds order.
constexpr std::array<Recipe, kSoundIdsCount> kRecipes = {
    &sounds::MakeUiClick,    &sounds::MakeUiOpen,     &sounds::MakeUiClose,       &sounds::MakeStartWhistle,
    &sounds::MakeDribble,    &sounds::MakeCrowdCheer, &sounds::MakeCrowdMurmur,   &sounds::MakeDunkSlam,
    &sounds::MakeWinSting,   &sounds::MakeLoseSting,  &sounds::MakeTimeOutBuzzer, &sounds::MakeMenuMusic,
    &sounds::MakeMatchMusic, &sounds::MakeBump,       &sounds::MakeGameOverMusic, &sounds::MakeDunkCheer,
    &sounds::MakeCrowdJeer,
};

// The longest first, so that no worker is left with a song while the others idle.
constexpr std::array<SoundIds, kSoundIdsCount> kBuildOrder = {
    SoundIds::Bgm_gameover, SoundIds::Bgm_ui,    SoundIds::Bgm_game,     SoundIds::dunkCheer,
    SoundIds::Game_cheer,   SoundIds::jeerNew,   SoundIds::Game_humming, SoundIds::Game_lose,
    SoundIds::Game_win,     SoundIds::Game_dunk, SoundIds::Game_timeOut, SoundIds::Game_strat,
    SoundIds::Game_dribble, SoundIds::Game_bump, SoundIds::Ui_open,      SoundIds::Ui_close,
    SoundIds::Ui_click,
};
// A list with too few entries still compiles and is padded with the id of value 0, so a new sound
// has to be added here by hand.
constexpr std::array<SoundIds, kSoundIdsCount> kFirstUseOrder = {
    SoundIds::Bgm_ui,       SoundIds::Ui_click,     SoundIds::Ui_open,      SoundIds::Ui_close,
    SoundIds::Game_strat,   SoundIds::Bgm_game,     SoundIds::Game_dribble, SoundIds::Game_bump,
    SoundIds::Game_cheer,   SoundIds::Game_humming, SoundIds::Game_dunk,    SoundIds::dunkCheer,
    SoundIds::jeerNew,      SoundIds::Game_timeOut, SoundIds::Game_win,     SoundIds::Game_lose,
    SoundIds::Bgm_gameover,
};
}  // namespace

std::shared_ptr<const AudioClip> SynthesiseGameSound(SoundIds id) {
    const int i = static_cast<int>(id);
    // A cast can produce a value outside the enum, so the range is checked before the table is
    // indexed; such an id gives null.
    if (i < 0 || i >= kSoundIdsCount) return nullptr;
    return kRecipes[static_cast<size_t>(i)](SynthPass::Render).ToClip(std::string(SoundIdsName(id)));
}

GameSoundClips DeferredGameSounds() {
    GameSoundClips clips;
    for (int i = 0; i < kSoundIdsCount; ++i) {
        const Recipe recipe = kRecipes[static_cast<size_t>(i)];
        // The clip reports this shape before it has samples, so both passes of a recipe must agree
        // on it. The lambda copies the function pointer and keeps no reference to the loop.
        const SynthBuffer measured = recipe(SynthPass::Measure);
        clips[static_cast<size_t>(i)] = AudioClip::Deferred(
            std::string(SoundIdsName(static_cast<SoundIds>(i))), measured.channels(), measured.sampleRate(),
            measured.frames(), [recipe] { return recipe(SynthPass::Render).TakeSamples(); });
    }
    return clips;
}

const std::array<SoundIds, kSoundIdsCount>& GameSoundsByFirstUse() { return kFirstUseOrder; }

GameSoundClips SynthesiseGameSounds(int threads) {
    GameSoundClips clips;
    // hardware_concurrency may return 0 when the core count is unknown; one thread is used then.
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, kSoundIdsCount);
    std::atomic<int> next{0};
    // Each worker takes the next sound in build order and writes only its own slot.
    auto work = [&] {
        // fetch_add returns the value before the increment, so no two workers get the same k, and
        // each stops at its first k past the end.
        for (int k = next.fetch_add(1); k < kSoundIdsCount; k = next.fetch_add(1)) {
            const SoundIds id = kBuildOrder[static_cast<size_t>(k)];
            clips[static_cast<size_t>(id)] = SynthesiseGameSound(id);
        }
    };
    std::vector<std::thread> workers;
    // The calling thread works too: 8 threads means 7 started here, and 1 means none.
    workers.reserve(static_cast<size_t>(threads - 1));
    for (int t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    // The workers use this function's locals by reference, so they must finish before it returns.
    for (std::thread& w : workers) w.join();
    return clips;
}

AudioManager* AddAudioManager(GameObject* host, const GameSoundClips& clips) {
    auto* manager = host->AddComponent<AudioManager>();
    manager->soundIds.reserve(kSoundIdsCount);
    manager->audioSources.reserve(kSoundIdsCount);
    for (int i = 0; i < kSoundIdsCount; ++i) {
        const auto id = static_cast<SoundIds>(i);
        GameObject* obj = GameObject::Create("Sound_" + std::string(SoundIdsName(id)), host->transform());
        auto* source = obj->AddComponent<AudioSource>();
        source->SetClip(clips[static_cast<size_t>(i)]);
        if (IsMusic(id)) {
            source->SetLoop(true);
            source->SetBus(AudioBus::Music);
        }
        if (source->clip() && source->clip()->rendered()) AudioEngine::Get().Preload(source->clip());
        // The two vectors are parallel: an id and its source share an index.
        manager->soundIds.push_back(id);
        manager->audioSources.push_back(source);
    }
    return manager;
}

bool WriteGameSoundsWav(const GameSoundClips& clips, const std::string& folder, std::string* error) {
    for (int i = 0; i < kSoundIdsCount; ++i) {
        const auto& clip = clips[static_cast<size_t>(i)];
        if (!clip) continue;
        const std::string path = folder + "/" + std::string(SoundIdsName(static_cast<SoundIds>(i))) + ".wav";
        // The first failure ends the export; files already written stay on disk.
        if (!WriteWav(*clip, path, error)) return false;
        Log::Info("wrote ", path, " (", clip->length(), " s)");
    }
    return true;
}

}  // namespace rr
