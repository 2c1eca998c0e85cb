/*
 * Builds the summary card of a won league match and runs it from reveal to exit. Set fills the
 * card and starts AnimShow, which ends in AdInit's offer. AdDone, NoAction and LeaveGame all lead
 * to UpdateInfo, which does its work once: it moves the table rows, counts the earnings down and
 * schedules any promotion. The places oldRank and nowRank drive the table, while isStartShow,
 * isOpenAd, isUpdate and isClose decide which presses and callbacks still count. Once the rewards
 * are shown, LeaveGame goes on to DelayClose and FinalBack.
 */
#include "game/ui/dialogs/DialogResultProgress.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "game/data/CsvUtils.h"
#include "game/data/FakeRankManager.h"
#include "game/data/LocalDataManager.h"
#include "game/data/StatusManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/platform/AudioManager.h"
#include "game/platform/FlurryEvent.h"
#include "game/platform/FlurryTitle.h"
#include "game/platform/Platform.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/dialogs/DialogBits.h"
#include "game/ui/dialogs/LeagueText.h"
#include "game/ui/dialogs/RankLeagueResult.h"

namespace rr {
namespace {
using namespace dialogbits;

constexpr int kPlaces = FakeRankManager::kLeaguePlaces;

int Saved(LocalDataType t, int def) { return LocalDataManager::GetLocalData(t, def); }

// Keeps a place within 1..kPlaces, since the table arithmetic and row indices are built on it; 0
// becomes 1, and the log tells which value was off.
int ClampPlace(int place, const char* what) {
    if (place >= 1 && place <= kPlaces) return place;
    Log::Warn("league summary: ", what, " ", place, " is outside 1..", kPlaces);
    return std::clamp(place, 1, kPlaces);
}

// The court progress as a fraction of the current stretch of the road; a damaged loop count is
// read as the first stretch.
int ProgressMax() {
    int loop = Saved(LocalDataType::sceneLoopNum, 0);
    if (loop < 0) {
        Log::Warn("league summary: saved sceneLoopNum ", loop, " is below 0; the first stretch shown");
        loop = 0;
    }
    try {
        return CsvUtils::GetProgressMax(loop);
    } catch (const std::out_of_range& e) {
        Log::Warn("league summary: ", e.what());
        // With no table entry a stretch of 1 keeps the division in UpdateProgress valid.
        return 1;
    }
}

// The price of the next random ball, or nothing when the tables cannot say (no shop offer then).
int NextBallPrice() {
    try {
        return CsvUtils::GetRandomNum();
    } catch (const std::out_of_range& e) {
        Log::Warn("league summary: ", e.what());
        // A negative price is the sign for "unknown"; SetContinue then leaves the shop button out.
        return -1;
    }
}

void Sound(SoundIds id) {
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(id);
}
}  // namespace

// --- set-up -----------------------------------------------------------------------------------

void DialogResultProgress::Set() {
    noBack = true;
    // The saved count is clamped because it decides how many of exactly three pictures are lit.
    const int cards = std::clamp(Saved(LocalDataType::CardNum, 0), 0, 3);
    for (int i = 0; i < 3; ++i) SetShown(card[static_cast<size_t>(i)], i < cards);

    GameManager* gm = GameManager::Instance;
    // Without a game manager -1 leads to the diamonds picture, and no warning is logged for it.
    const int sceneNum = gm ? gm->leagueSceneNum : -1;
    for (const ObjectHandle& t : bgTex) SetShown(t, false);
    SetShown(bgLight, false);
    if (sceneNum >= 2 && sceneNum <= 4) {
        SetShown(bgLight, true);
        // Courts 2, 3 and 4 use pictures 0, 1 and 2; the fourth picture, index 3, is kept for the
        // diamonds.
        SetShown(bgTex[static_cast<size_t>(sceneNum - 2)], true);
    } else {
        if (sceneNum != -1)
            Log::Warn("league summary: no picture of court ", sceneNum, "; the diamonds shown");
        Text(labelInfo, "GET MORE DIAMONDS");
        SetShown(bgTex[3], true);
    }
    if (gm) {
        Number(labelReward0, gm->leagueStarNum, shownReward0_);
        Number(labelReward1, gm->leagueRewardNum, shownReward1_);
        Number(labelMoney, gm->leagueMoney, shownMoney_);
        Number(labelStar, gm->leagueExp, shownStars_);
    }

    const int level = LeagueText::SavedLeagueLevel();
    if (UISprite* logo = spriteLevel.Get()) {
        logo->SetSpriteName(HelpUtil::RankLogoSprite(level - 1));
        logo->MakePixelPerfect();
        logo->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    }
    Text(labelLevelName, LeagueText::OldStepName(level) + " League");
    // Read while the saved league is still the one just played in. ShowUgrade pays this stored sum
    // after the new league has begun, when the level can no longer give it.
    levelRewardNum = CsvUtils::GetLeagueReward(level, 1);
    Text(labelLevelReward, std::to_string(levelRewardNum));

    const FakeRankManager* rank = FakeRankManager::Instance;
    // Without a rank manager both places fall back to the last one, so they are equal and
    // UpdateInfo moves no rows.
    nowRank = ClampPlace(rank ? rank->GetLeagueRank() : kPlaces, "the place now");
    oldRank = ClampPlace(rank ? rank->oldRank : kPlaces, "the place before the match");
    for (int k = 1; k <= kOpponents; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        aiName[i] = rank ? rank->GetLeagueName(k) : std::string();
        flag[i] = rank ? rank->GetLeagueFlag(k) : 0;
        icon[i] = rank ? rank->GetLeagueIcon(k) : 0;
    }

    if (GameObject* parent = root.Get()) {
        for (int i = 0; i < kRows; ++i) {
            GameObject* row = Resources::Instantiate(RankLeagueResult::kPath, parent->transform());
            // A row that cannot be made ends the list early. Row and SetInit go by the list's real
            // size, so a shorter table still works.
            if (!row) break;
            const Vec3 at{0, -kRowStep * static_cast<float>(i), 0};
            row->transform()->SetLocalScale({1, 1, 1});
            row->transform()->SetLocalPosition(at);
            itemList.emplace_back(row->GetComponent<RankLeagueResult>());
            // Slot positions are remembered because the rows later spring between them: slot 2
            // lies at -148, two steps of 74 down.
            pos[static_cast<size_t>(i)] = at;
        }
    }
    // The first argument is how many places lie above the visible six. From place 8 it is 2,
    // giving places 3 to 8 with the player on the last row; from place 4 it is 0, giving places 1
    // to 6 with the player on row index 3.
    SetInit(std::max(0, oldRank - 6), oldRank, kRows);
    StartRoutine(AnimShow());

    if (Saved(LocalDataType::FiveWin, 0) > 2 && !LocalDataManager::GetLocalData(LocalDataType::Rate, false) &&
        !LocalDataManager::GetLocalData(LocalDataType::WinRateFlag, false)) {
        // Saved before the dialog opens, so this automatic request is made one time whatever the
        // player answers.
        LocalDataManager::SetLocalData(LocalDataType::WinRateFlag, true);
        if (ShellManager* shell = ShellManager::Instance) shell->ShowDialogRate();
    }
}

// Gives null for an index outside the list as well as for a row that no longer exists, so callers
// need one check.
RankLeagueResult* DialogResultProgress::Row(int i) const {
    return i >= 0 && i < static_cast<int>(itemList.size()) ? itemList[static_cast<size_t>(i)].Get() : nullptr;
}

// Fills the first len rows with the places from delta + 1 on. The row whose place equals the given
// one becomes the player's and sets playerIndex; if no row matches, playerIndex keeps its old
// value, which FinishDown relies on.
void DialogResultProgress::SetInit(int delta, int place, int len) {
    const FakeRankManager* rank = FakeRankManager::Instance;
    GameManager* gm = GameManager::Instance;
    len = std::min(len, static_cast<int>(itemList.size()));
    for (int i = 0; i < len; ++i) {
        RankLeagueResult* row = Row(i);
        if (!row) continue;
        const int r = delta + i + 1;
        if (r == place) {
            playerIndex = i;
            row->AddDepth();
            row->Set(place, LeagueRow::kPlayer, 0,
                     LocalDataManager::GetInventoryId(E_InventoryType::Role) + 6, gm ? gm->leagueExp : 0);
            continue;
        }
        // Opponents are numbered without the player, so those behind the player count one less
        // than their place. With the player at 4, place 3 is opponent 3 and place 5 is opponent 4.
        const int k = std::clamp(r < place ? r : r - 1, 1, kOpponents);
        const size_t o = static_cast<size_t>(k - 1);
        row->Set(r, aiName[o], flag[o], icon[o], rank ? rank->GetCurrentLeagueScore(k) : 0);
    }
}

// --- the opening --------------------------------------------------------------------------------

Routine DialogResultProgress::AnimShow() {
    // While this is set, continue and shop are ignored, so the rewards cannot start in the middle
    // of the reveal.
    isStartShow = true;
    if (isNewDialog) SetShown(newRoot, false);
    SetShown(progressRoot, false);
    SetShown(midRoot, false);
    SetShown(downRoot, false);
    co_await Seconds(0.3f, Clock::Real);

    if (isNewDialog) {
        SetShown(newRoot, true);
        if (GameManager* gm = GameManager::Instance) {
            SpriteName(spriteBg0, LeagueText::ScorePlate(gm->skinIdPlayer));
            SpriteName(spriteBg1, LeagueText::ScorePlate(gm->skinIdEnemy));
            Text(labelScore0, std::to_string(gm->leagueScore0));
            Text(labelScore1, std::to_string(gm->leagueScore1));
        }
    } else {
        SetShown(progressRoot, true);
    }
    // Works out both ends of the bar's run, so it must come before the first ShowRatio.
    UpdateProgress();
    ShowRatio(preRatio);
    for (float t = 0.f; t < 0.5f;) {
        co_await NextFrame();
        t += Time::unscaledDeltaTime;
        // Slides the bar from the share before this match to the present one over half a second;
        // the min stops a long last frame from overshooting.
        ShowRatio(preRatio + (ratio - preRatio) * std::min(1.f, t / 0.5f));
    }
    ShowRatio(ratio);
    co_await Seconds(isNewDialog ? 0.1f : 0.5f, Clock::Real);

    SetShown(midRoot, true);
    co_await Seconds(0.8f, Clock::Real);

    SetShown(downRoot, true);
    AdInit();
    isStartShow = false;
}

void DialogResultProgress::UpdateProgress() {
    const int p = Saved(LocalDataType::sceneProgress, 0);
    const float m = static_cast<float>(std::max(1, ProgressMax()));
    // A saved progress of 0 is drawn as a full bar that starts empty. Other values show one step:
    // 3 out of 5 runs from 0.4 to 0.6.
    if (p == 0) {
        ratio = 1.f;
        preRatio = 0.f;
    } else {
        ratio = static_cast<float>(p) / m;
        preRatio = static_cast<float>(p - 1) / m;
    }
    // Progress beyond the stretch, or below 0, would leave the bar's range. With 3 saved and a
    // stretch of 1, both ends become 1.
    ratio = std::clamp(ratio, 0.f, 1.f);
    preRatio = std::clamp(preRatio, 0.f, 1.f);
}

void DialogResultProgress::ShowRatio(float value) {
    if (UISprite* bar = progress.Get()) bar->fillAmount = value;
    const int percent = static_cast<int>(std::floor(value * 100.f));
    // The bar moves each frame, but the text is rewritten when the whole percent changes: 0.456
    // and 0.459 both read 45%. The stored value starts at -1, so the first 0% is written too.
    if (percent == shownProgress_) return;
    shownProgress_ = percent;
    Text(labelProgress, std::to_string(percent) + "%");
}

// --- the offer ----------------------------------------------------------------------------------

void DialogResultProgress::AdInit() {
    if (Platform::IsVideoAdsReady()) {
        SetShown(buttonContinue, false);
        SetShown(buttonShop, false);
        SetShown(buttonAd, true);
        SetShown(buttonNo, false);
        Invoke(
            "ShowContinue", 3.f, [this] { ShowContinue(); }, Clock::Real);
        return;
    }
    SetShown(buttonAd, false);
    SetShown(buttonNo, false);
    // With no video to wait for, continue comes at once, centred and without the shop button.
    SetContinue(true, true);
}

void DialogResultProgress::ShowContinue() {
    // Guards against the timer firing after the video has been rewarded or the rewards are already
    // being shown.
    if (!isOpenAd && !isUpdate) SetShown(buttonNo, true);
}

// Tells whether the shell has a ball shop menu at all, not whether it is on the screen.
bool DialogResultProgress::ShopOpen() const {
    const ShellManager* shell = ShellManager::Instance;
    return shell && shell->GetMenu(E_MenuType::ShopBallMenu);
}

void DialogResultProgress::SetContinue(bool show, bool isSp) {
    if (!show) {
        SetShown(buttonContinue, false);
        SetShown(buttonShop, false);
        return;
    }
    SetShown(buttonContinue, true);
    const int price = NextBallPrice();
    // The shop is offered when the caller allows it, the menu exists, the price is known and the
    // saved money covers it. At a price of 500, 499 hides the button and 500 shows it. Continue
    // returns to the centre whenever the shop is hidden.
    if (isSp || !ShopOpen() || price < 0 || Saved(LocalDataType::Money, 0) < price) {
        SetShown(buttonShop, false);
        Move(buttonContinue, {0, 0, 0});
    } else {
        SetShown(buttonShop, true);
        Move(buttonContinue, {0, kContinueLow, 0});
    }
}

void DialogResultProgress::AdAction() {
    Sound(SoundIds::Ui_click);
    // No video is started once one has been rewarded, the rewards are showing or the card is
    // leaving.
    if (isOpenAd || isUpdate || isClose || !Platform::IsVideoAdsReady()) return;
    Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoAds1, "show");
    Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoSum, "show");
    // The callback holds a handle, not the card itself, so an answer that comes after the card has
    // gone finds nothing to pay.
    Handle<DialogResultProgress> self = this;
    Platform::ShowVideoAds([self] {
        if (DialogResultProgress* d = self.Get()) d->AdDone();
    });
}

