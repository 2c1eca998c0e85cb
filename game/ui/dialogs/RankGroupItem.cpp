/*
 * Builds and fills the ten places of one league. Awake creates the rows once, and Set refills them
 * for whichever league the list asks for. The player's own league mixes the player with the saved
 * opponents; the other leagues come wholly from the generated rankings. Awake has to run before
 * Set, which skips rows that do not exist.
 */
#include "game/ui/dialogs/RankGroupItem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/data/CsvUtils.h"
#include "game/data/FakeRankManager.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/ui/dialogs/DialogBits.h"
#include "game/ui/dialogs/LeagueText.h"
#include "game/ui/dialogs/RankGroupItemChild.h"

namespace rr {
using namespace dialogbits;

void RankGroupItem::Awake() {
    for (int i = 0; i < kRows; ++i) {
        GameObject* row = Resources::Instantiate(RankGroupItemChild::kPath, transform());
        // Stops at the first failure, leaving the remaining handles empty; Set checks each one for
        // that reason.
        if (!row) return;  // the registry has said what is missing
        row->transform()->SetLocalPosition({0, RowY(i, h), 0});
        arry[static_cast<size_t>(i)] = row->GetComponent<RankGroupItemChild>();
    }
}

void RankGroupItem::Set(int index) {
    index = std::clamp(index, 0, LeagueText::kTopLeague - 1);
    // The list runs from the top league down: index 0 is league 7, index 6 is league 1.
    const int L = LeagueText::kTopLeague - index;
    league_ = L;
    Text(labelName, LeagueText::StepName(L));
    // The badge number is one below the league number: index 0 gives 6 for league 7.
    SpriteName(spriteIcon, HelpUtil::GetRankLogoNameInDialog(6 - index));
    const FakeRankManager* rank = FakeRankManager::Instance;
    // Without the rankings only the name and badge change; the rows keep what they showed.
    if (!rank) return;
    auto reward = [L](int place) { return CsvUtils::GetLeagueReward(L, place); };
    if (L == LeagueText::SavedLeagueLevel()) {
        const FakeRankManager::LeagueTable table = rank->GetLeagueTable();
        // The saved opponents read once for the ten rows (a saved list is decoded on every read);
        // an entry missing or out of range is the rankings' to stand in for.
        const std::vector<int> names = LocalDataManager::GetIntArray(LocalDataType::LeagueName);
        const std::vector<int> flags = LocalDataManager::GetIntArray(LocalDataType::LeagueFlag);
        const std::vector<int> icons = LocalDataManager::GetIntArray(LocalDataType::LeagueIcon);
        // `k` counts from 1. A short list and a value outside 0..count - 1 both give -1, so the
        // caller has a single case to handle.
        auto entry = [](const std::vector<int>& list, int k, int count) {
            const int v =
                k >= 1 && k <= static_cast<int>(list.size()) ? list[static_cast<size_t>(k - 1)] : -1;
            return v >= 0 && v < count ? v : -1;
        };
        const int nameCount = static_cast<int>(rank->playerName.size());
        // Kept within the rows so that exactly one of them is the player's, even if the table
        // reports a place outside 1..10.
        const int p = std::clamp(table.place, 1, kRows);
        for (int r = 1; r <= kRows; ++r) {
            RankGroupItemChild* row = arry[static_cast<size_t>(r - 1)].Get();
            if (!row) continue;
            row->ShowPromotion(r == 1 && L < LeagueText::kTopLeague);
            if (r == p) {
                row->Set(p, LeagueRow::kPlayer, 0,
                         LocalDataManager::GetInventoryId(E_InventoryType::Role) + 6,
                         LocalDataManager::GetLocalData(LocalDataType::LeagueExp, 0), reward(p));
                continue;
            }
            // Opponents are numbered without the player, so rows below the player's shift by one.
            // With p = 4, rows 1 to 3 use opponents 1 to 3 and rows 5 to 10 use 4 to 9.
            const int k = r < p ? r : r - 1;
            const int name = entry(names, k, nameCount), flag = entry(flags, k, HelpUtil::flagNum),
                      icon = entry(icons, k, HelpUtil::iconNum);
            // Name, flag and icon fall back separately, so one damaged entry does not discard the
            // other two. The score comes from the table, whose index starts at 0.
            row->Set(r, name >= 0 ? rank->GetNameById(name) : rank->GetLeagueName(k),
                     flag >= 0 ? flag : rank->GetLeagueFlag(k), icon >= 0 ? icon : rank->GetLeagueIcon(k),
                     table.score[static_cast<size_t>(k - 1)], reward(r));
        }
        return;
    }
    for (int r = 1; r <= kRows; ++r) {
        RankGroupItemChild* row = arry[static_cast<size_t>(r - 1)].Get();
        if (!row) continue;
        // Names, flags and icons are looked up by an id from 0, but the score and the reward by
        // the place from 1.
        const int id = r - 1;
        row->ShowPromotion(r == 1 && L < LeagueText::kTopLeague);
        row->Set(r, rank->GetFakeName(L, id), rank->GetFakeFlag(L, id), rank->GetFakeIcon(L, id),
                 rank->GetOtherLeagueScore(L, r), reward(r));
    }
}

}  // namespace rr
