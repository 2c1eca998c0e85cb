// The progress road's node badges and reward bubble: the level number sits on a disc in the
// road's colours (teal for a level won, orange for the one to play; the levels ahead show their reward
// instead), the score on a small pill, and a future reward in a speech bubble pointing at its node. The ball
// reward is a ball in a gold ring (the shop's pictures are of whole balls, too big here).
#include <cairo.h>

#include <cmath>
#include <string>

#include "game/content/sprites/SpritePaint.h"
#include "game/content/sprites/SpriteSets.h"

namespace rr {
namespace {
using namespace paint;

void PaintBadge(cairo_t* cr, double w, double h, Rgb c, bool ring) {
    cairo_save(cr);
    const double cx = w / 2, cy = h / 2, r = w / 2 - 3;
    if (ring) {
        // The one to play: a bright rim round the disc.
        Circle(cr, cx, cy, r);
        Colour(cr, kWhite);
        cairo_fill(cr);
    }
    Circle(cr, cx, cy, ring ? r - 5 : r);
    VerticalGradient(cr, cy - r, cy + r, Lighter(c, 0.28), Darker(c, 0.12));
    cairo_fill_preserve(cr);
    Gloss(cr, cy - r, r * 2, 0.22);
    Circle(cr, cx, cy, r);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PaintScorePill(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    VerticalGradient(cr, 2, h - 2, Lighter(kNavy, 0.12), kNavyDeep, 0.92);
    cairo_fill_preserve(cr);
    Colour(cr, kTeal);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PaintBubble(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    const double tail = 16, body = h - tail - 4;
    cairo_new_path(cr);
    RoundedRect(cr, 3, 3, w - 6, body, 18);
    cairo_move_to(cr, w / 2 - 12, body + 2);
    cairo_line_to(cr, w / 2, h - 3);
    cairo_line_to(cr, w / 2 + 12, body + 2);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    VerticalGradient(cr, 3, h - 3, kWhite, Hex(0xE8EEF8));
    cairo_fill_preserve(cr);
    Colour(cr, kGold);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PaintBallReward(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    const double cx = w / 2, cy = h / 2, r = w / 2 - 4;
    Circle(cr, cx, cy, r);
    RadialGradient(cr, cx, cy, r, Lighter(kGold, 0.5), kGold);
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    cairo_stroke(cr);
    Basketball(cr, cx, cy, r * 0.7, kLineSmall);
    cairo_restore(cr);
}

// One glyph in white with the labels' dark outline, centred in its cell, in the labels' face.
void PaintGlyph(cairo_t* cr, double w, double h, char c) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, h * 0.8);
    const char text[2] = {c, 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_move_to(cr, w / 2 - (e.x_bearing + e.width / 2), h / 2 - (e.y_bearing + e.height / 2));
    cairo_text_path(cr, text);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Colour(cr, Hex(0x0D1426), 0.92);
    cairo_set_line_width(cr, h * 0.14);
    cairo_stroke_preserve(cr);
    Colour(cr, kWhite);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void AddRoadSprites(AtlasBuilder& b) {
    for (char c = '0'; c <= '9'; ++c)
        b.Add(std::string("ui_road_g") + c, 36, 52,
              [c](cairo_t* cr, double w, double h) { PaintGlyph(cr, w, h, c); });
    b.Add("ui_road_gc", 36, 52, [](cairo_t* cr, double w, double h) { PaintGlyph(cr, w, h, ':'); });
    b.Add("ui_road_done", 64, 64,
          [](cairo_t* cr, double w, double h) { PaintBadge(cr, w, h, kTeal, false); });
    b.Add("ui_road_now", 80, 80,
          [](cairo_t* cr, double w, double h) { PaintBadge(cr, w, h, kOrange, true); });
    b.Add("ui_road_score", 64, 36, PaintScorePill, {16, 16, 0, 0});
    b.Add("ui_road_bubble", 120, 112, PaintBubble);
    b.Add("ui_road_ball", 64, 64, PaintBallReward);
}

}  // namespace rr
