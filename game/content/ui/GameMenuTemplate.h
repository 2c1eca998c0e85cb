#pragma once
// The in-match screen's layout, "UI/Menu/GameMenu": the league panel along the top (flags, names,
// score plates, the clock), the key bar that slides in at the right, the hand hint low in the
// middle, the tutorial's step box, the pointers and hints over the court (the ArrowItem), and
// the shot meter. Kept small: the HUD is drawn over every match frame.
//
// Its own animations (the hand's swipe, the hint's fade and pulse, the key bar's slide, the meter's
// pop and tap feedback) play outside the menu's bring-in and dismiss groups: the menu's show and
// hide must never replay them.
namespace rr {

struct GameMenuTemplate {
    static constexpr const char* kPath = "UI/Menu/GameMenu";
    // The group of the screen's own animations.
    static constexpr int kOwnTweenGroup = 2;
    // Registers the template and its start-up check.
    static void Register();
};

}  // namespace rr
