// Twenty invented country-style flags: stripes, crosses, discs and stars in clean colours, each
// built from a different figure so that two flags never differ by colour alone.
#include <cairo.h>

#include <cmath>
#include <string>

#include "game/content/sprites/SpritePaint.h"
#include "game/content/sprites/SpriteSets.h"

namespace rr {
namespace {
using namespace paint;

constexpr int kFlagCount = 20;
constexpr int kFlagW = 96, kFlagH = 64;
constexpr int kBadge = 112;

void Rect(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
    Colour(cr, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void HStripes(cairo_t* cr, double w, double h, std::initializer_list<Rgb> cs) {
    double sh = h / static_cast<double>(cs.size()), y = 0;
    for (Rgb c : cs) {
        Rect(cr, 0, y, w, sh + 0.5, c);
        y += sh;
    }
}

void VStripes(cairo_t* cr, double x0, double w, double h, std::initializer_list<Rgb> cs) {
    double sw = w / static_cast<double>(cs.size()), x = x0;
    for (Rgb c : cs) {
        Rect(cr, x, 0, sw + 0.5, h, c);
        x += sw;
    }
}

void FilledStar(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    Star(cr, cx, cy, r, r * 0.45);
    Colour(cr, c);
    cairo_fill(cr);
}

// Fills (0, 0, w, h) with flag `i`; no frame.
void FlagDesign(cairo_t* cr, int i, double w, double h) {
    const Rgb white = Hex(0xF7F7F2), navy = Hex(0x1E3A78), sky = Hex(0x4FA8E8), red = Hex(0xD9343B),
              gold = Hex(0xF6C232), green = Hex(0x1F8A4C), orange = Hex(0xF2832A), teal = Hex(0x16A89A),
              purple = Hex(0x6B3FA0), pink = Hex(0xE8649A), black = Hex(0x23252B), maroon = Hex(0x8E1F3A);
    const double u = h / 64.0;  // figures scale with the height, so a wider crop keeps its shapes
    switch (i) {
        case 0:
            VStripes(cr, 0, w, h, {teal, white, orange});
            break;
        case 1:
            HStripes(cr, w, h, {navy, gold, red});
            break;
        case 2:  // Nordic cross, shifted to the hoist
            Rect(cr, 0, 0, w, h, green);
            Rect(cr, w * 0.30, 0, 12 * u, h, gold);
            Rect(cr, 0, h / 2 - 6 * u, w, 12 * u, gold);
            break;
        case 3:
            Rect(cr, 0, 0, w, h, sky);
            Circle(cr, w / 2, h / 2, 17 * u);
            Colour(cr, gold);
            cairo_fill(cr);
            break;
        case 4: {  // diagonal halves
            Rect(cr, 0, 0, w, h, gold);
            double tri[] = {0, 0, w, 0, 0, h};
            Polygon(cr, tri, 3);
            Colour(cr, purple);
            cairo_fill(cr);
            break;
        }
        case 5:  // canton with a star
            Rect(cr, 0, 0, w, h, red);
            Rect(cr, 0, 0, w * 0.45, h * 0.55, navy);
            FilledStar(cr, w * 0.225, h * 0.275, 11 * u, white);
            break;
        case 6:  // a sun rising on the horizon
            Rect(cr, 0, 0, w, h / 2, white);
            Rect(cr, 0, h / 2, w, h / 2, sky);
            cairo_save(cr);
            cairo_rectangle(cr, 0, 0, w, h / 2);
            cairo_clip(cr);
            Circle(cr, w / 2, h / 2, 16 * u);
            Colour(cr, orange);
            cairo_fill(cr);
            cairo_restore(cr);
            break;
        case 7:  // saltire
            Rect(cr, 0, 0, w, h, navy);
            Colour(cr, orange);
            cairo_set_line_width(cr, 11 * u);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, w, h);
            cairo_move_to(cr, w, 0);
            cairo_line_to(cr, 0, h);
            cairo_stroke(cr);
            break;
        case 8: {  // hoist triangle over two stripes
            HStripes(cr, w, h, {green, white});
            double tri[] = {0, 0, w * 0.42, h / 2, 0, h};
            Polygon(cr, tri, 3);
            Colour(cr, red);
            cairo_fill(cr);
            break;
        }
        case 9:
            HStripes(cr, w, h, {red, white, red, white, red});
            break;
        case 10:
            VStripes(cr, 0, w, h, {green, maroon});
            FilledStar(cr, w / 2, h / 2 + u, 16 * u, white);
            break;
        case 11:  // quartered
            Rect(cr, 0, 0, w, h, white);
            Rect(cr, 0, 0, w / 2, h / 2, navy);
            Rect(cr, w / 2, h / 2, w / 2, h / 2, navy);
            break;
        case 12:  // centred cross
            Rect(cr, 0, 0, w, h, teal);
            Rect(cr, w / 2 - 7 * u, h / 2 - 22 * u, 14 * u, 44 * u, white);
            Rect(cr, w / 2 - 22 * u, h / 2 - 7 * u, 44 * u, 14 * u, white);
            break;
        case 13:
            Rect(cr, 0, 0, w, h, black);
            FilledStar(cr, w / 2, h / 2 + 2 * u, 25 * u, gold);
            break;
        case 14:  // diagonal band with dark edges
            Rect(cr, 0, 0, w, h, green);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
            Colour(cr, black);
            cairo_set_line_width(cr, 22 * u);
            cairo_move_to(cr, 0, h);
            cairo_line_to(cr, w, 0);
            cairo_stroke(cr);
            Colour(cr, gold);
            cairo_set_line_width(cr, 14 * u);
            cairo_move_to(cr, 0, h);
            cairo_line_to(cr, w, 0);
            cairo_stroke(cr);
            break;
        case 15:  // tricolour with a ring
            HStripes(cr, w, h, {purple, pink, white});
            Circle(cr, w / 2, h / 2, 14 * u);
            Colour(cr, navy);
            cairo_set_line_width(cr, 6 * u);
            cairo_stroke(cr);
            break;
        case 16:  // nested frames
            Rect(cr, 0, 0, w, h, red);
            Rect(cr, w / 2 - 34 * u, h / 2 - 20 * u, 68 * u, 40 * u, white);
            Rect(cr, w / 2 - 22 * u, h / 2 - 10 * u, 44 * u, 20 * u, navy);
            break;
        case 17:  // hoist band with three stars
            HStripes(cr, w, h, {white, red});
            Rect(cr, 0, 0, w * 0.34, h, navy);
            for (int k = 0; k < 3; ++k) FilledStar(cr, w * 0.17, h * (0.2 + 0.3 * k), 7 * u, white);
            break;
        case 18:
            VStripes(cr, 0, w, h, {pink, navy, pink, navy});
            break;
        default:  // 19: ring and dot
            Rect(cr, 0, 0, w, h, purple);
            Circle(cr, w / 2, h / 2, 18 * u);
            Colour(cr, white);
            cairo_set_line_width(cr, 6 * u);
            cairo_stroke(cr);
            Circle(cr, w / 2, h / 2, 7 * u);
            Colour(cr, gold);
            cairo_fill(cr);
            break;
    }
}

void PaintFlag(cairo_t* cr, int i, double w, double h) {
    const double line = 2.5, r = 7;
    FlagDesign(cr, i, w, h);
    RoundedRect(cr, line / 2, line / 2, w - line, h - line, r);
    KeepInside(cr);
    RoundedRect(cr, line / 2, line / 2, w - line, h - line, r);
    Gloss(cr, 0, h, 0.22);
    RoundedRect(cr, line / 2, line / 2, w - line, h - line, r);
    Colour(cr, kInk, 0.85);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

// The flag filling a round badge: white ring, navy rim, a soft sheen.
void PaintCountryBadge(cairo_t* cr, int i, double w, double h) {
    const double cx = w / 2, cy = h / 2, R = w / 2 - 2, inner = R - 10;
    // The flag as tall as the inner disc and a little narrower than 3:2, so that figures near the
    // hoist (cantons, star bands) stay inside; figures scale with the height, not the width.
    cairo_save(cr);
    double fh = inner * 2 + 2, fw = fh * 1.2;
    cairo_translate(cr, cx - fw / 2, cy - fh / 2);
    FlagDesign(cr, i, fw, fh);
    cairo_restore(cr);
    Circle(cr, cx, cy, R);
    KeepInside(cr);
    // Rings over the flag's edge: white inside, navy outside.
    Circle(cr, cx, cy, R - 7.5);
    Colour(cr, kWhite);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    Circle(cr, cx, cy, R - 2.5);
    VerticalGradient(cr, 0, h, kNavyRim, kNavy);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    Circle(cr, cx, cy, inner);
    Gloss(cr, cy - inner, inner * 2, 0.28);
    Circle(cr, cx, cy, R);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    cairo_stroke(cr);
}

}  // namespace

void AddFlagSprites(AtlasBuilder& b) {
    for (int i = 0; i < kFlagCount; ++i) {
        b.Add("UI_flag_" + std::to_string(i), kFlagW, kFlagH,
              [i](cairo_t* cr, double w, double h) { PaintFlag(cr, i, w, h); });
        b.Add("UI_main_country_" + std::to_string(i), kBadge, kBadge,
              [i](cairo_t* cr, double w, double h) { PaintCountryBadge(cr, i, w, h); });
    }
}

}  // namespace rr
