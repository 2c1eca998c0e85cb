/*
 * Fills the widgets that league rows have in common. Fill sets place and stars the same way for
 * everyone, then splits: the player's row takes name, icon and flag from the local save, other
 * rows from the arguments.
 */
#include "game/ui/dialogs/LeagueRow.h"

#include "engine/core/Log.h"
#include "game/data/FakeRankManager.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/ui/dialogs/DialogBits.h"
#include "game/ui/dialogs/LeagueText.h"

namespace rr {
using namespace dialogbits;

std::string LeagueRow::FlagSprite(int flagNum) {
    // Valid flags run from 0 to flagNum - 1, so a value equal to flagNum is already replaced by 0.
    if (flagNum < 0 || flagNum >= HelpUtil::flagNum) {
        Log::Warn("league row: flag ", flagNum, " is outside 0..", HelpUtil::flagNum - 1, "; flag 0 shown");
        flagNum = 0;
    }
    return "UI_flag_" + std::to_string(flagNum);
}

void LeagueRow::ShowRank(int rank) {
    _rank = rank;
    Number(labelNum, rank, shownRank_);
}

void LeagueRow::ShowStars(int stars) { Number(labelStar, LeagueText::NonNegative(stars), shownStars_); }

void LeagueRow::Fill(int rank, const std::string& name, int flagNum, int roleNum, int starNum,
                     const std::string& playerBg, const std::string& otherBg) {
    ShowRank(rank);
    ShowStars(starNum);
    // The row is recognised by its name alone, so a caller must pass kPlayer exactly. For that row
    // flagNum, roleNum and otherBg are ignored.
    isPlayer = name == kPlayer;
    if (isPlayer) {
        Text(labelName, LocalDataManager::GetLocalData(LocalDataType::PlayerName, kPlayer));
        SpriteName(spriteIcon,
                   FakeRankManager::GetRoleIcon(LocalDataManager::GetInventoryId(E_InventoryType::Role)));
        SpriteName(spriteFlag, FlagSprite(LocalDataManager::GetLocalData(LocalDataType::PlayerFlag, 0)));
        SpriteName(bg, playerBg);
        return;
    }
    Text(labelName, name);
    if (const FakeRankManager* rank = FakeRankManager::Instance)
        SpriteName(spriteIcon, rank->getIconById(roleNum));
    SpriteName(spriteFlag, FlagSprite(flagNum));
    SpriteName(bg, otherBg);
}

}  // namespace rr
