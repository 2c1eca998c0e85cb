/*
 * Pays a season's reward as the card is filled and hands the sum to the money dialog on close. Set
 * stops the shell's money figure before the saved money changes, then keeps the sum in _rewardNum
 * for CloseAction. The closing_ flag lets one close through.
 */
#include "game/ui/dialogs/DialogRankRewardNew.h"

#include "game/data/LocalDataManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/platform/AudioManager.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/dialogs/DialogBits.h"
#include "game/ui/dialogs/LeagueText.h"

namespace rr {
using namespace dialogbits;

void DialogRankRewardNew::Set(bool isDay, int level, int rewardNum) {
    m_isDay = isDay;
    if (ShellManager* shell = ShellManager::Instance) shell->stopUpdateMoney = true;
    // Paid here, at once: the card may be closed by anything afterwards, the money is saved.
    LocalDataManager::AddMoney(rewardNum);
    _rewardNum = rewardNum;
    Text(labelNum, "+" + std::to_string(rewardNum));
    SetShown(labelInfo, true);
    SetShown(advObj, false);
    const int tier = LeagueText::ClampLevel(level, "season reward");
    // The logo helper counts from one below the league level: level 3 asks for logo 2.
    SpriteName(spriteLogo, HelpUtil::GetRankLogoNameInDialog(tier - 1));
    Text(labelLeague, LeagueText::StepName(tier) + " League");
}

void DialogRankRewardNew::CloseAction() {
    if (closing_) return;
    closing_ = true;
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(SoundIds::Ui_close);
    Close();
    if (ShellManager* shell = ShellManager::Instance) shell->ShowDialogGetMoney(_rewardNum);
}

}  // namespace rr
