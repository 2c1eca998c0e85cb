// The floor: the ground round the court, the apron, the playing area in the court's material,
// the painted lines and the two team zones.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/content/court/CourtKit.h"
#include "game/content/court/CourtPieces.h"
#include "game/content/court/CourtView.h"

namespace rr::courtkit {
namespace {

constexpr float kArcEnd = 26.5f;  // degrees off the baseline where the arc meets the corner lines

// The floor's coloured rectangles, each laid over the ones before, painted as one layer: a grid
// through every rectangle's edges, each cell in the colour on top there. Laid on top of each other
// the ground, the apron, the court and its keys were up to four surfaces at a pixel, the largest
// of the frame, and a software rasteriser shades each; as a grid each pixel is one surface, and
// neighbouring cells share their corners exactly, so no pixel shows through at a seam.
class FloorLayers {
public:
    void Rect(float x0, float z0, float x1, float z1, const Color4& c) {
        rects_.push_back({x0, z0, x1, z1, c});
    }
    void PaintInto(FlatPainter& p, float y) const {
        std::vector<float> xs, zs;
        for (const R& r : rects_) {
            xs.insert(xs.end(), {r.x0, r.x1});
            zs.insert(zs.end(), {r.z0, r.z1});
        }
        for (std::vector<float>* v : {&xs, &zs}) {
            std::sort(v->begin(), v->end());
            v->erase(std::unique(v->begin(), v->end()), v->end());
        }
        for (size_t j = 0; j + 1 < zs.size(); ++j)
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                const float cx = (xs[i] + xs[i + 1]) * 0.5f, cz = (zs[j] + zs[j + 1]) * 0.5f;
                const R* top = nullptr;
                for (const R& r : rects_)
                    if (cx > r.x0 && cx < r.x1 && cz > r.z0 && cz < r.z1) top = &r;
                if (top) p.Rect(xs[i], zs[j], xs[i + 1], zs[j + 1], y, top->c);
            }
    }

private:
    struct R {
        float x0, z0, x1, z1;
        Color4 c;
    };
    std::vector<R> rects_;
};

void PlayingArea(const CourtMood& mood, FloorLayers& p) {
    switch (mood.kind) {
        case CourtKind::Arena: {
            // Maple boards running the length of the court, each a shade apart.
            Lcg rng(7);
            const int strips = 40;
            const float w = 2 * kHalfWidth / strips;
            for (int i = 0; i < strips; ++i) {
                Color4 c = Color4::Lerp(mood.floorA, mood.floorB,
                                        i % 2 ? rng.Range(0.55f, 0.8f) : rng.Range(0.f, 0.3f));
                p.Rect(-kHalfWidth + w * i, -kHalfLength, -kHalfWidth + w * (i + 1), kHalfLength, c);
            }
            break;
        }
        case CourtKind::Night: {
            const float tile = 60.f;
            for (float x = -kHalfWidth; x < kHalfWidth - 1; x += tile)
                for (float z = -kHalfLength; z < kHalfLength - 1; z += tile) {
                    const bool odd = (static_cast<int>((x + kHalfWidth) / tile) +
                                      static_cast<int>((z + kHalfLength) / tile)) %
                                     2;
                    p.Rect(x, z, std::fmin(x + tile, kHalfWidth), std::fmin(z + tile, kHalfLength),
                           odd ? mood.floorB : mood.floorA);
                }
            break;
        }
        default:
            p.Rect(-kHalfWidth, -kHalfLength, kHalfWidth, kHalfLength, mood.floorA);
            // The keys in the second tone.
            p.Rect(-kKeyHalfWidth, -kHalfLength, kKeyHalfWidth, -kKeyTop, mood.floorB);
            p.Rect(-kKeyHalfWidth, kKeyTop, kKeyHalfWidth, kHalfLength, mood.floorB);
            break;
    }
}

// Every painted line, into `p` with width `w` (the glow band under neon lines uses a wider one).
void Lines(const CourtMood& mood, FlatPainter& p, float w, float y, float alpha) {
    const Color4 main = mood.lines.WithAlpha(alpha), alt = mood.linesAlt.WithAlpha(alpha);
    const float X = kHalfWidth - kLineWidth * 0.5f, Z = kHalfLength - kLineWidth * 0.5f;
    p.Line({-X, -Z - w * 0.5f}, {-X, Z + w * 0.5f}, w, y, main);
    p.Line({X, -Z - w * 0.5f}, {X, Z + w * 0.5f}, w, y, main);
    p.Line({-X, -Z}, {X, -Z}, w, y, main);
    p.Line({-X, Z}, {X, Z}, w, y, main);
    p.Line({-X, 0}, {X, 0}, w, y, main);
    p.Arc(0, 0, 50, w, 0, 360, 48, y, alt);
    for (float s : {-1.f, 1.f}) {
        const float zb = s * kBasketZ, zk = s * kKeyTop, zl = s * Z;
        // The key and its free-throw half circle.
        p.Line({-kKeyHalfWidth, zk}, {-kKeyHalfWidth, zl}, w, y, alt);
        p.Line({kKeyHalfWidth, zk}, {kKeyHalfWidth, zl}, w, y, alt);
        p.Line({-kKeyHalfWidth - w * 0.5f, zk}, {kKeyHalfWidth + w * 0.5f, zk}, w, y, alt);
        const float half0 = s > 0 ? 180.f : 0.f;
        p.Arc(0, zk, kKeyHalfWidth, w, half0, half0 + 180.f, 24, y, alt);
        p.Arc(0, zb, 16, w, half0, half0 + 180.f, 12, y, main);
        // The arc at the middle of the shooting range, with its straight corners.
        p.Arc(0, zb, kArcRadius, w, half0 + kArcEnd, half0 + 180.f - kArcEnd, 40, y, main);
        const float zc = zb - s * kArcRadius * std::sin(kArcEnd * Mathf::Deg2Rad);
        p.Line({-kArcSide, zc}, {-kArcSide, zl}, w, y, main);
        p.Line({kArcSide, zc}, {kArcSide, zl}, w, y, main);
    }
}

// The area inside one end's arc, on the floor (the zone material tints it). The outline runs
// from the -x corner along the arc to the +x corner at either end.
MeshPtr Zone(float s) {
    std::vector<Vec2> poly;
    const float zb = s * kBasketZ;
    poly.push_back({-kArcSide, s * kHalfLength});
    const int n = 32;
    for (int i = 0; i <= n; ++i) {
        const float f = static_cast<float>(i) / n;
        // From the -x end of the arc to the +x end: 180+26.5 up to 360-26.5 at the +z end,
        // 180-26.5 down to 26.5 at the -z end.
        const float deg =
            s > 0 ? 180.f + kArcEnd + (180.f - 2 * kArcEnd) * f : 180.f - kArcEnd - (180.f - 2 * kArcEnd) * f;
        const float a = deg * Mathf::Deg2Rad;
        poly.push_back({std::cos(a) * kArcRadius, zb + std::sin(a) * kArcRadius});
    }
    poly.push_back({kArcSide, s * kHalfLength});
    FlatPainter p;
    p.Polygon(poly, 0.03f, Color4::White());
    return p.Build(s > 0 ? "ZoneFar" : "ZoneNear");
}

void CentreLogo(const CourtMood& mood, FlatPainter& p, float y) {
    switch (mood.kind) {
        case CourtKind::Arena:
            p.Disc(0, 0, 30, 32, y, Color4::Hex(0xFF8A1F));
            p.Arc(0, 0, 22, 3, 0, 360, 32, y + 0.01f, Color4::Hex(0xFFFFFF));
            break;
        case CourtKind::Street:
            p.Disc(0, 0, 22, 24, y, mood.linesAlt);
            break;
        case CourtKind::Beach:
            p.Disc(0, 0, 18, 24, y, Color4::Hex(0xFF8A1F));
            for (int i = 0; i < 12; ++i) {
                const float a = static_cast<float>(i) * 30.f * Mathf::Deg2Rad;
                p.Line({std::cos(a) * 22, std::sin(a) * 22}, {std::cos(a) * 32, std::sin(a) * 32}, 3.5f, y,
                       Color4::Hex(0xFFB43A));
            }
            break;
        case CourtKind::Night:
            break;  // the neon circle is enough
    }
}

}  // namespace

