// The marker over the ball: who holds it. Free ball: white round pin; the player's team: green
// round pin with a ring; the opponents: red spiked pin. The outline differs as well as the colour.
#include <cairo.h>

#include <cmath>

#include "game/content/sprites/SpritePaint.h"
#include "game/content/sprites/SpriteSets.h"

namespace rr {
namespace {
using namespace paint;

constexpr int kW = 72, kH = 88;
constexpr double kHx = 36, kHy = 34;  // centre of the pin's head

enum class Head { Round, Ringed, Spiked };

void PinPath(cairo_t* cr, Head head) {
    cairo_new_path(cr);
    if (head == Head::Spiked) {
        // A ten-point burst whose lowest point becomes the pin's tip.
        const int n = 10;
        for (int i = 0; i < n * 2; ++i) {
            double a = M_PI / 2 + i * M_PI / n;  // start straight down
            double r = (i % 2 == 0) ? 32 : 26;
            double x = kHx + r * std::cos(a), y = kHy + r * std::sin(a);
            if (i == 0) {
                cairo_move_to(cr, kHx, 84);
                continue;
            }
            cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        return;
    }
    // Round head, sides running tangentially down to the tip.
    const double r = 30, tipY = 84;
    double d = tipY - kHy, t = std::asin(r / d);
    cairo_move_to(cr, kHx, tipY);
    cairo_arc(cr, kHx, kHy, r, M_PI / 2 + t, M_PI / 2 - t + 2 * M_PI);
    cairo_close_path(cr);
}

void PaintPin(cairo_t* cr, Head head, Rgb fill) {
    // A soft shadow first, so the pin stands out on a bright court.
    cairo_save(cr);
    cairo_translate(cr, 0, 2);
    PinPath(cr, head);
    Colour(cr, kInk, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    PinPath(cr, head);
    VerticalGradient(cr, 0, kH, Lighter(fill, 0.25), Darker(fill, 0.12));
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    if (head == Head::Ringed) {
        Circle(cr, kHx, kHy, 24.5);
        Colour(cr, kWhite);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    Basketball(cr, kHx, kHy, 19, 2.5);
}

}  // namespace

void AddBallIndicatorSprites(AtlasBuilder& b) {
    const Vec2 tip{0.5f, 0.0f};  // placed by its tip, just above the ball
    b.Add(
        "zhandou qiu", kW, kH, [](cairo_t* cr, double, double) { PaintPin(cr, Head::Round, kWhite); }, {},
        tip);
    b.Add(
        "lvqiu", kW, kH, [](cairo_t* cr, double, double) { PaintPin(cr, Head::Ringed, kGreen); }, {}, tip);
    b.Add(
        "hongqiu", kW, kH, [](cairo_t* cr, double, double) { PaintPin(cr, Head::Spiked, kRed); }, {}, tip);
}

}  // namespace rr
