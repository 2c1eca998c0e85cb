#pragma once
// The bonus key on the court: the user's own player picks it up by running through it.
#include "engine/scene/Component.h"

namespace rr {

class Collider;

class Key : public Component {
public:
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace rr