void DialogResultProgress::AdDone() {
    // Once, and only while the offer stands: a reward already shown (the player declined
    // meanwhile) or a card on its way out takes no more.
    if (isOpenAd || isUpdate || isClose) return;
    isOpenAd = true;
    SetContinue(true, false);
    SetShown(buttonAd, false);
    SetShown(buttonNo, false);
    Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoAds1, "success");
    Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoAds0, "success");
    Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoSum, "success");
    GameManager* gm = GameManager::Instance;
    if (gm) {
        // The win was booked once by the league mode; four more make it five.
        if (StatusManager* status = gm->statusManager)
            for (int i = 0; i < 4; ++i) status->ResultLeague(true, gm->leagueStarNum);
        // Multiplied after the bookings, which each take the stars of a single win. With 10 stars
        // the loop books 10 four times and the card then shows 50; the other way round each
        // booking would be 50.
        gm->leagueStarNum *= 5;
        gm->leagueRewardNum *= 5;
        Number(labelReward0, gm->leagueStarNum, shownReward0_);
        Number(labelReward1, gm->leagueRewardNum, shownReward1_);
    }
    // The place is read again after the extra bookings, since they may have changed it, and before
    // UpdateInfo chooses how the rows move.
    if (const FakeRankManager* rank = FakeRankManager::Instance)
        nowRank = ClampPlace(rank->GetLeagueRank(), "the place now");
    UpdateInfo();
}

