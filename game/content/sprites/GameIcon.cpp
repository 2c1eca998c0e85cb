#include "game/content/sprites/GameIcon.h"

#include <cairo.h>

#include <cmath>

#include "engine/ui/CairoImage.h"
#include "game/content/sprites/SpritePaint.h"

namespace rr {
namespace {
using namespace paint;

// Drawn in a 256 x 256 design space and scaled, so every size is the same picture; outlines
// grow a little at small sizes so they stay visible at 48 pixels.
constexpr double kDesign = 256.0;

void Backboard(cairo_t* cr, double line) {
    // The board: white with the orange shooter's square, seen head on.
    RoundedRect(cr, 52, 26, 152, 96, 10);
    VerticalGradient(cr, 26, 122, kWhite, Hex(0xDCE4F0));
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    cairo_rectangle(cr, 100, 62, 56, 42);
    Colour(cr, kOrange);
    cairo_set_line_width(cr, line * 1.2);
    cairo_stroke(cr);
}

void Net(cairo_t* cr, double line) {
    // Diamond mesh narrowing to the bottom, under the rim and behind the ball.
    constexpr double top = 124, bottom = 182, topHalf = 46, bottomHalf = 28;
    Colour(cr, kWhite, 0.9);
    cairo_set_line_width(cr, line * 0.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    constexpr int kCords = 6;
    for (int i = 0; i <= kCords; ++i) {
        const double t = static_cast<double>(i) / kCords;
        const double x0 = 128 - topHalf + 2 * topHalf * t;
        const double xl = 128 - bottomHalf + 2 * bottomHalf * std::fmax(0.0, t - 1.0 / kCords);
        const double xr = 128 - bottomHalf + 2 * bottomHalf * std::fmin(1.0, t + 1.0 / kCords);
        cairo_move_to(cr, x0, top);
        cairo_line_to(cr, xl, bottom);
        cairo_move_to(cr, x0, top);
        cairo_line_to(cr, xr, bottom);
    }
    cairo_stroke(cr);
}

void Rim(cairo_t* cr, double line) {
    cairo_save(cr);
    cairo_translate(cr, 128, 124);
    cairo_scale(cr, 1.0, 0.22);
    cairo_arc(cr, 0, 0, 50, 0, 2 * M_PI);
    cairo_restore(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, line * 2.6);
    cairo_stroke_preserve(cr);
    Colour(cr, kOrange);
    cairo_set_line_width(cr, line * 1.4);
    cairo_stroke(cr);
}

}  // namespace

Image PaintGameIcon(int size) {
    if (size < 16) return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / kDesign, size / kDesign);
    // Lines a little heavier the smaller the icon, up to half again at 48 pixels.
    const double line = kLineLarge * std::fmin(1.5, std::fmax(1.0, 96.0 / size));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // The tile: the interface's navy, a rim of lighter navy, a little room around it for the
    // desktop's own shadow and spacing.
    RoundedRect(cr, 8, 8, 240, 240, 48);
    VerticalGradient(cr, 8, 248, kNavyRim, kNavyDeep);
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);

    Backboard(cr, line);
    Net(cr, line);
    // The ball passes in front of the net's back but behind the rim's front: drawn, then the
    // rim over it.
    Basketball(cr, 128, 172, 46, line);
    Rim(cr, line);

    cairo_destroy(cr);
    Image icon = ImageFromCairoSurface(surface);
    cairo_surface_destroy(surface);
    return icon;
}

}  // namespace rr
