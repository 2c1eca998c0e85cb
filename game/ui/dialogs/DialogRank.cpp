/*
 * Shows the ranking through a small pool of rows that are refilled as the list scrolls. Set reads
 * the player's place, decides between the plain and the split layout, builds the rows and starts
 * the glide; the list then calls OnUpdateItem for the row to fill. isTop100 must be settled before
 * RowCount and PlayerRow are asked, as both depend on it.
 */
#include "game/ui/dialogs/DialogRank.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIRecycleList.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISpringPanel.h"
#include "game/data/FakeRankManager.h"
#include "game/platform/AudioManager.h"
#include "game/ui/dialogs/RankItem.h"

namespace rr {

void DialogRank::Set() {
    FakeRankManager* rank = FakeRankManager::Instance;
    if (rank) {
        rank->GetRankList(FakeRankManager::CurrentPeriod());
        currentRank = rank->GetPlayerRank();
    }
    // Despite the name, the plain layout holds up to place 125: its 150 rows still show 25 places
    // below the player there.
    isTop100 = currentRank < 126;
    UIRecycleList* list = wrapContent.Get();
    if (!list) return;
    for (size_t i = 0; i < loopItemArry.size(); ++i) {
        GameObject* go = Resources::Instantiate(RankItem::kPath, list->transform());
        if (!go) return;
        go->SetName("Item_" + std::to_string(i));
        go->transform()->SetLocalPosition({});
        go->transform()->SetLocalScale({1, 1, 1});
        loopItemArry[i] = go->GetComponent<RankItem>();
    }
    list->itemSize = kRowSize;
    list->onUpdateItem = [this](GameObject* go, int index, int realIndex) {
        OnUpdateItem(go, index, realIndex);
    };
    list->SetRowCount(RowCount());
    // Below place 6 the list stays at the top; otherwise the player's row comes to the middle.
    if (scroll.Get() && (!isTop100 || currentRank >= 6))
        UISpringPanel::Begin(scroll->gameObject(), {0, list->OffsetForRowCentred(PlayerRow()), 0}, 5.f);
}

// In the split layout the player is at row 125 whatever the place, since OnUpdateItem maps that
// row to list index currentRank - 1.
int DialogRank::PlayerRow() const { return isTop100 ? currentRank - 1 : 125; }

void DialogRank::OnUpdateItem(GameObject* go, int, int realIndex) {
    auto* item = go ? go->GetComponent<RankItem>() : nullptr;
    const FakeRankManager* rank = FakeRankManager::Instance;
    if (!item || !rank) return;
    const auto& list = rank->nodeList;
    const int n = static_cast<int>(list.size());
    const int p = realIndex;
    if (isTop100 || p < 100) {
        item->Set(p, p < n ? list[static_cast<size_t>(p)] : RankNode{0, p + 1}, true);
        return;
    }
    if (p == 100) {
        // The places skipped run from 101 to currentRank - 25. For place 200 that is 101 to 175,
        // so the row says 75.
        outNode.id = currentRank - 125;
        outNode.score = 0;
        item->Set(100, outNode, false);
        return;
    }
    // Rows 101..150 show the places from 24 above the player to 25 below; past the end of the
    // list, filler entries of score 0 with made-up ids.
    const int i = currentRank + p - 126;
    // For place 200, row 101 reads index 175 (place 176), row 125 index 199 (the player) and row
    // 150 index 224 (place 225).
    item->Set(i, i >= 0 && i < n ? list[static_cast<size_t>(i)] : RankNode{0, currentRank + p - 25}, true);
}

void DialogRank::CloseAction() {
    if (closing_) return;
    closing_ = true;
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(SoundIds::Ui_close);
    Close();
}

}  // namespace rr
