#pragma once
// The effects as resource templates, under the paths the game loads:
//   "Fx/effect_dunk01"        the slam at the dunk's high point (over the rim)
//   "Fx/effect_LanKuang"      the burst at the hoop when a shot scores
//   "Fx/effect_hit01"         the hit stars of a knock-down (at the hit point on the floor)
//   "Fx/effect_born01"        the glow on a court point where a player respawns
//   "Fx/effect_speedLine01"   speed lines round a sprinting player   } carried by a player,
//   "Fx/effect_run01"         dust at a running player's feet        } parented to the
//   "Fx/effect_sprintFire01"  the fire of a player who won a charge  } character's root
// Every effect plays when its root is activated and is shown and hidden by activation; the
// one-shot ones are over within a second. Particle pools are fixed when the template is built.
// The ball trails ("Fx/effect_ballTail<NN>") belong to the ball templates.
namespace rr {

class GameObject;
class Transform;

class FxTemplates {
public:
    static constexpr const char* kDunk = "Fx/effect_dunk01";
    static constexpr const char* kShot = "Fx/effect_LanKuang";
    static constexpr const char* kHit = "Fx/effect_hit01";
    static constexpr const char* kBorn = "Fx/effect_born01";
    static constexpr const char* kSpeedLine = "Fx/effect_speedLine01";
    static constexpr const char* kRun = "Fx/effect_run01";
    static constexpr const char* kSprintFire = "Fx/effect_sprintFire01";
    static constexpr const char* kPaths[] = {kDunk, kShot, kHit, kBorn, kSpeedLine, kRun, kSprintFire};

    // Registers every path above (again: replaces them).
    static void Register();
    static void Reset();
};

}  // namespace rr
