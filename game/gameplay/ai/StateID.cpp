/*
 * Turns a state number into a fixed text; the strings are literals, so callers never free them.
 */
#include "game/gameplay/ai/StateID.h"

namespace rr {

const char* ToString(StateID id) {
    // There is no default case: a number outside the enum, such as 10 cast from data, falls
    // through to the "?" below.
    switch (id) {
        case StateID::Idle:
            return "Idle";
        case StateID::AttackDodge:
            return "AttackDodge";
        case StateID::AttackShot:
            return "AttackShot";
        case StateID::DefendHolder:
            return "DefendHolder";
        case StateID::DefendShot:
            return "DefendShot";
        case StateID::AttackOrbit:
            return "AttackOrbit";
        case StateID::ToBall:
            return "ToBall";
        case StateID::AttackBumpNearest:
            return "AttackBumpNearest";
        case StateID::GoAndDodge:
            return "GoAndDodge";
        case StateID::AttackPatrol:
            return "AttackPatrol";
    }
    return "?";
}

}  // namespace rr
