#include "game/content/world/GamePhysics.h"

#include "game/content/world/GameLayers.h"

namespace rr {

PhysicsSettings GamePhysicsSettings() {
    PhysicsSettings s;

    // Gravity, in court units per second squared.
    //
    // One metre is about 15.7 units (CourtUnits.h), so "true" gravity would be -154. We take
    // 9.81 x 10 instead, about two thirds of it, on purpose: the court is stretched far beyond real
    // proportions and shots fly at a fixed 170 units/s over those long distances. At -98.1 a shot
    // from 250 units rises about 40 units over the straight line to the rim, a readable arc that
    // stays in the portrait camera; at -154 it would loop about 60 units high and snap down. A ball
    // dropped from the hand (about 30 high) lands in 0.75 s, a beat the eye follows on a phone, and
    // a rim rebound thrown up at 50 units/s rises 13 units (a quarter of the rim height) before
    // falling. The shot's trajectory is computed from the world's gravity, so change it here and
    // only here.
    s.gravity = {0.f, -98.1f, 0.f};

    // Passes of the contact and joint solver per step. Nothing in this game stacks: single
    // contacts (the ball, bones on the floor) and ragdoll joints settle in a few passes, and the
    // joints' open gaps come from the step length, not from too few passes. Each pass costs about
    // 4% of a match step. Measured on a thrown ragdoll, four passes keep its worst joint gap while
    // flying (under 2 units) and its gaps at rest (about 0.02) where six had them. Fewer were not
    // tried.
    s.solverIterations = 4;

    // A ragdoll knocked flying whips its limbs at tens of radians per second, and a step of 1/50 s
    // then opens its joints by a unit or two (the solver works on velocities; the opening comes
    // from the step length). Bullet's default (0.2) leaves them open for a dozen steps; 0.8 closes
    // them in two or three, and resting ragdolls still fall asleep without jitter.
    s.jointErrorReduction = 0.8f;

    // Bullet's default (0.2) is far below one step of gravity at our scale (98.1 x 0.02 = 2
    // units/s), which would keep a resting ball micro-bouncing forever and never let it sleep.
    s.restitutionThreshold = 5.f;

    // Running players move about 3 units per step; a respawn or a placed dunk jumps hundreds, and
    // must not fling whatever it lands next to.
    s.teleportDistance = 30.f;

    // Resting contacts hover a hair above zero after the solver has pushed them apart.
    s.contactDistance = 0.05f;

    // 2 units/s is about 13 cm/s at the court's scale. Bullet's defaults (0.8, 1) let a ragdoll's
    // capsules creep and roll on the floor for ten seconds and more before it sleeps.
    s.sleepLinearSpeed = 2.f;
    s.sleepAngularSpeed = 1.5f;

    // A knock-out ragdoll is the look of a player knocked flying, nothing more: the real actor
    // waits frozen on his spawn point meanwhile. Its bones are for the look only (see "Look-only
    // layers" in PhysicsWorld.h): they land on the court's floor and nothing else, pass through
    // the ball, the players and each other, trip no trigger (the walls', the key's), and a
    // headless match does not simulate them at all. Were they to hit the loose ball, a headless
    // match and the window (or a run with a ragdoll's tumble tuned anew) would play different
    // matches.
    //
    // The pair below is implied by that, and says so in the matrix too: should the bones ever
    // leave the look-only layers, they must still not meet each other. The joint limits keep the
    // limbs out of the trunk, and bones that do meet sit next to a joint, where a contact fights
    // the joint's limit (jitter, and a ragdoll that takes longer to lie still).
    s.SetLookOnly(GameLayers::kRagdoll, true);
    // Their own solver passes: three instead of four take about 5% off what two shown ragdolls
    // add to a step (measured on the ragdoll benchmark), and a thrown one still holds together
    // (worst joint gap under 3 units in flight) and lies on its back by the time it goes: the
    // same tumble to the eye. Two were not tried.
    s.lookOnlySolverIterations = 3;
    s.SetLayerCollision(GameLayers::kRagdoll, GameLayers::kRagdoll, false);
    return s;
}

}  // namespace rr
