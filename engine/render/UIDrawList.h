#pragma once
// What the UI toolkit hands to the renderer each frame: textured quads in layout units (the
// root's space: origin at the screen centre, y up), already in draw order, each with the clip
// rectangle of its panel. Headless nothing draws it, but it is built the same way.
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"

namespace rr {

struct Image;
class ImageSource;

struct UIRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // left, bottom, right, top
    bool Contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    UIRect Intersect(const UIRect& o) const {
        UIRect r{x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1, y1 < o.y1 ? y1 : o.y1};
        return r;
    }
    static UIRect Infinite() { return {-1e9f, -1e9f, 1e9f, 1e9f}; }
};

// A texture the renderer can bind: an image in memory (label, picture; `version` changes when
// its pixels do), a sprite atlas (its pixels drawn when the renderer first binds it: a draw list
// built headless never draws one), or a render target of the renderer's own.
struct UITextureRef {
    const Image* image = nullptr;
    const void* renderTarget = nullptr;
    uint32_t version = 0;
    const ImageSource* atlas = nullptr;
    bool operator==(const UITextureRef& o) const {
        return image == o.image && renderTarget == o.renderTarget && version == o.version && atlas == o.atlas;
    }
};

struct UIVertex {
    Vec2 pos;
    Vec2 uv;  // u right, v down from the image's first row
};

struct UIQuad {
    UITextureRef texture;  // none: a plain colour
    UIVertex v[4];         // bottom-left, bottom-right, top-right, top-left
    Color4 color;
    UIRect clip;
};

struct UIDrawList {
    std::vector<UIQuad> quads;
    float layoutWidth = 720, layoutHeight = 1280;
    void Clear() { quads.clear(); }
};

}  // namespace rr
