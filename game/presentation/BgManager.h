#pragma once
// The world around the match: which of the four courts stands (or the progress road's
// background instead), the colours of the courts' two team zones, the baskets' reactions to a
// dunk and the see-through player's basket. A scene component reached through `Instance`.
//
// Courts are kept by slot, not by id: court n sits in slot CourtSlot(n) (court 1 in slot 1,
// 2 in 0, 3 in 2, 4 in 3); every operation that takes a court id maps it first. Two entries per
// slot where there are two sides: entry 2s is the player's team's (the basket it attacks, the
// zone it defends), 2s + 1 the opponents'.
//
// The court roots and their parts are set up with the scene (game/content/scene/CourtRoots);
// at creation the manager adds each court's extras for the quality level.
#include <array>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneInstance.h"

namespace rr {

class Animator;
class MeshRenderer;

class BgManager : public Component {
public:
    static inline SceneInstance<BgManager> Instance;
    static constexpr int kSlots = 4;

    // What showing a court tells the match (its court points and its manager). Set where the
    // match builds its scene; unset, the call is skipped.
    struct MatchLinks {
        // PointManager.Show(slot): the spawn marker set of the court.
        std::function<void(int slot)> showPoints;
        // The match manager's steering arrow: dirObj1 when `useDirObj1`, else dirObj0.
        std::function<void(bool useDirObj1)> chooseDirObj;
    };
    MatchLinks match;

    // --- fields (set up with the scene) ---------------------------------------------------------
    std::array<ObjectHandle, kSlots> bg{};                    // the court roots
    std::array<Handle<Animator>, 2 * kSlots> basket{};        // the baskets' reaction players
    std::array<Handle<MeshRenderer>, 2 * kSlots> zone{};      // the team zones
    std::array<Handle<MeshRenderer>, kSlots> playerBasket{};  // the boards that fade
    ObjectHandle bgRoot;                                      // the progress road's background
    // Read by the progress road, not by this component.
    std::vector<ObjectHandle> roadBg;
    ObjectHandle startObj, fxObj;
    int alphaId = 0;  // "_Alpha"

    // Slot of court id n: n - 1 with its lowest bit flipped when n - 1 is 0 or 1.
    static int Slot(int courtId);
    // Whether a court shown in `slot` steers with the second arrow (the fourth court's).
    static bool UsesDirObj1(int slot) { return slot == 3; }

    void Awake() override;

    // Shows court `index` alone (the road background hidden) and tells the match.
    void Show(int index);
    // No court: the road background.
    void HideAll();
    void ShowRoadBg();
    void HideRoadBg();
    // The selected court's zones in the selected role's colour and that of the opponent the
    // tables give that role.
    void InitColor();
    // Zone 2s of court `index` in role `playerIndex`'s colour, zone 2s + 1 in role `aiIndex`'s.
    void ChangeColor(int index, int playerIndex, int aiIndex);
    // The reaction "Anim" + two digits of `basketId` on the basket of court `index` that the
    // player's team (`isPlayer`) or the opponents attack.
    void PlayAnim(int basketId, int index, bool isPlayer);
    // Courts in slots 1 and 2 only: the player's basket at half opacity while the camera looks
    // through it, else opaque.
    void SetBasketAlpha(int index, bool isAlpha);

    // The slot whose court is shown, or -1.
    int ShownSlot() const;

    // Builds the court of a slot that was left out at start-up (its root, zones, baskets and
    // boards into the fields above); false when it cannot. Set with the scene; unset, every court
    // is expected to be there from the start.
    std::function<bool(int slot)> buildSlot;
    // The slot's court, built now when it was left for later (with its extras and the colours
    // asked for meanwhile); false when there is none.
    bool EnsureSlot(int slot);
    static int CourtOfSlot(int slot);

private:
    void TellMatch(int slot);
    void AddExtras(int slot);
    std::array<std::pair<int, int>, kSlots> pendingColor_{};  // roles (player, opponent) by slot
    static bool ValidSlot(int slot) { return slot >= 0 && slot < kSlots; }
};

}  // namespace rr
