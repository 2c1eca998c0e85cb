#pragma once
// Draws a 3D object after the other see-through things of the world: before its first frame
// every material below the object (its renderers' own copies, never the template's shared ones)
// goes to render queue `queueNum`, a few steps after the transparent queue. The glow over the
// progress road's current node uses it so that the road's see-through path pieces never cover
// it, whatever their distance to the camera.
#include "engine/scene/Component.h"

namespace rr {

class ShowModelNew : public Component {
public:
    int queueNum = 3007;

    void Start() override;
};

}  // namespace rr
