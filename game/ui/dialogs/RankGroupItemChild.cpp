/*
 * Fills a league table row, with its background set by the parity of the place, and toggles its
 * promotion mark.
 */
#include "game/ui/dialogs/RankGroupItemChild.h"

#include "game/ui/dialogs/DialogBits.h"

namespace rr {
using namespace dialogbits;

void RankGroupItemChild::Set(int rank, const std::string& name, int flagNum, int roleNum, int starNum,
                             int rewardNum) {
    // Place 4 takes tex[1] and place 3 takes tex[2].
    Fill(rank, name, flagNum, roleNum, starNum, tex[0], tex[rank % 2 == 0 ? 1 : 2]);
    Number(labelMoney, rewardNum, shownMoney_);
}

void RankGroupItemChild::ShowPromotion(bool on) {
    if (GameObject* o = promoteMark.Get(); o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace rr
