// What every quality level shows around a court: the arena's walls, the beach's sea, the street's
// kerbs and the night court's low neon-trimmed wall. The rest of the surroundings are extras.
#include "game/content/court/CourtKit.h"
#include "game/content/court/CourtPieces.h"

namespace rr::courtkit {
namespace {

void Box(MeshBuilder& b, const Vec3& at, const Vec3& size, const Color4& c, float yaw = 0) {
    b.SetColor(c);
    b.SetTransform(Mat4::TRS(at, Quat::Euler(0, yaw, 0), {1, 1, 1}));
    b.AddBox(size);
}

// A wall round the court: four boxes of the given height and thickness at half extents (x, z).
void Ring(MeshBuilder& b, float x, float z, float height, float thick, const Color4& c, float y0 = 0) {
    Box(b, {-x, y0 + height * 0.5f, 0}, {thick, height, 2 * z + thick}, c);
    Box(b, {x, y0 + height * 0.5f, 0}, {thick, height, 2 * z + thick}, c);
    Box(b, {0, y0 + height * 0.5f, -z}, {2 * x + thick, height, thick}, c);
    Box(b, {0, y0 + height * 0.5f, z}, {2 * x + thick, height, thick}, c);
}

}  // namespace

void BuildBackdrop(const CourtMood& mood, Transform* root) {
    MeshBuilder b;
    b.SetFlat(true);
    switch (mood.kind) {
        case CourtKind::Street:
            // Kerbs and the pavement strip round the block.
            Ring(b, 330, 700, 3, 8, Color4::Hex(0xB9BDC2));
            Ring(b, 355, 725, 1, 42, Color4::Hex(0xA9AEB4), -0.5f);
            break;
        case CourtKind::Arena:
            // The hall's walls and a ring of lights under the roof.
            Ring(b, 520, 860, 420, 20, mood.horizon);
            Ring(b, 500, 840, 10, 6, Color4::Hex(0x0E1526), 300);
            break;
        case CourtKind::Beach: {
            // The sea all round the sand, its waves drifting.
            FlatPainter sea;
            sea.Rect(-3000, -3000, 3000, 3000, -1.5f, Color4::White());
            auto mat = MakeMaterial("Unlit/Scroll", "Sea");
            mat->SetMainTexture(WaveTexture(Color4::Hex(0x2E9BD6), Color4::Hex(0x8ED8F6)));
            mat->SetFloat("_ScrollX", 0.01f);
            mat->SetFloat("_ScrollY", 0.03f);
            mat->SetTextureScale("_MainTex", {0.25f, 0.25f});
            mat->SetRenderQueue(RenderQueue::Background);
            AddRenderer("Sea", root, sea.Build("Sea"), mat);
            // Wet sand at the water's edge.
            FlatPainter shore;
            shore.Rect(-1150, -1350, 1150, 1350, kShoreLevel, Color4::Hex(0xD9BE86));
            auto shoreMat = MakeMaterial("Rim/Lit", "Shore");
            shoreMat->SetRenderQueue(RenderQueue::Background);
            AddRenderer("Shore", root, shore.Build("Shore"), shoreMat);
            break;
        }
        case CourtKind::Night:
            Ring(b, 300, 660, 8, 6, Color4::Hex(0x1B1E3A));
            break;
    }
    if (b.vertexCount()) {
        auto backdrop = MakeMaterial("Rim/Lit", "Backdrop");
        backdrop->SetRenderQueue(RenderQueue::Background);  // round the court: drawn before the players
        AddRenderer("Backdrop", root, b.BuildShared("Backdrop"), backdrop);
    }
    if (mood.kind == CourtKind::Night) {
        // Neon trim along the wall's top: unlit, so it glows in the dark.
        MeshBuilder n;
        Ring(n, 300, 660, 1.2f, 6.4f, mood.linesAlt, 8);
        AddRenderer("WallNeon", root, n.BuildShared("WallNeon"), MakeMaterial("Unlit/Texture", "WallNeon"));
    }
}

}  // namespace rr::courtkit
