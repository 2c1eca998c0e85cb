/*
 * Paints the texture of one role's look with cairo and gives the UV rectangles of its parts. Flat
 * colour swatches lie at the top, and the front and back jersey numbers fill the bottom half.
 * SwatchRect and NumberRect repeat the pixel layout that Paint draws, so a change to cell sizes or
 * positions must be made to both. Cairo's y runs down while v runs up, which is why both flip v.
 */
#include "game/content/characters/RoleTexture.h"

#include <cairo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/CairoImage.h"

namespace rr::RoleTexture {
namespace {

constexpr int kCell = 16;  // swatch cells, eight to a row, in the top 32 rows
// The sixteen swatches take two rows of eight. The number cells start at y 64, so two more rows
// would fit before the swatches ran into them.
constexpr int kPerRow = kSize / kCell;
constexpr int kNumberCell = 64;  // the two number cells fill the bottom half

// Block digits on a 2 x 4 grid (y down), as polylines: the squared-off numerals of a jersey.
struct Stroke {
    std::vector<Vec2> points;
};
// Shapes that return to their first point, such as 0 and 8, are not closed paths; the square line
// caps fill that corner. Anything outside 0 to 8 draws a 9.
std::vector<Stroke> DigitStrokes(int d) {
    switch (d) {
        case 0:
            return {{{{0, 0}, {2, 0}, {2, 4}, {0, 4}, {0, 0}}}};
        case 1:
            return {{{{1.1f, 0}, {1.1f, 4}}}, {{{0.3f, 0.8f}, {1.1f, 0}}}};
        case 2:
            return {{{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 4}, {2, 4}}}};
        case 3:
            return {{{{0, 0}, {2, 0}, {2, 4}, {0, 4}}}, {{{0.5f, 2}, {2, 2}}}};
        case 4:
            return {{{{0, 0}, {0, 2.3f}, {2, 2.3f}}}, {{{1.6f, 0.6f}, {1.6f, 4}}}};
        case 5:
            return {{{{2, 0}, {0, 0}, {0, 2}, {2, 2}, {2, 4}, {0, 4}}}};
        case 6:
            return {{{{2, 0}, {0, 0}, {0, 4}, {2, 4}, {2, 2}, {0, 2}}}};
        case 7:
            return {{{{0, 0}, {2, 0}, {0.9f, 4}}}};
        case 8:
            return {{{{0, 0}, {2, 0}, {2, 4}, {0, 4}, {0, 0}}}, {{{0, 2}, {2, 2}}}};
        default:
            return {{{{2, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 4}, {0, 4}}}};
    }
}

void SetColour(cairo_t* cr, const Color4& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Brightens a colour for the prelit variant: 0.5 becomes 0.57, and channels from about 0.9 up
// saturate at 1. Alpha is forced to 1.
Color4 Lift(const Color4& c, bool prelit) {
    if (!prelit) return c;
    return {std::min(1.f, c.r * 1.08f + 0.03f), std::min(1.f, c.g * 1.08f + 0.03f),
            std::min(1.f, c.b * 1.08f + 0.03f), 1.f};
}

// The number centred in the cell at (x0, y0): the trim colour with a darker jersey outline.
void PaintNumber(cairo_t* cr, const RoleLook& look, int x0, int y0, bool prelit) {
    // The clamp rules out a minus sign and a third digit, so each character is a digit and the
    // text fits its cell.
    std::string text = std::to_string(std::clamp(look.number, 0, 99));
    const double digitH = 40, unit = digitH / 4.0, digitW = 2 * unit, gap = 9;
    // Two digits are 49 pixels wide and start 7.5 into the cell; a single one is 20 wide and
    // starts 22 in.
    const double width = text.size() * digitW + (text.size() - 1) * gap;
    const double left = x0 + (kNumberCell - width) / 2.0, top = y0 + (kNumberCell - digitH) / 2.0;
    const Color4 outline = Lift(Color4::Lerp(look.jersey, Color4::Black(), 0.45f), prelit);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    // The outline of the whole number goes down before any trim. Drawn stroke by stroke instead,
    // the outline of the 8's crossbar would cut through the trim of its ring. The widths 10.5 and
    // 6 leave 2.25 pixels of outline showing on each side.
    for (int pass = 0; pass < 2; ++pass) {
        SetColour(cr, pass == 0 ? outline : Lift(look.trim, prelit));
        cairo_set_line_width(cr, pass == 0 ? 10.5 : 6.0);
        for (size_t i = 0; i < text.size(); ++i) {
            const double dx = left + i * (digitW + gap);
            for (const Stroke& s : DigitStrokes(text[i] - '0')) {
                for (size_t k = 0; k < s.points.size(); ++k) {
                    const double px = dx + s.points[k].x * unit, py = top + s.points[k].y * unit;
                    if (k == 0)
                        cairo_move_to(cr, px, py);
                    else
                        cairo_line_to(cr, px, py);
                }
                // Stroking also clears the current path, so the next polyline starts fresh.
                cairo_stroke(cr);
            }
        }
    }
}

}  // namespace

UvRect SwatchRect(Swatch s) {
    const int i = static_cast<int>(s);
    const float x0 = static_cast<float>((i % kPerRow) * kCell),
                y0 = static_cast<float>((i / kPerRow) * kCell);
    const float n = static_cast<float>(kSize);
    // Only the middle 8 x 8 pixels of a cell are used, so bilinear filtering does not pull in a
    // neighbour's colour. Index 9 has its cell at (16, 16), giving u 20/128 to 28/128 and v
    // 100/128 to 108/128.
    return {(x0 + 4) / n, 1.f - (y0 + 12) / n, (x0 + 12) / n, 1.f - (y0 + 4) / n};
}

UvRect NumberRect(bool back) {
    const float n = static_cast<float>(kSize);
    const float x0 = back ? static_cast<float>(kNumberCell) : 0.f,
                y0 = static_cast<float>(kSize - kNumberCell);
    // No inset is needed as for swatches, since the number is centred and its cell is jersey
    // colour around it. The front covers u 0 to 0.5, the back 0.5 to 1, both with v 0 to 0.5.
    return {x0 / n, 1.f - (y0 + kNumberCell) / n, (x0 + kNumberCell) / n, 1.f - y0 / n};
}

// Returns the plain colour; Paint applies the prelit lift afterwards, so callers of this function
// get it unlifted.
Color4 SwatchColor(const RoleLook& look, Swatch s) {
    switch (s) {
        case Swatch::Skin:
            return look.skin;
        case Swatch::SkinShade:
            return Color4::Lerp(look.skin, Color4::Hex(0x5A2A22), 0.18f);
        case Swatch::Hair:
            return look.hairColor;
        case Swatch::Jersey:
            return look.jersey;
        case Swatch::Trim:
            return look.trim;
        case Swatch::Shorts:
            return look.shorts;
        case Swatch::Shoe:
            return look.shoe;
        case Swatch::ShoeAccent:
            return look.shoeAccent;
        case Swatch::Sole:
            return look.sole;
        case Swatch::Sock:
            return look.sock;
        case Swatch::Band:
            return look.band;
        case Swatch::Eye:
            return Color4::Hex(0x1E1A24);
        case Swatch::EyeWhite:
            return Color4::Hex(0xFFFFFF);
        case Swatch::Mouth:
            return Color4::Lerp(look.skin, Color4::Hex(0x4A1418), 0.55f);
        case Swatch::White:
            return Color4::Hex(0xF7F7F2);
        // A shaved head shows no hair to match, so its brows are a darkened skin tone.
        case Swatch::Brow:
            return look.hair == HairStyle::BaldBand ? Color4::Lerp(look.skin, Color4::Black(), 0.55f)
                                                    : look.hairColor;
        case Swatch::Count:
            break;
    }
    return Color4::White();
}

Image Paint(const RoleLook& look, bool prelit) {
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(surf);
    // Everything outside the swatches and numbers is jersey: a stray coordinate still looks right.
    SetColour(cr, Lift(look.jersey, prelit));
    cairo_paint(cr);
    // The cell position comes from the enum value, as in SwatchRect, so reordering Swatch moves
    // both together.
    for (int i = 0; i < static_cast<int>(Swatch::Count); ++i) {
        SetColour(cr, Lift(SwatchColor(look, static_cast<Swatch>(i)), prelit));
        cairo_rectangle(cr, (i % kPerRow) * kCell, (i / kPerRow) * kCell, kCell, kCell);
        cairo_fill(cr);
    }
    for (int back = 0; back < 2; ++back)
        PaintNumber(cr, look, back * kNumberCell, kSize - kNumberCell, prelit);
    cairo_destroy(cr);
    // The surface has to outlive this call, which reads the picture from it; the context is
    // finished with by now.
    Image img = ImageFromCairoSurface(surf);
    cairo_surface_destroy(surf);
    return img;
}

TexturePtr Build(const RoleLook& look, bool prelit) {
    // The prefix keeps the two variants of a role apart by name: role 3 gives Role3 and RoleMin3.
    return Texture::FromImage((prelit ? "RoleMin" : "Role") + std::to_string(look.roleId),
                              Paint(look, prelit), TextureFilter::Bilinear, TextureWrap::Clamp);
}

}  // namespace rr::RoleTexture
