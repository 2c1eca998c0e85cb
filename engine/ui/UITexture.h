#pragma once
// A picture widget: an image in memory or one of the renderer's render targets (the menu's
// model stage), over part of it given by `uvRect`.
#include "engine/ui/UIWidget.h"

namespace rr {

class UITexture : public UIWidget {
public:
    UITextureRef mainTexture;
    // u0, v0 (top-left) to u1, v1 (bottom-right) of the texture.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;

    void Fill(UIDrawList& out, float a, const UIRect& clip) override {
        Color4 c = color;
        c.a *= a;
        UIRect r = localRect();
        EmitQuad(out, mainTexture, r.x0, r.y0, r.x1, r.y1, u0, v0, u1, v1, c, clip);
    }
};

}  // namespace rr