// Turns the video down: the rewards are shown at their single amount, and isUpdate then makes a
// late video callback pay nothing.
void DialogResultProgress::NoAction() {
    if (isUpdate || isClose) return;
    Sound(SoundIds::Ui_click);
    SetContinue(true, false);
    SetShown(buttonAd, false);
    SetShown(buttonNo, false);
    UpdateInfo();
}

// --- the rewards --------------------------------------------------------------------------------

void DialogResultProgress::UpdateInfo() {
    if (isUpdate) return;
    // Set first, because the video, the refusal and the first press to leave all arrive here and
    // the rewards must start once.
    isUpdate = true;
    CancelInvoke("ShowContinue");
    if (oldRank == nowRank) {
        if (RankLeagueResult* row = Row(playerIndex)) row->UpdateRank(nowRank);
    } else {
        // Puts the rows back to the places before the match, so the movement starts there and
        // playerIndex matches the layout.
        SetInit(oldRank > 5 ? oldRank - 6 : 0, oldRank, kRows);
        StartRoutine(StartAnim());
        // From place 6 down the player ends on the last row, so FinishDown refills the table after
        // a second instead of springing rows. Going from 10 to 7, places 5 to 10 give way to 2 to
        // 7.
        if (nowRank > 5) {
            Invoke(
                "FinishDown", 1.f, [this] { FinishDown(); }, Clock::Real);
        } else {
            animIndex = nowRank - 1;
            // The rows between the new slot and the player each drop one slot to make room. From
            // place 8 to 3, playerIndex is 5 and animIndex 2: rows 2, 3 and 4 go to slots 3, 4 and
            // 5, and the player springs to slot 2.
            for (int i = animIndex; i < playerIndex; ++i)
                if (RankLeagueResult* row = Row(i))
                    SpringPosition::Begin(row->gameObject(), pos[static_cast<size_t>(i + 1)], 5.f);
            if (RankLeagueResult* me = Row(playerIndex))
                SpringPosition::Begin(me->gameObject(), pos[static_cast<size_t>(animIndex)], 5.f);
            Invoke(
                "FinishUp", 1.f, [this] { FinishUp(); }, Clock::Real);
        }
    }
    // Decided here and kept, because ShowUgrade changes the saved league and the same test made
    // later would look at the new one.
    promotion_ = nowRank == 1 && LeagueText::SavedLeagueLevel() != LeagueText::kTopLeague;
    GameManager* gm = GameManager::Instance;
    ShellManager* shell = ShellManager::Instance;
    if (gm && shell && spriteMoneyReward.Get())
        shell->ShowCoin(spriteMoneyReward->transform(), gm->leagueMoney, gm->leagueRewardNum,
                        labelMoney.Get(), spriteMoney.Get(), promotion_);
    if (promotion_) {
        // The banner is timed a second ahead of the payment and the new badge.
        Invoke(
            "ShowMidAnim", 1.f, [this] { ShowMidAnim(); }, Clock::Real);
        Invoke(
            "ShowUgrade", 2.f, [this] { ShowUgrade(); }, Clock::Real);
    }
    StartRoutine(ReduceMoneyAndExp());
}