void BuildFloor(const CourtMood& mood, Transform* root, CourtView& view) {
    // The ground round the block: one quad, as its fog (worked out at its far corners and spread
    // across it) has always looked, drawn after everything that stands on it and a little below
    // the court's level, so where the court and the rest cover it its pixels fail the depth test
    // instead of being shaded under them. The gap keeps the two apart at the far end's depth
    // precision; the beach's shore lies lower still.
    FlatPainter ground;
    ground.Rect(-1100, -1300, 1100, 1300, kGroundLevel, mood.ground);
    auto groundMat = MakeMaterial("Rim/Lit", "Ground");
    groundMat->SetRenderQueue(RenderQueue::Geometry + 100);
    AddRenderer("Ground", root, ground.Build("Ground"), groundMat);

    FloorLayers layers;
    layers.Rect(-kHalfWidth - 36, -kHalfLength - 36, kHalfWidth + 36, kHalfLength + 36, mood.apron);
    PlayingArea(mood, layers);
    FlatPainter floor;
    layers.PaintInto(floor, 0.f);
    auto floorMat = MakeMaterial("Rim/Lit", "Floor");
    floorMat->SetRenderQueue(RenderQueue::Background);  // drawn before the players
    AddRenderer("Floor", root, floor.Build("Floor"), floorMat);

    // Zones under the lines: each end its own material, so each takes its team's colour.
    for (int team = 0; team < 2; ++team) {
        auto mat = MakeMaterial("Rim/Zone", team ? "ZoneOpponents" : "ZonePlayer",
                                team ? Color4::Hex(0xF0474C) : Color4::Hex(0x2F6FE4));
        mat->SetFloat("_Alpha", mood.kind == CourtKind::Night ? 0.35f : 0.45f);
        view.zones[static_cast<size_t>(team)] =
            AddRenderer(team ? "Zone1" : "Zone0", root, Zone(team ? 1.f : -1.f), mat);
    }

    FlatPainter marks;
    CentreLogo(mood, marks, 0.035f);
    if (mood.glowingLines) {
        // Neon: the lines unlit and bright, over a soft band of their own colour.
        FlatPainter glow, lines;
        Lines(mood, glow, kLineWidth * 4.f, 0.08f, 0.22f);
        Lines(mood, lines, kLineWidth, 0.12f, 1.f);
        if (!marks.empty())
            AddRenderer("Marks", root, marks.Build("Marks"), MakeMaterial("Rim/Decal", "Marks"));
        AddRenderer("LineGlow", root, glow.Build("LineGlow"), MakeMaterial("Rim/Transparent", "LineGlow"));
        AddRenderer("Lines", root, lines.Build("Lines"), MakeMaterial("Unlit/Texture", "Lines"));
    } else {
        Lines(mood, marks, kLineWidth, 0.04f, 1.f);
        AddRenderer("Lines", root, marks.Build("Lines"), MakeMaterial("Rim/Decal", "Lines"));
    }
}

}  // namespace rr::courtkit
