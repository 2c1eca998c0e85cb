#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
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

struct Piece {  // a run on one line, positioned
    const TextRun* run;
    std::string text;
    int x, width;
};
struct Line {
    std::vector<Piece> pieces;
    int width = 0;
};

int TextWidth(const TextRun& r, std::string_view s, int px) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(Get(px, r.bold), std::string(s).c_str(), &w, &h);
    return w;
}

// The width Layout gives text that is one plain line (no markup, no line break, no wrapping):
// a single run, measured whole. -1 for any other text. Without the runs and lines Layout
// builds, it allocates nothing once its buffer has grown: a label whose text changes every
// second (the match clock) is measured on a steady frame.
int PlainLineWidth(std::string_view text, const TextStyle& st) {
    if (st.maxWidth > 0 || text.empty() || text.find_first_of("[\n") != std::string_view::npos) return -1;
    thread_local std::string terminated;
    terminated.assign(text);
    int w = 0, h = 0;
    TTF_SizeUTF8(Get(st.pixelSize, false), terminated.c_str(), &w, &h);
    return w;
}

// Breaks runs into lines at '\n' and, with a width, at spaces (a word longer than the width
// stays whole on its own line).
std::vector<Line> Layout(const std::vector<TextRun>& runs, const TextStyle& st) {
    std::vector<Line> lines(1);
    for (const TextRun& r : runs) {
        size_t start = 0;
        while (start <= r.text.size()) {
            size_t nl = r.text.find('\n', start);
            std::string_view seg(r.text.data() + start, (nl == std::string::npos ? r.text.size() : nl) - start);
            // Word by word, so that wrapping can break between them.
            size_t p = 0;
            while (p < seg.size()) {
                size_t sp = seg.find(' ', p);
                size_t end = sp == std::string_view::npos ? seg.size() : sp + 1;
                std::string_view word = seg.substr(p, end - p);
                int w = TextWidth(r, word, st.pixelSize);
                Line& ln = lines.back();
                if (st.maxWidth > 0 && ln.width > 0 && ln.width + w > st.maxWidth) {
                    // Trailing space of the previous word does not count against the width.
                    lines.emplace_back();
                    std::string_view trimmed = word;
                    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
                    word = trimmed;
                    w = TextWidth(r, word, st.pixelSize);
                }
                Line& cur = lines.back();
                if (!cur.pieces.empty() && cur.pieces.back().run == &r) {
                    cur.pieces.back().text += word;
                    cur.pieces.back().width = TextWidth(r, cur.pieces.back().text, st.pixelSize);
                    cur.width = cur.pieces.back().x + cur.pieces.back().width;
                } else {
                    cur.pieces.push_back({&r, std::string(word), cur.width, w});
                    cur.width += w;
                }
                p = end;
            }
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    return lines;
}

// `s` is RGBA32 and locked: Render converts a run's glyphs once for its eight outline stamps and
// its face (a conversion per stamp, and the bounds checked per pixel, made a title cost over a
// millisecond). Transparent pixels are skipped before any arithmetic: most of a run is empty.
// Integer blending ("over", straight alpha): the stamps onto empty pixels and the opaque ones
// take the fast ways, only the soft edges over earlier stamps the division; in floats the nine
// stamps of every label were most of a dialog's opening.
void BlitSurface(const SDL_Surface* s, Image& out, int dx, int dy, const Color4& tint) {
    const int x0 = std::max(0, -dx), x1 = std::min(s->w, out.width - dx);
    auto unit = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    const int tr = unit(tint.r), tg = unit(tint.g), tb = unit(tint.b), ta = unit(tint.a);
    if (ta == 0) return;
    for (int y = 0; y < s->h; ++y) {
        int oy = dy + y;
        if (oy < 0 || oy >= out.height) continue;
        const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = src + x * 4;
            if (p[3] == 0) continue;
            const int sa = (p[3] * ta + 127) / 255;
            if (sa == 0) continue;
            const int sc[3] = {(p[0] * tr + 127) / 255, (p[1] * tg + 127) / 255, (p[2] * tb + 127) / 255};
            uint8_t* d = out.At(dx + x, oy);
            const int da = d[3];
            if (da == 0 || sa == 255) {
                d[0] = static_cast<uint8_t>(sc[0]), d[1] = static_cast<uint8_t>(sc[1]), d[2] = static_cast<uint8_t>(sc[2]);
                d[3] = static_cast<uint8_t>(sa);
                continue;
            }
            if (da == 255) {  // over an opaque pixel (the face over its outline): stays opaque
                for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((sc[k] * sa + d[k] * (255 - sa) + 127) / 255);
                continue;
            }
            // Alpha scaled by 255: the source's part and what shows of the destination.
            const int under = da * (255 - sa);
            const int oa = sa * 255 + under;
            for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((sc[k] * sa * 255 + d[k] * under + oa / 2) / oa);
            d[3] = static_cast<uint8_t>((oa + 127) / 255);
        }
    }
}

// Blends `tint` through an alpha mask (w x h bytes), straight alpha, as BlitSurface does.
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
            for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((tc[k] * sa * 255 + d[k] * under + oa / 2) / oa);
            d[3] = static_cast<uint8_t>((oa + 127) / 255);
        }
    }
}

