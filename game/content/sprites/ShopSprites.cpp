// The shop's own symbols: the open lock of the unlock banner, and the three tab icons of the
// shop header (a jersey for the characters, a ball, a court seen from its end line). Drawn in the
// look of the other symbols: ink outlines, gradients, the interface palette.
#include <cairo.h>

#include <cmath>

#include "game/content/sprites/SpritePaint.h"
#include "game/content/sprites/SpriteSets.h"

namespace rr {
namespace {
using namespace paint;

// Designed in a 64-unit square, like the other symbols.
void Scaled(cairo_t* cr, double w, double h) { cairo_scale(cr, w / 64, h / 64); }

// The lock of "ui_lock" with its shackle lifted out of the body and swung a little aside.
void PaintLockOpen(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    Scaled(cr, w, h);
    cairo_new_path(cr);
    cairo_arc(cr, 38, 17, 14, M_PI, 2 * M_PI);
    cairo_line_to(cr, 52, 24);
    cairo_move_to(cr, 24, 17);
    cairo_line_to(cr, 24, 20);
    Colour(cr, kInk);
    cairo_set_line_width(cr, 11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    Colour(cr, Hex(0xC8D0DC));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    RoundedRect(cr, 12, 28, 40, 30, 7);
    cairo_set_line_width(cr, kLineSmall);
    VerticalGradient(cr, 28, 58, Lighter(kGreen, 0.3), Darker(kGreen, 0.15));
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_stroke(cr);
    Circle(cr, 32, 40, 4.5);
    cairo_fill(cr);
    double slot[] = {30, 41, 34, 41, 35.5, 50, 28.5, 50};
    Polygon(cr, slot, 4);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A basketball jersey: a tank top with a white trim and a stripe down one side.
void PaintJersey(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    Scaled(cr, w, h);
    double shirt[] = {17, 6, 25, 6, 32, 14, 39, 6, 47, 6, 51, 22, 49, 58, 15, 58, 13, 22};
    Polygon(cr, shirt, 9);
    VerticalGradient(cr, 6, 58, Lighter(kOrange, 0.2), Darker(kOrange, 0.15));
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    cairo_stroke(cr);
    // Neck and arm holes trimmed in white.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 25.5, 8);
    cairo_line_to(cr, 32, 16.5);
    cairo_line_to(cr, 38.5, 8);
    cairo_move_to(cr, 16, 9);
    cairo_curve_to(cr, 17, 16, 15, 20, 14.5, 22);
    cairo_move_to(cr, 48, 9);
    cairo_curve_to(cr, 47, 16, 49, 20, 49.5, 22);
    Colour(cr, kWhite);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    double stripe[] = {41, 24, 46, 24, 46.5, 56, 41.5, 56};
    Polygon(cr, stripe, 4);
    Colour(cr, kWhite, 0.9);
    cairo_fill(cr);
    // A number plate: a white disc with a dark band.
    Circle(cr, 30, 36, 8);
    Colour(cr, kWhite);
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 28, 31);
    cairo_line_to(cr, 31, 30);
    cairo_line_to(cr, 31, 42);
    Colour(cr, kNavy);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PaintBallIcon(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    Scaled(cr, w, h);
    Basketball(cr, 32, 32, 26, kLineSmall);
    cairo_restore(cr);
}

// A court from behind its end line: the wooden floor in perspective, its lines, and the basket.
void PaintCourtIcon(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    Scaled(cr, w, h);
    double floor[] = {18, 24, 46, 24, 60, 58, 4, 58};
    Polygon(cr, floor, 4);
    VerticalGradient(cr, 24, 58, Hex(0xD29A5E), Hex(0xE8B57A));
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    cairo_stroke(cr);
    // The key and its arc.
    double key[] = {27, 24, 37, 24, 40, 38, 24, 38};
    Polygon(cr, key, 4);
    Colour(cr, kTeal, 0.85);
    cairo_fill_preserve(cr);
    Colour(cr, kWhite);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 32, 38);
    cairo_scale(cr, 1, 0.45);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 9, 0, M_PI);
    cairo_restore(cr);
    cairo_stroke(cr);
    // The backboard and the rim over the key.
    RoundedRect(cr, 23, 6, 18, 12, 2);
    Colour(cr, kWhite);
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 31, 18, 2, 6);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 32, 21);
    cairo_scale(cr, 1, 0.4);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 5.5, 0, 2 * M_PI);
    cairo_restore(cr);
    Colour(cr, kOrange);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void AddShopSprites(AtlasBuilder& b) {
    b.Add("ui_lock_open", 64, 64, PaintLockOpen);
    b.Add("ui_shop_role", 96, 96, PaintJersey);
    b.Add("ui_shop_ball", 96, 96, PaintBallIcon);
    b.Add("ui_shop_court", 96, 96, PaintCourtIcon);
}

}  // namespace rr
