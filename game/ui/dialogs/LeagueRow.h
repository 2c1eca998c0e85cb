#pragma once
// What the rows of the league tables share: place, name, icon, flag and stars, and whether the
// row is the player's. The league table's rows (RankGroupItemChild) add the money for the place,
// the result table's rows (RankLeagueResult) the place's movement.
//
// A row is filled again every time the list reuses it: numbers are set on their labels only when
// they change, so a list that scrolls builds no text for rows that stay.
#include <climits>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace rr {

class UILabel;
class UISprite;

class LeagueRow : public Component {
public:
    // The name the tables give the player's row; it shows the saved player name instead.
    static constexpr const char* kPlayer = "Player";

    Handle<UILabel> labelNum, labelName, labelStar;
    Handle<UISprite> spriteIcon, spriteFlag, bg;
    int _rank = 0;
    bool isPlayer = false;

    // The flag sprite of a flag number (numbers outside the flags are drawn as flag 0).
    static std::string FlagSprite(int flagNum);

protected:
    // Fills the shared widgets; `playerBg` / `otherBg` are the background sprites.
    void Fill(int rank, const std::string& name, int flagNum, int roleNum, int starNum,
              const std::string& playerBg, const std::string& otherBg);
    void ShowRank(int rank);
    void ShowStars(int stars);

private:
    int shownRank_ = INT_MIN, shownStars_ = INT_MIN;
};

}  // namespace rr
