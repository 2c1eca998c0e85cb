// Score backgrounds, one per role in the role's team colour. The names come from the role table,
// read here straight from the text resource because the atlases are drawn before the table store
// exists; the table loader stays the judge of the file's validity, so a row this reader cannot use
// is skipped with a warning rather than stopping the start-up.
#include <cairo.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/content/sprites/SpritePaint.h"
#include "game/content/sprites/SpriteSets.h"

namespace rr {
namespace {
using namespace paint;

constexpr int kW = 240, kH = 96;
// Slices: the slanted, rounded ends (up to about 50 px in from each side) keep their shape when the
// plate is stretched.
constexpr int kSliceX = 52, kSliceY = 36;

struct RoleColour {
    std::string name;  // resource with every "BM_" removed
    Rgb colour;
};

std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

bool ParseChannel(std::string_view s, int& v) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (s.empty() || s.size() > 3) return false;
    v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    return v <= 255;
}

std::string WithoutBM(std::string s) {
    for (size_t at; (at = s.find("BM_")) != std::string::npos;) s.erase(at, 3);
    return s;
}

// The table's text form: lines split at CR (LF deleted), three header lines, cells split at commas;
// column 1 is `resource`, column 11 `colorValue` as "r$g$b".
std::vector<RoleColour> ReadRoleColours(const std::string& text) {
    std::string t = text;
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n'))
        t.pop_back();
    std::erase(t, '\n');
    std::vector<RoleColour> out;
    std::unordered_set<std::string> seen;
    std::vector<std::string_view> lines = Split(t, '\r');
    for (size_t i = 3; i < lines.size(); ++i) {
        std::vector<std::string_view> cells = Split(lines[i], ',');
        if (cells.size() < 12) {
            Log::Warn("score backgrounds: role table line ", i + 1, " has ", cells.size(), " cells; skipped");
            continue;
        }
        std::vector<std::string_view> rgb = Split(cells[11], '$');
        int r = 0, g = 0, b = 0;
        if (rgb.size() != 3 || !ParseChannel(rgb[0], r) || !ParseChannel(rgb[1], g) ||
            !ParseChannel(rgb[2], b)) {
            Log::Warn("score backgrounds: role table line ", i + 1, " has colour '", cells[11], "'; skipped");
            continue;
        }
        std::string name = WithoutBM(std::string(cells[1]));
        if (name.empty() || !seen.insert(name).second) continue;  // several roles may share a model
        out.push_back({std::move(name), {r / 255.0, g / 255.0, b / 255.0}});
    }
    return out;
}

// A slanted plate, so that a score background never reads as a button.
void PlatePath(cairo_t* cr, double w, double h, double inset) {
    const double line = kLineLarge, skew = 0.25, shift = skew * h / 2;
    cairo_save(cr);
    cairo_matrix_t m;
    cairo_matrix_init(&m, 1, 0, -skew, 1, skew * h / 2, 0);  // x' = x - skew * (y - h / 2)
    cairo_transform(cr, &m);
    double x = line / 2 + 1 + shift + inset, y = line / 2 + 1 + inset;
    RoundedRect(cr, x, y, w - 2 * x, h - 2 * y, 22 - inset);
    cairo_restore(cr);  // the path keeps its slant; line widths stay upright
}

void PaintScoreBackground(cairo_t* cr, Rgb c, double w, double h) {
    PlatePath(cr, w, h, 0);
    VerticalGradient(cr, 0, h, Lighter(c, 0.22), Darker(c, 0.18));
    cairo_fill_preserve(cr);
    Gloss(cr, 0, h, 0.30);
    // A light inner rim, as on the panels.
    PlatePath(cr, w, h, 5);
    Colour(cr, kWhite, 0.45);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    PlatePath(cr, w, h, 0);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineLarge);
    cairo_stroke(cr);
}

}  // namespace

int AddScoreBackgroundSprites(AtlasBuilder& b) {
    std::optional<std::string> text = Assets::LoadText("data/BasicRole");
    if (!text) {
        Log::Warn("score backgrounds: the role table data/BasicRole is missing; none drawn");
        return 0;
    }
    std::vector<RoleColour> roles = ReadRoleColours(*text);
    if (roles.empty()) Log::Warn("score backgrounds: the role table has no usable row; none drawn");
    for (const RoleColour& role : roles) {
        Rgb c = role.colour;
        b.Add("UI_zhanDou_deFen_di_" + role.name, kW, kH,
              [c](cairo_t* cr, double w, double h) { PaintScoreBackground(cr, c, w, h); },
              {kSliceX, kSliceX, kSliceY, kSliceY});
    }
    return static_cast<int>(roles.size());
}

}  // namespace rr
