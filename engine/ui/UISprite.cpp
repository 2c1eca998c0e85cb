/*
 * Looks a sprite's name up in the shared atlas registry and turns the widget's rectangle into
 * textured quads. The look-up is lazy: SetSpriteName only drops the cached result, and HasSprite,
 * MakePixelPerfect and Fill call Resolve before they read ref_. Fill emits one quad for a simple
 * sprite, at most one for a filled one and up to nine for a sliced one. The registry has to be
 * installed before the first look-up, because a miss is cached too.
 */
#include "engine/ui/UISprite.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace rr {
namespace {
const AtlasRegistry* g_atlases = nullptr;
}

void UISprite::SetAtlases(const AtlasRegistry* registry) { g_atlases = registry; }
const AtlasRegistry* UISprite::Atlases() { return g_atlases; }

void UISprite::SetSpriteName(std::string_view name) {
    if (name == spriteName_) return;
    spriteName_.assign(name);
    resolved_ = false;
}

void UISprite::Resolve() const {
    if (resolved_) return;
    // Set before the search, so a name that is not found is not searched for again on every draw;
    // a different name or MarkAsChanged clears it.
    resolved_ = true;
    ref_ = {};
    if (!g_atlases || spriteName_.empty()) return;
    if (auto r = g_atlases->Find(spriteName_)) ref_ = *r;
}

bool UISprite::HasSprite() const {
    Resolve();
    return ref_.rect != nullptr;
}

void UISprite::MakePixelPerfect() {
    Resolve();
    if (ref_.rect) SetSize(static_cast<float>(ref_.rect->w), static_cast<float>(ref_.rect->h));
}

void UISprite::Fill(UIDrawList& out, float a, const UIRect& clip) {
    Resolve();
    Color4 c = color;
    c.a *= a;
    UIRect r = localRect();
    if (!ref_.rect) {
        // No sprite: a plain coloured rectangle only when no name was asked for.
        if (spriteName_.empty()) EmitQuad(out, {}, r.x0, r.y0, r.x1, r.y1, 0, 0, 1, 1, c, clip);
        return;
    }
    // The atlas, not its image: asking for the pixels would draw it, and only the renderer
    // needs them (a headless run lays out and hit-tests without a single one drawn).
    UITextureRef tex{nullptr, nullptr, 0, ref_.atlas};
    UvRect uv = ref_.atlas->Uv(*ref_.rect);
    switch (type) {
        case Type::Simple:
            EmitQuad(out, tex, r.x0, r.y0, r.x1, r.y1, uv.u0, uv.v0, uv.u1, uv.v1, c, clip);
            break;
        case Type::Filled: {
            float f = Mathf::Clamp01(fillAmount);
            if (f <= 0.f) break;
            float x0 = r.x0, x1 = r.x1, y0 = r.y0, y1 = r.y1;
            float u0 = uv.u0, u1 = uv.u1, v0 = uv.v0, v1 = uv.v1;  // v0 is the top
            if (fillDirection == FillDirection::Horizontal) {
                if (!invert) {
                    // Rectangle and uvs are cut by the same fraction, so the picture is uncovered
                    // rather than squeezed: at f = 0.25 a 200-wide bar draws its left 50 units
                    // with the first quarter of the u range.
                    x1 = x0 + (r.x1 - r.x0) * f;
                    u1 = u0 + (uv.u1 - uv.u0) * f;
                } else {
                    x0 = x1 - (r.x1 - r.x0) * f;
                    u0 = u1 - (uv.u1 - uv.u0) * f;
                }
            } else {
                if (!invert) {
                    y1 = y0 + (r.y1 - r.y0) * f;
                    // The bottom edge stays put, so v1 is kept and v0 slides up from it as the
                    // fill grows.
                    v0 = v1 - (uv.v1 - uv.v0) * f;
                } else {
                    y0 = y1 - (r.y1 - r.y0) * f;
                    v1 = v0 + (uv.v1 - uv.v0) * f;
                }
            }
            EmitQuad(out, tex, x0, y0, x1, y1, u0, v0, u1, v1, c, clip);
            break;
        }
        case Type::Sliced: {
            const SpriteBorder& b = ref_.rect->border;
            if (!b.IsSliced()) {
                EmitQuad(out, tex, r.x0, r.y0, r.x1, r.y1, uv.u0, uv.v0, uv.u1, uv.v1, c, clip);
                break;
            }
            // Corners keep their pixel size, shrunk together when the widget is smaller.
            float w = r.x1 - r.x0, h = r.y1 - r.y0;
            // Borders of 20 + 20 in a 30-wide widget give sx = 0.75, two 15-wide corners that meet
            // in the middle; the inner max avoids a division by zero when both borders are 0.
            float sx = std::min(1.f, w / std::max(1.f, static_cast<float>(b.left + b.right)));
            float sy = std::min(1.f, h / std::max(1.f, static_cast<float>(b.top + b.bottom)));
            const float xs[4] = {r.x0, r.x0 + b.left * sx, r.x1 - b.right * sx, r.x1};
            const float ys[4] = {r.y0, r.y0 + b.bottom * sy, r.y1 - b.top * sy, r.y1};
            const float iw = static_cast<float>(ref_.atlas->Width());
            const float ih = static_cast<float>(ref_.atlas->Height());
            // The uvs use the unscaled borders, so a shrunken corner still shows its whole
            // picture.
            const float us[4] = {uv.u0, uv.u0 + b.left / iw, uv.u1 - b.right / iw, uv.u1};
            const float vs[4] = {uv.v1, uv.v1 - b.bottom / ih, uv.v0 + b.top / ih, uv.v0};  // bottom to top
            for (int yi = 0; yi < 3; ++yi)
                for (int xi = 0; xi < 3; ++xi) {
                    // Drops empty cells, such as a column whose border is 0.
                    if (xs[xi + 1] <= xs[xi] || ys[yi + 1] <= ys[yi]) continue;
                    EmitQuad(out, tex, xs[xi], ys[yi], xs[xi + 1], ys[yi + 1], us[xi], vs[yi + 1], us[xi + 1],
                             vs[yi], c, clip);
                }
            break;
        }
    }
}

}  // namespace rr
