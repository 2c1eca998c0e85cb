/*
 * Fills a ranking row in one of two shapes, a gap or a place, and remembers what it last showed so
 * that repeated calls skip unchanged texts.
 */
#include "game/ui/dialogs/RankItem.h"

#include "game/data/FakeRankManager.h"
#include "game/data/LocalDataManager.h"
#include "game/ui/dialogs/DialogBits.h"
#include "game/ui/dialogs/LeagueText.h"

namespace rr {
using namespace dialogbits;

void RankItem::Set(int num, const RankNode& node, bool isTop100) {
    if (num == 100 && !isTop100) {
        if (shownGap_ != node.id) {
            shownGap_ = node.id;
            Text(labalPos, std::to_string(node.id) + " Positions");
        }
        ShowWidget(bg, false);
        ShowWidget(labalPos, true);
        // Forgetting the shown values makes the next ordinary Set write place, score, name and
        // icon again, even for the same id.
        shownRank_ = shownScore_ = shownId_ = INT_MIN;  // the row's widgets stand hidden
        return;
    }
    ShowWidget(bg, true);
    ShowWidget(labalPos, false);
    const bool mine = node.id == LocalDataManager::GetLocalData(LocalDataType::RankFirst, 0);
    SpriteName(bg, mine ? tex0 : tex1);
    // Places count from 0, so num 0 is shown as 1.
    Number(labelRank, num + 1, shownRank_);
    Number(labelScore, LeagueText::NonNegative(node.score), shownScore_);
    if (shownId_ != node.id) {
        shownId_ = node.id;
        if (const FakeRankManager* rank = FakeRankManager::Instance) {
            Text(labelName, rank->GetNameById(node.id));
            SpriteName(spriteIcon, rank->getIconById(node.id));
        }
    }
}

}  // namespace rr
