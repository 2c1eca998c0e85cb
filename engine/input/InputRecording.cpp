/*
 * Saves the seed, frame times and input events of a session to a binary file, and loads them back
 * for replay. Save and Load must agree field by field: mark, version, seed, frame count, frames,
 * then a checksum over all bytes before it. Load checks the checksum first and then each value,
 * since a matching sum does not prove the values are in range. RecordingSource copies what another
 * source delivers into the last frame, and ReplaySource hands out one recorded frame per poll.
 */
#include "engine/input/InputRecording.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/Hash.h"

namespace rr {
namespace {

constexpr char kMagic[4] = {'R', 'R', 'P', 'L'};

// Little-endian, whatever the machine: a recording made on one device plays on another.
struct Writer {
    std::vector<unsigned char> bytes;
    void U8(uint8_t v) { bytes.push_back(v); }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void F32(float f) {
        // The bit pattern is stored, not a decimal text, so a replay gets exactly the same float.
        uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
};

// Reads past the end return 0 and clear ok, which stays false from then on. Callers can therefore
// read several fields and check once at the end.
struct Reader {
    const unsigned char* p;
    size_t n, at = 0;
    bool ok = true;
    bool Need(size_t k) {
        // `at` never passes n, so this cannot wrap around, while at + k might.
        if (n - at < k) ok = false;
        return ok;
    }
    uint8_t U8() { return Need(1) ? p[at++] : 0; }
    uint32_t U32() {
        if (!Need(4)) return 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[at++]) << (8 * i);
        return v;
    }
    uint64_t U64() {
        if (!Need(8)) return 0;
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(p[at++]) << (8 * i);
        return v;
    }
    float F32() {
        uint32_t v = U32();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
};

uint64_t Checksum(const unsigned char* p, size_t n) { return Fnv1a::Of(p, n); }

// Lets unique_ptr close the file on every return path, early errors included.
struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};

}  // namespace

bool InputRecording::Save(const std::string& path, std::string* error) const {
    Writer w;
    for (char c : kMagic) w.U8(static_cast<uint8_t>(c));
    w.U32(kVersion);
    w.U64(seed);
    w.U32(static_cast<uint32_t>(frames.size()));
    for (const Frame& f : frames) {
        w.F32(f.dt);
        w.U32(static_cast<uint32_t>(f.events.size()));
        for (const InputEvent& e : f.events) {
            w.U8(static_cast<uint8_t>(e.type));
            w.F32(e.x);
            w.F32(e.y);
            w.U32(static_cast<uint32_t>(e.key));
        }
    }
    // The argument is computed before U64 appends anything, so the checksum does not cover itself.
    w.U64(Checksum(w.bytes.data(), w.bytes.size()));
    std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
    // The flush brings out write errors still hidden in the stdio buffer, while they can be
    // reported.
    if (!f || std::fwrite(w.bytes.data(), 1, w.bytes.size(), f.get()) != w.bytes.size() || std::fflush(f.get()) != 0) {
        if (error) *error = "cannot write the recording '" + path + "'";
        return false;
    }
    return true;
}

// Reads the file whole, then decodes into a local recording. `out` is assigned only after the last
// check, so a failed load leaves it as it was.
InputRecording::LoadResult InputRecording::Load(const std::string& path, InputRecording* out) {
    std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) return {false, "cannot open the recording '" + path + "'"};
    std::vector<unsigned char> bytes;
    unsigned char buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f.get())) > 0) {
        bytes.insert(bytes.end(), buf, buf + got);
        if (bytes.size() > (size_t{1} << 31)) return {false, "'" + path + "' is far too big to be a recording"};
    }
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0)
        return {false, "'" + path + "' is not a Rim Rumble recording"};
    // The smallest recording has no frames: mark 4, version 4, seed 8, frame count 4 and checksum
    // 8, 28 bytes in all. Below that, the subtraction and the fixed reads that follow would not
    // hold.
    if (bytes.size() < 4 + 4 + 8 + 4 + 8) return {false, "the recording '" + path + "' is cut short"};
    const size_t body = bytes.size() - 8;
    Reader tail{bytes.data() + body, 8};
    if (tail.U64() != Checksum(bytes.data(), body)) return {false, "the recording '" + path + "' is damaged"};
    Reader r{bytes.data(), body};
    // Skips the mark, which was compared above.
    r.at = 4;
    const uint32_t version = r.U32();
    if (version != kVersion)
        return {false, "the recording '" + path + "' is of version " + std::to_string(version) + "; this game reads " +
                           std::to_string(kVersion)};
    InputRecording rec;
    rec.seed = r.U64();
    const uint32_t n = r.U32();
    // Checked before reserve, so a wild count cannot ask for a huge block of memory.
    if (n > kMaxFrames) return {false, "the recording '" + path + "' is damaged (frame count)"};
    rec.frames.reserve(n);
    for (uint32_t i = 0; i < n && r.ok; ++i) {
        Frame fr;
        fr.dt = r.F32();
        const uint32_t k = r.U32();
        // Written as a negated range so that a NaN time, which fails both comparisons, is refused
        // too. The event count is limited here because resize allocates that many at once.
        if (!(fr.dt >= 0.f && fr.dt < 10.f) || k > kMaxEventsPerFrame)
            return {false, "the recording '" + path + "' is damaged (frame " + std::to_string(i) + ")"};
        fr.events.resize(k);
        for (InputEvent& e : fr.events) {
            const uint8_t type = r.U8();
            // FocusGained is the last event type; one added after it must move this limit, or its
            // recordings will not load.
            if (type > InputEvent::FocusGained)
                return {false, "the recording '" + path + "' is damaged (event kind " + std::to_string(type) + ")"};
            e.type = static_cast<InputEvent::Type>(type);
            e.x = r.F32();
            e.y = r.F32();
            const uint32_t key = r.U32();
            if (key >= static_cast<uint32_t>(Key::Count))
                return {false, "the recording '" + path + "' is damaged (key " + std::to_string(key) + ")"};
            e.key = static_cast<Key>(key);
        }
        rec.frames.push_back(std::move(fr));
    }
    // The frames must end exactly where the checksum begins: too few bytes clear ok, and left-over
    // bytes leave `at` short of body.
    if (!r.ok || r.at != body) return {false, "the recording '" + path + "' is damaged (length)"};
    *out = std::move(rec);
    return {true, {}};
}

void RecordingSource::Poll(std::vector<InputEvent>& out) {
    // `out` may already hold events from elsewhere; only those the inner source adds in this call
    // are recorded.
    const size_t from = out.size();
    if (inner_) inner_->Poll(out);
    // Events polled before any frame exists need a frame to belong to, so one with zero time is
    // made.
    if (recording_.frames.empty()) recording_.frames.push_back({0.f, {}});
    auto& events = recording_.frames.back().events;
    events.insert(events.end(), out.begin() + static_cast<long>(from), out.end());
}

void ReplaySource::Poll(std::vector<InputEvent>& out) {
    // Past the end a replay adds no events and stays there.
    if (next_ >= recording_->frames.size()) return;
    const auto& events = recording_->frames[next_++].events;
    out.insert(out.end(), events.begin(), events.end());
}

// Looks at the frame without using it up, so ask before the Poll that moves on. After the last
// frame it gives -1, which no loaded frame can have, since Load refuses negative times.
float ReplaySource::NextFrameTime() const {
    return next_ < recording_->frames.size() ? recording_->frames[next_].dt : -1.f;
}

}  // namespace rr
