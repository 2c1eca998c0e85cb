#pragma once
// Keeps an object turned like the main camera, so that it always shows the viewer the same face
// (its -z side): the padlocks over the progress road's future nodes. After all updates, so that
// it follows the camera of this frame.
#include "engine/scene/Component.h"

namespace rr {

class LookatCamera : public Component {
public:
    void LateUpdate() override;
};

}  // namespace rr
