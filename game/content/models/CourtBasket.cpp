// The basket at the +z end: a padded stanchion behind the end line, an arm to the backboard, the
// board with its marks, the rim at 48 over the floor and the net hanging from it.
#include <cmath>

#include "engine/math/Mathf.h"
#include "game/content/models/CourtBuild.h"

namespace rr::court {
namespace {
using namespace CourtMetrics;
}

void AddBasket(const CourtStyle& st, MeshBuilder& b, MeshBuilder& net, const Mat4& place, bool low) {
    auto box = [&](const Vec3& centre, const Vec3& size, const Color4& c) {
        b.SetColor(c);
        b.SetTransform(place * Mat4::Translate(centre));
        b.AddBox(size);
    };
    const float boardZ = BasketZ + 10.5f;  // the board's face toward the court
    const float poleZ = HalfLength + 32.f;
    b.SetFlat(true);
    // Stanchion: padded base, post, arm reaching over the end line.
    box({0, 6, poleZ + 4}, {26, 12, 22}, st.pad);
    box({0, 13, poleZ + 4}, {20, 2, 16}, Color4::Lerp(st.pad, Color4::White(), 0.25f));
    box({0, 42, poleZ + 6}, {5, 62, 5}, st.stanchion);
    box({0, 70, (poleZ + 6 + boardZ) * 0.5f + 1.f}, {4.5f, 4.5f, poleZ + 6 - boardZ + 3.f}, st.stanchion);
    box({0, 60, boardZ + 3.5f}, {3, 12, 4}, st.stanchion);
    // The board, its edge and the target square over the rim.
    box({0, 55, boardZ + 0.7f}, {36, 22, 1.4f}, st.board);
    const float face = boardZ - 0.05f;
    const Color4 edge = st.boardMarks;
    box({0, 65.6f, face}, {36, 0.9f, 0.3f}, edge);
    box({0, 44.4f, face}, {36, 0.9f, 0.3f}, edge);
    box({-17.6f, 55, face}, {0.9f, 22, 0.3f}, edge);
    box({17.6f, 55, face}, {0.9f, 22, 0.3f}, edge);
    box({0, 56.5f, face}, {13, 0.8f, 0.3f}, edge);
    box({0, 48.6f, face}, {13, 0.8f, 0.3f}, edge);
    box({-6.1f, 52.55f, face}, {0.8f, 8.7f, 0.3f}, edge);
    box({6.1f, 52.55f, face}, {0.8f, 8.7f, 0.3f}, edge);
    // Rim and the bracket that holds it to the board.
    box({0, RimHeight - 0.6f, (BasketZ + RimRadius + boardZ) * 0.5f}, {2.4f, 1.2f, boardZ - BasketZ - RimRadius + 0.6f}, st.rim);
    b.SetFlat(false);
    b.SetColor(st.rim);
    b.SetTransform(place * Mat4::Translate({0, RimHeight, BasketZ}));
    b.AddTorus(RimRadius, 0.6f, low ? 12 : 24, low ? 4 : 6);

    // The net: a tapering tube seen from both sides, threads from its texture.
    net.SetColor(Color4::White());
    net.SetTransform(place * Mat4::Translate({0, RimHeight - 5.2f, BasketZ}));
    const int around = low ? 8 : 16;
    net.AddCylinder(3.9f, RimRadius - 0.2f, 10.f, around, false);
    net.SetInsideOut(true);
    net.AddCylinder(3.9f, RimRadius - 0.2f, 10.f, around, false);
}

TexturePtr NetTexture() {
    static TexturePtr tex = [] {
        const int w = 64, h = 32;
        Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Two sets of diagonal threads make the diamonds.
                float u = x / 8.f, v = y / 8.f;
                float d1 = std::fabs(std::fmod(u + v, 1.f) - 0.5f), d2 = std::fabs(std::fmod(u - v + 16.f, 1.f) - 0.5f);
                float thread = std::max(std::clamp(1.f - (0.5f - d1) * 9.f, 0.f, 1.f),
                                        std::clamp(1.f - (0.5f - d2) * 9.f, 0.f, 1.f));
                uint8_t* p = img.At(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(thread * 235.f);
            }
        auto t = Texture::FromImage("Net", img, TextureFilter::Trilinear, TextureWrap::Repeat);
        return t;
    }();
    return tex;
}

}  // namespace rr::court
