/*
 * Walks the dunk rows and then the roles, throwing a TableError at the first fault, so one run
 * reports one problem. Each dunk row must pass in order: its clip state, its curve slot, a
 * non-empty curve there, then movement along that curve. The one-argument overload builds the
 * shipped curves and controller and hands them to the three-argument one, which does all the
 * checking.
 */
#include "game/content/characters/DunkContentCheck.h"

#include <string>

#include "engine/anim/RuntimeAnimatorController.h"
#include "game/content/characters/CharacterMotions.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/data/Csv.h"
#include "game/data/TableError.h"
#include "game/gameplay/AnimationPos.h"

namespace rr {
namespace {

// The caller dereferences the result without a null test, so every group CurveSlot can report on
// success needs a case here.
const std::vector<Curve>* GroupOf(const DunkTravel& t, int group) {
    switch (group) {
        case 1:
            return &t.threeArry;
        case 2:
            return &t.fiveArry;
        case 3:
            return &t.threeGirlArry;
        case 4:
            return &t.fiveGirlArry;
        default:
            return nullptr;
    }
}

// Joins with "$" for the error text: {1, 3} gives "1$3", and an empty list gives "none".
std::string ListText(const std::vector<int>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "$" : "") + std::to_string(v[i]);
    return s.empty() ? "none" : s;
}

}  // namespace

void CheckDunkContent(const Csv& csv, const DunkTravel& travel, const RuntimeAnimatorController& controller) {
    const auto& dunks = csv.DunkTable();
    for (size_t r = 0; r < dunks.Size(); ++r) {
        const Dunk& row = dunks.Rows()[r];
        const int line = dunks.Line(r);
        const std::string id = std::to_string(row.id);
        const std::string clip = CharacterStates::Numbered(CharacterStates::kDunk, row.id);
        if (!controller.FindState(clip))
            throw TableError(Dunk::kTable, line, "id", id,
                             "has no animation clip \"" + clip + "\" for the characters");
        int group = 0, index = 0;
        if (!AnimationPos::CurveSlot(row.id - 1, &group, &index))
            throw TableError(Dunk::kTable, line, "id", id, "has no travel curve: dunk ids start at 1");
        const std::vector<Curve>& curves = *GroupOf(travel, group);
        const std::string slot =
            std::string(AnimationPos::GroupName(group)) + "[" + std::to_string(index) + "]";
        // The bound is tested first, so the short-circuit keeps a too-large index from reaching
        // the vector.
        if (index >= static_cast<int>(curves.size()) || curves[static_cast<size_t>(index)].Empty())
            throw TableError(Dunk::kTable, line, "id", id,
                             "has no travel curve (" + slot + " of the dunk placement)");
        const Curve& c = curves[static_cast<size_t>(index)];
        // Frames count 30 to the second: a first touch frame of 15 samples the curve at 0.5 s.
        // Without touch frames it is sampled at 0. These are the row's raw times, not the clamped
        // ones of DunkTimingOf.
        const float top = row.touchFrame.empty() ? 0.f : static_cast<float>(row.touchFrame[0]) / 30.f;
        const float whole = c.Evaluate(static_cast<float>(row.dunkActFrame) / 30.f);
        // Written as !(x > 0) so that a NaN is rejected along with zero and negative values.
        if (!(whole > 0.f) || !(c.Evaluate(top) > 0.f))
            throw TableError(Dunk::kTable, line, "id", id,
                             "has a travel curve (" + slot +
                                 ") that has not moved by its highest point: the run-up would never end");
    }
    const auto& roles = csv.BasicRoleTable();
    for (size_t r = 0; r < roles.Size(); ++r) {
        const BasicRole& role = roles.Rows()[r];
        // A role with no cheers passes.
        for (int cheer : role.cheerAct) {
            const std::string clip = CharacterStates::Numbered(CharacterStates::kShow, cheer);
            if (!controller.FindState(clip))
                throw TableError(BasicRole::kTable, roles.Line(r), "cheerAct", ListText(role.cheerAct),
                                 "names cheer " + std::to_string(cheer) + ", which has no animation clip \"" +
                                     clip + "\"");
        }
    }
}

void CheckDunkContent(const Csv& csv) {
    CheckDunkContent(csv, BuildDunkTravel(csv), *CharacterTemplates::BaseController());
}

}  // namespace rr
