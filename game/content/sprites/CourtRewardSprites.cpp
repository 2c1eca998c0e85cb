// Small framed pictures of the four courts, shown on the progress road as the court a level gives.
// Court 1 the sunny street court, 2 the indoor arena, 3 the beach, 4 the night court.
#include <cairo.h>

#include <cmath>
#include <string>

#include "game/content/sprites/SpritePaint.h"
#include "game/content/sprites/SpriteSets.h"

namespace rr {
namespace {
using namespace paint;

// The cell size handed to the atlas. The painters take w and h, but many positions are fixed
// numbers chosen for 200 by 140 (stars, buildings, the palm), so a new size means placing those
// again.
constexpr int kW = 200, kH = 140;
constexpr double kHorizon = 70;  // where the floor meets the backdrop

// The scene painters use the two sky colours for the backdrop, and Floor uses the rest. The values
// are filled in by position, so reordering the fields would silently swap colours.
struct Court {
    Rgb skyTop, skyBottom, floorNear, floorFar, lines;
};

// Court lines in perspective: side lines, the baseline, the key and the arc round it.
void CourtLines(cairo_t* cr, double w, double h, Rgb colour, double width, double alpha) {
    Colour(cr, colour, alpha);
    cairo_set_line_width(cr, width);
    // The side lines spread towards the viewer: at w = 200 they are 140 apart on the baseline (30
    // to 170) and 220 apart at the bottom edge (-10 to 210), so they run out of the picture.
    cairo_move_to(cr, 30, kHorizon + 6);
    cairo_line_to(cr, -10, h);
    cairo_move_to(cr, w - 30, kHorizon + 6);
    cairo_line_to(cr, w + 10, h);
    cairo_move_to(cr, 30, kHorizon + 6);
    cairo_line_to(cr, w - 30, kHorizon + 6);
    cairo_stroke(cr);
    // The key widens from 40 at the baseline to 60 at its near end, to match the perspective.
    double key[] = {w / 2 - 20, kHorizon + 6,  w / 2 + 20, kHorizon + 6,
                    w / 2 + 30, kHorizon + 40, w / 2 - 30, kHorizon + 40};
    Polygon(cr, key, 4);
    cairo_stroke(cr);
    // A unit circle stretched to an ellipse. Since y grows downwards, these angles trace its lower
    // half, the side nearer the viewer. The scale is undone before the stroke, otherwise the pen
    // would be stretched too and the line would vary in width.
    cairo_save(cr);
    cairo_translate(cr, w / 2, kHorizon + 22);
    cairo_scale(cr, 62, 30);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0.05 * M_PI, 0.95 * M_PI);
    cairo_restore(cr);
    cairo_stroke(cr);
}

// Paints over everything below the horizon, so backdrops go before it and whatever stands on the
// floor goes after it.
void Floor(cairo_t* cr, double w, double h, const Court& c) {
    cairo_rectangle(cr, 0, kHorizon, w, h - kHorizon);
    VerticalGradient(cr, kHorizon, h, c.floorFar, c.floorNear);
    cairo_fill(cr);
    CourtLines(cr, w, h, c.lines, 2.5, 0.9);
}

void Hoop(cairo_t* cr, double w) {
    const double cx = w / 2;
    Colour(cr, Hex(0x5A6070));
    // The pole runs from y = 42 to 78, ending just below the baseline at 76. The board, drawn
    // next, hides its top.
    cairo_rectangle(cr, cx - 2.5, 42, 5, kHorizon + 8 - 42);
    cairo_fill(cr);
    RoundedRect(cr, cx - 20, 26, 40, 26, 3);
    FillAndOutline(cr, kWhite, 2.5);
    cairo_rectangle(cr, cx - 8, 36, 16, 11);
    Colour(cr, kRed);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Rim and net.
    cairo_save(cr);
    cairo_translate(cr, cx, 52);
    cairo_scale(cr, 11, 3);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    Colour(cr, kOrange);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Colour(cr, kWhite, 0.85);
    cairo_set_line_width(cr, 1.2);
    // Five cords, 10 either side of the centre at the rim and 6 at the bottom, so the net narrows.
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, cx + k * 5, 53);
        cairo_line_to(cr, cx + k * 3, 63);
    }
    cairo_stroke(cr);
}

