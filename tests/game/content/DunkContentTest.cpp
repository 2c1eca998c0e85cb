// The dunk content against the dunk table: each row's travel curve moves by its highest point and
// runs forward all the way up; the shot slides go where a fade-away goes; and the start-up check
// names the table, the line and what is missing when a dunk has no clip or curve, or a cheer no
// clip.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/RuntimeAnimatorController.h"
#include "game/content/characters/DunkContentCheck.h"
#include "game/content/characters/PlacementCurves.h"
#include "game/data/CsvRecords.h"
#include "game/data/TableError.h"
#include "game/gameplay/AnimationPos.h"
#include "tests/game/content/ContentFixture.h"

namespace rr {
namespace {

using test::ContentTest;

class DunkContentTest : public ContentTest {
protected:
    const Curve* CurveOf(const DunkTravel& t, int dunkId) const {
        int group = 0, index = 0;
        if (!AnimationPos::CurveSlot(dunkId - 1, &group, &index)) return nullptr;
        const std::vector<Curve>* list = group == 1   ? &t.threeArry
                                         : group == 2 ? &t.fiveArry
                                         : group == 3 ? &t.threeGirlArry
                                                      : &t.fiveGirlArry;
        return index < static_cast<int>(list->size()) ? &(*list)[static_cast<size_t>(index)] : nullptr;
    }
    // The base controller's states, all but `without`.
    static std::unique_ptr<RuntimeAnimatorController> ControllerWithout(const std::string& without) {
        auto c = std::make_unique<RuntimeAnimatorController>("Broken");
        for (const AnimatorState& s : CharacterTemplates::BaseController()->states())
            if (s.name != without) c->AddState(s.name, s.clip, s.speed);
        return c;
    }
    // The line of a row in its table's file.
    int DunkLine(int id) const {
        const auto& t = csv().DunkTable();
        for (size_t i = 0; i < t.Size(); ++i)
            if (t.Rows()[i].id == id) return t.Line(i);
        return 0;
    }
};

TEST_F(DunkContentTest, EveryDunkCurveMovesByItsTopAndRunsForwardUpToIt) {
    const DunkTravel travel = BuildDunkTravel(csv());
    for (int id : csv().KeysOfDunk()) {
        SCOPED_TRACE("dunk " + std::to_string(id));
        const Dunk& row = *csv().GetDunk(id);
        const Curve* c = CurveOf(travel, id);
        ASSERT_NE(c, nullptr);
        const float top = static_cast<float>(row.touchFrame[0]) / 30.f;
        const float whole = c->Evaluate(static_cast<float>(row.dunkActFrame) / 30.f);
        // The share of the travel at the top: far from 0 (an endless run-up), below 1 (the body
        // goes on past the rim after the slam).
        const float ratio = c->Evaluate(top) / whole;
        EXPECT_GT(ratio, 0.5f);
        EXPECT_LT(ratio, 1.f);
        for (float t = 1.f / 30.f; t <= top; t += 1.f / 30.f)
            EXPECT_GT(c->Evaluate(t), c->Evaluate(t - 1.f / 30.f)) << "backwards on the run-up at " << t;
    }
}

TEST_F(DunkContentTest, ShotSlidesStandStillThenTurnsGoSidewaysAndEveryFadeGoesBack) {
    const ShotTravel s = BuildShotTravel();
    ASSERT_EQ(s.ArryX.size(), 12u);
    ASSERT_EQ(s.ArryZ.size(), 12u);
    for (int set = 0; set < 4; ++set) {
        SCOPED_TRACE("set " + std::to_string(set));
        for (int k = 0; k < 3; ++k) {
            const size_t i = static_cast<size_t>(set * 3 + k);
            EXPECT_EQ(s.ArryX[i].Evaluate(0.f), 0.f);
            EXPECT_EQ(s.ArryZ[i].Evaluate(0.3f), 0.f) << "still through the gather";
            EXPECT_LT(s.ArryZ[i].Evaluate(2.f), -0.5f) << "away from the basket";
        }
        // Turned right he slides on to his left, turned left to his right; turning back, straight.
        EXPECT_LT(s.ArryX[static_cast<size_t>(set * 3)].Evaluate(2.f), -0.3f);
        EXPECT_GT(s.ArryX[static_cast<size_t>(set * 3 + 1)].Evaluate(2.f), 0.3f);
        EXPECT_EQ(s.ArryX[static_cast<size_t>(set * 3 + 2)].Evaluate(2.f), 0.f);
    }
}

TEST_F(DunkContentTest, TheShippedContentPassesTheStartUpCheck) { EXPECT_NO_THROW(CheckDunkContent(csv())); }

struct Fault {
    const char* name;
    std::function<void(DunkTravel&)> breakTravel;
    const char* clipMissing;  // a state the controller lacks, or null
    const char* table;
    int dunkId;  // the row named (Dunk), or 0 for the BasicRole line of role 1
    const char* says;
};

class StartUpFaults : public DunkContentTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(StartUpFaults, AreNamedByTableLineAndWhatIsMissing) {
    const Fault& f = GetParam();
    DunkTravel travel = BuildDunkTravel(csv());
    if (f.breakTravel) f.breakTravel(travel);
    auto controller = ControllerWithout(f.clipMissing ? f.clipMissing : "");
    try {
        CheckDunkContent(csv(), travel, *controller);
        FAIL() << "no error";
    } catch (const TableError& e) {
        EXPECT_EQ(e.Table(), f.table);
        EXPECT_EQ(e.Line(), f.dunkId ? DunkLine(f.dunkId) : csv().BasicRoleTable().Line(0));
        EXPECT_NE(std::string(e.what()).find(f.says), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    DunkContent, StartUpFaults,
    ::testing::Values(
        Fault{"ADunkWithoutItsClip", nullptr, "dunk07", "Dunk", 7, "no animation clip \"dunk07\""},
        Fault{"ADunkWithoutItsCurve", [](DunkTravel& t) { t.fiveGirlArry.pop_back(); }, nullptr, "Dunk", 20,
              "no travel curve (fiveGirlArry[1]"},
        Fault{"ACurveThatNeverMoves", [](DunkTravel& t) { t.fiveArry[2] = Curve::Constant(0.f); }, nullptr,
              "Dunk", 9, "has not moved by its highest point"},
        Fault{"ACheerWithoutItsClip", nullptr, "show01", "BasicRole", 0, "no animation clip \"show01\""}),
    [](const ::testing::TestParamInfo<Fault>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace rr
