#pragma once
// The league table: the time left in the current 72-hour period and all seven leagues, top league
// first, each with its ten places, the stars of every entry and the money for finishing there;
// the player's league shows the player among the nine opponents. The list shows its seven groups
// with three pooled group objects; it glides to the player's league as it opens.
//
// A read-only view: everything is worked out again at Set and whenever a group is reused.
#include <array>

#include "engine/scene/Handle.h"
#include "game/ui/base/UIDialog.h"

namespace rr {

class RankGroupItem;
class UILabel;
class UIRecycleList;
class UIScrollView;

class DialogRankLeagueNewNew : public UIDialog {
public:
    static constexpr const char* kPath = "UI/Dialog/DialogRankLeagueNewNew";
    static constexpr int kGroups = 7;
    static constexpr float kGroupSize = 950.f;  // a league's header and its ten rows

    Handle<UILabel> labelTime;
    Handle<UIRecycleList> wrapContent;
    Handle<UIScrollView> scroll;
    std::array<Handle<RankGroupItem>, 3> loopItemArry{};
    int leagueLevel = 1;

    void Set();
    void CloseAction() override;
    // The world ranking, from the table's own button.
    void WorldAction();
    // (list slot, pool index, list position 0 = top league) from the list.
    void OnUpdateItem(GameObject* go, int index, int realIndex);

private:
    void SetItem();
    bool closing_ = false;
};

}  // namespace rr
