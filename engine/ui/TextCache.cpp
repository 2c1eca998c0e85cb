#include "engine/ui/TextCache.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace rr {
namespace {

constexpr size_t kDefaultEntries = 256;
// Room for every entry's buffer at the size a name's picture rounds up to (32 KiB) and some
// titles: at the byte limit, buffers are given back and the next texts allocate them again.
constexpr size_t kDefaultBytes = size_t{12} << 20;

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
uint64_t FloatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

uint64_t HashOf(std::string_view text, const TextStyle& st, uint32_t face) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the text, then the style mixed in
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    h = Mix(h, static_cast<uint64_t>(st.pixelSize) << 32 | static_cast<uint32_t>(st.maxWidth));
    h = Mix(h, static_cast<uint64_t>(st.align) << 40 | static_cast<uint64_t>(st.effect) << 32 |
                   static_cast<uint32_t>(st.lineSpacing));
    h = Mix(h, FloatBits(st.effectColor.r) << 32 | FloatBits(st.effectColor.g));
    h = Mix(h, FloatBits(st.effectColor.b) << 32 | FloatBits(st.effectColor.a));
    h = Mix(h, static_cast<uint64_t>(face) << 32 | static_cast<uint32_t>(st.effectSize));
    return h;
}

bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.pixelSize == b.pixelSize && a.maxWidth == b.maxWidth && a.align == b.align &&
           a.lineSpacing == b.lineSpacing && a.effect == b.effect && a.effectColor == b.effectColor &&
           a.effectSize == b.effectSize;
}

uint32_t g_versions = 0;

}  // namespace

struct TextCache::Impl {
    struct Entry {
        std::string text;
        TextStyle style;
        uint32_t face = 0;
        uint64_t hash = 0;
        bool keyed = false;  // in the table: a Get of its text finds it
        int pins = 0;
        int prev = -1, next = -1;  // the order of unpinned keyed entries, most recent first
        Image image;
        uint32_t version = 0;
    };
    // Apart from each other, so that the pool growing never moves a picture a label shows.
    std::vector<std::unique_ptr<Entry>> pool;
    std::vector<int> spare;    // entries holding no text (their buffers kept)
    std::vector<int> slots;    // open addressing by hash, -1 empty; linear probing
    int head = -1, tail = -1;  // unpinned keyed entries, head most recent
    size_t maxEntries = kDefaultEntries, maxBytes = kDefaultBytes;
    size_t bytes = 0, keyedCount = 0, pinnedCount = 0;
    uint32_t face = 0;
    Stats counts;
    const Image empty{};

    size_t Mask() const { return slots.size() - 1; }

    int Find(uint64_t h, std::string_view text, const TextStyle& st, uint32_t f) const {
        if (slots.empty()) return -1;
        for (size_t i = h & Mask();; i = (i + 1) & Mask()) {
            const int e = slots[i];
            if (e < 0) return -1;
            const Entry& en = *pool[static_cast<size_t>(e)];
            if (en.hash == h && en.face == f && en.text == text && SameStyle(en.style, st)) return e;
        }
    }

    void Rehash(size_t size) {
        slots.assign(size, -1);
        for (size_t e = 0; e < pool.size(); ++e)
            if (pool[e]->keyed) Place(static_cast<int>(e));
    }
    void Place(int e) {
        for (size_t i = pool[static_cast<size_t>(e)]->hash & Mask();; i = (i + 1) & Mask())
            if (slots[i] < 0) {
                slots[i] = e;
                return;
            }
    }
    void Key(int e) {
        // At most half full, so probes stay short and always end on an empty slot.
        if (slots.size() < 2 * (keyedCount + 1)) Rehash(std::max<size_t>(64, slots.size() * 2));
        Place(e);
        pool[static_cast<size_t>(e)]->keyed = true;
        ++keyedCount;
    }
    void Unkey(int e) {
        Entry& en = *pool[static_cast<size_t>(e)];
        if (!en.keyed) return;
        en.keyed = false;
        --keyedCount;
        size_t i = en.hash & Mask();
        while (slots[i] != e) i = (i + 1) & Mask();
        // Backward-shift deletion: later entries of the run move up into the hole if their home
        // slot allows it, so no probe ever stops early at a hole.
        for (size_t j = (i + 1) & Mask();; j = (j + 1) & Mask()) {
            const int m = slots[j];
            if (m < 0) break;
            const size_t home = pool[static_cast<size_t>(m)]->hash & Mask();
            // Whether `home` lies cyclically in (i, j]: then m stays where it is.
            const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (stays) continue;
            slots[i] = m;
            i = j;
        }
        slots[i] = -1;
    }

    void Unlink(int e) {
        Entry& en = *pool[static_cast<size_t>(e)];
        if (en.prev >= 0)
            pool[static_cast<size_t>(en.prev)]->next = en.next;
        else
            head = en.next;
        if (en.next >= 0)
            pool[static_cast<size_t>(en.next)]->prev = en.prev;
        else
            tail = en.prev;
        en.prev = en.next = -1;
    }
    void PushFront(int e) {
        Entry& en = *pool[static_cast<size_t>(e)];
        en.prev = -1;
        en.next = head;
        if (head >= 0) pool[static_cast<size_t>(head)]->prev = e;
        head = e;
        if (tail < 0) tail = e;
    }

    // An unpinned entry given up: out of the table and the order, its buffer kept or freed.
    void Retire(int e, bool freeBuffer) {
        Entry& en = *pool[static_cast<size_t>(e)];
        if (en.keyed) Unlink(e);
        Unkey(e);
        if (freeBuffer) {
            bytes -= en.image.pixels.capacity();
            en.image = Image();
        }
        spare.push_back(e);
    }

