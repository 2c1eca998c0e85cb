#pragma once
// A sprite from the atlases, drawn simple (stretched), sliced (corners kept, edges and middle
// stretched) or filled (a progress bar: only `fillAmount` of it, horizontally or vertically).
#include <string>
#include <string_view>

#include "engine/ui/Atlas.h"
#include "engine/ui/UIWidget.h"

namespace rr {

class UISprite : public UIWidget {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillDirection { Horizontal, Vertical };

    // The atlases every sprite looks its name up in; set once at start-up.
    static void SetAtlases(const AtlasRegistry* registry);
    static const AtlasRegistry* Atlases();

    Type type = Type::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    float fillAmount = 1.f;
    bool invert = false;  // fill from the right (or top) instead

    const std::string& spriteName() const { return spriteName_; }
    // Copied into the name's own room: a sprite switching between names of its set (an arrow's
    // pictures, a toggle's two looks) allocates nothing once it has held the longest.
    void SetSpriteName(std::string_view name);
    // False when the name is not in any atlas (nothing is drawn then).
    bool HasSprite() const;
    // Size the widget to the sprite's pixels.
    void MakePixelPerfect();
    void MarkAsChanged() override { resolved_ = false; }

    void Fill(UIDrawList& out, float a, const UIRect& clip) override;

private:
    void Resolve() const;
    std::string spriteName_;
    mutable SpriteRef ref_{};
    mutable bool resolved_ = false;
};

}  // namespace rr
