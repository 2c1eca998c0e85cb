#pragma once
// One place of a league in the league table: place, a promotion mark on the place that goes up,
// name, icon, flag, stars and the money paid for finishing there.
#include <array>
#include <string>

#include "game/ui/dialogs/LeagueRow.h"

namespace rr {

class RankGroupItemChild : public LeagueRow {
public:
    static constexpr const char* kPath = "UI/Item/RankGroupItemChild";

    Handle<UILabel> labelMoney;
    ObjectHandle promoteMark;  // an upward arrow: told from the rest by its shape as well as colour
    // Backgrounds: the player's, an even place's, an odd place's.
    std::array<std::string, 3> tex{"ui_row_player", "ui_row", "ui_panel_light"};

    void Set(int rank, const std::string& name, int flagNum, int roleNum, int starNum, int rewardNum);
    void ShowPromotion(bool on);

private:
    int shownMoney_ = INT_MIN;
};

}  // namespace rr
