// Icons of the start screen's controls: the speaker of the sound settings (on, and struck
// through when off: the pair differs in shape, not only in colour), the shop's bag and the
// ranking's trophy. White with an ink outline, so they read on any button face.
#include <cairo.h>

#include <cmath>

#include "game/content/sprites/SpritePaint.h"
#include "game/content/sprites/SpriteSets.h"

namespace rr {
namespace {
using namespace paint;

void Scaled(cairo_t* cr, double w, double h) { cairo_scale(cr, w / 64, h / 64); }

void Inked(cairo_t* cr, double width, Rgb c = kWhite) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Colour(cr, kInk);
    cairo_set_line_width(cr, width + 2 * kLineSmall);
    cairo_stroke_preserve(cr);
    Colour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Speaker(cairo_t* cr) {
    double body[] = {8, 24, 20, 24, 34, 11, 34, 53, 20, 40, 8, 40};
    Polygon(cr, body, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    FillAndOutline(cr, kWhite, kLineSmall);
}

void PaintSoundOn(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    Scaled(cr, w, h);
    Speaker(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 34, 32, 11, -0.8, 0.8);
    Inked(cr, 4.5);
    cairo_new_path(cr);
    cairo_arc(cr, 34, 32, 21, -0.85, 0.85);
    Inked(cr, 4.5);
    cairo_restore(cr);
}

void PaintSoundOff(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    Scaled(cr, w, h);
    Speaker(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 41, 24);
    cairo_line_to(cr, 57, 40);
    cairo_move_to(cr, 57, 24);
    cairo_line_to(cr, 41, 40);
    Inked(cr, 5, kRed);
    cairo_restore(cr);
}

void PaintShop(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    Scaled(cr, w, h);
    // The handle first, the bag over its feet.
    cairo_new_path(cr);
    cairo_arc(cr, 32, 24, 10, M_PI, 2 * M_PI);
    Inked(cr, 4.5);
    double bag[] = {12, 24, 52, 24, 56, 56, 8, 56};
    Polygon(cr, bag, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    FillAndOutline(cr, kWhite, kLineSmall);
    Star(cr, 32, 40, 9, 4);
    Colour(cr, kOrange);
    cairo_fill(cr);
    cairo_restore(cr);
}

void PaintTrophy(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    Scaled(cr, w, h);
    // Handles behind the cup.
    cairo_new_path(cr);
    cairo_arc(cr, 18, 22, 8, M_PI / 2, 3 * M_PI / 2);
    Inked(cr, 4, kGold);
    cairo_new_path(cr);
    cairo_arc(cr, 46, 22, 8, -M_PI / 2, M_PI / 2);
    Inked(cr, 4, kGold);
    cairo_new_path(cr);
    cairo_move_to(cr, 16, 10);
    cairo_line_to(cr, 48, 10);
    cairo_curve_to(cr, 48, 30, 42, 38, 32, 40);
    cairo_curve_to(cr, 22, 38, 16, 30, 16, 10);
    cairo_close_path(cr);
    FillAndOutline(cr, kGold, kLineSmall);
    RoundedRect(cr, 28, 38, 8, 10, 2);
    FillAndOutline(cr, Darker(kGold, 0.15), kLineSmall);
    RoundedRect(cr, 18, 47, 28, 9, 3);
    FillAndOutline(cr, Darker(kGold, 0.25), kLineSmall);
    Star(cr, 32, 22, 7, 3);
    Colour(cr, kWhite);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void AddMenuSprites(AtlasBuilder& b) {
    b.Add("ui_icon_sound", 64, 64, PaintSoundOn);
    b.Add("ui_icon_sound_off", 64, 64, PaintSoundOff);
    b.Add("ui_icon_shop", 64, 64, PaintShop);
    b.Add("ui_icon_rank", 64, 64, PaintTrophy);
}

}  // namespace rr
