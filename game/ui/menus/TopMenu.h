#pragma once
// The top bar over every menu but the in-match screen: the money (its icon is where flying coins
// land), the league stars and the back button. It is never the active menu: the shell enters it
// beside each menu it shows and dismisses it for the match.
//
// The labels copy the saved values twice a second at most, and not at all while a dialog counts
// the money up itself (the shell's stopUpdateMoney): the count-up would otherwise jump to the
// final figure half-way. A label's text is set only when its figure changed, so an idle bar
// builds no strings.
#include "engine/math/Vec.h"
#include "engine/scene/Handle.h"
#include "game/ui/base/ShellMenu.h"

namespace rr {

class Transform;
class UILabel;

class TopMenu : public ShellMenu {
public:
    Handle<UILabel> label;         // the money
    Handle<UILabel> labelStarNum;  // the league stars
    ObjectHandle back;             // the back button
    ObjectHandle money;            // the money icon, under its group in the bar
    float time = 0.f;              // seconds since the labels were last refreshed

    static constexpr float kRefreshSeconds = 0.5f;

    void Start() override;
    void Update() override;
    void OnEnter() override;

    void BackAction();
    void PurchaseAction();
    // The money icon in the bar's space: its own local position plus its parent's.
    Vec3 GetMoneyLocalPosition() const;

    // Copies the saved money and stars into the labels now.
    void RefreshLabels();
};

}  // namespace rr
