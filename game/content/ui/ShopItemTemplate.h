#pragma once
// The shop's item panel, "UI/Item/ShopItem", shared by the three shop menus: the paging arrows
// at the sides of the preview (each with a red mark for new items that way), the navy panel at
// the bottom (the lock and how to unlock, the "new" star, the select / selected / buy buttons in
// the middle, the random ball on the left and the diamonds-for-a-video button on the right),
// the overlay that holds the panel while the ball carousel spins, and the court picture with the
// road's progress toward it. Each kind's panel shows only its own parts (ShopItem::UpdateInfo).
namespace rr {

class ShopItemTemplate {
public:
    static constexpr const char* kPath = "UI/Item/ShopItem";
    // Registers the template and its start-up check.
    static void Register();
};

}  // namespace rr