void Street(cairo_t* cr, double w, double h) {
    Court c{Hex(0x5CB8F2), Hex(0xBFE6FF), Hex(0x4A4F5A), Hex(0x6B717D), kWhite};
    cairo_rectangle(cr, 0, 0, w, kHorizon);
    VerticalGradient(cr, 0, kHorizon, c.skyTop, c.skyBottom);
    cairo_fill(cr);
    Circle(cr, 34, 22, 11);
    Colour(cr, kGold);
    cairo_fill(cr);
    // Chain-link fence: a diagonal mesh between posts.
    Colour(cr, Hex(0x8E98A8), 0.8);
    cairo_set_line_width(cr, 1.2);
    // Each step adds two crossing cords, 34 across and 34 down. The loop starts and ends 60
    // outside the picture so that the slanted cords fill both edges. One stroke for the whole mesh
    // keeps the crossings from showing darker through the transparency.
    for (double x = -60; x < w + 60; x += 9) {
        cairo_move_to(cr, x, 36);
        cairo_line_to(cr, x + 34, kHorizon);
        cairo_move_to(cr, x + 34, 36);
        cairo_line_to(cr, x, kHorizon);
    }
    cairo_stroke(cr);
    Colour(cr, Hex(0x6A7384));
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 0, 36);
    cairo_line_to(cr, w, 36);
    for (double x = 10; x < w; x += 60) {
        cairo_move_to(cr, x, 34);
        cairo_line_to(cr, x, kHorizon);
    }
    cairo_stroke(cr);
    Floor(cr, w, h, c);
    Hoop(cr, w);
}

void Arena(cairo_t* cr, double w, double h) {
    Court c{Hex(0x2A2238), Hex(0x4A3650), Hex(0xD08A48), Hex(0xE8B070), Hex(0xFFF4E0)};
    cairo_rectangle(cr, 0, 0, w, kHorizon);
    VerticalGradient(cr, 0, kHorizon, c.skyTop, c.skyBottom);
    cairo_fill(cr);
    // Crowd: rows of heads in warm colours, lit by two spotlights.
    const Rgb crowd[] = {Hex(0xF0474C), Hex(0xFFD34D), Hex(0x19C3B3), Hex(0xFFFFFF), Hex(0xFF8A1F)};
    // Not reset between rows, so the colours carry on from one row to the next.
    int k = 0;
    // Rows at y = 24, 34, 44, 54 and 64. The fmod term is 2 and 7 in turn, so the rows start at x
    // = 6 or 11 and every other one is shifted by half the spacing.
    for (double y = 24; y < kHorizon - 4; y += 10)
        for (double x = 4 + std::fmod(y, 20) / 2; x < w; x += 10) {
            Circle(cr, x, y, 3.2);
            Colour(cr, crowd[k++ % 5], 0.75);
            cairo_fill(cr);
        }
    for (double x : {40.0, w - 40}) {
        cairo_pattern_t* p = cairo_pattern_create_radial(x, 8, 0, x, 8, 40);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.9, 0);
        cairo_set_source(cr, p);
        // Reaches as far as the glow's radius of 40 to the sides and below (8 + 40 = 48), where it
        // has faded to nothing, so no hard edge shows.
        cairo_rectangle(cr, x - 40, 0, 80, 48);
        cairo_fill(cr);
        // The context holds its own reference to the pattern; this gives up ours.
        cairo_pattern_destroy(p);
    }
    Floor(cr, w, h, c);
    // Boards of the wooden floor.
    Colour(cr, Hex(0xB87436), 0.35);
    cairo_set_line_width(cr, 1);
    // Each board meets the horizon at 0.4 of its bottom distance from the centre: x = 0 leads to
    // 60 when w = 200. Looping only from 0 to w would leave the far floor bare outside 60 to 140,
    // hence the extra 200 on each side.
    for (double x = -200; x < w + 200; x += 16) {
        cairo_move_to(cr, w / 2 + (x - w / 2) * 0.4, kHorizon);
        cairo_line_to(cr, x, h);
    }
    cairo_stroke(cr);
    Hoop(cr, w);
}

