/*
 * Keeps a short figure as characters in a fixed buffer and draws it as one textured quad per
 * character. Setting a figure writes the text and resizes the widget; Fill later measures the same
 * text with the same advances, so the drawn row stays centred in that size. The glyph sprites are
 * looked up on the first Fill and kept until MarkAsChanged.
 */
#include "game/ui/menus/RoadFigures.h"

#include <cstdio>

#include "engine/ui/UISprite.h"

namespace rr {

void RoadFigures::SetNumber(int n) {
    len_ = std::snprintf(text_, sizeof text_, "%d", n < 0 ? 0 : n);
    Resize();
}

void RoadFigures::SetScore(int a, int b) {
    // A score below 0 cannot come from a match (a damaged save): it shows as 0.
    len_ = std::snprintf(text_, sizeof text_, "%d:%d", a < 0 ? 0 : a, b < 0 ? 0 : b);
    Resize();
}

void RoadFigures::Resize() {
    if (len_ < 0) len_ = 0;
    // snprintf returns the length it wanted, not what fitted: a 21-character score is cut to the
    // 15 the buffer holds.
    if (len_ >= static_cast<int>(sizeof text_)) len_ = static_cast<int>(sizeof text_) - 1;
    float w = 0;
    for (int i = 0; i < len_; ++i) w += Advance(text_[i]);
    // At height 40, "3:1" is 20 + 12.8 + 20 wide, plus 8 of margin: 60.8.
    SetSize(w + glyphHeight * 0.2f, glyphHeight);
}

void RoadFigures::Fill(UIDrawList& out, float a, const UIRect& clip) {
    if (!resolved_) {
        resolved_ = true;
        const AtlasRegistry* atlases = UISprite::Atlases();
        char name[] = "ui_road_g0";
        for (int i = 0; i < 11; ++i) {
            name[9] = i < 10 ? static_cast<char>('0' + i) : 'c';
            glyphs_[i] = {};
            if (atlases)
                if (auto r = atlases->Find(name)) glyphs_[i] = *r;
        }
    }
    Color4 c = color;
    c.a *= a;
    const UIRect r = localRect();
    const float cx = (r.x0 + r.x1) * 0.5f, cy = (r.y0 + r.y1) * 0.5f;
    float total = 0;
    for (int i = 0; i < len_; ++i) total += Advance(text_[i]);
    // A cell is wider than a digit's advance (28 against 20 at height 40), so neighbouring quads
    // overlap.
    const float cellW = glyphHeight * 0.7f, half = glyphHeight * 0.5f;
    float x = cx - total * 0.5f;
    for (int i = 0; i < len_; ++i) {
        const char ch = text_[i];
        const int g = ch == ':' ? 10 : ch >= '0' && ch <= '9' ? ch - '0' : -1;
        const float adv = Advance(ch);
        if (g >= 0 && glyphs_[g].rect) {
            const float mid = x + adv * 0.5f;
            const UvRect uv = glyphs_[g].atlas->Uv(*glyphs_[g].rect);
            EmitQuad(out, {nullptr, nullptr, 0, glyphs_[g].atlas}, mid - cellW * 0.5f, cy - half,
                     mid + cellW * 0.5f, cy + half, uv.u0, uv.v0, uv.u1, uv.v1, c, clip);
        }
        // Moves on even when the glyph was not found, which leaves a gap.
        x += adv;
    }
}

}  // namespace rr