// The outline of a run: its glyphs' alpha spread `e` pixels each way (the largest of the 3 x 3
// stamps at that distance), in two passes of three instead of eight stamps blended one by one.
// The result is (s->w + 2e) x (s->h + 2e), kept in `mask` (scratch reused between runs).
void OutlineMask(const SDL_Surface* s, int e, std::vector<uint8_t>& rows, std::vector<uint8_t>& mask) {
    const int w = s->w, h = s->h, W = w + 2 * e, H = h + 2 * e;
    rows.assign(static_cast<size_t>(W) * h, 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        uint8_t* r = rows.data() + static_cast<size_t>(y) * W;
        for (int x = 0; x < w; ++x) {
            const uint8_t a = src[x * 4 + 3];
            if (a == 0) continue;
            // Source x lands at W-space x + e, spread to (x + e) - e .. (x + e) + e.
            for (int k = 0; k <= 2 * e; k += e) r[x + k] = std::max(r[x + k], a);
        }
    }
    mask.assign(static_cast<size_t>(W) * H, 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* r = rows.data() + static_cast<size_t>(y) * W;
        for (int k = 0; k <= 2 * e; k += e) {
            uint8_t* m = mask.data() + static_cast<size_t>(y + k) * W;
            for (int x = 0; x < W; ++x) m[x] = std::max(m[x], r[x]);
        }
    }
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
    std::vector<TextRun> runs;
    std::vector<Color4> colors{Color4::White()};
    TextRun cur;
    auto flush = [&] {
        if (!cur.text.empty()) runs.push_back(cur);
        cur.text.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '[') {
            size_t close = text.find(']', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                TextRun next = cur;
                Color4 c;
                if (tag == "s") next.strike = true;
                else if (tag == "/s") next.strike = false;
                else if (tag == "u") next.underline = true;
                else if (tag == "/u") next.underline = false;
                else if (tag == "b") next.bold = true;
                else if (tag == "/b") next.bold = false;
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
                    flush();
                    cur = next;
                    cur.text.clear();
                    i = close + 1;
                    continue;
                }
            }
        }
        cur.text += text[i++];
    }
    flush();
    return runs;
}

Vec2 FontLibrary::Measure(std::string_view markup, const TextStyle& st) {
    if (!L().ready) return {};
    if (const int plain = PlainLineWidth(markup, st); plain >= 0) {
        const int lineH = TTF_FontLineSkip(Get(st.pixelSize, false)) + st.lineSpacing;
        const int pad = st.effect == TextStyle::None ? 0 : st.effectSize * 2;
        return {static_cast<float>(plain + pad), static_cast<float>(lineH + pad)};
    }
    auto runs = ParseMarkup(markup);
    auto lines = Layout(runs, st);
    int w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    int lineH = TTF_FontLineSkip(Get(st.pixelSize, false)) + st.lineSpacing;
    int pad = st.effect == TextStyle::None ? 0 : st.effectSize * 2;
    return {static_cast<float>(w + pad), static_cast<float>(lineH * static_cast<int>(lines.size()) + pad)};
}