void Beach(cairo_t* cr, double w, double h) {
    Court c{Hex(0x3FA9F5), Hex(0xCDEFFF), Hex(0xE8C98A), Hex(0xF6E2B0), Hex(0xFFFFFF)};
    cairo_rectangle(cr, 0, 0, w, kHorizon);
    VerticalGradient(cr, 0, kHorizon, c.skyTop, c.skyBottom);
    cairo_fill(cr);
    Circle(cr, w - 36, 22, 13);
    Colour(cr, Hex(0xFFE37A));
    cairo_fill(cr);
    // The sea with a few wave crests.
    cairo_rectangle(cr, 0, 48, w, kHorizon - 48);
    VerticalGradient(cr, 48, kHorizon, Hex(0x1E8FD6), Hex(0x19C3B3));
    cairo_fill(cr);
    Colour(cr, kWhite, 0.7);
    cairo_set_line_width(cr, 1.5);
    for (double x = 8; x < w; x += 28) {
        // The fmod term staggers the crests: x = 8, 36 and 64 give y = 62, 56 and 59.
        cairo_move_to(cr, x, 56 + std::fmod(x, 3) * 3);
        cairo_rel_curve_to(cr, 4, -3, 8, -3, 12, 0);
    }
    cairo_stroke(cr);
    Floor(cr, w, h, c);
    // A palm on the left.
    Colour(cr, Hex(0x8A5A32));
    cairo_set_line_width(cr, 5);
    // The trunk's foot is at y = 90, on the sand, so the palm has to come after Floor.
    cairo_move_to(cr, 22, kHorizon + 20);
    cairo_curve_to(cr, 22, 50, 28, 34, 36, 24);
    cairo_stroke(cr);
    for (int k = 0; k < 5; ++k) {
        double a = (-160 + k * 40) * M_PI / 180;
        cairo_save(cr);
        cairo_translate(cr, 36, 24);
        cairo_rotate(cr, a);
        cairo_scale(cr, 20, 5);
        // Centred one radius out, the circle touches the origin, so each leaf starts at the
        // trunk's top and reaches 40 outwards. The angles run from -160 to 0 degrees, where
        // negative means upwards.
        Circle(cr, 1, 0, 1);
        cairo_restore(cr);
        Colour(cr, Hex(0x2FA84F));
        cairo_fill(cr);
    }
    Hoop(cr, w);
}

void Night(cairo_t* cr, double w, double h) {
    Court c{Hex(0x0A0E24), Hex(0x23124A), Hex(0x121633), Hex(0x1C2248), Hex(0x33F0FF)};
    cairo_rectangle(cr, 0, 0, w, kHorizon);
    VerticalGradient(cr, 0, kHorizon, c.skyTop, c.skyBottom);
    cairo_fill(cr);
    const double stars[][2] = {{20, 12},  {52, 26},  {80, 8},  {120, 18},
                               {150, 30}, {176, 10}, {98, 34}, {186, 40}};
    for (auto& s : stars) {
        Circle(cr, s[0], s[1], 1.4);
        Colour(cr, kWhite, 0.9);
        cairo_fill(cr);
    }
    // City skyline.
    Colour(cr, Hex(0x161A3A));
    // Left edge, top and width of each building. The height follows from the horizon: a top of 44
    // gives 26.
    const double bld[][3] = {{0, 44, 26},   {24, 36, 20},  {42, 50, 30},
                             {140, 40, 22}, {160, 30, 18}, {176, 46, 24}};
    for (auto& b : bld) cairo_rectangle(cr, b[0], b[1], b[2], kHorizon - b[1]);
    cairo_fill(cr);
    Floor(cr, w, h, c);
    // Neon: a wide faint magenta glow under the cyan lines.
    CourtLines(cr, w, h, Hex(0xFF4FD8), 8, 0.3);
    // Floor has already drawn these lines, but the glow now covers them, so they are drawn again
    // at full strength.
    CourtLines(cr, w, h, c.lines, 2.5, 1.0);
    Hoop(cr, w);
}

// The scene fills the whole rectangle first, and the gloss and frames go over it. Any id other
// than 1 to 3 gives the night court.
void PaintCourt(cairo_t* cr, int id, double w, double h) {
    const double line = kLineLarge, r = 16;
    switch (id) {
        case 1:
            Street(cr, w, h);
            break;
        case 2:
            Arena(cr, w, h);
            break;
        case 3:
            Beach(cr, w, h);
            break;
        default:
            Night(cr, w, h);
            break;
    }
    RoundedRect(cr, 5, 5, w - 10, h - 10, r - 4);
    KeepInside(cr);
    RoundedRect(cr, 5, 5, w - 10, h - 10, r - 4);
    Gloss(cr, 5, h - 10, 0.18);
    // A gold reward frame.
    RoundedRect(cr, 4, 4, w - 8, h - 8, r - 3);
    Colour(cr, kGold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Inset by half the line width, so the stroke's outer edge lies on the cell's edge and is not
    // cut off. Drawn last, it covers the outer part of the gold, which spans 1 to 7 from the edge.
    RoundedRect(cr, line / 2, line / 2, w - line, h - line, r);
    Colour(cr, kInk);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

}  // namespace

// The id is captured by value because the painters may run long after this loop has ended.
void AddCourtRewardSprites(AtlasBuilder& b) {
    for (int id = 1; id <= 4; ++id)
        b.Add("UI_main_level_award_changjing" + std::to_string(id), kW, kH,
              [id](cairo_t* cr, double w, double h) { PaintCourt(cr, id, w, h); });
}

}  // namespace rr
