#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/Log.h"

namespace rr {
namespace fs = std::filesystem;
namespace {

struct Lib {
    bool ready = false;
    uint32_t generation = 0;
    std::string path;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
};
Lib& L() {
    static Lib l;
    return l;
}

TTF_Font* Get(int px, bool bold) {
    px = std::clamp(px, 4, 512);
    auto key = std::make_pair(px, bold);
    auto& m = L().fonts;
    if (auto it = m.find(key); it != m.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(L().path.c_str(), px);
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    m[key] = f;
    return f;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseColor(std::string_view s, Color4* out) {
    if (s.size() != 6 && s.size() != 8) return false;
    int v[8];
    for (size_t i = 0; i < s.size(); ++i)
        if ((v[i] = HexDigit(s[i])) < 0) return false;
    *out = Color4::FromBytes(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5], s.size() == 8 ? v[6] * 16 + v[7] : 255);
    return true;
}

// A run of one look as the layout works on it: a slice of the markup itself (a run is always
// the text between two handled tags), so parsing copies no text.
struct RunView {
    std::string_view text;
    Color4 color = Color4::White();
    bool bold = false, strike = false, underline = false;
};

// Splits markup into runs (see Font.h). `colors` is the colour stack, scratch of the caller's.
void ParseRuns(std::string_view text, std::vector<RunView>& runs, std::vector<Color4>& colors) {
    runs.clear();
    colors.assign(1, Color4::White());
    RunView cur;
    size_t from = 0;  // where the current run's text starts
    auto flush = [&](size_t to) {
        if (to > from) {
            cur.text = text.substr(from, to - from);
            runs.push_back(cur);
        }
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '[') {
            size_t close = text.find(']', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                RunView next = cur;
                Color4 c;
                if (tag == "s")
                    next.strike = true;
                else if (tag == "/s")
                    next.strike = false;
                else if (tag == "u")
                    next.underline = true;
                else if (tag == "/u")
                    next.underline = false;
                else if (tag == "b")
                    next.bold = true;
                else if (tag == "/b")
                    next.bold = false;
                else if (tag == "-") {
                    if (colors.size() > 1) colors.pop_back();
                    next.color = colors.back();
                } else if (ParseColor(tag, &c)) {
                    colors.push_back(c);
                    next.color = c;
                } else {
                    handled = false;
                }
                if (handled) {
                    flush(i);
                    cur = next;
                    i = close + 1;
                    from = i;
                    continue;
                }
            }
        }
        ++i;
    }
    flush(text.size());
}

struct Piece {  // a run's text on one line, positioned: a slice of the run's text
    const RunView* run;
    std::string_view text;
    int line, x, width;
};

// The runs, broken into lines: kept between calls, so that once they have grown, measuring and
// rendering a new text allocates nothing (a list's rows get new texts as they scroll into view).
struct Laid {
    std::vector<RunView> runs;
    std::vector<Color4> colors;
    std::vector<Piece> pieces;    // line by line, in order
    std::vector<int> lineWidths;  // one per line
    int width = 0;                // the widest line
};
Laid& Scratch() {
    thread_local Laid laid;
    return laid;
}

// SDL_ttf wants terminated strings: the text is copied into a buffer kept between calls.
const char* Terminated(std::string_view s) {
    thread_local std::string buffer;
    buffer.assign(s);
    return buffer.c_str();
}

// The width SDL_ttf gives `s` in the face at `px`, remembered: shaping a text is most of what
// measuring it costs, and a label is measured again as it is made again (every row of a dialog
// opened a second time; a shrinking label is measured before its picture is looked up). Slots
// by hash, one text each, overwritten by the next text that lands there; their strings keep
// their room, so a steady stream of new texts allocates nothing. A slot of another face (one
// opened before the last Init) is never taken.
int SizedWidth(TTF_Font* f, int px, bool bold, std::string_view s) {
    struct Slot {
        std::string text;
        int px = 0, width = 0;
        bool bold = false, used = false;
        uint32_t face = 0;
    };
    thread_local std::vector<Slot> slots(1024);
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ static_cast<uint64_t>(px * 2 + bold)) * 1099511628211ull;
    Slot& slot = slots[static_cast<size_t>(h >> 40) & (slots.size() - 1)];
    const uint32_t face = L().generation;
    if (slot.used && slot.face == face && slot.px == px && slot.bold == bold && slot.text == s) return slot.width;
    int w = 0, hh = 0;
    TTF_SizeUTF8(f, Terminated(s), &w, &hh);
    slot.text.assign(s);
    slot.px = px, slot.bold = bold, slot.width = w, slot.used = true, slot.face = face;
    return w;
}

int TextWidth(const RunView& r, std::string_view s, int px) {
    if (s.empty()) return 0;
    return SizedWidth(Get(px, r.bold), std::clamp(px, 4, 512), r.bold, s);
}

// The width Layout gives text that is one plain line (no markup, no line break, no wrapping):
// a single run, measured whole. -1 for any other text.
int PlainLineWidth(std::string_view text, const TextStyle& st) {
    if (st.maxWidth > 0 || text.empty() || text.find_first_of("[\n") != std::string_view::npos) return -1;
    return SizedWidth(Get(st.pixelSize, false), std::clamp(st.pixelSize, 4, 512), false, text);
}

// Parses `markup` and breaks its runs into lines at '\n' and, with a width, at spaces (a word
// longer than the width stays whole on its own line). The result lives in Scratch() until the
// next call; the pieces point into `markup`.
const Laid& Layout(std::string_view markup, const TextStyle& st) {
    Laid& L = Scratch();
    ParseRuns(markup, L.runs, L.colors);
    L.pieces.clear();
    L.lineWidths.assign(1, 0);
    for (const RunView& r : L.runs) {
        size_t start = 0;
        while (start <= r.text.size()) {
            size_t nl = r.text.find('\n', start);
            std::string_view seg =
                r.text.substr(start, (nl == std::string_view::npos ? r.text.size() : nl) - start);
            // Word by word, so that wrapping can break between them.
            size_t p = 0;
            while (p < seg.size()) {
                size_t sp = seg.find(' ', p);
                size_t end = sp == std::string_view::npos ? seg.size() : sp + 1;
                std::string_view word = seg.substr(p, end - p);
                int w = TextWidth(r, word, st.pixelSize);
                if (st.maxWidth > 0 && L.lineWidths.back() > 0 && L.lineWidths.back() + w > st.maxWidth) {
                    // Trailing space of the previous word does not count against the width.
                    L.lineWidths.push_back(0);
                    while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
                    w = TextWidth(r, word, st.pixelSize);
                }
                const int line = static_cast<int>(L.lineWidths.size()) - 1;
                int& lineWidth = L.lineWidths.back();
                if (!L.pieces.empty() && L.pieces.back().run == &r && L.pieces.back().line == line) {
                    // The next word of the same run on the same line: it follows the piece's text
                    // in the markup, so the piece grows over it.
                    Piece& pc = L.pieces.back();
                    pc.text = std::string_view(pc.text.data(), pc.text.size() + word.size());
                    pc.width = TextWidth(r, pc.text, st.pixelSize);
                    lineWidth = pc.x + pc.width;
                } else {
                    L.pieces.push_back({&r, word, line, lineWidth, w});
                    lineWidth += w;
                }
                p = end;
            }
            if (nl == std::string_view::npos) break;
            L.lineWidths.push_back(0);
            start = nl + 1;
        }
    }
    L.width = 0;
    for (int w : L.lineWidths) L.width = std::max(L.width, w);
    return L;
}

// Blends `tint` through an alpha mask (w x h bytes), "over" with straight alpha, in integers:
// transparent pixels are skipped before any arithmetic (most of a run is empty), the mask onto
// empty pixels and opaque ones take the fast ways, only soft edges over earlier layers the
// division (in floats, the layers of every label were most of a dialog's opening). The face is
// its glyphs' alpha in the run's colour: the glyphs SDL_ttf renders are white where they show.
void BlitMask(const uint8_t* mask, int w, int h, Image& out, int dx, int dy, const Color4& tint) {
    auto unit = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    const int tc[3] = {unit(tint.r), unit(tint.g), unit(tint.b)};
    const int ta = unit(tint.a);
    if (ta == 0) return;
    const int x0 = std::max(0, -dx), x1 = std::min(w, out.width - dx);
    for (int y = 0; y < h; ++y) {
        const int oy = dy + y;
        if (oy < 0 || oy >= out.height) continue;
        const uint8_t* m = mask + static_cast<size_t>(y) * w;
        for (int x = x0; x < x1; ++x) {
            if (m[x] == 0) continue;
            const int sa = (m[x] * ta + 127) / 255;
            if (sa == 0) continue;
            uint8_t* d = out.At(dx + x, oy);
            const int da = d[3];
            if (da == 0 || sa == 255) {
                d[0] = static_cast<uint8_t>(tc[0]), d[1] = static_cast<uint8_t>(tc[1]), d[2] = static_cast<uint8_t>(tc[2]);
                d[3] = static_cast<uint8_t>(sa);
                continue;
            }
            if (da == 255) {
                for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((tc[k] * sa + d[k] * (255 - sa) + 127) / 255);
                continue;
            }
            const int under = da * (255 - sa);
            const int oa = sa * 255 + under;
            // The three quotients by oa from one division: its reciprocal, rounded up, times each
            // numerator (below 2^24) is the quotient or one more, which the check takes back.
            const uint64_t inv =
                ((uint64_t{1} << 32) + static_cast<uint64_t>(oa) - 1) / static_cast<uint64_t>(oa);
            for (int k = 0; k < 3; ++k) {
                const uint32_t n = static_cast<uint32_t>(tc[k] * sa * 255 + d[k] * under + oa / 2);
                uint32_t q = static_cast<uint32_t>((n * inv) >> 32);
                if (q * static_cast<uint32_t>(oa) > n) --q;
                d[k] = static_cast<uint8_t>(q);
            }
            d[3] = static_cast<uint8_t>((oa + 127) / 255);
        }
    }
}

// The outline of a run: its glyphs' alpha spread `e` pixels each way (the largest of the 3 x 3
// stamps at that distance), in two passes of three instead of eight stamps blended one by one.
// The result is (w + 2e) x (h + 2e), kept in `mask` (scratch reused between runs).
// dst[i] = max(dst[i], src[i]) for n bytes, sixteen at a time (the compiler's vector types: SSE2
// here, NEON on a phone), the rest one by one. The outline's spread is most of a label's
// rendering, and byte loops with a maximum are not vectorised at -O2.
void MaxInto(uint8_t* dst, const uint8_t* src, int n) {
    typedef uint8_t V __attribute__((vector_size(16)));
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        V a, b;
        std::memcpy(&a, dst + i, 16);
        std::memcpy(&b, src + i, 16);
        a = a > b ? a : b;
        std::memcpy(dst + i, &a, 16);
    }
    for (; i < n; ++i) dst[i] = std::max(dst[i], src[i]);
}

