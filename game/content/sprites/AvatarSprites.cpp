// Player icons: stylised faces over a coloured tile, varied in skin, hair, beard and jersey so that
// neighbouring rows of a ranking list read as different people.
#include <cairo.h>

#include <cmath>
#include <string>

#include "game/content/sprites/SpritePaint.h"
#include "game/content/sprites/SpriteSets.h"

namespace rr {
namespace {
using namespace paint;

// The figures below are drawn in fixed coordinates for a 128-pixel canvas. Only the tile, its
// sheen and its trim follow the size passed in, so changing this value alone would not scale a
// face.
constexpr int kIcon = 128;

// Afro and Long are painted in two parts, one behind the head and one in front; the other styles
// are painted in front only.
enum class Hair { Buzz, Afro, Spiky, Bald, FlatTop, SidePart, Headband, Cap, Long, Mohawk };
enum class Beard { None, Stubble, Goatee, Full };

// The hair colour also tints the beard and, except on a bald head, the brows; the jersey colour
// also tints the headband and the cap.
struct Face {
    uint32_t skin, hair;
    Hair style;
    uint32_t tile, jersey;
    Beard beard;
};

// Index k is "touxiang" + k (1..19); index 0 is unused (id 0 of a ranking is the public icon).
constexpr Face kFaces[20] = {
    {0, 0, Hair::Buzz, 0, 0, Beard::None},
    {0xE8B48A, 0x1E1A18, Hair::Spiky, 0xFF8A1F, 0x1E3A78, Beard::None},
    {0x7A4A2C, 0x1E1A18, Hair::Afro, 0x19C3B3, 0xF6C232, Beard::None},
    {0xF5D0B0, 0xE2B64E, Hair::SidePart, 0x4FA8E8, 0xD9343B, Beard::None},
    {0xA86B43, 0x1E1A18, Hair::Cap, 0xFFD34D, 0x6B3FA0, Beard::Stubble},
    {0xC98B5E, 0x4A2E1E, Hair::Headband, 0xF0474C, 0xF7F7F2, Beard::None},
    {0x5A3620, 0x1E1A18, Hair::Bald, 0x42C964, 0x1B2A4A, Beard::Goatee},
    {0xF5D0B0, 0xB5472A, Hair::Long, 0x8E63C9, 0x16A89A, Beard::None},
    {0xE8B48A, 0x4A2E1E, Hair::FlatTop, 0xFF8A1F, 0x23252B, Beard::Full},
    {0xA86B43, 0x2E6FD8, Hair::Mohawk, 0x1B2A4A, 0xFF8A1F, Beard::None},
    {0xC98B5E, 0x1E1A18, Hair::Buzz, 0x19C3B3, 0xD9343B, Beard::Stubble},
    {0xF5D0B0, 0x7A4B2A, Hair::Cap, 0xF0474C, 0x1E3A78, Beard::None},
    {0x7A4A2C, 0x4A2E1E, Hair::Spiky, 0xFFD34D, 0x1F8A4C, Beard::None},
    {0xE8B48A, 0xE85B9B, Hair::Long, 0x4FA8E8, 0xF7F7F2, Beard::None},
    {0x5A3620, 0x1E1A18, Hair::FlatTop, 0xFF8A1F, 0x16A89A, Beard::None},
    {0xF5D0B0, 0xB8B8B8, Hair::SidePart, 0x42C964, 0x6B3FA0, Beard::Full},
    {0xC98B5E, 0x1E1A18, Hair::Afro, 0x8E63C9, 0xF6C232, Beard::Goatee},
    {0xA86B43, 0x7A4B2A, Hair::Headband, 0x19C3B3, 0x23252B, Beard::None},
    {0xE8B48A, 0xE2B64E, Hair::Mohawk, 0xF0474C, 0x1E3A78, Beard::Stubble},
    {0x7A4A2C, 0x1E1A18, Hair::Bald, 0xFFD34D, 0xD9343B, Beard::None},
};

// Centre and radii of the head ellipse, which covers x 37 to 91 and y 29 to 91. The hair, ears and
// features are placed relative to it or to match it.
constexpr double kCx = 64, kCy = 60, kRx = 27, kRy = 31;
constexpr double kLine = kLineLarge;

// Adds the head ellipse to the path, each radius enlarged by `grow` pixels. A unit circle is drawn
// under a scale that is undone before returning: cairo keeps the path across a restore, so a later
// stroke has an even width instead of a stretched one.
void HeadPath(cairo_t* cr, double grow = 0) {
    cairo_save(cr);
    cairo_translate(cr, kCx, kCy);
    cairo_scale(cr, kRx + grow, kRy + grow);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void Tile(cairo_t* cr, double w, double h, Rgb c) {
    RoundedRect(cr, 2, 2, w - 4, h - 4, 22);
    VerticalGradient(cr, 0, h, Lighter(c, 0.25), Darker(c, 0.1));
    cairo_fill(cr);
}

// Cuts the face and shoulders to the tile, adds the sheen and the tile's outline.
void TrimAndFinish(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 2, 2, w - 4, h - 4, 22);
    KeepInside(cr);
    RoundedRect(cr, 2, 2, w - 4, h - 4, 22);
    Gloss(cr, 2, h - 4, 0.16);
    RoundedRect(cr, 2, 2, w - 4, h - 4, 22);
    // Stroked after the trim because a stroke straddles its path: trimming later would cut away
    // the outer half.
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
}

void Body(cairo_t* cr, Rgb skin, Rgb jersey) {
    // Shoulders run off the bottom of the tile.
    cairo_new_path(cr);
    // The curve starts and ends at y 140, below the 128-pixel canvas, so the bottom edge of its
    // outline never shows.
    cairo_move_to(cr, 14, 140);
    cairo_curve_to(cr, 14, 108, 30, 98, 64, 98);
    cairo_curve_to(cr, 98, 98, 114, 108, 114, 140);
    cairo_close_path(cr);
    FillAndOutline(cr, jersey, kLine);
    // Neck and the V of the collar.
    double neck[] = {54, 80, 74, 80, 74, 98, 64, 112, 54, 98};
    // The neck starts at y 80, inside the head, whose chin is at 91. PaintFace fills the head
    // afterwards and hides the neck's top edge.
    Polygon(cr, neck, 5);
    FillAndOutline(cr, skin, kLine);
    // Collar trim.
    cairo_move_to(cr, 50, 99);
    cairo_line_to(cr, 64, 116);
    cairo_line_to(cr, 78, 99);
    Colour(cr, Lighter(jersey, 0.55));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// Fills the part of a slightly enlarged head that lies above y = `below`. The clip cuts the
// outline as well, leaving a straight hairline with no ink along it. `alpha` thins only the fill;
// the outline stays solid.
void HairCap(cairo_t* cr, Rgb hair, double below, double alpha = 1.0) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kIcon, below);
    cairo_clip(cr);
    HeadPath(cr, 2);
    Colour(cr, hair, alpha);
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Must run before Body and the head fill, which cover its middle and leave a rim of hair. The Afro
// circle spans x 24 to 104, so 13 pixels show on either side of the head; the long hair reaches y
// 102, where the shoulders overlap it.
void HairBehind(cairo_t* cr, const Face& f) {
    Rgb hair = Hex(f.hair);
    if (f.style == Hair::Afro) {
        Circle(cr, kCx, kCy - 8, 40);
        FillAndOutline(cr, hair, kLine);
    } else if (f.style == Hair::Long) {
        RoundedRect(cr, kCx - 35, kCy - 30, 70, 72, 26);
        FillAndOutline(cr, hair, kLine);
    }
}

void HairFront(cairo_t* cr, const Face& f) {
    Rgb hair = Hex(f.hair), jersey = Hex(f.jersey);
    switch (f.style) {
        case Hair::Buzz:
            HairCap(cr, hair, 44);
            break;
        case Hair::Afro:
            HairCap(cr, hair, 42);
            break;
        case Hair::Long:
            HairCap(cr, hair, 46);
            break;
        case Hair::Spiky: {
            HairCap(cr, hair, 44);
            // Eleven x, y pairs: five tips between two base corners at y 44, the same height at
            // which the cap of hair is cut. The count passed to Polygon must match the pairs.
            double spikes[] = {36, 44, 34, 22, 46, 32, 50, 14, 60, 28, 66,
                               10, 74, 28, 82, 14, 84, 32, 94, 22, 92, 44};
            Polygon(cr, spikes, 11);
            FillAndOutline(cr, hair, kLine);
            break;
        }
        // No hair, just a pale highlight on the scalp. The scale is undone before the fill, which
        // uses the path already built.
        case Hair::Bald:
            cairo_save(cr);
            cairo_translate(cr, kCx - 9, kCy - 20);
            cairo_scale(cr, 9, 4.5);
            Circle(cr, 0, 0, 1);
            cairo_restore(cr);
            Colour(cr, kWhite, 0.45);
            cairo_fill(cr);
            break;
        case Hair::FlatTop:
            HairCap(cr, hair, 46);
            // The box rises to y 18, 11 pixels above the top of the head, and the cap of hair
            // fills the space from it to the hairline.
            RoundedRect(cr, kCx - 27, 18, 54, 24, 5);
            FillAndOutline(cr, hair, kLine);
            break;
        case Hair::SidePart:
            HairCap(cr, hair, 45);
            cairo_move_to(cr, kCx - 30, kCy - 12);
            cairo_curve_to(cr, kCx - 34, kCy - 40, kCx + 10, kCy - 46, kCx + 30, kCy - 22);
            cairo_curve_to(cr, kCx + 10, kCy - 28, kCx - 12, kCy - 26, kCx - 30, kCy - 12);
            cairo_close_path(cr);
            FillAndOutline(cr, Lighter(hair, 0.08), kLine);
            break;
        case Hair::Headband:
            HairCap(cr, hair, 44);
            cairo_save(cr);
            // Clipping to the head lets the band be a plain rectangle across the whole icon. It
            // spans y 38 to 47 and so covers the hairline at 44.
            HeadPath(cr, 1);
            cairo_clip(cr);
            cairo_rectangle(cr, 0, 38, kIcon, 9);
            FillAndOutline(cr, jersey, kLineSmall);
            cairo_restore(cr);
            break;
        case Hair::Cap:
            // The hair goes down to y 50 but the crown stops at 44, so a strip of hair shows below
            // the cap where the visor does not cover it.
            HairCap(cr, hair, 50);
            cairo_save(cr);
            cairo_rectangle(cr, 0, 0, kIcon, 44);
            cairo_clip(cr);
            HeadPath(cr, 3);
            FillAndOutline(cr, jersey, kLine);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_translate(cr, kCx + 10, 44);  // the visor juts forward and to one side
            cairo_scale(cr, 30, 5.5);
            Circle(cr, 0, 0, 1);
            cairo_restore(cr);
            FillAndOutline(cr, Darker(jersey, 0.2), kLine);
            Circle(cr, kCx, 26, 3);
            Colour(cr, Lighter(jersey, 0.6));
            cairo_fill(cr);
            break;
        case Hair::Mohawk:
            // A faint fill lets the skin show through, so the sides look shaved beside the solid
            // crest.
            HairCap(cr, hair, 44, 0.35);
            RoundedRect(cr, kCx - 7, 12, 14, 36, 7);
            FillAndOutline(cr, hair, kLine);
            break;
    }
}

// Expects the head to be filled already: the beard tint, ears, outline, eyes and mouth go on top
// of that skin. HairFront runs afterwards and may overlap the brows.
void Features(cairo_t* cr, const Face& f) {
    Rgb skin = Hex(f.skin), hair = Hex(f.hair);
    if (f.beard == Beard::Full || f.beard == Beard::Stubble) {
        // The lower face in the hair colour: a hard-edged gradient over the head's own outline.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, kCy + 8, 0, kCy + 9);
        double a = f.beard == Beard::Full ? 1.0 : 0.3;
        // The alpha jumps from 0 to `a` between y 68 and 69, and cairo extends the end stops
        // outwards: everything above stays clear and everything below is tinted evenly.
        cairo_pattern_add_color_stop_rgba(p, 0, hair.r, hair.g, hair.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, hair.r, hair.g, hair.b, a);
        cairo_set_source(cr, p);
        HeadPath(cr, 0);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // Ears sit on the head outline.
    for (int s = -1; s <= 1; s += 2) {
        Circle(cr, kCx + s * (kRx + 1), kCy + 4, 6);
        FillAndOutline(cr, Darker(skin, 0.06), kLineSmall);
    }
    // The outline comes after the beard and ears so that neither covers it.
    HeadPath(cr, 0);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
    // Eyes and brows.
    for (int s = -1; s <= 1; s += 2) {
        double ex = kCx + s * 11, ey = kCy + 1;
        cairo_save(cr);
        cairo_translate(cr, ex, ey);
        cairo_scale(cr, 5.5, 6.5);
        Circle(cr, 0, 0, 1);
        cairo_restore(cr);
        Colour(cr, kWhite);
        cairo_fill(cr);
        // Both pupils are shifted the same way, so the eyes look in one direction.
        Circle(cr, ex + 1, ey + 1, 3.4);
        Colour(cr, kInk);
        cairo_fill(cr);
        // The left brow rises 2 pixels towards the nose, from (47, 52) to (59, 50); the right one
        // is level at y 51.
        cairo_move_to(cr, ex - 6, ey - 10 + (s > 0 ? 0 : 1));
        cairo_line_to(cr, ex + 6, ey - 11 + (s > 0 ? 1 : 0));
        Colour(cr, f.style == Hair::Bald ? Darker(skin, 0.5) : Darker(hair, 0.1));
        cairo_set_line_width(cr, 3.5);
        // The cap style stays set after the loop, so the nose stroke below has round ends too.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Nose and smile.
    cairo_move_to(cr, kCx - 2, kCy + 5);
    cairo_curve_to(cr, kCx - 4, kCy + 11, kCx + 1, kCy + 12, kCx + 3, kCy + 11);
    Colour(cr, Darker(skin, 0.35));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Rgb mouthBg = f.beard == Beard::Full ? hair : skin;
    cairo_new_sub_path(cr);
    // With y pointing down, 0.2 to 0.8 pi is the lower part of the circle; closing the path adds
    // the straight upper lip.
    cairo_arc(cr, kCx, kCy + 14, 9, 0.2 * M_PI, 0.8 * M_PI);
    cairo_close_path(cr);
    Colour(cr, Mix(Hex(0x7A1E24), mouthBg, 0.1));
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (f.beard == Beard::Goatee) {
        RoundedRect(cr, kCx - 6, kCy + 23, 12, 9, 4);
        FillAndOutline(cr, hair, 2.5);
    }
}

// Paints from back to front. The trim has to come last, since the hair and shoulders may run past
// the tile.
void PaintFace(cairo_t* cr, const Face& f, double w, double h) {
    Tile(cr, w, h, Hex(f.tile));
    HairBehind(cr, f);
    Body(cr, Hex(f.skin), Hex(f.jersey));
    HeadPath(cr, 0);
    RadialGradient(cr, kCx - 8, kCy - 12, kRy * 1.6, Lighter(Hex(f.skin), 0.12), Darker(Hex(f.skin), 0.06));
    cairo_fill(cr);
    Features(cr, f);
    HairFront(cr, f);
    TrimAndFinish(cr, w, h);
}

// The public icon: a plain silhouette, no face, so it reads as "anybody".
void PaintPublic(cairo_t* cr, double w, double h) {
    Tile(cr, w, h, kGrey);
    Rgb fig = Lighter(kGrey, 0.75);
    cairo_move_to(cr, 16, 140);
    cairo_curve_to(cr, 16, 104, 34, 94, 64, 94);
    cairo_curve_to(cr, 94, 94, 112, 104, 112, 140);
    cairo_close_path(cr);
    FillAndOutline(cr, fig, kLine);
    Circle(cr, 64, 56, 26);
    FillAndOutline(cr, fig, kLine);
    TrimAndFinish(cr, w, h);
}

}  // namespace

// Starts at 1 to skip the unused first row. The bound matches the size of kFaces, so another face
// needs both changed.
void AddAvatarSprites(AtlasBuilder& b) {
    for (int k = 1; k < 20; ++k)
        b.Add("touxiang" + std::to_string(k), kIcon, kIcon,
              [k](cairo_t* cr, double w, double h) { PaintFace(cr, kFaces[k], w, h); });
    b.Add("gongongtouxiang", kIcon, kIcon, PaintPublic);
}

}  // namespace rr
