#pragma once
// The bring-in and dismiss of a menu, header or dialog: plays one group of the widget animations
// under its object to show it and another to hide it, and says when either has finished.
//
// States: Inactive -> BringIn -> Active (the first frame no animation of the object still runs)
// -> Dismiss -> Inactive. BringIn in Dismiss turns a closing panel round; Dismiss in BringIn stops
// the bring-in where it stands. Once Inactive, the controller switches itself off after the
// frame's updates (LateUpdate) and gets no frames until the next BringIn or Dismiss: an idle menu
// costs nothing.
//
// Only once-style animations hold a transition open: a looping or ping-pong one is logged as an
// error when collected and never counts as running, or the panel would never finish.
// Callbacks run inside the controller's Update or inside the Immediate calls; they may open or
// close other panels, and may destroy this one (the controller stops touching itself then).
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace rr {

class UICollider;
class UITweener;

enum class ControlState { Inactive = 0, BringIn = 1, Active = 2, Dismiss = 3 };

class ControlStateController : public Component {
public:
    int bringInTweenGroup = 0;
    int dismissTweenGroup = 1;
    bool findTweenersInChildren = true;
    bool modifyActiveStateOfColliders = true;
    bool modifyActiveStateOfTweeners = true;
    Event<ControlStateController*> OnBringInComplete;
    Event<ControlStateController*> OnDismissComplete;
    ControlState state = ControlState::Inactive;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void BringIn();
    void BringInImmediate(bool refreshAnchors);
    void Dismiss();
    void DismissImmediate();

    // Whether clicks should reach the panel: shown and not on its way out.
    bool IsInteractive() const { return state == ControlState::BringIn || state == ControlState::Active; }
    size_t tweenCount() const { return tweens_.size(); }

private:
    void Collect();
    void CollectIfNeeded();
    void PlayGroup(int group);
    void FinishGroup(int group);
    void StopGroup(int group);
    void SetColliders(bool on);
    bool AnyRunning() const;

    // Held by handle: a dialog may rebuild its rows (and their animations) while it is shown.
    std::vector<Handle<UITweener>> tweens_;
    std::vector<Handle<UICollider>> colliders_;
    bool collected_ = false;
};

}  // namespace rr