    // Over the entry limit the least recently used unpinned pictures are forgotten (their buffers
    // kept for the next texts); over the byte limit they give their buffers back.
    void Trim() {
        while (keyedCount - pinnedCount > 0 && keyedCount > maxEntries && tail >= 0) Retire(tail, false);
        while (bytes > maxBytes && tail >= 0) Retire(tail, true);
    }

    // An entry to render a new text of `needed` bytes into: a spare one, a new one while under
    // the limits, else one of the least recently used unpinned ones. Among the few nearest the end
    // of each, one whose buffer already holds `needed` is taken first, so that once the buffers
    // have grown a steady stream of new texts renders without allocating. A new one when every
    // entry is pinned.
    int Take(size_t needed) {
        constexpr int kLook = 16;
        auto fits = [&](int e) { return pool[static_cast<size_t>(e)]->image.pixels.capacity() >= needed; };
        if (!spare.empty()) {
            size_t pick = spare.size() - 1;
            for (size_t k = 0; k < std::min<size_t>(kLook, spare.size()); ++k)
                if (fits(spare[spare.size() - 1 - k])) {
                    pick = spare.size() - 1 - k;
                    break;
                }
            const int e = spare[pick];
            spare[pick] = spare.back();
            spare.pop_back();
            return e;
        }
        if ((pool.size() >= maxEntries || bytes >= maxBytes) && tail >= 0) {
            int e = tail;
            int c = tail;
            for (int k = 0; c >= 0 && k < kLook; c = pool[static_cast<size_t>(c)]->prev, ++k)
                if (fits(c)) {
                    e = c;
                    break;
                }
            Unlink(e);
            Unkey(e);
            return e;
        }
        pool.push_back(std::make_unique<Entry>());
        return static_cast<int>(pool.size()) - 1;
    }

    void Release(int e) {
        Entry& en = *pool[static_cast<size_t>(e)];
        if (--en.pins > 0) return;
        --pinnedCount;
        if (!en.keyed) {
            spare.push_back(e);  // its face is gone: nothing will ask for it again
        } else {
            PushFront(e);
        }
        Trim();
    }
};

TextCache::TextCache() : impl_(new Impl) {}

TextCache& TextCache::Shared() {
    static TextCache* cache = new TextCache;  // outlives every label (see the header)
    return *cache;
}

TextPicture TextCache::Get(std::string_view markup, const TextStyle& st) {
    Impl& m = *impl_;
    if (!FontLibrary::Ready()) return {};
    const uint32_t face = FontLibrary::Generation();
    if (face != m.face) {
        // Another face (or the same file opened again): no picture of the old one is found again.
        Clear();
        for (size_t e = 0; e < m.pool.size(); ++e) m.Unkey(static_cast<int>(e));
        m.face = face;
    }
    const uint64_t h = HashOf(markup, st, face);
    if (int e = m.Find(h, markup, st, face); e >= 0) {
        ++m.counts.hits;
        Impl::Entry& en = *m.pool[static_cast<size_t>(e)];
        if (en.pins++ == 0) {
            m.Unlink(e);
            ++m.pinnedCount;
        }
        return TextPicture(e);
    }
    ++m.counts.misses;
    // The picture's size first (its widths are remembered: the render after finds them), to
    // find a buffer it fits in; a buffer that must grow grows to a power of two, so that it
    // seldom has to again.
    const Vec2 size = FontLibrary::PictureSize(markup, st);
    const size_t needed = static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4;
    const int e = m.Take(needed);
    Impl::Entry& en = *m.pool[static_cast<size_t>(e)];
    m.bytes -= en.image.pixels.capacity();
    if (en.image.pixels.capacity() < needed) en.image.pixels.reserve(std::bit_ceil(needed));
    const bool ok = FontLibrary::Render(markup, st, en.image);
    m.bytes += en.image.pixels.capacity();
    if (!ok) {
        m.spare.push_back(e);
        return {};
    }
    en.text.assign(markup);
    en.style = st;
    en.face = face;
    en.hash = h;
    en.version = ++g_versions;
    en.pins = 1;
    ++m.pinnedCount;
    m.Key(e);
    m.Trim();
    return TextPicture(e);
}

void TextCache::SetLimits(size_t maxEntries, size_t maxBytes) {
    impl_->maxEntries = std::max<size_t>(1, maxEntries);
    impl_->maxBytes = maxBytes;
    impl_->Trim();
}

void TextCache::Clear() {
    while (impl_->tail >= 0) impl_->Retire(impl_->tail, true);
    for (int e : impl_->spare) {
        Impl::Entry& en = *impl_->pool[static_cast<size_t>(e)];
        impl_->bytes -= en.image.pixels.capacity();
        en.image = Image();
    }
}

TextCache::Stats TextCache::stats() const {
    Stats s = impl_->counts;
    s.entries = impl_->keyedCount;
    s.pinned = impl_->pinnedCount;
    s.bytes = impl_->bytes;
    return s;
}

TextPicture& TextPicture::operator=(TextPicture&& o) noexcept {
    if (this != &o) {
        Reset();
        entry_ = o.entry_;
        o.entry_ = -1;
    }
    return *this;
}

const Image& TextPicture::image() const {
    TextCache::Impl& m = *TextCache::Shared().impl_;
    return entry_ < 0 ? m.empty : m.pool[static_cast<size_t>(entry_)]->image;
}

uint32_t TextPicture::version() const {
    return entry_ < 0 ? 0 : TextCache::Shared().impl_->pool[static_cast<size_t>(entry_)]->version;
}

void TextPicture::Reset() {
    if (entry_ < 0) return;
    TextCache::Shared().impl_->Release(entry_);
    entry_ = -1;
}

}  // namespace rr
