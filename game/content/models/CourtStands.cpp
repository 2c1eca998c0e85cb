// Tiers of seats round the court with the crowd on them. Each side is cut into segments along
// its length so the parts behind or beside the camera are culled. The crowd is painted: a
// picture of rows of fans (drawn with cairo at start-up) repeated along one slope a block, not
// thousands of little boxes, whose triangles cost a software rasteriser more than all the
// players together.
#include <cairo.h>

#include <algorithm>

#include "engine/ui/CairoImage.h"
#include "game/content/models/CourtBuild.h"

namespace rr::court {
namespace {

using namespace CourtMetrics;
constexpr float kTierDepth = 16.f, kTierRise = 9.f;
constexpr float kCrowdRepeat = 128.f, kCrowdHeight = 13.f;

const Color4 kShirts[] = {Color4::Hex(0xF0474C), Color4::Hex(0xFFD34D), Color4::Hex(0x19C3B3), Color4::Hex(0xFFFFFF),
                          Color4::Hex(0x2F6FE4), Color4::Hex(0xFF8A1F), Color4::Hex(0x8E5BD6), Color4::Hex(0x42C964),
                          Color4::Hex(0x2B2F3A)};
const Color4 kSkins[] = {Color4::Hex(0xF2C9A0), Color4::Hex(0xD9A066), Color4::Hex(0xA86B3C), Color4::Hex(0x6E4326)};

// One block of stands along a side: `along` runs the length of the block, `out` away from the
// court; the first tier's front edge is `start` from the court's centre line of that side.
void Block(const CourtStyle& st, MeshBuilder& b, const Vec3& out, const Vec3& along, float start, float length,
           uint32_t seed) {
    Lcg rng{seed};
    const Vec3 up = Vec3::Up();
    auto place = [&](float o, float y, float a) { return out * o + up * y + along * a; };
    // A rotation taking x to `along`, y up, z to `out`.
    Mat4 basis;
    basis.At(0, 0) = along.x, basis.At(1, 0) = along.y, basis.At(2, 0) = along.z;
    basis.At(0, 1) = 0, basis.At(1, 1) = 1, basis.At(2, 1) = 0;
    basis.At(0, 2) = out.x, basis.At(1, 2) = out.y, basis.At(2, 2) = out.z;
    b.SetFlat(false);  // flat faces anyway
    // The wall behind the top tier.
    const float back = start + kTierDepth * st.standTiers + 2.f;
    b.SetColor(st.walls);
    b.SetTransform(Mat4::Translate(place(back, 60.f, 0)) * basis);
    b.AddBox({length + 80.f, 120.f, 4.f}, MeshBuilder::kBoxBack);
    // The tiers and the crowd on them: one slope from the foot of the first tier to the heads
    // of the last row, painted by "Rim/Stands" (its v is the height above the floor). It stands
    // where the fronts of the bands stood, so it looks the same from the court.
    b.BeginSubMesh();
    b.SetColor(Color4::White());
    b.SetTransform(Mat4::Identity());
    const int last = st.standTiers - 1;
    const float frontOfLast = start + kTierDepth * last + 4.f;
    const float top = kTierRise * st.standTiers + kCrowdHeight;
    const float half = length * 0.5f;
    const float u0 = rng.Next();
    b.SetUvRect(u0, 0, u0 + length / kCrowdRepeat, top);
    b.AddQuad(place(start, 0, -half), place(start, 0, half), place(frontOfLast, top, half),
              place(frontOfLast, top, -half), -out);
    b.SetUvRect(0, 0, 1, 1);
}

TexturePtr CrowdTexture(const CourtStyle& st) {
    // 128 x 13 units: a dozen fans side by side, some cheering. Drawn in a 512 x 52 frame onto
    // a picture of half that, two pixels a unit, about as fine as the stands are ever seen from
    // the court: so it is read without mip levels. (With them, the jump of the coordinates from
    // one band to the next picks the smallest level along every join: grey lines.)
    const int w = 512, h = 52;
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w / 2, h / 2);
    cairo_t* cr = cairo_create(surf);
    cairo_scale(cr, 0.5, 0.5);
    auto set = [cr](const Color4& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); };
    set(Color4::Lerp(st.seats, Color4::Black(), 0.35f));
    cairo_paint(cr);
    Lcg rng{1234u};
    for (int row = 0; row < 2; ++row) {  // a back row peeking over the front one
        const double base = row ? h - 14.0 : h;
        const double scale = row ? 0.8 : 1.0;
        for (double x = row ? 18.0 : 6.0; x < w - 10; x += 40.0 + rng.Next() * 6.0) {
            const Color4 shirt = kShirts[static_cast<int>(rng.Next() * 8.999f)];
            const Color4 skin = kSkins[static_cast<int>(rng.Next() * 3.999f)];
            const double bw = 24 * scale, bh = 26 * scale, headR = 7.5 * scale;
            const bool cheer = rng.Next() < 0.25f;
            set(shirt);
            cairo_new_path(cr);
            const double r = 6 * scale;
            const double x0 = x, y0 = base - bh, x1 = x + bw, y1 = base + 4;
            cairo_arc(cr, x0 + r, y0 + r, r, 3.14159, 4.71239);
            cairo_arc(cr, x1 - r, y0 + r, r, 4.71239, 6.28318);
            cairo_line_to(cr, x1, y1);
            cairo_line_to(cr, x0, y1);
            cairo_close_path(cr);
            cairo_fill(cr);
            if (cheer) {  // arms up
                cairo_set_line_width(cr, 5 * scale);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_move_to(cr, x0 + 3, y0 + 6);
                cairo_line_to(cr, x0 - 4, y0 - 12 * scale);
                cairo_move_to(cr, x1 - 3, y0 + 6);
                cairo_line_to(cr, x1 + 4, y0 - 12 * scale);
                cairo_stroke(cr);
            }
            set(skin);
            cairo_arc(cr, x + bw / 2, y0 - headR + 2, headR, 0, 6.28318);
            cairo_fill(cr);
        }
    }
    cairo_destroy(cr);
    Image img = ImageFromCairoSurface(surf);
    cairo_surface_destroy(surf);
    return Texture::FromImage("Crowd", img, TextureFilter::Bilinear, TextureWrap::Repeat);
}

}  // namespace

