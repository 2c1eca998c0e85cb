// League tier badges. Each tier changes the emblem's outline and adds ornaments (wings, stars,
// laurels, a crown) as well as changing the metal, so tiers stay apart without relying on colour.
#include <cairo.h>

#include <cmath>
#include <string>

#include "game/content/sprites/SpritePaint.h"
#include "game/content/sprites/SpriteSets.h"

namespace rr {
namespace {
using namespace paint;

// Drawn in a 256-unit square and scaled to the cell.
constexpr double kDesign = 256;
// The emblem's centre lies 10 units below the middle of the 256 square, which leaves the top free
// for the stars and the crown. Crown's points and the shield's left and right sides are plain
// numbers built around x 128, so they need changing by hand if kCx moves.
constexpr double kCx = 128, kCy = 138;
constexpr double kLine = 6;

// EmblemPath turns the shape into an outline. PaintBadge tests it as well: Round changes the
// face's shading and the ball, Rhombus adds facets and lifts the stars.
enum class Shape { Shield, Hexagon, Rhombus, Octagon, Round };

// Stars and crown share the space above the emblem, so the crowned row of kTiers has no stars.
struct Tier {
    const char* sprite;
    Rgb light, dark;
    Shape shape;
    int wings;  // 0 none, 1 small, 2 large
    int stars;
    // `crown` also turns the rim and the wings gold, leaving `light` and `dark` to the face.
    bool laurel, crown;
};

// These rows must outlive the painters: the lambdas in AddRankSprites hold references into this
// array, which its static storage keeps valid.
const Tier kTiers[8] = {
    {"qingtongduanwei", Hex(0xF0B27A), Hex(0x9A5A2E), Shape::Shield, 0, 0, false, false},
    {"baiyinduanwei", Hex(0xF4F7FA), Hex(0x8D99A8), Shape::Shield, 1, 0, false, false},
    {"huangjinduanwei", Hex(0xFFE58A), Hex(0xD18E12), Shape::Shield, 1, 1, false, false},
    {"baijinduanwei", Hex(0xC9FFF6), Hex(0x2E9C8E), Shape::Hexagon, 1, 2, false, false},
    {"zuanshiduanwei", Hex(0xA8DDFF), Hex(0x2762C9), Shape::Rhombus, 2, 3, false, false},
    {"dashiduanwei", Hex(0xE2C2FF), Hex(0x6E33B8), Shape::Octagon, 0, 3, true, false},
    {"wangzheduanwei", Hex(0xFF8F8F), Hex(0xB0182A), Shape::Shield, 2, 0, true, true},
    {"duanweilanqiu", Hex(0x5C7BB0), Hex(0x1B2A4A), Shape::Round, 0, 0, false, false},
};

const Rgb kMetalGold = Hex(0xFFD34D), kMetalGoldDark = Hex(0xC98A10);

// Builds the path and leaves the painting to the caller. A positive `grow` moves the outline
// outward, a negative one inward. Shield, hexagon and octagon begin with cairo_new_sub_path, which
// does not clear an earlier path, so the caller must have filled or stroked that one away first.
void EmblemPath(cairo_t* cr, Shape shape, double grow) {
    const double cx = kCx, cy = kCy;
    switch (shape) {
        case Shape::Shield: {
            // With grow -14 the sides go from 66 and 190 to 80 and 176, and the tip from 218 to
            // 204. The heights tied to cy stay where they are.
            double top = 62 - grow, l = 66 - grow, r = 190 + grow, bot = 218 + grow;
            cairo_new_sub_path(cr);
            cairo_move_to(cr, l, top + 10);
            cairo_curve_to(cr, l + 30, top + 2, cx - 24, top - 6, cx, top - 12);
            cairo_curve_to(cr, cx + 24, top - 6, r - 30, top + 2, r, top + 10);
            cairo_line_to(cr, r, cy + 6);
            cairo_curve_to(cr, r, cy + 48, cx + 30, bot - 14, cx, bot);
            cairo_curve_to(cr, cx - 30, bot - 14, l, cy + 48, l, cy + 6);
            cairo_close_path(cr);
            break;
        }
        case Shape::Hexagon:
        case Shape::Octagon: {
            int n = shape == Shape::Hexagon ? 6 : 8;
            // `grow` moves the corners along the radius, so the flat sides move less: 14 at a
            // hexagon's corner is about 12 at its sides.
            double rad = (shape == Shape::Hexagon ? 80 : 78) + grow;
            // The hexagon starts with a corner straight up; the octagon is turned by half a step,
            // 22.5 degrees, so a flat side is on top.
            double start = shape == Shape::Hexagon ? -M_PI / 2 : -M_PI / 2 + M_PI / 8;
            cairo_new_sub_path(cr);
            for (int i = 0; i < n; ++i) {
                double a = start + i * 2 * M_PI / n;
                double x = cx + rad * std::cos(a), y = cy + rad * std::sin(a);
                if (i == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
            cairo_close_path(cr);
            break;
        }
        case Shape::Rhombus: {
            double pts[] = {cx, cy - 88 - grow, cx + 76 + grow, cy, cx, cy + 88 + grow, cx - 76 - grow, cy};
            Polygon(cr, pts, 4);
            break;
        }
        case Shape::Round:
            // Centred at y 130; PaintBadge repeats the offset of 8 for the ball, and the two must
            // agree.
            Circle(cr, cx, cy - 8, 86 + grow);
            break;
    }
}

// Sets the source only; the caller fills. The axis is fixed in design units, running from upper
// left to lower right, so swapping the two colours reverses the light.
void Metal(cairo_t* cr, Rgb light, Rgb dark) {
    cairo_pattern_t* p = cairo_pattern_create_linear(60, 40, 196, 230);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, Mix(light, dark, 0.55).r, Mix(light, dark, 0.55).g,
                                     Mix(light, dark, 0.55).b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so ours can be dropped before the fill.
    cairo_pattern_destroy(p);
}

// One wing of three feathers, mirrored by `side` (-1 left, 1 right).
void Wing(cairo_t* cr, int side, bool large, Rgb light, Rgb dark) {
    // The longest right feather starts at x 186 and ends near 186 + 74 * cos(28 degrees) = 251, so
    // a longer one would soon leave the 256 square.
    const double len = large ? 74 : 56;
    // Lowest feather first, so that the upper ones overlap it. Angles for k = 0, 1, 2 are -28, -2
    // and 24 degrees.
    for (int k = 2; k >= 0; --k) {
        double ang = (-28 + k * 26) * M_PI / 180;  // fanning from up-outward to down-outward
        double bx = kCx + side * 58, by = kCy - 10 + k * 18;
        cairo_save(cr);
        cairo_translate(cr, bx, by);
        // Mirroring before the rotation flips the angle too, so both wings share one set of
        // numbers.
        cairo_scale(cr, side, 1);
        cairo_rotate(cr, ang);
        double l = len - k * 10;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, -11);
        cairo_curve_to(cr, l * 0.5, -20, l * 0.9, -14, l, 0);
        cairo_curve_to(cr, l * 0.85, 10, l * 0.4, 14, 0, 11);
        cairo_close_path(cr);
        cairo_restore(cr);
        Colour(cr, Mix(light, dark, 0.25 + 0.2 * k));
        cairo_fill_preserve(cr);
        Colour(cr, kInk);
        cairo_set_line_width(cr, kLine - 1);
        cairo_stroke(cr);
    }
}

void Laurel(cairo_t* cr) {
    // Two branches rising from under the emblem around its sides; angles in screen terms (y down),
    // 90 degrees being straight below the centre.
    const double cx = kCx, cy = 130, R = 98;
    const Rgb leaf = Mix(kGreen, kGold, 0.35);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        double a0 = (90 + side * -12) * M_PI / 180, a1 = (90 + side * -118) * M_PI / 180;
        // The left branch runs from 102 up to 208 degrees, the right from 78 down to -28.
        // cairo_arc would add a full turn to the right one's end and go the long way round.
        if (side < 0)
            cairo_arc(cr, cx, cy, R - 6, a0, a1);
        else
            cairo_arc_negative(cr, cx, cy, R - 6, a0, a1);
        Colour(cr, Darker(leaf, 0.35));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        for (int k = 0; k < 6; ++k) {
            // Leaves sit 20 to 115 degrees from straight down, just short of the branch's end at
            // 118.
            double deg = 90 - side * (20 + k * 19);
            double a = deg * M_PI / 180;
            double x = cx + R * std::cos(a), y = cy + R * std::sin(a);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // Along the branch, tipped outward and upward.
            cairo_rotate(cr, a + M_PI / 2 + side * 0.5);
            // The unit circle becomes a 15 by 7 ellipse. The restore drops the scale but keeps the
            // path, so the outline below has an even width.
            cairo_scale(cr, 15, 7);
            Circle(cr, 0, 0, 1);
            cairo_restore(cr);
            Colour(cr, k % 2 ? leaf : Lighter(leaf, 0.15));
            cairo_fill_preserve(cr);
            Colour(cr, kInk);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
    }
}

void Crown(cairo_t* cr) {
    // The base at y 60 reaches 10 units below the shield's top at 50, so the crown sits on the
    // emblem and has to be drawn after it.
    double pts[] = {82, 60, 76, 14, 104, 36, 128, 4, 152, 36, 180, 14, 174, 60};
    Polygon(cr, pts, 7);
    VerticalGradient(cr, 4, 60, Lighter(kMetalGold, 0.4), kMetalGoldDark);
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
    for (double x : {104.0, 128.0, 152.0}) {
        Circle(cr, x, 46, 6);
        FillAndOutline(cr, x == 128 ? kRed : kTeal, 3);
    }
}

// Paints from back to front, so the emblem covers the roots of wings and branches. Line widths
// scale with the cell: the 6-unit outline is 3.75 px in a 160 px badge.
void PaintBadge(cairo_t* cr, const Tier& t, double w, double h) {
    cairo_save(cr);
    cairo_scale(cr, w / kDesign, h / kDesign);
    if (t.laurel) Laurel(cr);
    if (t.wings) {
        Wing(cr, -1, t.wings == 2, t.crown ? kMetalGold : t.light, t.crown ? kMetalGoldDark : t.dark);
        Wing(cr, 1, t.wings == 2, t.crown ? kMetalGold : t.light, t.crown ? kMetalGoldDark : t.dark);
    }
    // Rim in the tier's metal (gold for the top tier), then the face, then the ball.
    EmblemPath(cr, t.shape, 0);
    if (t.crown)
        Metal(cr, Lighter(kMetalGold, 0.3), kMetalGoldDark);
    else
        Metal(cr, t.light, t.dark);
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
    EmblemPath(cr, t.shape, -14);
    // Elsewhere the face takes the gradient reversed against its rim, which makes it look sunken.
    // The crowned tier already contrasts through its gold rim.
    if (t.crown || t.shape == Shape::Round)
        Metal(cr, t.light, t.dark);
    else
        Metal(cr, Darker(t.dark, 0.1), Lighter(t.light, 0.1));
    cairo_fill_preserve(cr);
    Colour(cr, Darker(t.dark, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (t.shape == Shape::Rhombus) {  // gem facets
        Colour(cr, kWhite, 0.35);
        cairo_set_line_width(cr, 3);
        // The lines end at the corners of the inset face: 88 - 14 = 74 up and down, 76 - 14 = 62
        // sideways. Change them together with the -14 above.
        cairo_move_to(cr, kCx, kCy - 74);
        cairo_line_to(cr, kCx, kCy + 74);
        cairo_move_to(cr, kCx - 62, kCy);
        cairo_line_to(cr, kCx + 62, kCy);
        cairo_stroke(cr);
    }
    double ballR = t.shape == Shape::Round ? 54 : 40;
    double ballY = t.shape == Shape::Round ? kCy - 8 : kCy;
    Basketball(cr, kCx, ballY, ballR, kLine - 1);
    // Sheen over the emblem.
    EmblemPath(cr, t.shape, 0);
    Gloss(cr, 30, 200, 0.35);
    for (int k = 0; k < t.stars; ++k) {  // stars in an arc over the emblem
        // Dividing by 2.0 keeps an even count centred: two stars stand at -17 and 17, three at
        // -34, 0 and 34.
        double off = (k - (t.stars - 1) / 2.0) * 34;
        // Outer stars sit lower: with three, y is 46.2, 36, 46.2. The rhombus rises to a point at
        // y 50, so its stars move up by 12 to clear it.
        double y = 36 + std::fabs(off) * 0.3 - (t.shape == Shape::Rhombus ? 12 : 0);
        Star(cr, kCx + off, y, 17, 8);
        VerticalGradient(cr, y - 17, y + 17, Lighter(kGold, 0.4), kMetalGoldDark);
        cairo_fill_preserve(cr);
        Colour(cr, kInk);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    if (t.crown) Crown(cr);
    cairo_restore(cr);
}

}  // namespace

void AddRankSprites(AtlasBuilder& b) {
    // The menus show the large badges scaled down (a quarter to a third); the dialogs show the
    // "UI_rank_" ones at their own size.
    for (const Tier& t : kTiers) {
        // `t` refers to the array's element, so the captured reference stays good after the loop
        // ends.
        b.Add(t.sprite, 256, 256, [&t](cairo_t* cr, double w, double h) { PaintBadge(cr, t, w, h); });
        b.Add(std::string("UI_rank_") + t.sprite, 160, 160,
              [&t](cairo_t* cr, double w, double h) { PaintBadge(cr, t, w, h); });
    }
}

}  // namespace rr
