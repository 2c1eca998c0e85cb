/*
 * Extends the shared league row with a live change of place, a one-time raise in depth and marks
 * for places gained or lost.
 */
#include "game/ui/dialogs/RankLeagueResult.h"

#include <cstdlib>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIWidget.h"
#include "game/data/LocalDataManager.h"
#include "game/ui/dialogs/DialogBits.h"

namespace rr {
using namespace dialogbits;

void RankLeagueResult::Set(int rank, const std::string& name, int flagNum, int roleNum, int starNum) {
    Fill(rank, name, flagNum, roleNum, starNum, tex0, tex1);
    if (!isPlayer) ShowMove(0);
}

void RankLeagueResult::UpdateRank(int newRank) {
    ShowRank(newRank);
    if (isPlayer) ShowStars(LocalDataManager::GetLocalData(LocalDataType::LeagueExp, 0));
}

void RankLeagueResult::AddDepth() {
    // Without this guard a second call would add another kRaise to each widget.
    if (raised_) return;
    raised_ = true;
    std::vector<UIWidget*> widgets;
    gameObject()->GetComponentsInChildren<UIWidget>(widgets, true);
    for (UIWidget* w : widgets) w->depth += kRaise;
}

void RankLeagueResult::ShowMove(int gained) {
    // A gain of 3 shows moveUp with "3"; -2 shows moveDown with "2", and 0 hides both.
    SetShown(moveUp, gained > 0);
    SetShown(moveDown, gained < 0);
    if (gained > 0) Text(labelUp, std::to_string(gained));
    if (gained < 0) Text(labelDown, std::to_string(-gained));
}

}  // namespace rr