Vec2 FontLibrary::PictureSize(std::string_view markup, const TextStyle& st) {
    if (!L().ready) return {};
    const int lineH = TTF_FontLineSkip(Get(st.pixelSize, false)) + st.lineSpacing;
    int w = PlainLineWidth(markup, st);
    size_t lineCount = 1;
    if (w < 0) {
        auto runs = ParseMarkup(markup);
        auto lines = Layout(runs, st);
        w = 0;
        for (auto& l : lines) w = std::max(w, l.width);
        lineCount = lines.size();
    }
    const int pad = st.effect == TextStyle::None ? 0 : st.effectSize;
    const int boxW = std::max(w, st.maxWidth);
    return {static_cast<float>(std::max(1, boxW + pad * 2)),
            static_cast<float>(std::max(1, lineH * static_cast<int>(lineCount) + pad * 2))};
}

bool FontLibrary::Render(std::string_view markup, const TextStyle& st, Image& out) {
    if (!L().ready) return false;
    auto runs = ParseMarkup(markup);
    auto lines = Layout(runs, st);
    TTF_Font* base = Get(st.pixelSize, false);
    const int lineH = TTF_FontLineSkip(base) + st.lineSpacing;
    const int ascent = TTF_FontAscent(base);
    int w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    const int pad = st.effect == TextStyle::None ? 0 : st.effectSize;
    const int boxW = std::max(w, st.maxWidth);
    // The label's old picture's buffer is reused when it is big enough (a row of a list gets new
    // text as it scrolls into view).
    out.width = std::max(1, boxW + pad * 2);
    out.height = std::max(1, lineH * static_cast<int>(lines.size()) + pad * 2);
    out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    for (int pass = (st.effect == TextStyle::None ? 1 : 0); pass < 2; ++pass) {
        for (size_t li = 0; li < lines.size(); ++li) {
            const Line& ln = lines[li];
            int x0 = pad + (st.align == 1 ? (boxW - ln.width) / 2 : st.align == 2 ? boxW - ln.width : 0);
            int y0 = pad + static_cast<int>(li) * lineH;
            for (const Piece& pc : ln.pieces) {
                if (pc.text.empty()) continue;
                TTF_Font* f = Get(st.pixelSize, pc.run->bold);
                SDL_Color white{255, 255, 255, 255};
                SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, pc.text.c_str(), white);
                if (!glyphs) continue;
                SDL_Surface* s = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(glyphs);
                if (!s) continue;
                SDL_LockSurface(s);
                Color4 tint = pass == 0 ? st.effectColor : pc.run->color;
                if (pass == 0 && st.effect == TextStyle::Outline) {
                    // The glyphs spread round their eight neighbours, blended once.
                    thread_local std::vector<uint8_t> rows, mask;
                    const int e = st.effectSize;
                    OutlineMask(s, e, rows, mask);
                    BlitMask(mask.data(), s->w + 2 * e, s->h + 2 * e, out, x0 + pc.x - e, y0 - e, tint);
                } else if (pass == 0) {
                    BlitSurface(s, out, x0 + pc.x + st.effectSize, y0 + st.effectSize, tint);
                } else {
                    BlitSurface(s, out, x0 + pc.x, y0, tint);
                }
                SDL_UnlockSurface(s);
                SDL_FreeSurface(s);
                int thick = std::max(1, st.pixelSize / 14);
                Color4 lc = pass == 0 ? st.effectColor : pc.run->color;
                int dx = pass == 0 && st.effect == TextStyle::Shadow ? st.effectSize : 0;
                if (pc.run->strike) FillRect(out, x0 + pc.x + dx, y0 + ascent * 6 / 10 + dx, pc.width, thick, lc);
                if (pc.run->underline) FillRect(out, x0 + pc.x + dx, y0 + ascent + thick + dx, pc.width, thick, lc);
            }
        }
    }
    return true;
}

}  // namespace rr
