/*
 * Fills a league's closing card, pays its reward and passes the amount on when the card closes.
 * Set freezes the shell's money figure, adds the money and keeps the amount in _rewardNum.
 * CloseAction hands that amount to the money dialog, so Set has to come first or the amount is 0.
 */
#include "game/ui/dialogs/DialogRankReward.h"

#include "game/data/LocalDataManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/platform/AudioManager.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/dialogs/DialogBits.h"
#include "game/ui/dialogs/LeagueText.h"

namespace rr {
using namespace dialogbits;

std::string DialogRankReward::InfoText(int oldLevel, int newLevel, int rankNum) {
    if (oldLevel == newLevel) return "You've completed at " + std::to_string(rankNum) + " place!";
    return "Advance to the [" + LeagueText::OldStepName(newLevel) + " league] as the " +
           LeagueText::Ordinal(rankNum) + "  in the[" + LeagueText::OldStepName(oldLevel) + " league]";
}

void DialogRankReward::Set(int oldLevel, int newLevel, int rankNum, int rewardNum) {
    if (ShellManager* shell = ShellManager::Instance) shell->stopUpdateMoney = true;
    LocalDataManager::AddMoney(rewardNum);
    _rewardNum = rewardNum;
    // Both levels are clamped before InfoText compares them, so two bad values that clamp to one
    // league read as no change.
    const int from = LeagueText::ClampLevel(oldLevel, "league reward");
    const int to = LeagueText::ClampLevel(newLevel, "league reward");
    Text(labelInfo, InfoText(from, to, rankNum));
    Text(labelNum, "+" + std::to_string(rewardNum));
    if (UISprite* logo = spriteLogo.Get()) {
        logo->SetSpriteName(HelpUtil::GetRankLogoNameInDialog(to - 1));
        logo->MakePixelPerfect();
        const float s = HelpUtil::GetRankLogoScale(to - 1) + 0.2f;
        logo->transform()->SetLocalScale({s, s, s});
    }
}

void DialogRankReward::CloseAction() {
    // A second press would open the money dialog twice.
    if (closing_) return;
    closing_ = true;
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(SoundIds::Ui_close);
    Close();
    if (ShellManager* shell = ShellManager::Instance) shell->ShowDialogGetMoney(_rewardNum);
}

}  // namespace rr
