#pragma once
// Turns the player's statistics into owned items, and sells the items that cost money.
//
// Unlock is told the new value of one statistic whenever it grows (a point, a steal, a player
// knocked flying) and hands out every unowned item whose condition that value now meets, each
// with its own announcement. It keeps nothing of its own: owned flags, new-item lists and money
// are the saved data's, written at the moment an item changes hands.
//
// Unlock runs inside the physics step (steals and knock-downs are counted there) and at every
// score: it reads every item's condition from the tables (memory), and the saved owned flag only
// of the items the new count meets, so a count that unlocks nothing reads no saved data.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/SceneInstance.h"
#include "game/data/E_InventoryType.h"
#include "game/data/E_UnlockType.h"

namespace rr {

class UnlockManager : public Component {
public:
    // The scene's manager; nothing once its object goes.
    static inline SceneInstance<UnlockManager> Instance;

    // The shell's unlock banner for an item kind (the shell's StartUnlock). The shell owns the
    // banner and sets this when it is created, holding itself by handle; without it items are
    // still unlocked and saved, only nobody is told on screen.
    std::function<void(E_InventoryType kind)> startUnlock;

    void Awake() override;

    // `num` is the new value of the statistic `type` counts. Items are visited kind by kind
    // (Role, Scene, Ball) in table order; every unowned one whose condition is `type` and is
    // met by `num` is announced and then owned (listed as new, reported to analytics). A count
    // that jumped past an item's number still unlocks it. Money items are never handed out
    // here, whatever `num` is: they are only bought.
    void Unlock(E_UnlockType type, int num);

    // Buys item `index` of kind `type`: only an unowned item whose condition is Money, and only
    // when the saved Money covers the price. Then the price is taken from Money and the item is
    // owned without being listed as new (the player is looking at it). Anything else changes
    // nothing and answers false; the shop says why.
    bool Buy(E_InventoryType type, int index);

    // Whether `num` meets a condition of `type` that needs `need`: at least `need`, except for
    // Rank, where a place is met by any place from 1 up to `need`.
    static bool IsMet(E_UnlockType type, int need, int num);

private:
    void StartUnlock(E_InventoryType kind);
};

}  // namespace rr
