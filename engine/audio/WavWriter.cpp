/*
 * Builds a complete WAV file in a byte vector, a 44-byte header followed by the interleaved 16-bit
 * samples, then writes it to disk in one go. The small Put helpers append to that vector, so the
 * order of the calls is the file's layout. Shifting bytes out one by one keeps the numbers
 * little-endian on any machine.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace rr {

namespace {
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
}  // namespace

bool WriteWav(const AudioClip& clip, const std::string& path, std::string* error) {
    const uint32_t channels = static_cast<uint32_t>(clip.channels());
    const uint32_t rate = static_cast<uint32_t>(clip.sampleRate());
    const uint32_t dataBytes = static_cast<uint32_t>(clip.frames()) * channels * 2u;
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // Counts what follows this field: the 44 header bytes less the 8 already placed, plus the
    // samples.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // integer PCM
    Put16(b, static_cast<uint16_t>(channels));
    Put32(b, rate);
    Put32(b, rate * channels * 2u);
    Put16(b, static_cast<uint16_t>(channels * 2u));
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (int64_t f = 0; f < clip.frames(); ++f)
        for (int c = 0; c < clip.channels(); ++c) {
            // Clamping comes first because a sample beyond full scale would wrap to the opposite
            // sign in 16 bits. Scaling by 32767 maps -1 to -32767, and 0.5 to 16384.
            const float s = std::clamp(clip.SampleAt(f, c), -1.f, 1.f);
            Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.f))));
        }
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) {
        if (error) *error = "cannot open '" + path + "' for writing";
        return false;
    }
    const bool ok = std::fwrite(b.data(), 1, b.size(), fp) == b.size();
    // Closed even after a short write; buffered bytes may reach the disk only here, so a failed
    // close counts as a failed write.
    const bool closed = std::fclose(fp) == 0;
    if (!ok || !closed) {
        if (error) *error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace rr