Routine DialogResultProgress::ReduceMoneyAndExp() {
    GameManager* gm = GameManager::Instance;
    // The ends of the count are copied before the first wait, so changes to the saved or league
    // figures during the count do not bend it.
    const int stars = gm ? gm->leagueStarNum : 0, money = gm ? gm->leagueRewardNum : 0;
    const int starsFrom = gm ? gm->leagueExp : 0;
    const int starsTo = Saved(LocalDataType::LeagueExp, 0);
    co_await Seconds(0.5f, Clock::Real);
    for (float t = 0.f; t < 0.5f;) {
        co_await NextFrame();
        t += Time::unscaledDeltaTime;
        // The share still to count falls from 1 to 0. At 0.25, 10 earned stars show as 2, while a
        // total going from 100 to 110 shows 107.
        const float left = 1.f - std::min(1.f, t / 0.5f);
        Number(labelReward0, static_cast<int>(static_cast<float>(stars) * left), shownReward0_);
        Number(labelReward1, static_cast<int>(static_cast<float>(money) * left), shownReward1_);
        // The stars the player holds go up as the earned ones go down.
        Number(labelStar,
               starsFrom + static_cast<int>(static_cast<float>(starsTo - starsFrom) * (1.f - left)),
               shownStars_);
    }
    Number(labelReward0, 0, shownReward0_);
    Number(labelReward1, 0, shownReward1_);
    Number(labelStar, starsTo, shownStars_);
}

