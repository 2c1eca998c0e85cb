/*
 * Runs the shop panel. Init takes the ids and previews, onEnter repairs the saved data and builds
 * the paging order, and a page turn hides the old item, moves both positions and shows the new
 * one. current0 walks the paging order while current1 is the same id's place in table order, which
 * the previews use, so the two must change together. UpdateInfo redraws the panel from the saved
 * data. A random ball is paid for first; a routine then pages until it stops on that ball, and
 * isRandom holds back UpdateInfo meanwhile.
 */
#include "game/ui/menus/ShopItem.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/BlobShadow.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITweener.h"
#include "game/data/CsvUtils.h"
#include "game/data/E_UnlockType.h"
#include "game/data/GlobalCsv.h"
#include "game/data/LocalDataManager.h"
#include "game/data/UnlockManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/gameplay/MyAnimationName.h"
#include "game/platform/AudioManager.h"
#include "game/platform/FlurryEvent.h"
#include "game/platform/FlurryTitle.h"
#include "game/platform/Platform.h"
#include "game/presentation/BgManager.h"
#include "game/presentation/CameraBehaviour.h"
#include "game/presentation/FakeManager.h"
#include "game/presentation/GameCamera.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/menus/ShopBallMenu.h"
#include "game/ui/menus/ShopRoleMenu.h"

