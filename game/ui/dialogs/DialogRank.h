#pragma once
// The world ranking: the top hundred and, when the player stands below place 125, a gap row that
// says how many places it skips, then the fifty places around the player. A few pooled rows show
// the list; it glides to the player's row as it opens.
//
// A read-only view, worked out again at Set and whenever a row is reused.
#include <array>

#include "engine/scene/Handle.h"
#include "game/data/RankNode.h"
#include "game/ui/base/UIDialog.h"

namespace rr {

class RankItem;
class UIRecycleList;
class UIScrollView;

class DialogRank : public UIDialog {
public:
    static constexpr const char* kPath = "UI/Dialog/DialogRank";
    // Pooled rows: enough for the tallest view (1,000 units shows parts of eleven rows) and one
    // to spare, so that no row in sight is ever missing while the list glides.
    static constexpr int kRows = 12;
    static constexpr float kRowSize = 110.f;

    Handle<UIRecycleList> wrapContent;
    Handle<UIScrollView> scroll;
    std::array<Handle<RankItem>, kRows> loopItemArry{};
    int currentRank = 1;
    bool isTop100 = true;
    RankNode outNode;

    void Set();
    void CloseAction() override;
    void OnUpdateItem(GameObject* go, int index, int realIndex);
    // The list row that shows the player (where the view glides to).
    int PlayerRow() const;
    int RowCount() const { return isTop100 ? 150 : 151; }

private:
    bool closing_ = false;
};

}  // namespace rr
