#pragma once
// The ready view every request for the ready view shows (the game's ready-view switch is always
// on): the plain ready view through a narrower lens with a short far plane, since the progress
// road it looks at stands close. Leaving it puts the match lens back, except on the way to the
// view of one road point (isSp), which keeps this lens.
#include "game/presentation/CameraStateReady.h"

namespace rr {

class CameraStateReadyNew : public CameraStateReady {
public:
    using CameraStateReady::CameraStateReady;
    void Activate(Actor* actor) override;
    void Deactivate() override;
};

}  // namespace rr
