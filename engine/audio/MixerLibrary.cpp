/*
 * Resolves SDL2_mixer's functions at run time into one table shared by the whole process. Get runs
 * Load once; a failure is kept with its message just like a success, so later calls return null
 * without trying again.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace rr {

namespace {
struct Loaded {
    MixerLibrary api{};
    bool ok = false;
    std::string error;
};

// F is deduced from the table's field, so the cast yields the exact type of SDL_mixer's
// declaration.
template <typename F>
bool Bind(void* lib, const char* name, F& fn, std::string& error) {
    fn = reinterpret_cast<F>(dlsym(lib, name));
    if (!fn) error = std::string("SDL2_mixer has no ") + name;
    return fn != nullptr;
}

Loaded Load() {
    Loaded l;
    // The run-time name of the package's library (libsdl2-mixer-2.0-0), never unloaded.
    void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        // dlerror may return null, and appending a null pointer to a std::string is undefined.
        const char* why = dlerror();
        l.error = std::string("cannot load SDL2_mixer: ") + (why ? why : "unknown error");
        return l;
    }
    MixerLibrary& m = l.api;
    // The chain stops at the first missing symbol, so the message names that one. ok then stays
    // false, which keeps Get from handing out a half-filled table.
    l.ok = Bind(lib, "Mix_OpenAudio", m.OpenAudio, l.error) &&
           Bind(lib, "Mix_QuerySpec", m.QuerySpec, l.error) &&
           Bind(lib, "Mix_CloseAudio", m.CloseAudio, l.error) &&
           Bind(lib, "Mix_AllocateChannels", m.AllocateChannels, l.error) &&
           Bind(lib, "Mix_SetPostMix", m.SetPostMix, l.error) &&
           Bind(lib, "Mix_HaltChannel", m.HaltChannel, l.error) &&
           Bind(lib, "Mix_FreeChunk", m.FreeChunk, l.error) &&
           Bind(lib, "Mix_QuickLoad_RAW", m.QuickLoad_RAW, l.error) &&
           Bind(lib, "Mix_PlayChannelTimed", m.PlayChannelTimed, l.error) &&
           Bind(lib, "Mix_Playing", m.Playing, l.error) && Bind(lib, "Mix_Volume", m.Volume, l.error) &&
           Bind(lib, "Mix_Pause", m.Pause, l.error) && Bind(lib, "Mix_Resume", m.Resume, l.error) &&
           Bind(lib, "Mix_GetChunk", m.GetChunk, l.error);
    return l;
}
}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string* error) {
    static std::once_flag once;
    static Loaded loaded;
    // After this returns, loaded is only read, so no lock is needed.
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.ok && error) *error = loaded.error;
    return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace rr
