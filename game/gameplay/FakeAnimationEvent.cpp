/*
 * Routes the clips' "HandleClip" message to a handler that does nothing.
 */
#include "game/gameplay/FakeAnimationEvent.h"

namespace rr {

void FakeAnimationEvent::Awake() {
    RegisterMessage("HandleClip", [this](const MessageArg&) { HandleClip(); });
}

}  // namespace rr
