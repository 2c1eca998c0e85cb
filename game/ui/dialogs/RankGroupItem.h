#pragma once
// One league of the league table: its badge and name over its ten places. Made once per pooled
// slot of the list and filled again whenever the list hands the slot another league.
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace rr {

class RankGroupItemChild;
class UILabel;
class UISprite;

class RankGroupItem : public Component {
public:
    static constexpr const char* kPath = "UI/Item/RankGroupItem";
    static constexpr int kRows = 10;

    Handle<UISprite> spriteIcon;
    Handle<UILabel> labelName;
    std::array<Handle<RankGroupItemChild>, kRows> arry{};
    float h = 80.f;  // row spacing
    static constexpr float kRowSpacing = 80.f;
    // Where row i (0 = first place) stands in its group: 320 down to -400.
    static constexpr float RowY(int i, float spacing = kRowSpacing) { return (5 - i) * spacing - 80.f; }

    // Makes the ten rows from their template.
    void Awake() override;
    // index 0..6: league 7 - index (0, the top of the list, is the top league).
    void Set(int index);
    int league() const { return league_; }

private:
    int league_ = 0;
};

}  // namespace rr
