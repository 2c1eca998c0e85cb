/*
 * Hands out voice ids and records the bus and volume of each started voice, so that its gain can
 * be worked out again when either changes; making the sound is left to the backend. Play drops
 * ended voices, takes an id, starts the backend and only then records the voice. Pause, mute and
 * master volume go to the backend as a whole and leave the recorded voices alone.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/audio/MixerBackend.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"

namespace rr {

namespace {
std::unique_ptr<AudioEngine> g_installed;
std::unique_ptr<AudioEngine> g_standIn;
// Shared by all engines, so an id kept from a replaced engine matches no voice in the new one.
// Starts at 1 because 0 means no voice.
std::atomic<VoiceId> g_nextVoice{1};
}  // namespace

std::unique_ptr<AudioEngine> AudioEngine::Create(Kind kind) {
    if (kind == Kind::Device) {
        std::string error;
        if (auto mixer = MixerBackend::Open(&error))
            return std::unique_ptr<AudioEngine>(new AudioEngine(Kind::Device, std::move(mixer)));
        Log::Warn("audio: no sound device (", error, "); the game runs silent");
    }
    return std::unique_ptr<AudioEngine>(new AudioEngine(Kind::Silent, std::make_unique<SilentBackend>()));
}

void AudioEngine::PrepareDevice() { MixerLibrary::Preload(); }

// Destroys the engine installed before, so a reference from Get() must not be held across this
// call.
void AudioEngine::Install(std::unique_ptr<AudioEngine> engine) { g_installed = std::move(engine); }

AudioEngine& AudioEngine::Get() {
    if (g_installed) return *g_installed;
    if (!g_standIn) g_standIn = Create(Kind::Silent);
    return *g_standIn;
}

AudioEngine::AudioEngine(Kind kind, std::unique_ptr<AudioBackend> backend)
    : kind_(kind), backend_(std::move(backend)) {
    voices_.reserve(64);
}

AudioEngine::~AudioEngine() { backend_->StopAll(); }

AudioEngine::Voice* AudioEngine::Find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void AudioEngine::Forget(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioEngine::PruneEnded() {
    std::erase_if(voices_, [this](const Voice& v) { return !backend_->IsPlaying(v.id); });
}

// A voice at volume 0.5 on the music bus at its default gain gets 0.5 * 0.38 = 0.19. The master
// volume is left out, since the backend applies it to the whole mix.
float AudioEngine::GainOf(const Voice& v) const {
    return std::clamp(v.volume, 0.f, 1.f) * busGain_[static_cast<int>(v.bus)];
}

VoiceId AudioEngine::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
                          AudioBus bus) {
    if (!clip || clip->frames() == 0) return 0;
    // A voice that ends by itself stays listed until the next Play, which is why IsPlaying and
    // PlayingCount ask the backend too.
    PruneEnded();
    Voice v{g_nextVoice.fetch_add(1), bus, volume};
    // A failed start uses up its id, which merely leaves a gap in the numbering.
    if (!backend_->Start(v.id, clip, loop, GainOf(v))) return 0;
    voices_.push_back(v);
    return v.id;
}

void AudioEngine::Stop(VoiceId voice) {
    if (!voice || !Find(voice)) return;
    backend_->Stop(voice);
    Forget(voice);
}

bool AudioEngine::IsPlaying(VoiceId voice) const {
    if (!voice) return false;
    for (const Voice& v : voices_)
        if (v.id == voice) return backend_->IsPlaying(voice);
    return false;
}

void AudioEngine::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) {
        v->volume = volume;
        backend_->SetGain(voice, GainOf(*v));
    }
}

void AudioEngine::StopAll() {
    backend_->StopAll();
    voices_.clear();
}

void AudioEngine::Preload(const std::shared_ptr<const AudioClip>& clip) { backend_->Preload(clip); }

int AudioEngine::PlayingCount() const {
    int n = 0;
    for (const Voice& v : voices_) n += backend_->IsPlaying(v.id) ? 1 : 0;
    return n;
}

void AudioEngine::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    backend_->SetPaused(paused);
    Log::Debug(paused ? "audio: paused" : "audio: resumed");
}

// Muting leaves master_ as it is, so a volume set while muted is heard once the mute is lifted.
void AudioEngine::ApplyMaster() { backend_->SetMasterGain(muted_ ? 0.f : master_); }

void AudioEngine::SetMuted(bool muted) {
    muted_ = muted;
    ApplyMaster();
}

void AudioEngine::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.f, 1.f);
    ApplyMaster();
}

void AudioEngine::SetBusGain(AudioBus bus, float gain) {
    busGain_[static_cast<int>(bus)] = std::clamp(gain, 0.f, 1.f);
    // The backend holds final gains, so each listed voice on this bus needs its own sent again.
    for (const Voice& v : voices_)
        if (v.bus == bus) backend_->SetGain(v.id, GainOf(v));
}

}  // namespace rr