void DialogResultProgress::ShowMidAnim() {
    // One above the saved league, since in the timed course the new league starts a second later;
    // the cap keeps the name within the table.
    const int next = std::min(LeagueText::SavedLeagueLevel() + 1, LeagueText::kTopLeague);
    Text(labelUpgrade, LeagueText::StepName(next) + " League");
    if (UITweener* t = upgradeTween.Get()) {
        t->gameObject()->SetActive(true);
        t->ResetToBeginning();
        t->PlayForward();
    }
}

void DialogResultProgress::ShowUgrade() {
    // Reached from the timer or from LeaveGame, whichever is first. The flag makes the second
    // arrival pay nothing, and the timer is cancelled as well.
    if (upgraded_ || !promotion_) return;
    upgraded_ = true;
    CancelInvoke("ShowUgrade");
    GameManager* gm = GameManager::Instance;
    ShellManager* shell = ShellManager::Instance;
    if (gm && shell && labelLevelReward.Get())
        shell->ShowCoin(labelLevelReward->transform(), gm->leagueRewardNum + gm->leagueMoney, levelRewardNum,
                        labelMoney.Get(), spriteMoney.Get(), false);
    // The new league must begin before the saved level is read below, or the badge and name would
    // stay those of the old one.
    if (FakeRankManager* rank = FakeRankManager::Instance) rank->InitNewLeague();
    LocalDataManager::AddMoney(levelRewardNum);
    // The badge and the name of the league the player has gone up to.
    const int level = LeagueText::SavedLeagueLevel();
    if (UISprite* logo = spriteLevel.Get()) logo->SetSpriteName(HelpUtil::RankLogoSprite(level - 1));
    Text(labelLevelName, LeagueText::OldStepName(level) + " League");
    // Checked again after the payment, as the added money may now cover a ball.
    SetContinue(true, false);
}

