#pragma once
// One place of the player's league in the league summary after a won match. The player's row
// draws above the others (rows slide past it when the place changes) and, once the place has
// moved, shows which way and by how many: an arrow pointing up or down, so the two differ by
// shape and by their sign as well as by green and red.
#include "game/ui/dialogs/LeagueRow.h"

namespace rr {

class RankLeagueResult : public LeagueRow {
public:
    static constexpr const char* kPath = "UI/Item/RankLeagueResult";
    static constexpr int kRaise = 100;

    const char* tex0 = "ui_row_player";
    const char* tex1 = "ui_row";
    ObjectHandle moveUp, moveDown;  // each an arrow and a count
    Handle<UILabel> labelUp, labelDown;

    void Set(int rank, const std::string& name, int flagNum, int roleNum, int starNum);
    // The place shown becomes `newRank`; on the player's row the stars become the saved ones.
    void UpdateRank(int newRank);
    // The whole row draws 100 above the others (once: a row raised stays raised).
    void AddDepth();
    // Places gained (above 0) or lost (below 0) since the match began; 0 hides the marks.
    void ShowMove(int gained);

private:
    bool raised_ = false;
};

}  // namespace rr
