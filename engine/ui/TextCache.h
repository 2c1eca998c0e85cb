#pragma once
// Rendered text pictures shared between labels. A list's rows show the same names and numbers
// again and again (a dialog opened a second time, a row scrolled back into view, ten rows with
// the same score): each such text is rendered once and every label showing it draws that one
// picture.
//
// Dangers, and how they are kept away:
// - The renderer keeps a texture per picture address and version. A picture is only ever
//   rewritten for another text once no label holds it, and it then takes a version no picture of
//   the run has had before, so a texture never stands for two texts.
// - A label's picture must stay put while the label shows it: a TextPicture handle pins its entry,
//   which is never evicted, rewritten or moved while any handle holds it (entries live apart in
//   the pool, so the pool growing moves none).
// - The key is everything that decides the pixels: the markup, every TextStyle field and the face
//   (a face opened again after Shutdown may be another file: pictures of the old one are dropped).
// - Bounded: a fixed number of entries and of picture bytes. Over either, the least recently used
//   unpinned entry is taken for the new text, its buffer kept (a steady scroll of new texts of
//   like sizes renders into buffers already grown and allocates nothing).
// Main thread only, like the rest of the interface.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Image.h"
#include "engine/ui/Font.h"

namespace rr {

class TextCache;

// A pinned picture in the cache, or nothing. Moving hands the pin over; destroying or resetting it
// lets the entry go back to the least-recently-used order.
class TextPicture {
public:
    TextPicture() = default;
    TextPicture(TextPicture&& o) noexcept : entry_(o.entry_) { o.entry_ = -1; }
    TextPicture& operator=(TextPicture&& o) noexcept;
    TextPicture(const TextPicture&) = delete;
    TextPicture& operator=(const TextPicture&) = delete;
    ~TextPicture() { Reset(); }

    explicit operator bool() const { return entry_ >= 0; }
    // The picture (an empty one when the handle holds nothing). Valid while the handle holds it.
    const Image& image() const;
    // Changes whenever the pixels at image()'s address stand for another text.
    uint32_t version() const;
    void Reset();

private:
    friend class TextCache;
    explicit TextPicture(int entry) : entry_(entry) {}
    int entry_ = -1;
};

class TextCache {
public:
    struct Stats {
        uint64_t hits = 0, misses = 0;
        size_t entries = 0, pinned = 0, bytes = 0;  // bytes: the pictures' buffers as allocated
    };
    // The one cache of the run (never destroyed: labels in a scene torn down at exit may still
    // hand their pins back).
    static TextCache& Shared();

    // The picture of `markup` in `style`, rendered now unless an equal one is held. Empty when the
    // font library is not ready or cannot render it.
    TextPicture Get(std::string_view markup, const TextStyle& style);

    // Limits; entries over them are evicted as soon as nothing pins them.
    void SetLimits(size_t maxEntries, size_t maxBytes);
    // Forgets every unpinned picture and frees its buffer.
    void Clear();
    Stats stats() const;

private:
    friend class TextPicture;
    TextCache();
    struct Impl;
    Impl* impl_;
};

}  // namespace rr
