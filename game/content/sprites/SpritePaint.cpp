/*
 * Turns shapes, colours and a few finished motifs into cairo calls, with the context as the only
 * state passed between them. Shape functions append a closed sub-path to the current path without
 * painting or clearing it, so a path left unpainted joins the next fill. Colour functions replace
 * the source, and the caller then fills or strokes. Functions that paint consume the path, so an
 * outline needed again afterwards must be built again, as the button face does.
 */
#include "game/content/sprites/SpritePaint.h"

#include <cairo.h>

#include <cmath>

namespace rr::paint {

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void Colour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this drops only ours.
    cairo_pattern_destroy(p);
}

void RadialGradient(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(p, 1, outer.r, outer.g, outer.b);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap; at the limit the
    // short sides become half circles.
    r = std::fmin(r, std::fmin(w, h) / 2);
    cairo_new_sub_path(cr);
    // Clockwise from the top right corner; cairo_arc draws a line from the previous point to its
    // own start, which makes the straight edges.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at -90 degrees, which is up because y grows downwards. Outer and inner vertices
        // alternate: 5 points give 10 vertices, 36 degrees apart.
        double a = -M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void Polygon(cairo_t* cr, const double* xy, int n) {
    cairo_new_sub_path(cr);
    // The first point is read unconditionally, so n must be at least 1 and xy must hold 2 * n
    // values.
    cairo_move_to(cr, xy[0], xy[1]);
    for (int i = 1; i < n; ++i) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    cairo_close_path(cr);
}

void FillAndOutline(cairo_t* cr, Rgb fill, double line, Rgb ink) {
    Colour(cr, fill);
    cairo_fill_preserve(cr);
    Colour(cr, ink);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void VerticalFade(cairo_t* cr, double y0, double y1, Rgb c, double a0, double a1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a0);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, a1);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void Gloss(cairo_t* cr, double top, double height, double strength) {
    // Only the upper half carries any sheen. A rectangular clip is cheap for cairo (unlike a curved
    // one) and spares evaluating the gradient over the transparent lower half.
    cairo_path_t* shape = cairo_copy_path(cr);
    // The clip rectangle must be the only path when cairo_clip runs, hence the copy above; the
    // shape is appended again for the fill.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_rectangle(cr, -1e4, top, 2e4, height * 0.5);
    cairo_clip(cr);
    cairo_append_path(cr, shape);
    VerticalFade(cr, top, top + height * 0.5, kWhite, strength, 0);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_path_destroy(shape);
}

void KeepInside(cairo_t* cr) {
    cairo_save(cr);
    // Destination alpha is multiplied by the source's coverage: opaque black keeps what lies
    // inside the path, and zero coverage outside erases it.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);  // unbounded: reaches the whole cell clip
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Basketball(cairo_t* cr, double cx, double cy, double r, double line) {
    cairo_save(cr);
    Circle(cr, cx, cy, r);
    // The light centre sits up and to the left of the ball's centre, which shades the lower right.
    RadialGradient(cr, cx - r * 0.35, cy - r * 0.35, r * 1.4, Lighter(kBallOrange, 0.3),
                   Darker(kBallOrange, 0.2));
    cairo_fill(cr);
    // Seams: one vertical, one horizontal and two bowed ones near the sides, each ending on the
    // rim (under the outline), so they need no clip.
    Colour(cr, Darker(kBallOrange, 0.65));
    cairo_set_line_width(cr, std::fmax(1.5, line * 0.7));
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx + r, cy);
    cairo_stroke(cr);
    // ex² + ey² = 1 puts the ends of the bowed seams exactly on the circle, so changing ex alone
    // keeps them there.
    const double ex = 0.62, ey = std::sqrt(1 - ex * ex);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * r * ex, cy - r * ey);
        cairo_curve_to(cr, cx + side * r * 0.2, cy - r * 0.35, cx + side * r * 0.2, cy + r * 0.35,
                       cx + side * r * ex, cy + r * ey);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_save(cr);
    Circle(cr, cx, cy, r);
    Colour(cr, kInk);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void ButtonFace(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb base, double lip,
                double line) {
    const double half = line / 2;
    x += half;
    y += half;
    w -= line;
    h -= line;
    cairo_save(cr);
    // The lip: the whole shape in a darker shade, the face drawn over it leaves its bottom showing.
    RoundedRect(cr, x, y, w, h, radius);
    Colour(cr, Darker(base, 0.35));
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, h - lip, radius);
    VerticalGradient(cr, y, y + h - lip, Lighter(base, 0.25), base);
    cairo_fill_preserve(cr);
    Gloss(cr, y, h - lip, 0.30);
    // Gloss consumed the face's path, and the outline must go round the full shape, lip included.
    RoundedRect(cr, x, y, w, h, radius);
    Colour(cr, kInk);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace rr::paint
