// Rewards: the bonus key, chests, coins, diamonds (the game's money) and stars. Gold is the reward
// colour; diamonds are teal-blue so money never reads as a coin.
#include <cairo.h>

#include <cmath>

#include "game/content/sprites/SpritePaint.h"
#include "game/content/sprites/SpriteSets.h"

namespace rr {
namespace {
using namespace paint;

const Rgb kGoldDark = Hex(0xC98A10);
const Rgb kGem = Hex(0x4FD8F0), kGemDark = Hex(0x1E7FC8);
const Rgb kWood = Hex(0xB8672E), kWoodDark = Hex(0x7A3E18);

// The key is laid out flat along the x axis around the origin, from -26 to 28, and the transform
// places it in the cell.
void PaintKey(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_scale(cr, w / 64, h / 64);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, -M_PI / 4);  // lying diagonally, bow up-left
    cairo_new_path(cr);
    // Bow (a ring), shaft and two bits, as one outlined shape.
    Circle(cr, -14, 0, 12);
    // The shaft starts 2 units inside the bow, and the bits start above the shaft's lower edge, so
    // no gap shows between the parts.
    cairo_rectangle(cr, -4, -4.5, 32, 9);
    cairo_rectangle(cr, 16, 3, 5, 10);
    cairo_rectangle(cr, 24, 3, 5, 8);
    // The parts overlap; an even-odd rule would punch holes where they do.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The gradient follows the rotated axes, so it shades across the shaft, not down the cell.
    VerticalGradient(cr, -12, 14, Lighter(kGold, 0.35), kGoldDark);
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The bow's hole is a navy disc painted on top, not a transparent opening.
    Circle(cr, -14, 0, 5);
    FillAndOutline(cr, kNavy, kLineSmall);
    cairo_restore(cr);
}

// The right band spans x + w - 30 to x + w - 18, mirroring the left one. PaintChest repeats these
// offsets for the lid's bands, so they must change together.
void ChestBody(cairo_t* cr, double x, double y, double w, double h) {
    RoundedRect(cr, x, y, w, h, 8);
    VerticalGradient(cr, y, y + h, kWood, kWoodDark);
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineLarge);
    cairo_stroke(cr);
    // Gold bands.
    for (double bx : {x + 18, x + w - 30}) {
        cairo_rectangle(cr, bx, y, 12, h);
        FillAndOutline(cr, kGold, 3);
    }
}

