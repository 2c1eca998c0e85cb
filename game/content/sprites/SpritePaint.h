#pragma once
// Shared drawing vocabulary of the game's sprites: the interface palette, shapes and the few
// recurring motifs (a basketball, a glossy highlight), so that every theme draws with the same
// colours and line widths. The painters include <cairo.h> themselves; the context type is cairo's
// own declaration (see engine/ui/AtlasBuilder.h).
#include <cstdint>

typedef struct _cairo cairo_t;

namespace rr::paint {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb Hex(uint32_t v) {
    return {static_cast<double>((v >> 16) & 0xff) / 255.0, static_cast<double>((v >> 8) & 0xff) / 255.0,
            static_cast<double>(v & 0xff) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
inline Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
inline Rgb Darker(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }

// The interface palette.
inline constexpr Rgb kNavy = Hex(0x1B2A4A);
inline constexpr Rgb kNavyRim = Hex(0x3A5A8C);
inline constexpr Rgb kNavyDeep = Hex(0x111C33);
inline constexpr Rgb kOrange = Hex(0xFF8A1F);
inline constexpr Rgb kTeal = Hex(0x19C3B3);
inline constexpr Rgb kGold = Hex(0xFFD34D);
inline constexpr Rgb kRed = Hex(0xF0474C);
inline constexpr Rgb kGreen = Hex(0x42C964);
inline constexpr Rgb kGrey = Hex(0x8A94A6);
inline constexpr Rgb kWhite = Hex(0xFFFFFF);
inline constexpr Rgb kInk = Hex(0x0E1526);  // outlines: a near-black navy, never pure black
inline constexpr Rgb kBallOrange = Hex(0xF07A2A);

// Outline widths: one for small icons (<= 96 px), one for large pictures.
inline constexpr double kLineSmall = 3.0;
inline constexpr double kLineLarge = 4.0;

void Colour(cairo_t* cr, Rgb c, double alpha = 1.0);
// Sets a vertical linear gradient from `top` at y0 to `bottom` at y1 as the source.
void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
void RadialGradient(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
// A star of `points` tips, the first pointing up.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5);
// A closed polygon through n points given as x0, y0, x1, y1, ...
void Polygon(cairo_t* cr, const double* xy, int n);

// A vertical gradient of one colour from alpha a0 at y0 to a1 at y1, as the source.
void VerticalFade(cairo_t* cr, double y0, double y1, Rgb c, double a0, double a1);

// Fills the current path with `fill` and strokes it with the ink outline of width `line`.
void FillAndOutline(cairo_t* cr, Rgb fill, double line, Rgb ink = kInk);
// A soft white sheen over the upper half of a shape that spans `top` to `top + height`: fills the
// current path (the shape's outline), so it needs no clip.
void Gloss(cairo_t* cr, double top, double height, double strength = 0.35);
// Clears everything drawn so far in the cell outside the current path (and consumes the path).
// Drawing a picture freely and trimming it once is much cheaper than clipping every fill to a
// curved outline, which makes cairo build a mask per operation.
void KeepInside(cairo_t* cr);

// A basketball (orange, dark seams, outline) centred at (cx, cy).
void Basketball(cairo_t* cr, double cx, double cy, double r, double line);
// A rounded button face: gradient, darker lip at the bottom, highlight and outline.
void ButtonFace(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb base, double lip,
                double line);

}  // namespace rr::paint
