#pragma once
// The receiver for models outside the match (menus, shop, previews): they play the same shared
// clips, whose dribble events must find someone to call, and the bounce is a match sound.
#include "engine/scene/Component.h"

namespace rr {

class FakeAnimationEvent : public Component {
public:
    void Awake() override;
    // Takes the event and plays nothing.
    void HandleClip() {}
};

}  // namespace rr