namespace rr {
namespace {

constexpr const char* kUnlockAsYouPlay = "UNLOCK AS YOU PLAY";
constexpr const char* kOpenChests = "OPEN CHESTS TO UNLOCK";
constexpr const char* kGetMoneyPath = "UI/Dialog/DialogGetMoney";

void Click() {
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(SoundIds::Ui_click);
}

void Show(const ObjectHandle& h, bool on) {
    if (GameObject* o = h.Get()) o->SetActive(on);
}

void SetNumber(const Handle<UILabel>& h, int value) {
    if (UILabel* l = h.Get()) l->SetText(std::to_string(value));
}

// Null without a game camera or when its behaviour is gone, so callers test the result.
CameraBehaviour* ShopCamera() {
    GameCamera* cam = GameCamera::Instance;
    return cam ? cam->CameraBehaviour.Get() : nullptr;
}

// The display's own draws (the idle timer), apart from the game's random source: looking round
// the shop must not move a match's draws.
uint32_t g_idleSeed = 0x2545F491u;
// An xorshift step, which never reaches zero from a nonzero seed. The top 24 bits divided by 2^24
// fit a float exactly, so the result is at least 0 and always below 1.
float IdleRandom01() {
    g_idleSeed ^= g_idleSeed << 13;
    g_idleSeed ^= g_idleSeed >> 17;
    g_idleSeed ^= g_idleSeed << 5;
    return static_cast<float>(g_idleSeed >> 8) / 16777216.f;
}

// Pads a single digit only: 7 gives the prefix and "07", 12 gives the prefix and "12".
std::string TwoDigits(const char* prefix, int n) {
    std::string s(prefix);
    if (n >= 0 && n < 10) s += '0';
    s += std::to_string(n);
    return s;
}

const char* KindName(E_InventoryType type) {
    switch (type) {
        case E_InventoryType::Role:
            return "character";
        case E_InventoryType::Scene:
            return "court";
        case E_InventoryType::Ball:
            return "ball";
    }
    return "item";
}

int BaseId(E_InventoryType type) {
    const Global& g = GlobalCsv::Get();
    switch (type) {
        case E_InventoryType::Role:
            return g.baseRoleID;
        case E_InventoryType::Scene:
            return g.baseSceneID;
        case E_InventoryType::Ball:
            return g.baseBallID;
    }
    return 0;
}

}  // namespace

// An unlock cell is read as a condition followed by its amount: {Money, 500} gives 500, while a
// missing cell, a cell with one entry or another condition gives -1. Callers must test for >= 0,
// since a price of 0 counts as sold.
int ShopItem::PriceOf(E_InventoryType type, int id) {
    const IntList* cell = CsvUtils::GetUnlockCell(type, id);
    if (!cell || cell->size() < 2 || (*cell)[0] != static_cast<int>(E_UnlockType::Money)) return -1;
    return (*cell)[1];
}

void ShopItem::Init(std::vector<int> ids, std::vector<ObjectHandle> objs) {
    indexList = std::move(ids);
    objList = std::move(objs);
    // Padding with empty handles keeps objList at least as long as indexList, so a table position
    // can index both; GetCurrentObj then returns null for an item without a preview.
    if (objList.size() < indexList.size()) {
        Log::Warn("shop: ", indexList.size(), " items but ", objList.size(), " previews; the rest show none");
        objList.resize(indexList.size());
    }
    // The kind is read from the menu above the panel, so the panel must already hang in its menu
    // when this runs. Courts are the fallback when neither a ball nor a character menu is found.
    if (gameObject()->GetComponentInParent<ShopBallMenu>())
        type = E_InventoryType::Ball;
    else if (gameObject()->GetComponentInParent<ShopRoleMenu>())
        type = E_InventoryType::Role;
    else
        type = E_InventoryType::Scene;
    if (GameManager* gm = GameManager::Instance; gm && gm->shopRoot)
        shadow = gm->shopRoot->gameObject()->GetComponentInChildren<BlobShadow>(true);
    freeNames_.clear();
    // One name is pushed per id, even when the role has no row, so that current1 finds the right
    // name in Update.
    if (type == E_InventoryType::Role)
        for (int id : indexList) {
            const BasicRole* r = CsvUtils::GetRole(id);
            freeNames_.push_back(TwoDigits(MyAnimationName::Free, r ? r->standAct : 1));
        }
    currentIndex.reserve(indexList.size());
    resetIndexList.reserve(indexList.size());
}

Vec3 ShopItem::HomePos() const {
    return type == E_InventoryType::Ball ? HelpUtil::defBallPos : HelpUtil::defRolePos;
}

// An unknown id falls back to position 0, which is a usable position as long as the list is not
// empty.
int ShopItem::IndexOf(int id) const {
    auto it = std::find(indexList.begin(), indexList.end(), id);
    return it == indexList.end() ? 0 : static_cast<int>(it - indexList.begin());
}

GameObject* ShopItem::GetCurrentObj() const {
    return current1 >= 0 && current1 < static_cast<int>(objList.size())
               ? objList[static_cast<size_t>(current1)].Get()
               : nullptr;
}

// The result is an item id, not a position; 0 stands for nothing to show.
int ShopItem::GetCurrentIndex() const {
    return current0 >= 0 && current0 < static_cast<int>(currentIndex.size())
               ? currentIndex[static_cast<size_t>(current0)]
               : 0;
}

// --- entering and leaving ---------------------------------------------------------------------

void ShopItem::RepairSaved() {
    // Ownership is repaired before the selection, because the selection below may only fall on an
    // owned item.
    if (indexList.empty()) return;
    bool anyOwned = false;
    for (int id : indexList) anyOwned = anyOwned || LocalDataManager::IsHaveInventory(type, id);
    if (!anyOwned) {
        // Every player owns the free items from the first launch: without one the shop would have
        // nothing to select and the match nothing to play with.
        Log::Warn("shop: the saved data owns no ", KindName(type), "; the free ones are owned again");
        // Free items are those whose unlock cell exists but is empty. A missing cell does not
        // count as free.
        for (int id : indexList) {
            const IntList* cell = CsvUtils::GetUnlockCell(type, id);
            if (cell && cell->empty()) LocalDataManager::SetInventoryFlag(type, id, false);
        }
        bool granted = false;
        for (int id : indexList) granted = granted || LocalDataManager::IsHaveInventory(type, id);
        // With no free item in the table, one item is still granted: the base id if the table has
        // it, otherwise the first in table order.
        if (!granted) {
            const int base = BaseId(type);
            const int id =
                std::find(indexList.begin(), indexList.end(), base) != indexList.end() ? base : indexList[0];
            LocalDataManager::SetInventoryFlag(type, id, false);
        }
    }
    const int selected = LocalDataManager::GetInventoryId(type);
    const bool known = std::find(indexList.begin(), indexList.end(), selected) != indexList.end();
    // The saved selection stays if it is both in the table and owned. Otherwise the base item is
    // tried first, then the first owned one in table order.
    if (!known || !LocalDataManager::IsHaveInventory(type, selected)) {
        int pick = BaseId(type);
        if (std::find(indexList.begin(), indexList.end(), pick) == indexList.end() ||
            !LocalDataManager::IsHaveInventory(type, pick)) {
            for (int id : indexList)
                if (LocalDataManager::IsHaveInventory(type, id)) {
                    pick = id;
                    break;
                }
        }
        Log::Warn("shop: the selected ", KindName(type), " ", selected,
                  known ? " is not owned" : " is in no table", "; ", pick, " is selected instead");
        LocalDataManager::SetInventoryId(type, pick);
    }
    if (const int money = LocalDataManager::GetLocalData(LocalDataType::Money, 0); money < 0)
        Log::Warn("shop: the saved money is negative (", money,
                  "); nothing can be bought until it is earned back");
}

void ShopItem::onEnter() {
    isRandom = false;
    Show(boxInBall, false);
    RepairSaved();
    // Two passes keep table order inside each group: ids 1, 2, 3, 4 with 2 and 4 owned page as 2,
    // 4, 1, 3. The order then stays fixed until the next entry, so an item bought meanwhile keeps
    // its place.
    currentIndex.clear();
    for (int id : indexList)
        if (LocalDataManager::IsHaveInventory(type, id)) currentIndex.push_back(id);
    for (int id : indexList)
        if (!LocalDataManager::IsHaveInventory(type, id)) currentIndex.push_back(id);
    const int selected = LocalDataManager::GetInventoryId(type);
    auto at = std::find(currentIndex.begin(), currentIndex.end(), selected);
    current0 = at == currentIndex.end() ? 0 : static_cast<int>(at - currentIndex.begin());
    current1 = IndexOf(selected);
    // Forgets the last price, so that UpdateInfo fills the price labels again on this visit.
    lastRandomPrice_ = -2;
    if (GameObject* obj = GetCurrentObj()) {
        obj->transform()->SetLocalRotation(Quat::Identity());
        if (type != E_InventoryType::Scene) {
            obj->SetActive(true);
            obj->transform()->SetLocalPosition(HomePos());
            // A spring left over from an earlier page turn would pull the model away from the home
            // position just set.
            if (auto* sp = obj->GetComponent<SpringPosition>()) sp->SetEnabled(false);
            if (type == E_InventoryType::Role) RestartIdle(obj);
        }
    }
    if (type == E_InventoryType::Scene) ShowCourtPreview(GetCurrentIndex());
    UpdateInfo();
    if (type == E_InventoryType::Role)
        if (BlobShadow* s = shadow.Get()) s->SetEnabled(true);
}

void ShopItem::onExit() {
    // Comes first, so that a spin in progress is closed before the stage is put away; it does
    // nothing when no spin runs. The shadow goes off after it because UpdateInfo, which it calls,
    // may switch things on again.
    FinishCarousel();
    if (BlobShadow* s = shadow.Get()) s->SetEnabled(false);
    if (type == E_InventoryType::Scene)
        if (CameraBehaviour* cam = ShopCamera()) cam->isShowModel = false;
}

// --- per frame ------------------------------------------------------------------------------------

void ShopItem::RestartIdle(GameObject* model) {
    // Starting the timer at 100 makes the next Update play the idle at once whenever the wait
    // drawn below is shorter than that.
    standTime = 100.f;
    // The cast drops the fraction of the random part: a draw of 2.7 adds 2 to the lower bound.
    standTimeDis = HelpUtil::standRdTime0 +
                   static_cast<float>(
                       static_cast<int>(IdleRandom01() * (HelpUtil::standRdTime1 - HelpUtil::standRdTime0)));
    const BasicRole* row = CsvUtils::GetRole(GetCurrentIndex());
    standNum = row ? row->standAct : 1;
    Animator* a = model ? model->GetComponentInChildren<Animator>(true) : nullptr;
    if (a) a->SetClock(Clock::Real);  // the shop moves on while a match would be slowed
    animator = a;
}

void ShopItem::Update() {
    if (type == E_InventoryType::Role) {
        // Unscaled time keeps the idle going at its normal pace when game time is slowed, matching
        // the clock RestartIdle gives the animator.
        standTime += Time::unscaledDeltaTime;
        if (standTime > standTimeDis) {
            standTime = 0.f;
            // After the first idle, each wait is at least 5 and below 8 seconds.
            standTimeDis = 5.f + 3.f * IdleRandom01();
            Animator* a = animator.Get();
            if (a && current1 < static_cast<int>(freeNames_.size()))
                a->PlayFromStart(freeNames_[static_cast<size_t>(current1)]);
        }
    } else if (type == E_InventoryType::Ball) {
        // Whether a video is ready can change while the shop is open, so the button is looked at
        // again about once a second instead of every frame.
        adTime += Time::deltaTime;
        if (adTime >= 1.f) {
            adTime = 0.f;
            SetVideoButton();
        }
    }
}

// --- paging ---------------------------------------------------------------------------------------

void ShopItem::LeftAction() {
    Click();
    if (currentIndex.empty()) return;
    // HideNow must run before current0 moves, as it takes the leaving item from it; ShowNow runs
    // after both positions point at the new one.
    HideNow(true);
    const int n = static_cast<int>(currentIndex.size());
    // Adding n first keeps the remainder from going negative: from position 0 of 5 items, (0 - 1 +
    // 5) % 5 gives 4, the last one.
    current0 = (current0 - 1 + n) % n;
    current1 = IndexOf(currentIndex[static_cast<size_t>(current0)]);
    ShowNow(true);
}

void ShopItem::RightAction() {
    Click();
    if (currentIndex.empty()) return;
    HideNow(false);
    const int n = static_cast<int>(currentIndex.size());
    // Wraps past the end: from position 4 of 5 items it goes to 0. The carousel relies on this to
    // go round more than once.
    current0 = (current0 + 1) % n;
    current1 = IndexOf(currentIndex[static_cast<size_t>(current0)]);
    ShowNow(false);
}

void ShopItem::HideNow(bool isLeft) {
    current1 = IndexOf(GetCurrentIndex());
    GameObject* obj = GetCurrentObj();
    if (!obj) return;
    // Court cards do not slide: the old one goes off at once, and ShowCourtPreview decides whether
    // the next court needs its card.
    if (type == E_InventoryType::Scene) {
        obj->SetActive(false);
        return;
    }
    const Vec3 home = HomePos();
    // The leaving item goes to the side opposite the one ShowNow brings the new item from. With
    // moveDis 60, a left turn sends the old one to x = -60 and starts the new one at x = 60.
    movePos = {isLeft ? -static_cast<float>(moveDis) : static_cast<float>(moveDis), home.y, home.z};
    // The ball drifts out slowly behind the next one coming in; a character steps aside briskly.
    SpringPosition* spring = SpringPosition::Begin(obj, movePos, type == E_InventoryType::Ball ? 1.f : 10.f);
    // Out of sight, it goes: a model left standing off screen would be animated and drawn for
    // nothing. (Showing it again re-aims the spring, which drops this.) The panel's handle and an
    // index: small enough for the function to hold without an allocation per page.
    spring->onFinished = [self = Handle<ShopItem>(this), gone = current1] {
        // The panel may be gone by the time the spring ends, hence the handle. The position test
        // keeps a model visible if paging has come back to it.
        ShopItem* item = self.Get();
        if (!item || gone == item->current1) return;
        if (GameObject* o = item->objList[static_cast<size_t>(gone)].Get()) o->SetActive(false);
    };
}

void ShopItem::ShowNow(bool isLeft) {
    const int id = GetCurrentIndex();
    if (type == E_InventoryType::Scene) {
        ShowCourtPreview(id);
    } else if (GameObject* obj = GetCurrentObj()) {
        const Vec3 home = HomePos();
        movePos = {isLeft ? static_cast<float>(moveDis) : -static_cast<float>(moveDis), home.y, home.z};
        obj->SetActive(true);
        // Put at the edge with its turn cleared before the spring starts, so it slides in from
        // there facing forward, however it was last turned by hand.
        obj->transform()->SetLocalPositionAndRotation(movePos, Quat::Identity());
        SpringPosition::Begin(obj, home, 10.f);
        if (type == E_InventoryType::Role) RestartIdle(obj);
    }
    UpdateInfo();
}

void ShopItem::ShowCourtPreview(int id) {
    CameraBehaviour* cam = ShopCamera();
    GameObject* card = GetCurrentObj();
    if (LocalDataManager::IsHaveInventory(E_InventoryType::Scene, id)) {
        // An owned court is the real one behind the panel, turning round the camera.
        if (UITexture* t = sceneTex.Get()) t->gameObject()->SetActive(false);
        if (card) card->SetActive(false);
        if (cam) cam->isShowModel = false;
        return;
    }
    // A locked court: its picture from the model stage and the road's progress toward it.
    float p = 0.f;
    // Only the court the player is working toward has progress; another locked court shows 0%.
    if (LocalDataManager::GetLocalData(LocalDataType::sceneNum, 0) == id) {
        int loop = LocalDataManager::GetLocalData(LocalDataType::sceneLoopNum, 0);
        if (loop < 0) {
            Log::Warn("shop: the saved court step ", loop, " is negative; step 0 is shown");
            loop = 0;
        }
        // An empty ladder gives a maximum of 0, and the test below then skips the division and
        // leaves the progress at 0.
        const int max = CsvUtils::SceneUnlockList().empty() ? 0 : CsvUtils::GetProgressMax(loop);
        const int progress = LocalDataManager::GetLocalData(LocalDataType::sceneProgress, 0);
        if (max > 0) p = std::clamp(static_cast<float>(progress) / static_cast<float>(max), 0.f, 1.f);
    }
    if (card) card->SetActive(true);
    FakeManager* fake = FakeManager::Instance;
    if (fake) fake->ShowScene(id);
    if (UITexture* t = sceneTex.Get()) {
        // Cleared first, so that without a stage texture the previous picture does not stay on.
        t->mainTexture = {};
        if (fake && fake->ModelTex)
            t->mainTexture.renderTarget = static_cast<const Texture*>(fake->ModelTex.get());
        t->gameObject()->SetActive(true);
    }
    if (UISprite* s = sceneSpriteProgress.Get()) s->fillAmount = p;
    // The percentage is cut, not rounded: progress 3 of 8 gives 0.375 and shows "37%", so 100%
    // appears only when the step is full.
    progress_.Show(sceneLabelProgress, std::to_string(static_cast<int>(p * 100.f)) + "%");
    if (cam) cam->isShowModel = true;
}

// --- the panel --------------------------------------------------------------------------------------

void ShopItem::SetVideoButton() {
    if (type != E_InventoryType::Ball) return;
    const bool ready = Platform::IsVideoAdsReady();
    Show(addMoneyWhite, ready);
    Show(addMoneyGray, !ready);
}

void ShopItem::UpdateInfo() {
    // During a spin each page turn still calls this; returning here leaves the buttons as they
    // were until FinishCarousel clears the flag and refreshes.
    if (isRandom) return;
    if (type == E_InventoryType::Role)
        if (BlobShadow* s = shadow.Get()) s->SetEnabled(true);
    Show(root1, true);
    // All state-dependent objects are hidden first, and the branches below switch on just those
    // that fit the item. A new button of this sort must join this list, or it stays on after
    // paging.
    for (const ObjectHandle* h : {&newSelect, &newSleccted, &buttonRandom, &buttonRandomGray, &lockObj,
                                  &newSelectGray, &addMoneyWhite, &addMoneyGray, &buttonBuy, &buttonBuyGray})
        Show(*h, false);
    info_.Hide();
    if (UILabel* l = newLabelInfo.Get()) l->gameObject()->SetActive(false);
    if (currentIndex.empty()) return;

    const int id = GetCurrentIndex();
    const bool owned = LocalDataManager::IsHaveInventory(type, id);
    const bool selected = id == LocalDataManager::GetInventoryId(type);
    if (owned) {
        Show(selected ? newSleccted : newSelect, true);
    } else {
        Show(lockObj, true);
        if (type == E_InventoryType::Ball) Show(newSelectGray, true);
    }
    // Balls have no price of their own here: they get the random and video buttons whether or not
    // the shown one is owned. Buy buttons are for locked characters and courts.
    if (type == E_InventoryType::Ball) {
        bool all = true;
        for (int b : indexList) all = all && LocalDataManager::IsHaveInventory(type, b);
        Show(all ? buttonRandomGray : buttonRandom, true);
        SetVideoButton();
        const int price = CsvUtils::GetRandomNum();
        // The price is the same for every ball on show, so the labels are written only when it
        // changes, not on each page turn.
        if (price != lastRandomPrice_) {
            lastRandomPrice_ = price;
            for (const auto& l : labelUnlockPriceArry) SetNumber(l, price);
        }
    } else if (!owned) {
        const BasicRole* role = type == E_InventoryType::Role ? CsvUtils::GetRole(id) : nullptr;
        info_.Show(newLabelInfo, type == E_InventoryType::Scene || (role && role->videoUnlock != 0)
                                     ? kUnlockAsYouPlay
                                     : kOpenChests);
        if (const int price = PriceOf(type, id); price >= 0) {
            // Money equal to the price is enough.
            const bool affordable = LocalDataManager::GetLocalData(LocalDataType::Money, 0) >= price;
            Show(affordable ? buttonBuy : buttonBuyGray, true);
            const std::string text = std::to_string(price);
            for (size_t i = 0; i < buyPrice_.size(); ++i) buyPrice_[i].Show(labelBuyPriceArry[i], text);
        }
    }
    if (type == E_InventoryType::Scene)
        if (BgManager* bg = BgManager::Instance) bg->Show(id);
    UpdateRedPoint();
}

void ShopItem::UpdateRedPoint() {
    const LocalDataType list = LocalDataManager::NewListOf(type);
    std::vector<int> news = LocalDataManager::GetIntArray(list);
    const int id = GetCurrentIndex();
    auto mine = std::find(news.begin(), news.end(), id);
    const bool isNew = mine != news.end();
    Show(newObj, isNew);
    if (isNew) {
        // Seeing an item uses up its new mark: it shows now, and the next refresh of the same item
        // hides it. The local copy is trimmed as well, to stay in step with the saved list.
        LocalDataManager::RemoveNewInventory(type, id);
        news.erase(mine);
    }
    bool left = false, right = false;
    // The arrows follow positions in the paging order and ignore the wrap: at position 2, new
    // items at 0 and 4 light the left and the right arrow.
    for (int i = 0; i < static_cast<int>(currentIndex.size()); ++i) {
        if (i == current0) continue;
        if (std::find(news.begin(), news.end(), currentIndex[static_cast<size_t>(i)]) == news.end()) continue;
        (i < current0 ? left : right) = true;
    }
    Show(redPointL, left);
    Show(redPointR, right);
    if (ShellManager* shell = ShellManager::Instance) shell->UpdateRedPoint();
}

// --- buttons ----------------------------------------------------------------------------------------

void ShopItem::SelectAction() {
    Click();
    const int id = GetCurrentIndex();
    if (!LocalDataManager::IsHaveInventory(type, id)) return;
    LocalDataManager::SetInventoryId(type, id);
    UpdateInfo();
}

void ShopItem::BuyAction() {
    Click();
    const int id = GetCurrentIndex();
    UnlockManager* unlock = UnlockManager::Instance;
    const bool bought = unlock && unlock->Buy(type, id);
    // Refreshes after a failed purchase too, so the buttons match the money actually held.
    UpdateInfo();
    if (!bought) return;
    // UpdateInfo does not touch the court preview, so the locked picture has to be replaced here
    // by the real court.
    if (type == E_InventoryType::Scene) ShowCourtPreview(id);
    // Set after UpdateInfo, which takes this mark from the saved list and could hide it again.
    Show(newObj, true);
}

void ShopItem::NoBuyAction() {
    Click();
    Platform::ToastShort("Not Enough Diamonds!");
}

void ShopItem::AddMoneyAction() {
    Click();
    if (!Platform::IsVideoAdsReady()) return;
    Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoAds4, "show");
    Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoSum, "show");
    // The reward is the player's once the video has played, whatever happened to the panel
    // meanwhile: the callback holds nothing of it.
    Platform::ShowVideoAds([] {
        Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoAds4, "success");
        Platform::FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::VideoSum, "success");
        const int n = GlobalCsv::Get().diaCountAD;
        if (ShellManager* shell = ShellManager::Instance) {
            // The money dialog counts the label up itself and lets the top bar go on when it
            // closes; without that dialog nobody would ever let it go on.
            if (Resources::Has(kGetMoneyPath)) shell->stopUpdateMoney = true;
            shell->ShowDialogGetMoney(n);
        }
        // Outside the shell test, so the diamonds are credited even when there is no shell to show
        // the dialog.
        LocalDataManager::AddMoney(n);
    });
}

