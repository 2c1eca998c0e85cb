/*
 * Shows the leagues as tall groups in a recycled list and glides to the player's own row. Set
 * writes the time left, reads the saved league and has SetItem build the pooled groups before it
 * asks the list for an offset, because SetItem gives the list its group size and count. From then
 * on the list drives the view through OnUpdateItem, which leaves the filling of a group to
 * RankGroupItem.
 */
#include "game/ui/dialogs/DialogRankLeagueNewNew.h"

#include <algorithm>

#include "engine/core/LocalClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIRecycleList.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISpringPanel.h"
#include "game/data/FakeRankManager.h"
#include "game/data/LocalDataManager.h"
#include "game/platform/AudioManager.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/dialogs/DialogBits.h"
#include "game/ui/dialogs/LeagueText.h"
#include "game/ui/dialogs/RankGroupItem.h"

namespace rr {
using namespace dialogbits;

void DialogRankLeagueNewNew::Set() {
    Text(labelTime, LeagueText::TimeLeft(LocalClock::NowTicks(),
                                         LocalDataManager::GetLocalDataLong(LocalDataType::LeagueTime)));
    leagueLevel = LeagueText::SavedLeagueLevel();
    SetItem();
    // Glide to the player's league (top league first: league L is list position 7 - L), with the
    // player's own row in the middle of the view: a league is taller than the view.
    if (UIRecycleList* list = wrapContent.Get(); list && scroll.Get()) {
        // Without a rank manager the glide aims at the last row. The clamp keeps place - 1 a valid
        // row: a place of 0 gives row 0, and one past the end gives the last row.
        int place = RankGroupItem::kRows;
        if (const FakeRankManager* rank = FakeRankManager::Instance) place = rank->GetLeagueRank();
        place = std::clamp(place, 1, RankGroupItem::kRows);
        const float rowY = RankGroupItem::RowY(place - 1);
        UISpringPanel::Begin(scroll->gameObject(),
                             {0, list->OffsetForRowCentred(kGroups - leagueLevel, rowY), 0}, 5.f);
    }
}

void DialogRankLeagueNewNew::SetItem() {
    UIRecycleList* list = wrapContent.Get();
    if (!list) return;
    for (size_t i = 0; i < loopItemArry.size(); ++i) {
        GameObject* go = Resources::Instantiate(RankGroupItem::kPath, list->transform());
        // A failed group ends the setup here, so the list gets neither its callback nor its row
        // count.
        if (!go) return;
        go->SetName("Item_" + std::to_string(i));
        go->transform()->SetLocalPosition({});
        go->transform()->SetLocalScale({1, 1, 1});
        loopItemArry[i] = go->GetComponent<RankGroupItem>();
    }
    list->itemSize = kGroupSize;
    list->onUpdateItem = [this](GameObject* go, int index, int realIndex) {
        OnUpdateItem(go, index, realIndex);
    };
    list->SetRowCount(kGroups);
}

// The pool index is ignored: a pooled object may stand for a different league each time, so the
// list position alone decides what it shows.
void DialogRankLeagueNewNew::OnUpdateItem(GameObject* go, int, int realIndex) {
    if (auto* group = go ? go->GetComponent<RankGroupItem>() : nullptr) group->Set(realIndex);
}

void DialogRankLeagueNewNew::CloseAction() {
    // The sound and Close run once, however often the button or back key is pressed.
    if (closing_) return;
    closing_ = true;
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(SoundIds::Ui_close);
    Close();
}

// Opens the world ranking without closing this table or setting closing_, so the table can still
// be closed afterwards.
void DialogRankLeagueNewNew::WorldAction() {
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(SoundIds::Ui_click);
    if (ShellManager* shell = ShellManager::Instance) shell->ShowDialogRank();
}

}  // namespace rr
