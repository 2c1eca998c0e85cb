#pragma once
// The panel of a shop menu ("UI/Item/ShopItem"): one item of a kind at a time over its preview,
// paged left and right, owned items first. It selects an owned item, buys one sold for money
// through the unlock manager, and in the ball shop gives diamonds for a video and sells a random
// missing ball with a spinning carousel.
//
// The menu hands it the item ids of its kind in table order and one preview object per id (the
// models on the shop stage, or the court menu's preview cards); the panel shows, moves and
// hides those objects, and never makes or destroys them.
//
// Every number it shows comes from the saved data at the moment it is shown (owned flags, the
// selection, the new-item lists, the money): nothing is cached between refreshes, so an item
// unlocked during a match is in the owned group at the next entry. Damaged saved data (a
// selection the player does not own or the tables do not have, no owned item of the kind, a
// progress step past the ladder) is repaired or read as a sane value, with a warning in the log.
//
// Danger: while the carousel spins (isRandom) the panel does not refresh; the ball it lands on
// is owned and selected from the first frame of the spin, so leaving the shop mid-spin loses
// nothing (the spin is finished at once on the way out).
#include <array>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/data/E_InventoryType.h"
#include "game/ui/menus/LabelVariants.h"

namespace rr {

class Animator;
class BlobShadow;
class GameObject;
class UILabel;
class UISprite;
class UITexture;

class ShopItem : public Component {
public:
    // Where a shop ball stands and how much bigger than on the court it is shown, so that it
    // reads at the same size as a character in the same camera.
    static constexpr float kBallScale = 2.5f;

    E_InventoryType type = E_InventoryType::Role;
    std::vector<int> indexList;         // item ids in table order
    std::vector<ObjectHandle> objList;  // the preview object of each id, same order
    std::vector<int> currentIndex;      // item ids in paging order: owned first, then the others
    int current0 = 0;                   // position in currentIndex of the item shown
    int current1 = 0;                   // position of the same id in indexList / objList
    Handle<BlobShadow> shadow;          // the shop stage's shadow under the character

    // --- the panel's objects (set by the template) -------------------------------------------
    ObjectHandle root1;
    ObjectHandle newSelect, newSleccted, newSelectGray;
    ObjectHandle lockObj;
    Handle<UILabel> newLabelInfo;
    ObjectHandle newObj;
    ObjectHandle redPointL, redPointR;
    ObjectHandle addMoneyWhite, addMoneyGray;
    ObjectHandle buttonRandom, buttonRandomGray;
    std::array<Handle<UILabel>, 2> labelUnlockPriceArry{};
    ObjectHandle boxInBall;
    Handle<UITexture> sceneTex;
    Handle<UISprite> sceneSpriteProgress;
    Handle<UILabel> sceneLabelProgress;
    // Characters and courts sold for money: the buy button with its price, and its grey twin
    // shown while the money does not reach the price (it says so when pressed).
    ObjectHandle buttonBuy, buttonBuyGray;
    std::array<Handle<UILabel>, 2> labelBuyPriceArry{};

    // --- motion -----------------------------------------------------------------------------
    Vec3 movePos{};
    int moveDis = 60;  // the sideways distance of a page turn (stage units)
    Handle<Animator> animator;
    float standTime = 0.f, standTimeDis = 0.f;
    int standNum = 1;

    float adTime = 0.f;
    std::vector<int> resetIndexList;  // the balls not owned, when the carousel started
    bool isRandom = false;

    // Takes the ids and previews of the menu's kind; the kind itself is the menu's the panel
    // sits in, and the stage shadow is the shop stage's.
    void Init(std::vector<int> ids, std::vector<ObjectHandle> objs);
    void onEnter();
    void onExit();
    void Update() override;

    // --- buttons ----------------------------------------------------------------------------
    void LeftAction();
    void RightAction();
    void SelectAction();
    void BuyAction();
    void NoBuyAction();
    void AddMoneyAction();
    void UnlockAction();

    GameObject* GetCurrentObj() const;
    int GetCurrentIndex() const;
    // Shows the panel for the item on show (does nothing while the carousel spins).
    void UpdateInfo();
    // The price of an item sold for money; -1 when the item is not sold (another condition).
    static int PriceOf(E_InventoryType type, int id);

private:
    void HideNow(bool isLeft);
    void ShowNow(bool isLeft);
    void UpdateRedPoint();
    void SetVideoButton();
    void RestartIdle(GameObject* model);
    void AdDone();
    void FinishCarousel();
    Routine Carousel(int target);
    void RepairSaved();
    Vec3 HomePos() const;
    int IndexOf(int id) const;
    void ShowCourtPreview(int id);

    // The idle state names of each item (characters), made once: the idle timer must not build a
    // name every few seconds.
    std::vector<std::string> freeNames_;
    RoutineId carousel_ = 0;
    int lastRandomPrice_ = -2;
    // The labels that change while paging, one rendered label per text.
    LabelVariants info_, progress_;
    std::array<LabelVariants, 2> buyPrice_;
};

}  // namespace rr
