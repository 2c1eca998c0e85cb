#pragma once
// The AI states a line-up may name in its aiGroup (the Team table). The numbers are data: the
// tables write them, so they never change. AttackPatrol has a number but no state to run: the
// tables are refused at start-up when a line-up names it (TableCheck, tied to FSMSystem::kStates).
#include <cstdint>

namespace rr {

enum class StateID : int32_t {
    Idle = 0,
    AttackDodge = 1,
    AttackShot = 2,
    DefendHolder = 3,
    DefendShot = 4,
    AttackOrbit = 5,
    ToBall = 6,
    AttackBumpNearest = 7,
    GoAndDodge = 8,
    AttackPatrol = 9,
};

const char* ToString(StateID id);

}  // namespace rr
