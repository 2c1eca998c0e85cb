// The interface's building blocks: 9-sliced buttons and panels, the dim overlay, progress bars and
// plain white shapes that widgets tint. The slice borders are wider than the rounded corners plus
// the outline, so stretching never bends a corner.
#include <cairo.h>

#include "game/content/sprites/SpritePaint.h"
#include "game/content/sprites/SpriteSets.h"

namespace rr {
namespace {
using namespace paint;

void PaintPanel(cairo_t* cr, double w, double h, double radius, Rgb face, Rgb rim, double rimWidth) {
    const double line = kLineSmall, x = line / 2, y = line / 2, bw = w - line, bh = h - line;
    RoundedRect(cr, x, y, bw, bh, radius);
    Colour(cr, rim);
    cairo_fill(cr);
    RoundedRect(cr, x + rimWidth, y + rimWidth, bw - 2 * rimWidth, bh - 2 * rimWidth, radius - rimWidth);
    VerticalGradient(cr, y, y + bh, Lighter(face, 0.06), Darker(face, 0.08));
    cairo_fill(cr);
    RoundedRect(cr, x, y, bw, bh, radius);
    Colour(cr, kInk);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

// A recessed well: darker than the panel, a shadow along its top edge.
void PaintInset(cairo_t* cr, double w, double h, Rgb face, double radius) {
    RoundedRect(cr, 1, 1, w - 2, h - 2, radius);
    Colour(cr, face);
    cairo_fill_preserve(cr);
    VerticalFade(cr, 0, 10, kInk, 0.5, 0);
    cairo_fill(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 2, radius);
    Colour(cr, kWhite, 0.12);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void PaintBarBack(cairo_t* cr, double w, double h) {
    const double r = h / 2;
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, r - 1.5);
    Colour(cr, kNavyDeep);
    cairo_fill_preserve(cr);
    VerticalFade(cr, 0, h * 0.45, kInk, 0.8, 0);
    cairo_fill(cr);
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, r - 1.5);
    Colour(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Sits inside the back with a 4 px margin; drawn full length so a filled sprite can crop it.
void PaintBarFill(cairo_t* cr, double w, double h, Rgb c) {
    const double r = h / 2;
    RoundedRect(cr, 0, 0, w, h, r);
    VerticalGradient(cr, 0, h, Lighter(c, 0.35), Darker(c, 0.1));
    cairo_fill(cr);
    // The highlight strip lies inside the rounded ends, so it needs no clip.
    RoundedRect(cr, r * 0.6, h * 0.18, w - r * 1.2, h * 0.2, h * 0.1);
    Colour(cr, kWhite, 0.45);
    cairo_fill(cr);
}

void PaintWhiteCircle(cairo_t* cr, double w, double h) {
    Circle(cr, w / 2, h / 2, w / 2 - 1);
    Colour(cr, kWhite);
    cairo_fill(cr);
}

// White in the middle fading out to the rim: glows, spotlights, soft shadows when tinted.
void PaintSoftCircle(cairo_t* cr, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2 - 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

void AddWidgetSprites(AtlasBuilder& b) {
    struct Button {
        const char* name;
        Rgb colour;
    };
    const Button buttons[] = {{"ui_btn_orange", kOrange}, {"ui_btn_teal", kTeal}, {"ui_btn_gold", kGold},
                              {"ui_btn_grey", kGrey},     {"ui_btn_red", kRed},   {"ui_btn_green", kGreen}};
    for (const Button& btn : buttons) {
        Rgb c = btn.colour;
        b.Add(btn.name, 128, 112,
              [c](cairo_t* cr, double w, double h) { ButtonFace(cr, 0, 0, w, h, 30, c, 9, kLineSmall); },
              {40, 40, 38, 46});
    }
    b.Add("ui_panel", 128, 128,
          [](cairo_t* cr, double w, double h) { PaintPanel(cr, w, h, 32, kNavy, kNavyRim, 5); },
          {44, 44, 44, 44});
    b.Add("ui_panel_light", 96, 96,
          [](cairo_t* cr, double w, double h) { PaintPanel(cr, w, h, 24, Hex(0x2B3F69), Hex(0x5277B0), 4); },
          {32, 32, 32, 32});
    b.Add("ui_panel_inset", 64, 64,
          [](cairo_t* cr, double w, double h) { PaintInset(cr, w, h, kNavyDeep, 16); }, {20, 20, 20, 20});
    // List rows: the player's row stands out by its gold rim as well as its colour.
    b.Add("ui_row", 64, 64,
          [](cairo_t* cr, double w, double h) { PaintPanel(cr, w, h, 14, Hex(0x24365C), Hex(0x2E4470), 2); },
          {20, 20, 20, 20});
    b.Add("ui_row_player", 64, 64,
          [](cairo_t* cr, double w, double h) { PaintPanel(cr, w, h, 14, Hex(0x3A4A7A), kGold, 4); },
          {20, 20, 20, 20});
    b.Add("ui_dim", 8, 8, [](cairo_t* cr, double, double) {
        cairo_set_source_rgba(cr, 0.02, 0.04, 0.09, 0.65);
        cairo_paint(cr);
    });
    b.Add("ui_bar_back", 64, 40, PaintBarBack, {20, 20, 0, 0});
    const Button fills[] = {
        {"ui_bar_fill", kOrange}, {"ui_bar_fill_teal", kTeal}, {"ui_bar_fill_gold", kGold}};
    for (const Button& f : fills) {
        Rgb c = f.colour;
        b.Add(f.name, 256, 32, [c](cairo_t* cr, double w, double h) { PaintBarFill(cr, w, h, c); },
              {16, 16, 0, 0});
    }
    b.Add("ui_white", 8, 8, [](cairo_t* cr, double, double) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    });
    b.Add("ui_white_circle", 64, 64, PaintWhiteCircle);
    b.Add("ui_soft_circle", 64, 64, PaintSoftCircle);
}

}  // namespace rr
