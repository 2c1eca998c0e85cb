// In-match pieces: the floating joystick and the shot meter (bar, good zone, perfect zone, needle,
// and the ring that bursts from the needle at the tap).
// The zones are stretched to widths the shot data decides, so they are 9-sliced; the perfect zone
// carries bright edge ticks and a gold top line, so it stands apart from the good zone by more than
// its green.
#include <cairo.h>

#include "game/content/sprites/SpritePaint.h"
#include "game/content/sprites/SpriteSets.h"

namespace rr {
namespace {
using namespace paint;

void PaintJoystickRing(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = w / 2 - 4;
    Circle(cr, cx, cy, r);
    Colour(cr, kNavyDeep, 0.35);
    cairo_fill(cr);
    Circle(cr, cx, cy, r - 3);
    Colour(cr, kWhite, 0.85);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    Circle(cr, cx, cy, r);
    Colour(cr, kInk, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Four small direction notches.
    Colour(cr, kWhite, 0.7);
    for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, k * M_PI / 2);
        double tri[] = {-8, -(r - 14), 8, -(r - 14), 0, -(r - 24)};
        Polygon(cr, tri, 3);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

void PaintJoystickKnob(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = w / 2 - 4;
    Circle(cr, cx, cy + 3, r);
    Colour(cr, kInk, 0.35);
    cairo_fill(cr);
    Circle(cr, cx, cy, r);
    RadialGradient(cr, cx - r * 0.3, cy - r * 0.35, r * 1.5, kWhite, Hex(0xB8C6DA));
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    cairo_stroke(cr);
    Circle(cr, cx, cy, r * 0.55);
    Colour(cr, kTeal);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void PaintShotBar(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 2, 2, w - 4, h - 4, 14);
    VerticalGradient(cr, 0, h, kNavyDeep, kNavy);
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    RoundedRect(cr, 5, 5, w - 10, h - 10, 11);
    Colour(cr, kWhite, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void PaintZone(cairo_t* cr, double w, double h, Rgb c, bool perfect) {
    cairo_rectangle(cr, 0, 0, w, h);
    VerticalGradient(cr, 0, h, Lighter(c, 0.3), Darker(c, 0.05));
    cairo_fill(cr);
    if (perfect) {
        Colour(cr, kWhite);
        cairo_rectangle(cr, 0, 0, 3, h);
        cairo_rectangle(cr, w - 3, 0, 3, h);
        cairo_fill(cr);
        Colour(cr, kGold);
        cairo_rectangle(cr, 0, 0, w, 4);
        cairo_fill(cr);
    } else {
        Colour(cr, kInk, 0.5);
        cairo_rectangle(cr, 0, 0, 2, h);
        cairo_rectangle(cr, w - 2, 0, 2, h);
        cairo_fill(cr);
    }
}

void PaintNeedle(cairo_t* cr, double w, double h) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double cx = w / 2;
    // A slim bar with an arrowhead at each end pointing into the meter.
    double top[] = {cx - 10, 3, cx + 10, 3, cx, 16};
    double bot[] = {cx - 10, h - 3, cx + 10, h - 3, cx, h - 16};
    RoundedRect(cr, cx - 3.5, 8, 7, h - 16, 3);
    FillAndOutline(cr, kWhite, 2.5);
    Polygon(cr, top, 3);
    FillAndOutline(cr, kWhite, 2.5);
    Polygon(cr, bot, 3);
    FillAndOutline(cr, kWhite, 2.5);
}

// White, so the meter tints it by the zone the tap landed in: a bright rim over a soft halo.
void PaintTapRing(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = w / 2 - 10;
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, r * 0.55, cx, cy, w / 2);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(halo, 0.6, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 1, 1, 0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    Circle(cr, cx, cy, r);
    Colour(cr, kWhite);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

}  // namespace

void AddHudSprites(AtlasBuilder& b) {
    b.Add("ui_joystick_ring", 192, 192, PaintJoystickRing);
    b.Add("ui_joystick_knob", 96, 96, PaintJoystickKnob);
    b.Add("ui_shot_bar", 64, 48, PaintShotBar, {20, 20, 20, 20});
    b.Add("ui_shot_zone_good", 24, 32,
          [](cairo_t* cr, double w, double h) { PaintZone(cr, w, h, kTeal, false); }, {4, 4, 4, 0});
    b.Add("ui_shot_zone_perfect", 24, 32,
          [](cairo_t* cr, double w, double h) { PaintZone(cr, w, h, kGreen, true); }, {4, 4, 4, 0});
    b.Add("ui_shot_needle", 24, 72, PaintNeedle);
    b.Add("ui_shot_tap", 128, 128, PaintTapRing);
}

}  // namespace rr
