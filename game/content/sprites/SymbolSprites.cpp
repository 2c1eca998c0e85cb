// Symbols: lock, check and cross marks, arrows, the close button, the video-ad mark, the red
// notification dot, a plus and the tutorial hand. Marks that pair up (check / cross) differ in
// shape, not only in green versus red.
#include <cairo.h>

#include <cmath>

#include "game/content/sprites/SpritePaint.h"
#include "game/content/sprites/SpriteSets.h"

namespace rr {
namespace {
using namespace paint;

// All symbols are designed in a 64-unit square.
void Scaled(cairo_t* cr, double w, double h) { cairo_scale(cr, w / 64, h / 64); }

// Paints from back to front: the shackle first, then the body over the ends of its legs, which run
// down to y = 32 while the body starts at 28, so no gap shows between them.
void PaintLock(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    Scaled(cr, w, h);
    cairo_new_path(cr);
    // With y growing downwards, the sweep from pi to 2 pi passes over the top, from (18, 26) to
    // (46, 26). The left leg is a separate sub-path because the arc already starts there.
    cairo_arc(cr, 32, 26, 14, M_PI, 2 * M_PI);
    cairo_line_to(cr, 46, 32);
    cairo_move_to(cr, 18, 26);
    cairo_line_to(cr, 18, 32);
    Colour(cr, kInk);
    cairo_set_line_width(cr, 11);
    // The path is kept for the second stroke: 5 units of grey over 11 of ink leave an edge of 3 on
    // each side.
    cairo_stroke_preserve(cr);
    Colour(cr, Hex(0xC8D0DC));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    RoundedRect(cr, 12, 28, 40, 30, 7);
    cairo_set_line_width(cr, kLineSmall);
    VerticalGradient(cr, 28, 58, Lighter(kGold, 0.3), Hex(0xC98A10));
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_stroke(cr);
    Circle(cr, 32, 40, 4.5);
    Colour(cr, kInk);
    cairo_fill(cr);
    double slot[] = {30, 41, 34, 41, 35.5, 50, 28.5, 50};
    // The slot overlaps the circle's lower part, so the two fills join into one keyhole; the ink
    // source is still set from the circle.
    Polygon(cr, slot, 4);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Works in the 64-unit space, so the caller must have scaled first. The stroke uses up the path,
// which lets the caller start its mark on an empty one.
void Disc(cairo_t* cr, Rgb c) {
    Circle(cr, 32, 32, 28);
    VerticalGradient(cr, 4, 60, Lighter(c, 0.25), Darker(c, 0.1));
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    cairo_stroke(cr);
}

// A white stroke with an ink edge: the ink drawn wider underneath.
void InkedStroke(cairo_t* cr, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Colour(cr, kInk);
    // The extra width is split between both sides, so a mark of width 7 gets 13 units of ink and
    // shows an edge of 3 all round. Cap and join stay set until the caller's restore.
    cairo_set_line_width(cr, width + 2 * kLineSmall);
    cairo_stroke_preserve(cr);
    Colour(cr, kWhite);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void PaintCheck(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    Scaled(cr, w, h);
    Disc(cr, kGreen);
    cairo_move_to(cr, 19, 33);
    cairo_line_to(cr, 28, 42);
    cairo_line_to(cr, 45, 22);
    InkedStroke(cr, 7);
    cairo_restore(cr);
}

// Only builds the path. Both diagonals belong to one path, so InkedStroke lays all the ink before
// any white and neither bar cuts the other at the crossing. The mark is centred in the 64-unit
// square when a + b = 64, as with 22 and 42.
void XMark(cairo_t* cr, double a, double b) {
    cairo_move_to(cr, a, a);
    cairo_line_to(cr, b, b);
    cairo_move_to(cr, b, a);
    cairo_line_to(cr, a, b);
}

void PaintCross(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    Scaled(cr, w, h);
    // Square-ish plate, unlike the round check: the pair also differs in outline.
    RoundedRect(cr, 5, 5, 54, 54, 12);
    VerticalGradient(cr, 5, 59, Lighter(kRed, 0.25), Darker(kRed, 0.1));
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    cairo_stroke(cr);
    XMark(cr, 22, 42);
    InkedStroke(cr, 7);
    cairo_restore(cr);
}

void PaintClose(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    Scaled(cr, w, h);
    // The dark disc lies 3 units lower than the bright one, so a crescent of it stays visible as a
    // lip at the bottom.
    Circle(cr, 32, 34, 27);
    Colour(cr, Darker(kRed, 0.4));
    cairo_fill(cr);
    Circle(cr, 32, 31, 27);
    VerticalGradient(cr, 4, 58, Lighter(kRed, 0.3), kRed);
    cairo_fill(cr);
    cairo_new_path(cr);
    // This circle encloses both discs: the bright one starts at 31 - 27 = 4 and the dark one ends
    // at 34 + 27 = 61, which are 32.5 - 28.5 and 32.5 + 28.5. Moving either disc means recomputing
    // it.
    cairo_arc(cr, 32, 32.5, 28.5, 0, 2 * M_PI);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    cairo_stroke(cr);
    XMark(cr, 23, 41);
    cairo_save(cr);
    cairo_translate(cr, 0, -1);
    InkedStroke(cr, 6);
    cairo_restore(cr);
    cairo_restore(cr);
}

// A chevron pointing right; the others are rotations of it.
void PaintArrow(cairo_t* cr, double w, double h, double angle, Rgb c) {
    cairo_save(cr);
    Scaled(cr, w, h);
    // The origin moves to the centre before the rotation, so the chevron turns in place and its
    // points are given relative to (32, 32).
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, angle);
    double pts[] = {-12, -24, 18, 0, -12, 24, -20, 16, -2, 0, -20, -16};
    Polygon(cr, pts, 6);
    // Set in the rotated space, so the light side of the gradient turns with the chevron.
    VerticalGradient(cr, -24, 24, Lighter(c, 0.3), c);
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The on-screen pointer toward a target: an arrowhead pointing up (code rotates it).
void PaintPointer(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    Scaled(cr, w, h);
    double pts[] = {32, 4, 58, 48, 32, 38, 6, 48};
    Polygon(cr, pts, 4);
    VerticalGradient(cr, 4, 48, kWhite, Hex(0xD8E2F0));
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    // Round joins reach only 1.5 units past the corners, where mitred ones would run out into
    // longer spikes.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PaintVideo(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    Scaled(cr, w, h);
    RoundedRect(cr, 4, 12, 56, 40, 9);
    VerticalGradient(cr, 12, 52, kWhite, Hex(0xDCE4F0));
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    cairo_stroke(cr);
    // The corners' mean x is (26 + 44 + 26) / 3 = 32, so the triangle's centre of mass sits in the
    // middle of the plate, although its box is off to the right.
    double play[] = {26, 22, 44, 32, 26, 42};
    Polygon(cr, play, 3);
    Colour(cr, kOrange);
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PaintRedPoint(cairo_t* cr, double w, double h) {
    // Works directly in cell units, without the 64-unit scale, and takes its radii from the width,
    // so the cell should be square. At 24 units the radii are 10 for white and 7 for red; the ink
    // stroke covers 9 to 11, leaving a white ring from 7 to 9.
    Circle(cr, w / 2, h / 2, w / 2 - 2);
    Colour(cr, kWhite);
    cairo_fill(cr);
    Circle(cr, w / 2, h / 2, w / 2 - 5);
    Colour(cr, kRed);
    cairo_fill(cr);
    Circle(cr, w / 2, h / 2, w / 2 - 2);
    Colour(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void PaintPlus(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    Scaled(cr, w, h);
    // Drawn in the same 64-unit space as the check; in its 48-unit cell everything shrinks to
    // 0.75, so the mark's width of 7 becomes 5.25.
    Disc(cr, kGreen);
    cairo_move_to(cr, 32, 18);
    cairo_line_to(cr, 32, 46);
    cairo_move_to(cr, 18, 32);
    cairo_line_to(cr, 46, 32);
    InkedStroke(cr, 7);
    cairo_restore(cr);
}

// The tutorial hand: index finger up, tip at the top centre (where the touch is).
void PaintHand(cairo_t* cr, double w, double h) {
    const Rgb glove = Hex(0xFFF6EC);
    cairo_save(cr);
    // The hand has its own 96-unit design space instead of the 64 units of Scaled.
    cairo_scale(cr, w / 96, h / 96);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Back fingers, palm, thumb, then the pointing finger over them.
    for (int k = 0; k < 3; ++k) {
        // A step of 13 with a width of 14 makes neighbouring fingers overlap by one unit, so their
        // outlines merge. The palm, drawn next, hides their lower ends.
        RoundedRect(cr, 46 + k * 13, 38 + k * 2, 14, 30, 7);
        FillAndOutline(cr, glove, kLineSmall);
    }
    RoundedRect(cr, 26, 52, 58, 40, 16);
    FillAndOutline(cr, glove, kLineSmall);
    cairo_save(cr);
    cairo_translate(cr, 24, 62);
    cairo_rotate(cr, -0.6);
    RoundedRect(cr, -8, -16, 16, 30, 8);
    // The path is not part of the saved state and keeps its place once built, so the thumb stays
    // tilted after the rotation is undone.
    cairo_restore(cr);
    FillAndOutline(cr, glove, kLineSmall);
    RoundedRect(cr, 32, 4, 16, 60, 8);
    FillAndOutline(cr, glove, kLineSmall);
    Colour(cr, Hex(0xC8B8A8));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 35, 30);
    cairo_line_to(cr, 45, 30);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void AddSymbolSprites(AtlasBuilder& b) {
    b.Add("ui_lock", 64, 64, PaintLock);
    b.Add("ui_check", 64, 64, PaintCheck);
    b.Add("ui_cross", 64, 64, PaintCross);
    b.Add("ui_close", 64, 64, PaintClose);
    b.Add("ui_arrow_right", 64, 64,
          [](cairo_t* cr, double w, double h) { PaintArrow(cr, w, h, 0, kOrange); });
    // Positive angles turn clockwise on screen because y grows downwards: pi / 2 takes the tip
    // from (18, 0) to (0, 18), which points down.
    b.Add("ui_arrow_down", 64, 64,
          [](cairo_t* cr, double w, double h) { PaintArrow(cr, w, h, M_PI / 2, kOrange); });
    b.Add("ui_arrow_left", 64, 64,
          [](cairo_t* cr, double w, double h) { PaintArrow(cr, w, h, M_PI, kOrange); });
    b.Add("ui_arrow_up", 64, 64,
          [](cairo_t* cr, double w, double h) { PaintArrow(cr, w, h, -M_PI / 2, kOrange); });
    b.Add("ui_pointer", 64, 64, PaintPointer);
    b.Add("ui_video", 64, 64, PaintVideo);
    b.Add("ui_red_point", 24, 24, PaintRedPoint);
    b.Add("ui_plus", 48, 48, PaintPlus);
    // The finger's tip is at (40, 4) of 96: 40 / 96 is about 0.42 across, and 1 - 4 / 96 about
    // 0.96 when measured up from the bottom edge. Moving the finger in PaintHand means changing
    // these values too.
    b.Add("ui_hand", 96, 96, PaintHand, {}, {0.42f, 0.96f});  // pivot at the fingertip
}

}  // namespace rr