void ShopItem::UnlockAction() {
    Click();
    Platform::FlurryLogEventMap(FlurryTitle::Button, FlurryEvent::Button, "unlockRandom");
    if (isRandom) return;  // the spin already under way paid for its ball
    resetIndexList.clear();
    for (int id : indexList)
        if (!LocalDataManager::IsHaveInventory(E_InventoryType::Ball, id)) resetIndexList.push_back(id);
    // From here to the money test each early return comes before anything is charged.
    if (resetIndexList.empty()) return;
    const int owned = static_cast<int>(indexList.size() - resetIndexList.size());
    const IntList& prices = GlobalCsv::Get().unlockBall;
    if (prices.empty()) {
        Log::Warn("shop: the table gives no price for a random ball; none is sold");
        return;
    }
    // The price rises along the table with the balls owned, and the last entry holds from then on.
    // With 5 prices, 3 owned balls use entry 3 and 8 owned balls use entry 4.
    const int price = prices[static_cast<size_t>(std::min(owned, static_cast<int>(prices.size()) - 1))];
    const int money = LocalDataManager::GetLocalData(LocalDataType::Money, 0);
    if (money < price) {
        Platform::ToastShort("Not Enough Money!");
        return;
    }
    LocalDataManager::SetLocalData(LocalDataType::Money, money - price);
    const int rd = Random::Range(0, static_cast<int>(resetIndexList.size()));
    carousel_ = StartRoutine(Carousel(resetIndexList[static_cast<size_t>(rd)]));
}

