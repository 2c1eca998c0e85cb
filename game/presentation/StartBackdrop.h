#pragma once
// What stands behind the start screen: the court the player has chosen, lit in its mood, with
// the player's character waiting at the centre circle, seen from behind the team's own end.
namespace rr {

class GameObject;

class StartBackdrop {
public:
    // Makes ahead, without a scene, what Build will show that takes long to make: the player's
    // character (mesh, pictures and animation clips). Build does without it, only later.
    static void Prepare();
    // Builds it in the current scene; returns its root (nothing when the tables lack the court).
    static GameObject* Build();
};

}  // namespace rr