// --- the row movement ---------------------------------------------------------------------------

Routine DialogResultProgress::StartAnim() {
    for (const ObjectHandle& h : bg)
        if (GameObject* o = h.Get()) {
            o->SetActive(true);
            if (auto* fade = o->GetComponent<TweenAlpha>()) fade->Sample(1.f, false);
        }
    for (float t = 0.f; t < 1.f;) {
        co_await NextFrame();
        const float dt = Time::unscaledDeltaTime;
        t += dt;
        for (const ObjectHandle& h : bg)
            if (GameObject* o = h.Get()) {
                Vec3 p = o->transform()->localPosition();
                p.y -= 3000.f * dt;
                // The pieces stream down and wrap: one that reaches -540 is lifted by 1000 to 460
                // and comes in again from above.
                if (p.y < -500.f) p.y += 1000.f;
                o->transform()->SetLocalPosition(p);
            }
    }
    for (const ObjectHandle& h : bg)
        if (GameObject* o = h.Get())
            if (auto* fade = o->GetComponent<TweenAlpha>()) fade->PlayReverse();
}

// Settles the table once the springs have run. The rows above the player's old slot take opponents
// 1 upward, and those at or behind the new place are numbered one further down. With the player
// now 3rd, opponent 2 stays 2nd and opponent 3 becomes 4th.
void DialogResultProgress::FinishUp() {
    const FakeRankManager* rank = FakeRankManager::Instance;
    if (RankLeagueResult* me = Row(playerIndex)) {
        me->UpdateRank(animIndex + 1);
        me->ShowMove(oldRank - nowRank);
    }
    for (int i = 0; i < playerIndex; ++i) {
        RankLeagueResult* row = Row(i);
        if (!row) continue;
        const size_t o = static_cast<size_t>(i);
        row->Set(i + 1, aiName[o], flag[o], icon[o], rank ? rank->GetCurrentLeagueScore(i + 1) : 0);
        if (i + 1 >= nowRank) row->UpdateRank(i + 2);
    }
}