void OutlineMask(const uint8_t* alpha, int w, int h, int e, std::vector<uint8_t>& rows,
                 std::vector<uint8_t>& mask) {
    const int W = w + 2 * e, H = h + 2 * e;
    // Across: each row is its glyphs' alpha laid at three offsets, 0, e and 2e (the glyphs land
    // at e in the wider row).
    rows.assign(static_cast<size_t>(W) * h, 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = alpha + static_cast<size_t>(y) * w;
        uint8_t* r = rows.data() + static_cast<size_t>(y) * W;
        for (int k = 0; k <= 2 * e; k += std::max(e, 1)) MaxInto(r + k, src, w);
    }
    // Down: each spread row laid on the mask's rows at the same three offsets.
    mask.assign(static_cast<size_t>(W) * H, 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* r = rows.data() + static_cast<size_t>(y) * W;
        for (int k = 0; k <= 2 * e; k += std::max(e, 1))
            MaxInto(mask.data() + static_cast<size_t>(y + k) * W, r, W);
    }
}

// BlitMask onto pixels all still clear (0, 0, 0, 0): every pixel takes the tint at the mask's
// alpha, or stays clear, so the row is written whole without a test per pixel (the effect's
// layer of a piece that overlaps no other: nearly every label's). The same pixels as BlitMask.
void BlitMaskOntoClear(const uint8_t* mask, int w, int h, Image& out, int dx, int dy, const Color4& tint) {
    auto unit = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    const uint32_t ta = static_cast<uint32_t>(unit(tint.a));
    if (ta == 0) return;
    uint8_t rgb[4] = {static_cast<uint8_t>(unit(tint.r)), static_cast<uint8_t>(unit(tint.g)),
                      static_cast<uint8_t>(unit(tint.b)), 0};
    uint32_t colour;  // R, G, B in memory order, alpha 0
    std::memcpy(&colour, rgb, 4);
    // The byte that holds alpha in a pixel read as one word.
    uint32_t alphaAt;
    {
        const uint8_t probe[4] = {0, 0, 0, 1};
        std::memcpy(&alphaAt, probe, 4);
    }
    const int x0 = std::max(0, -dx), x1 = std::min(w, out.width - dx);
    if (x1 <= x0) return;
    for (int y = 0; y < h; ++y) {
        const int oy = dy + y;
        if (oy < 0 || oy >= out.height) continue;
        const uint8_t* m = mask + static_cast<size_t>(y) * w;
        uint8_t* d = out.At(dx + x0, oy);
        for (int x = x0; x < x1; ++x, d += 4) {
            const uint32_t sa = (m[x] * ta + 127) / 255;
            const uint32_t px = sa ? colour | sa * alphaAt : 0u;
            std::memcpy(d, &px, 4);
        }
    }
}

