/*
 * Owns one computer player's states and tracks which is current. Init builds them and fills a
 * by-id table of plain pointers into the owning map; a caller looks a state up with Find and
 * passes it to SetState. An ownerless idle state stands in whenever nothing else is selected, so
 * the current state is never null.
 */
#include "game/gameplay/ai/FSMSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/data/CsvRecords.h"
#include "game/data/TableCheck.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/ai/AttackBumpNearest.h"
#include "game/gameplay/ai/AttackDodge.h"
#include "game/gameplay/ai/AttackOrbit.h"
#include "game/gameplay/ai/AttackShot.h"
#include "game/gameplay/ai/DefendHolder.h"
#include "game/gameplay/ai/DefendShot.h"
#include "game/gameplay/ai/GoAndDodge.h"
#include "game/gameplay/ai/Idle.h"
#include "game/gameplay/ai/ToBall.h"

namespace rr {
namespace {
// The start-up table check lets a line-up name 0 to kMaxAiState: exactly Idle and the states
// made here. Whoever adds or drops a state must move both, or this stops the build.
constexpr bool CheckMatchesStates() {
    // The loop proves that no id up to the limit is missing; the size comparison then rules out
    // extra entries.
    for (int id = 1; id <= TableCheck::kMaxAiState; ++id)
        if (std::find(FSMSystem::kStates.begin(), FSMSystem::kStates.end(), static_cast<StateID>(id)) ==
            FSMSystem::kStates.end())
            return false;
    return static_cast<int>(FSMSystem::kStates.size()) == TableCheck::kMaxAiState;
}
static_assert(CheckMatchesStates(), "the table check's AI states and the states FSMSystem makes differ");
}  // namespace

// The idle state is declared before currentState, so it already exists when its pointer is taken
// here.
FSMSystem::FSMSystem() : idle_(std::make_unique<Idle>(nullptr)), currentState(idle_.get()) {}

FSMSystem::~FSMSystem() = default;

// Null falls back to idle, so a failed Find can be passed straight in.
void FSMSystem::SetState(FSMState* s) { currentState = s ? s : idle_.get(); }

void FSMSystem::Init(Actor* actor) {
    // Clearing destroys the old states, so the table and the current pointer must be reset before
    // any early return, or they would point at freed objects.
    States.clear();
    byId_.fill(nullptr);
    currentState = idle_.get();
    if (!actor) return;
    const RoleActionAttri* attri = actor->roleActionAttri;
    if (!attri) {
        Log::Error("AI: ", actor->gameObject()->name(), " has no RoleActionAttri row: not steered");
        return;
    }
    std::vector<Handle<Actor>> opponents;
    Handle<Actor> me;
    if (GameManager* gm = GameManager::Instance) {
        for (Actor* a : gm->GetActor(false, actor->teamType)) opponents.emplace_back(a);
        // The front of the actor list; the handle stays empty when there is no manager or no
        // actor.
        if (!gm->actorList.empty()) me = gm->actorList.front();
    }
    // In this order: the random draws of the states' own fields follow it.
    States[StateID::AttackBumpNearest] = std::make_unique<AttackBumpNearest>(actor, *attri, opponents);
    States[StateID::AttackDodge] = std::make_unique<AttackDodge>(actor, *attri);
    States[StateID::AttackOrbit] = std::make_unique<AttackOrbit>(actor, opponents);
    States[StateID::AttackShot] = std::make_unique<AttackShot>(actor);
    States[StateID::DefendHolder] = std::make_unique<DefendHolder>(actor);
    States[StateID::DefendShot] = std::make_unique<DefendShot>(actor, *attri);
    States[StateID::ToBall] = std::make_unique<ToBall>(actor, *attri);
    States[StateID::GoAndDodge] = std::make_unique<GoAndDodge>(actor, *attri, me);
    for (auto& [id, s] : States) byId_[static_cast<size_t>(id)] = s.get();
}

// Only the timers go back to zero. The held directions stay, and DefendShot may still carry its
// old one into the next decision.
void FSMSystem::Reset() {
    for (auto& [id, s] : States) s->lastTime = 0;
}

FSMState* FSMSystem::Find(StateID id) const {
    // As an unsigned index a negative id becomes huge, so one bound check covers both ends.
    const auto i = static_cast<size_t>(id);
    return i < byId_.size() ? byId_[i] : nullptr;
}

}  // namespace rr
