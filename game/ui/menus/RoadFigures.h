#pragma once
// A short figure of the progress road (a level's number, a score "3:1") drawn from glyph sprites
// ("ui_road_g0".."ui_road_g9", "ui_road_gc" for the colon), centred on the widget. The road
// refills its nodes every time a segment comes round while the player drags; a label would render
// a new text picture for each, this only points its quads at other glyphs: changing it builds
// nothing on the heap. Figures of up to 15 characters; the widget's size follows the figure.
#include <string_view>

#include "engine/ui/Atlas.h"
#include "engine/ui/UIWidget.h"

namespace rr {

class RoadFigures : public UIWidget {
public:
    float glyphHeight = 40.f;  // layout units: a glyph's cell is 0.7 of this wide

    void SetNumber(int n);
    void SetScore(int a, int b);
    std::string_view text() const { return {text_, static_cast<size_t>(len_)}; }

    void Fill(UIDrawList& out, float a, const UIRect& clip) override;
    void MarkAsChanged() override { resolved_ = false; }

private:
    void Resize();
    float Advance(char c) const { return glyphHeight * (c == ':' ? 0.32f : 0.5f); }
    char text_[16] = {};
    int len_ = 0;
    mutable SpriteRef glyphs_[11]{};  // '0'..'9', ':'
    mutable bool resolved_ = false;
};

}  // namespace rr
