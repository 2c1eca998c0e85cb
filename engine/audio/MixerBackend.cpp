#include "engine/audio/MixerBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace rr {

namespace {
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceChunk = 1024;  // frames per mix: about 23 ms of latency
// Set by the first Open that finds the library; every call below comes after one.
const MixerLibrary* mix = nullptr;
}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open(std::string* error) {
    mix = MixerLibrary::Get(error);
    if (!mix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (mix->OpenAudio(kDeviceRate, AUDIO_F32SYS, kDeviceChannels, kDeviceChunk) != 0) {
        if (error) *error = Mix_GetError();
        // The audio subsystem stays up for the rest of the run, unused: shutting it down joins
        // SDL's ALSA hot-plug thread, which looks for new cards every 100 ms, so a machine
        // without a sound card would wait up to that long here, at every start, for nothing.
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    mix->QuerySpec(&rate, &format, &channels);
    // The limiter works on floats; Mix_OpenAudio does not let the device change the format,
    // so anything else means a mixer we do not know how to drive safely.
    if (format != AUDIO_F32SYS || channels < 1 || channels > 2) {
        if (error) *error = "the device offered an unexpected sample format";
        mix->CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerBackend> b(new MixerBackend());
    b->rate_ = rate;
    b->channels_ = channels;
    b->limiter_.Configure(0.891f, 0.25f, rate);
    mix->AllocateChannels(kChannels);
    mix->SetPostMix(&MixerBackend::PostMix, b.get());
    Log::Info("audio: ", rate, " Hz, ", channels, " channels, ", kChannels, " voices");
    return b;
}

MixerBackend::~MixerBackend() {
    // Channels read the chunks' memory: silence them before anything is freed.
    mix->HaltChannel(-1);
    mix->SetPostMix(nullptr, nullptr);
    for (auto& [clip, c] : chunks_) mix->FreeChunk(c.chunk);
    chunks_.clear();
    mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL MixerBackend::PostMix(void* self, Uint8* stream, int len) {
    auto* b = static_cast<MixerBackend*>(self);
    const int frames = len / static_cast<int>(sizeof(float)) / b->channels_;
    b->limiter_.Process(reinterpret_cast<float*>(stream), frames, b->channels_, b->master_.load());
}

Mix_Chunk* MixerBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    DropUnusedChunks();
    Cached c;
    c.clip = clip;
    const SDL_AudioFormat srcFormat = clip->format() == SampleFormat::Int16 ? AUDIO_S16SYS : AUDIO_F32SYS;
    Uint8* mem = nullptr;
    size_t bytes = 0;
    if (srcFormat == AUDIO_F32SYS && clip->channels() == channels_ && clip->sampleRate() == rate_) {
        // SDL_mixer only reads chunk memory (volume is applied while mixing), so the clip's own
        // samples are played in place.
        mem = static_cast<Uint8*>(const_cast<void*>(clip->data()));
        bytes = clip->byteSize();
    } else {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, srcFormat, static_cast<Uint8>(clip->channels()), clip->sampleRate(),
                              AUDIO_F32SYS, static_cast<Uint8>(channels_), rate_) < 0) {
            Log::Warn("audio: cannot convert clip '", clip->name(), "': ", SDL_GetError());
            return nullptr;
        }
        cvt.len = static_cast<int>(clip->byteSize());
        c.converted.resize(static_cast<size_t>(cvt.len) * static_cast<size_t>(std::max(1, cvt.len_mult)));
        std::copy_n(static_cast<const uint8_t*>(clip->data()), clip->byteSize(), c.converted.begin());
        cvt.buf = c.converted.data();
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
            Log::Warn("audio: cannot convert clip '", clip->name(), "': ", SDL_GetError());
            return nullptr;
        }
        const size_t frameBytes = sizeof(float) * static_cast<size_t>(channels_);
        c.converted.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len) / frameBytes * frameBytes);
        mem = c.converted.data();
        bytes = c.converted.size();
    }
    if (bytes == 0) return nullptr;
    c.chunk = mix->QuickLoad_RAW(mem, static_cast<Uint32>(bytes));
    if (!c.chunk) {
        Log::Warn("audio: cannot load clip '", clip->name(), "': ", Mix_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = c.chunk;
    chunks_.emplace(clip.get(), std::move(c));
    return chunk;
}

void MixerBackend::DropUnusedChunks() {
    // A chunk whose clip nobody else holds any more, and which no channel is playing, would
    // otherwise stay in memory for the whole run.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        bool inUse = it->second.clip.use_count() > 1;
        for (int ch = 0; ch < kChannels && !inUse; ++ch)
            inUse = mix->Playing(ch) && mix->GetChunk(ch) == it->second.chunk;
        if (inUse) {
            ++it;
        } else {
            mix->FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        }
    }
}

void MixerBackend::Preload(const std::shared_ptr<const AudioClip>& clip) {
    if (clip && clip->frames() > 0) ChunkFor(clip);
}

int MixerBackend::ChannelOf(VoiceId id) const {
    if (id == 0) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (owner_[ch] == id) return ch;
    return -1;
}

bool MixerBackend::Start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) {
    if (!clip || clip->frames() == 0) return false;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return false;
    // Pick the channel ourselves so its volume is set before the first sample is mixed.
    int ch = 0;
    while (ch < kChannels && mix->Playing(ch)) ++ch;
    if (ch == kChannels) {
        Log::Debug("audio: all ", kChannels, " voices busy; '", clip->name(), "' not played");
        return false;
    }
    const int volume = static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
    // What starts during a pause waits for the resume like the rest; it is silent for the
    // instant between the start and the pause, which the audio thread may mix.
    mix->Volume(ch, paused_ ? 0 : volume);
    if (mix->PlayChannelTimed(ch, chunk, loop ? -1 : 0, -1) < 0) {
        Log::Debug("audio: cannot play '", clip->name(), "': ", Mix_GetError());
        return false;
    }
    if (paused_) {
        mix->Pause(ch);
        mix->Volume(ch, volume);
    }
    owner_[ch] = id;
    return true;
}

void MixerBackend::Stop(VoiceId id) {
    int ch = ChannelOf(id);
    if (ch < 0) return;
    owner_[ch] = 0;
    mix->HaltChannel(ch);
}

bool MixerBackend::IsPlaying(VoiceId id) const {
    int ch = ChannelOf(id);
    return ch >= 0 && mix->Playing(ch);
}

void MixerBackend::SetGain(VoiceId id, float gain) {
    int ch = ChannelOf(id);
    if (ch >= 0) mix->Volume(ch, static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void MixerBackend::StopAll() {
    mix->HaltChannel(-1);
    owner_.fill(0);
}

void MixerBackend::SetPaused(bool paused) {
    paused_ = paused;
    if (paused) {
        mix->Pause(-1);
    } else {
        mix->Resume(-1);
    }
}

}  // namespace rr