MaterialPtr StandsMaterial(const CourtStyle& st) {
    auto m = std::make_shared<Material>("Rim/Stands", "Crowd");
    if (st.crowd) m->SetMainTexture(CrowdTexture(st));
    // The front of the first tier (the only riser not behind a crowd) and its bright edge.
    m->SetColor("_Seats", Color4::Lerp(st.seats, st.seatsEdge, 0.5f));
    m->SetColor("_Edge", st.seatsEdge);
    m->SetFloat("_Rise", kTierRise);
    m->SetFloat("_Band", kCrowdHeight);
    return m;
}

std::vector<StandSegment> BuildStands(const CourtStyle& st) {
    std::vector<StandSegment> out;
    const float sideStart = HalfWidth + 62.f, endStart = HalfLength + 84.f;
    const float sideLen = 2.f * (HalfLength + 60.f), endLen = 2.f * (HalfWidth + 60.f);
    constexpr int kSideSegments = 4;
    const float seg = sideLen / kSideSegments;
    for (int side = 0; side < 2; ++side) {
        const float sx = side ? -1.f : 1.f;
        for (int i = 0; i < kSideSegments; ++i) {
            MeshBuilder b;
            const float centre = -sideLen * 0.5f + seg * (i + 0.5f);
            // Built round the origin along +z, then moved along the side.
            Block(st, b, {sx, 0, 0}, {0, 0, sx}, sideStart, seg, 11u + 7u * (side * kSideSegments + i));
            out.push_back({b.BuildShared("Stands"), {0, 0, centre}});
        }
    }
    for (int end = 0; end < 2; ++end) {
        MeshBuilder b;
        const float sz = end ? -1.f : 1.f;
        Block(st, b, {0, 0, sz}, {-sz, 0, 0}, endStart, endLen, 97u + end);
        out.push_back({b.BuildShared("Stands"), {}});
    }
    return out;
}

}  // namespace rr::court