// A rectangle of picture pixels.
struct UIRectI {
    int x, y, w, h;
    bool Overlaps(const UIRectI& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

// A piece's glyphs as SDL_ttf renders them, kept as their alpha alone: read straight from the
// surface SDL_ttf made (32 bits a pixel, wherever its format keeps alpha), with no conversion.
struct Glyphs {
    std::vector<uint8_t> alpha;  // w x h
    int w = 0, h = 0;
};
bool RenderGlyphs(TTF_Font* f, std::string_view text, Glyphs& g) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, Terminated(text), SDL_Color{255, 255, 255, 255});
    if (!s) return false;
    SDL_Surface* conv = nullptr;
    if (s->format->BytesPerPixel != 4 || s->format->Amask == 0) {
        conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);  // not what SDL_ttf makes today
        SDL_FreeSurface(s);
        if (!conv) return false;
        s = conv;
    }
    SDL_LockSurface(s);
    const int shift = s->format->Ashift;
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    const int at = shift / 8;
#else
    const int at = 3 - shift / 8;
#endif
    g.w = s->w, g.h = s->h;
    g.alpha.resize(static_cast<size_t>(g.w) * g.h);
    for (int y = 0; y < g.h; ++y) {
        const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch + at;
        uint8_t* dst = g.alpha.data() + static_cast<size_t>(y) * g.w;
        for (int x = 0; x < g.w; ++x) dst[x] = src[4 * x];
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

void FillRect(Image& out, int x0, int y0, int w, int h, const Color4& c) {
    for (int y = std::max(0, y0); y < std::min(out.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(out.width, x0 + w); ++x) {
            uint8_t* d = out.At(x, y);
            d[0] = static_cast<uint8_t>(c.r * 255);
            d[1] = static_cast<uint8_t>(c.g * 255);
            d[2] = static_cast<uint8_t>(c.b * 255);
            d[3] = std::max<uint8_t>(d[3], static_cast<uint8_t>(c.a * 255));
        }
}

}  // namespace

std::string FontLibrary::FindFace(const char* rrFont, const std::vector<std::string>& systemPaths,
                                  std::string* error) {
    std::error_code ec;
    if (rrFont && *rrFont) {
        if (fs::is_regular_file(rrFont, ec)) return rrFont;
        Log::Warn("RR_FONT names '", rrFont, "', which is not a font file; looking for a system font");
    }
    for (auto& c : systemPaths)
        if (fs::is_regular_file(c, ec)) return c;
    if (error) *error = "no font found: install fonts-dejavu-core, or set RR_FONT to the path of a .ttf file";
    return {};
}

bool FontLibrary::Init(std::string* error) {
    if (L().ready) return true;
    const std::string found = FindFace(std::getenv("RR_FONT"),
                                       {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
                                        "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                                        "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"},
                                       error);
    if (found.empty()) return false;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (error) *error = std::string("the font library did not start: ") + TTF_GetError();
        return false;
    }
    L().path = found;
    if (!Get(28, false)) {
        if (error) *error = "cannot open the font '" + found + "' (set RR_FONT to another .ttf file): " + TTF_GetError();
        return false;
    }
    L().ready = true;
    ++L().generation;
    return true;
}

bool FontLibrary::Ready() { return L().ready; }
const std::string& FontLibrary::FacePath() { return L().path; }

void FontLibrary::Shutdown() {
    for (auto& [k, f] : L().fonts)
        if (f) TTF_CloseFont(f);
    L().fonts.clear();
    L().ready = false;
    ++L().generation;
}

uint32_t FontLibrary::Generation() { return L().generation; }

std::vector<TextRun> FontLibrary::ParseMarkup(std::string_view text) {
    std::vector<RunView> views;
    std::vector<Color4> colors;
    ParseRuns(text, views, colors);
    std::vector<TextRun> runs;
    runs.reserve(views.size());
    for (const RunView& v : views)
        runs.push_back({std::string(v.text), v.color, v.bold, v.strike, v.underline});
    return runs;
}

Vec2 FontLibrary::Measure(std::string_view markup, const TextStyle& st) {
    if (!L().ready) return {};
    const int lineH = TTF_FontLineSkip(Get(st.pixelSize, false)) + st.lineSpacing;
    const int pad = st.effect == TextStyle::None ? 0 : st.effectSize * 2;
    if (const int plain = PlainLineWidth(markup, st); plain >= 0)
        return {static_cast<float>(plain + pad), static_cast<float>(lineH + pad)};
    const Laid& laid = Layout(markup, st);
    return {static_cast<float>(laid.width + pad),
            static_cast<float>(lineH * static_cast<int>(laid.lineWidths.size()) + pad)};
}

Vec2 FontLibrary::PictureSize(std::string_view markup, const TextStyle& st) {
    if (!L().ready) return {};
    const int lineH = TTF_FontLineSkip(Get(st.pixelSize, false)) + st.lineSpacing;
    int w = PlainLineWidth(markup, st);
    size_t lineCount = 1;
    if (w < 0) {
        const Laid& laid = Layout(markup, st);
        w = laid.width;
        lineCount = laid.lineWidths.size();
    }
    const int pad = st.effect == TextStyle::None ? 0 : st.effectSize;
    const int boxW = std::max(w, st.maxWidth);
    return {static_cast<float>(std::max(1, boxW + pad * 2)),
            static_cast<float>(std::max(1, lineH * static_cast<int>(lineCount) + pad * 2))};
}

bool FontLibrary::Render(std::string_view markup, const TextStyle& st, Image& out) {
    if (!L().ready) return false;
    const Laid& laid = Layout(markup, st);
    TTF_Font* base = Get(st.pixelSize, false);
    const int lineH = TTF_FontLineSkip(base) + st.lineSpacing;
    const int ascent = TTF_FontAscent(base);
    const int pad = st.effect == TextStyle::None ? 0 : st.effectSize;
    const int boxW = std::max(laid.width, st.maxWidth);
    // The picture's buffer is reused when it is big enough (a cached picture taken for a new text).
    out.width = std::max(1, boxW + pad * 2);
    out.height = std::max(1, lineH * static_cast<int>(laid.lineWidths.size()) + pad * 2);
    out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    // Each piece's glyphs rendered once for both passes (the effect of every piece goes under the
    // face of every piece: a neighbour's outline never covers a face), in buffers kept between
    // calls.
    thread_local std::vector<Glyphs> glyphs;
    if (glyphs.size() < laid.pieces.size()) glyphs.resize(laid.pieces.size());
    thread_local std::vector<uint8_t> rendered;  // whether the piece's glyphs are there
    rendered.assign(laid.pieces.size(), 0);
    for (size_t i = 0; i < laid.pieces.size(); ++i) {
        const Piece& pc = laid.pieces[i];
        rendered[i] = !pc.text.empty() && RenderGlyphs(Get(st.pixelSize, pc.run->bold), pc.text, glyphs[i]);
    }
    thread_local std::vector<UIRectI> laidDown;  // where the effect's layer has been put so far
    laidDown.clear();
    for (int pass = (st.effect == TextStyle::None ? 1 : 0); pass < 2; ++pass) {
        for (size_t i = 0; i < laid.pieces.size(); ++i) {
            if (!rendered[i]) continue;
            const Piece& pc = laid.pieces[i];
            const Glyphs& g = glyphs[i];
            const int lw = laid.lineWidths[static_cast<size_t>(pc.line)];
            const int x0 = pad + (st.align == 1 ? (boxW - lw) / 2 : st.align == 2 ? boxW - lw : 0);
            const int y0 = pad + pc.line * lineH;
            const Color4 tint = pass == 0 ? st.effectColor : pc.run->color;
            if (pass == 0) {
                // The effect's layer: the glyphs spread round their eight neighbours (blended
                // once), or moved down and right for a shadow. Onto pixels no other piece's
                // layer has reached, it is written without blending.
                thread_local std::vector<uint8_t> rows, mask;
                const int e = st.effectSize;
                const bool outline = st.effect == TextStyle::Outline;
                if (outline) OutlineMask(g.alpha.data(), g.w, g.h, e, rows, mask);
                const UIRectI area = outline ? UIRectI{x0 + pc.x - e, y0 - e, g.w + 2 * e, g.h + 2 * e}
                                             : UIRectI{x0 + pc.x + e, y0 + e, g.w, g.h};
                const uint8_t* layer = outline ? mask.data() : g.alpha.data();
                bool clear = true;
                for (const UIRectI& r : laidDown) clear = clear && !r.Overlaps(area);
                laidDown.push_back(area);
                (clear ? BlitMaskOntoClear : BlitMask)(layer, area.w, area.h, out, area.x, area.y, tint);
            } else {
                BlitMask(g.alpha.data(), g.w, g.h, out, x0 + pc.x, y0, tint);
            }
            const int thick = std::max(1, st.pixelSize / 14);
            const int dx = pass == 0 && st.effect == TextStyle::Shadow ? st.effectSize : 0;
            const auto line = [&](int y) {
                FillRect(out, x0 + pc.x + dx, y, pc.width, thick, tint);
                if (pass == 0) laidDown.push_back({x0 + pc.x + dx, y, pc.width, thick});
            };
            if (pc.run->strike) line(y0 + ascent * 6 / 10 + dx);
            if (pc.run->underline) line(y0 + ascent + thick + dx);
        }
    }
    return true;
}

}  // namespace rr
