#pragma once
// The match models' receiver of the dribble events the match manager adds to the shared
// dribble clips at start-up: each "HandleClip" plays the bounce. It sits on the object that
// carries the model's animator, where the animator sends its events.
#include "engine/scene/Component.h"

namespace rr {

class GetAnimationEvent : public Component {
public:
    void Awake() override;
    void HandleClip();
};

}  // namespace rr