// Turns one page every 0.3 seconds and stops the second time the target comes up, so the spin
// makes at least one full lap. With 10 balls, starting at position 0 and aiming at position 3, it
// passes the target on turn 3 and stops on turn 13.
Routine ShopItem::Carousel(int target) {
    isRandom = true;
    Show(boxInBall, true);
    // Paid for, so owned and selected before the first turn: nothing depends on the spin's end.
    LocalDataManager::SetInventoryId(E_InventoryType::Ball, target);
    LocalDataManager::SetInventoryFlag(E_InventoryType::Ball, target, true);
    const int aim = IndexOf(target);
    bool passed = false;
    for (;;) {
        RightAction();
        // Compared in table order, where aim was taken; current0 counts in paging order and would
        // not match.
        if (current1 == aim) {
            if (passed) {
                carousel_ = 0;  // ends here: nothing to stop
                FinishCarousel();
                co_return;
            }
            passed = true;
        }
        co_await Seconds(0.3f);
    }
}

void ShopItem::FinishCarousel() {
    // Makes a second call harmless, so the unlock is announced once per spin, whether the routine
    // ends by itself or onExit cuts it short.
    if (!isRandom) return;
    if (carousel_) StopRoutine(carousel_);
    carousel_ = 0;
    if (ShellManager* shell = ShellManager::Instance) shell->StartUnlock(E_InventoryType::Ball);
    // Must be cleared before UpdateInfo, which otherwise returns without drawing the new owner
    // state.
    isRandom = false;
    Show(boxInBall, false);
    UpdateInfo();
}

}  // namespace rr