void DialogResultProgress::FinishDown() {
    // Called for places from 6 on, so the offset is never negative. It fills five rows with the
    // places just ahead: for place 7 these are 2 to 6. The player's place is not among them, so
    // playerIndex still tells where the player was.
    SetInit(nowRank - 6, nowRank, kRows - 1);
    // The last slot is the player's at the new place; when the player's row was elsewhere it has
    // just been given an opponent above.
    RankLeagueResult* last = Row(kRows - 1);
    if (!last) return;
    if (playerIndex != kRows - 1) {
        GameManager* gm = GameManager::Instance;
        playerIndex = kRows - 1;
        last->AddDepth();
        last->Set(nowRank, LeagueRow::kPlayer, 0, LocalDataManager::GetInventoryId(E_InventoryType::Role) + 6,
                  gm ? gm->leagueExp : 0);
    }
    last->UpdateRank(nowRank);
    last->ShowMove(oldRank - nowRank);
}

// --- leaving ------------------------------------------------------------------------------------

void DialogResultProgress::CloseAction() {
    if (isStartShow || isClose) return;
    // Written at each accepted press, so when the first press merely shows the rewards, the button
    // pressed last decides where the player goes.
    isStart = true;
    LeaveGame();
}

void DialogResultProgress::ShopAction() {
    if (isStartShow || isClose) return;
    isStart = false;
    LeaveGame();
}

void DialogResultProgress::LeaveGame() {
    Sound(SoundIds::Ui_click);
    // The first press shows the unseen rewards and stays on the card; isUpdate is then set, so the
    // next press goes on to leave.
    if (!isUpdate) {
        SetContinue(true, false);
        SetShown(buttonAd, false);
        SetShown(buttonNo, false);
        UpdateInfo();
        return;
    }
    // A promotion not yet shown is paid now: leaving must never lose it.
    if (promotion_ && !upgraded_) ShowUgrade();
    // Comes after ShowUgrade, which shows the continue button again.
    SetContinue(false, false);
    isClose = true;
    DelayClose();
}

void DialogResultProgress::DelayClose() {
    if (GameManager* gm = GameManager::Instance) gm->HideAllActor();
    if (AudioManager* a = AudioManager::Instance) a->StopSound(SoundIds::Bgm_game);
    Platform::HideAdsBanner();
    Handle<DialogResultProgress> self = this;
    // Copied now because the card, and isStart with it, may be gone when the curtain calls back.
    const bool toStart = isStart;
    auto back = [self, toStart] { FinalBack(self.Get(), toStart); };
    ShellManager* shell = ShellManager::Instance;
    if (!shell)
        back();
    else if (Platform::ShowInterAdsReady())
        shell->PlayBlackDelayNew(back, 0);
    else
        shell->PlayBlack(back, 0);
}

// Works without a card: its close is skipped, and the menu still changes so that the player is not
// left behind the curtain.
void DialogResultProgress::FinalBack(DialogResultProgress* d, bool toStart) {
    if (d) d->Close();
    ShellManager* shell = ShellManager::Instance;
    if (!shell) return;
    shell->isEndGame = true;
    // The ball shop when it is part of the game; the start menu otherwise, never nothing.
    shell->SetActiveMenu(!toStart && shell->GetMenu(E_MenuType::ShopBallMenu) ? E_MenuType::ShopBallMenu
                                                                              : E_MenuType::StartMenu);
}

}  // namespace rr