// Both states use the same body rectangle, so swapping the sprites does not shift the chest. In a
// 160 by 140 cell, bw is 136, by 64.4 and bh 70.
void PaintChest(cairo_t* cr, double w, double h, bool open) {
    const double bx = 12, bw = w - 24, by = h * 0.46, bh = h * 0.5;
    if (open) {
        // Lid thrown back, a glow of treasure from inside.
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, by, 4, w / 2, by, by);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.9, 0.45, 0.45);
        // The outer radius equals `by`, so the glow reaches zero right at the cell's top edge; any
        // alpha left here would show as a cut.
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.3, 0);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, 0, 0, w, by + 6);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        double lid[] = {bx + 6, by - 6, bx + bw - 6, by - 6, bx + bw - 14, 10, bx + 14, 10};
        Polygon(cr, lid, 4);
        VerticalGradient(cr, 10, by, kWoodDark, Darker(kWoodDark, 0.3));
        cairo_fill_preserve(cr);
        Colour(cr, kInk);
        cairo_set_line_width(cr, kLineLarge);
        cairo_stroke(cr);
        // Coins heaped at the mouth.
        for (int row = 0; row < 2; ++row)
            for (int k = 0; k < 6 - row; ++k) {
                // Six discs, then five shifted by half a step. With bw 136 the step is 19.2,
                // slightly less than a disc's width of 20, so neighbours touch.
                double cx = bx + 20 + (k + row * 0.5) * (bw - 40) / 5.0, cy = by - 2 - row * 12;
                Circle(cr, cx, cy, 10);
                FillAndOutline(cr, (k + row) % 3 == 1 ? kGem : kGold, 3);
            }
        // The body comes after the heap and hides the lower part of the bottom row, so the coins
        // seem to lie inside.
        ChestBody(cr, bx, by, bw, bh);
    } else {
        ChestBody(cr, bx, by, bw, bh);
        // Domed lid.
        cairo_new_path(cr);
        cairo_move_to(cr, bx, by + 4);
        // The curve stays below its control points: with h 140 the dome peaks near y 21, not at
        // 5.6. That is why the gradient starts at h * 0.32 and not h * 0.42.
        cairo_curve_to(cr, bx, by - h * 0.42, bx + bw, by - h * 0.42, bx + bw, by + 4);
        cairo_close_path(cr);
        VerticalGradient(cr, by - h * 0.32, by, Lighter(kWood, 0.2), kWood);
        cairo_fill_preserve(cr);
        Colour(cr, kInk);
        cairo_set_line_width(cr, kLineLarge);
        cairo_stroke(cr);
        // The stroke has used up the dome's path, so it is built again as a clip that trims the
        // straight bands to the curve. Without the restore the clip would also cut the lock plate.
        cairo_save(cr);
        cairo_move_to(cr, bx, by + 4);
        cairo_curve_to(cr, bx, by - h * 0.42, bx + bw, by - h * 0.42, bx + bw, by + 4);
        cairo_close_path(cr);
        cairo_clip(cr);
        for (double x : {bx + 18, bx + bw - 30}) {
            cairo_rectangle(cr, x, 0, 12, by + 4);
            FillAndOutline(cr, kGold, 3);
        }
        cairo_restore(cr);
    }
    // The lock plate; on the open chest it hangs lower, under the heap.
    const double py = open ? by + 10 : by - 6;
    // On the closed chest the plate spans 58.4 to 86.4, across the lid's lower edge at 68.4. On
    // the open one it starts at 74.4, just below the coins.
    RoundedRect(cr, w / 2 - 12, py, 24, 28, 5);
    FillAndOutline(cr, kGold, 3);
    Circle(cr, w / 2, py + 11, 3.5);
    Colour(cr, kInk);
    cairo_fill(cr);
    cairo_rectangle(cr, w / 2 - 1.5, py + 12, 3, 9);
    cairo_fill(cr);
}

void PaintCoin(cairo_t* cr, double w, double h) {
    // The margin of 3 leaves room for the outer half of the outline.
    const double cx = w / 2, cy = h / 2, r = w / 2 - 3;
    Circle(cr, cx, cy, r);
    // The highlight is moved up and left. The far rim is then about 1.42 r from its centre, so a
    // radius of 1.5 r still covers the whole coin.
    RadialGradient(cr, cx - r * 0.3, cy - r * 0.3, r * 1.5, Lighter(kGold, 0.45), kGoldDark);
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    cairo_stroke(cr);
    Circle(cr, cx, cy, r * 0.7);
    Colour(cr, kGoldDark);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Star(cr, cx, cy, r * 0.45, r * 0.2);
    Colour(cr, Lighter(kGold, 0.55));
    cairo_fill(cr);
}

