#pragma once
// SDL2_mixer, loaded when the sound device is first opened instead of with the program. It
// brings some forty libraries of its own (the music decoders, synthesisers and sound servers it
// can play through), and loading them is several milliseconds of every start: a headless run,
// which never opens a device, should not pay for them, and a window loads them on its load
// thread while the window opens (Preload).
//
// Only the calls MixerBackend makes are looked up; they are SDL_mixer's own, with its types.
#include <SDL2/SDL_mixer.h>

#include <string>

namespace rr {

struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_SetPostMix) SetPostMix;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_GetChunk) GetChunk;

    // Loaded on the first call, from any thread (the others wait for it); the same answer every
    // time after. Null, with `error` filled, when the library or one of its calls is missing.
    static const MixerLibrary* Get(std::string* error = nullptr);
    // Loads it now, on this thread, so that the device's opening later finds it ready.
    static void Preload() { Get(); }
};

}  // namespace rr
