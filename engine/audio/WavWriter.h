#pragma once
// Writes a clip as a 16-bit PCM WAV file: a debugging aid to listen to, or measure, what the
// synthesiser made (e.g. with sox). False, with `error` filled, when the file cannot be written.
#include <string>

#include "engine/audio/AudioClip.h"

namespace rr {

[[nodiscard]] bool WriteWav(const AudioClip& clip, const std::string& path, std::string* error = nullptr);

}  // namespace rr