// A cut gem: crown facets above the girdle, a long pavilion below.
void Diamond(cairo_t* cr, double cx, double cy, double s) {
    // `s` is the full width at the girdle; the height is 0.92 s, from 0.42 above cy to 0.5 below.
    const double top = cy - s * 0.42, girdle = cy - s * 0.12, tip = cy + s * 0.5, half = s * 0.5,
                 crown = s * 0.3;
    double outline[] = {cx - crown, top, cx + crown, top, cx + half, girdle, cx, tip, cx - half, girdle};
    Polygon(cr, outline, 5);
    VerticalGradient(cr, top, tip, Lighter(kGem, 0.45), kGemDark);
    cairo_fill(cr);
    // Facets: lighter table, darker sides.
    double table[] = {cx - crown * 0.45, top,    cx + crown * 0.45, top,
                      cx + half * 0.45,  girdle, cx - half * 0.45,  girdle};
    Polygon(cr, table, 4);
    Colour(cr, kWhite, 0.35);
    cairo_fill(cr);
    double right[] = {cx + half * 0.45, girdle, cx + half, girdle, cx, tip};
    Polygon(cr, right, 3);
    Colour(cr, kGemDark, 0.45);
    cairo_fill(cr);
    Colour(cr, kWhite, 0.55);
    // The floor of 1.2 takes over below s = 48, keeping the facet lines visible on small gems.
    cairo_set_line_width(cr, std::fmax(1.2, s * 0.025));
    cairo_move_to(cr, cx - half, girdle);
    cairo_line_to(cr, cx + half, girdle);
    cairo_move_to(cr, cx - half * 0.45, girdle);
    cairo_line_to(cr, cx, tip);
    cairo_stroke(cr);
    // Outlined last, so that the facets and the girdle line do not paint over the ink.
    Polygon(cr, outline, 5);
    Colour(cr, kInk);
    cairo_set_line_width(cr, s >= 100 ? kLineLarge : kLineSmall);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Sparkle(cairo_t* cr, double x, double y, double r) {
    Star(cr, x, y, r, r * 0.25, 4);
    Colour(cr, kWhite);
    cairo_fill(cr);
}

void PaintDiamond(cairo_t* cr, double w, double h) {
    // In a 64 px cell s is 56 and cy 34, so the gem runs from about y 10.5 to 62.
    Diamond(cr, w / 2, h / 2 + 2, w - 8);
    Sparkle(cr, w * 0.72, h * 0.2, 6);
}

void PaintDiamondPile(cairo_t* cr, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h * 0.55, 4, w / 2, h * 0.55, h * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.6, 0.95, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.8, 1, 0);
    cairo_set_source(cr, p);
    // This paints the whole cell. A cairo gradient continues its last stop outward, so that stop
    // must stay at alpha 0 or the corners would be tinted.
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    Diamond(cr, w * 0.3, h * 0.62, 58);
    Diamond(cr, w * 0.7, h * 0.62, 58);
    // The large gem goes last and covers the inner sides of the two behind it: it spans x 40 to
    // 120, they reach 77 and start at 83.
    Diamond(cr, w * 0.5, h * 0.5, 80);
    Sparkle(cr, w * 0.2, h * 0.25, 8);
    Sparkle(cr, w * 0.8, h * 0.3, 6);
}

// Full and empty stars share one geometry, so a layout can swap them in place.
void PaintStar(cairo_t* cr, double w, double h, bool filled) {
    const double cx = w / 2, cy = h / 2 + 2, r = w / 2 - 3;
    Star(cr, cx, cy, r, r * 0.48);
    if (filled)
        VerticalGradient(cr, cy - r, cy + r, Lighter(kGold, 0.4), kGoldDark);
    else
        Colour(cr, Hex(0x3A4666));
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // A half-size star in faint white brightens the middle; the empty star stays flat.
    if (filled) {
        Star(cr, cx, cy, r * 0.5, r * 0.24);
        Colour(cr, kWhite, 0.35);
        cairo_fill(cr);
    }
}

}  // namespace

// PaintChest and PaintStar take an extra flag, so lambdas bind it to fit the painter's signature.
// Apart from the key, these painters mix fixed pixels with fractions of the cell, so a new cell
// size changes their proportions.
void AddRewardSprites(AtlasBuilder& b) {
    b.Add("ui_key", 64, 64, PaintKey);
    b.Add("ui_chest_closed", 160, 140, [](cairo_t* cr, double w, double h) { PaintChest(cr, w, h, false); });
    b.Add("ui_chest_open", 160, 140, [](cairo_t* cr, double w, double h) { PaintChest(cr, w, h, true); });
    b.Add("ui_coin", 64, 64, PaintCoin);
    b.Add("ui_diamond", 64, 64, PaintDiamond);
    b.Add("ui_diamond_pile", 160, 120, PaintDiamondPile);
    b.Add("ui_star", 64, 64, [](cairo_t* cr, double w, double h) { PaintStar(cr, w, h, true); });
    b.Add("ui_star_empty", 64, 64, [](cairo_t* cr, double w, double h) { PaintStar(cr, w, h, false); });
}

}  // namespace rr
