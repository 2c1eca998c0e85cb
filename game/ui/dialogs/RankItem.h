#pragma once
// One row of the world ranking: place, icon, name and score, on the player's background when it
// is the player's row. The gap row between the top hundred and the places around the player
// shows only how many places it skips.
#include <climits>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/data/RankNode.h"

namespace rr {

class UILabel;
class UISprite;

class RankItem : public Component {
public:
    static constexpr const char* kPath = "UI/Item/RankItem";

    Handle<UILabel> labelRank;
    Handle<UISprite> spriteIcon;
    Handle<UILabel> labelName, labelScore;
    Handle<UILabel> labalPos;  // the gap row's text
    Handle<UISprite> bg;
    const char* tex0 = "ui_row_player";
    const char* tex1 = "ui_row";

    // num: the 0-based place; the gap row is num 100 with isTop100 false (node.id = places skipped).
    void Set(int num, const RankNode& node, bool isTop100);

private:
    int shownRank_ = INT_MIN, shownScore_ = INT_MIN, shownId_ = INT_MIN, shownGap_ = INT_MIN;
};

}  // namespace rr
