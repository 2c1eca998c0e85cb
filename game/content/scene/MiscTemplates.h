#pragma once
// The small markers of the court, as resource templates:
//   "Misc/playerDir", "Misc/playerDir1"  the steering arrow under the user's player (the second
//                                        for the night court: a neon tint that reads on dark)
//   "Misc/ballShape0", "Misc/ballShape1" the ring under the ball holder: the player's team
//                                        (teal, whole) and the enemy team (red, notched: the
//                                        two tell apart by shape as well as colour)
//   "Misc/BallShadow"                    the ball's soft shadow (unit size: the ball scales it)
//   "Misc/RoleShadow"                    a player's blob shadow where real-time shadows are off
//   "Misc/keyObj"                        the bonus key: a gold key over a glow, with its trigger
//   "Misc/born", "Misc/born1"            the spawn markers (the second for the night court)
//   "Misc/tutorStep"                     a marker of the tutorial's trail
//   "Misc/tutorFx", "Misc/tutorFx1..3"   the tutorial's highlights: where to dunk, and the three
//                                        places to shoot from (middle, left, right)
// All lie flat on the floor a little above it, drawn as floor marks.

namespace rr {

class GameObject;
class Transform;

class MiscTemplates {
public:
    static void Register();
    // The key's trigger reaches this far around its centre (court units).
    static constexpr float kKeyRadius = 9.f;
};

}  // namespace rr
