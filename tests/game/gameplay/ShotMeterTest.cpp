// The shot meter on its own, on fixture zones: where the marker stands decides the outcome, and
// the marker runs on real time while the game stands all but still.
#include <cmath>
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/content/ui/ShotItemTemplate.h"
#include "game/data/Csv.h"
#include "game/data/CsvSaved.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/gameplay/HelpUtil.h"
#include "game/gameplay/ShotItem.h"
#include "support/SceneFixture.h"
#include "tests/game/data/TableFixtures.h"

namespace rr {
namespace {

class ShotMeterTest : public test::SceneTest {
protected:
    void TearDown() override {
        scene->Clear();
        Assets::ClearOverrides();
        CsvUtils::SetSaved({});
        SceneTest::TearDown();
    }
    // One zone row for level 1 (good 25-75 %, perfect 42-58 %): on the 554-unit bar from -277
    // the edges are pL -44, pR 44, gL -138, gR 138 (each truncated toward zero).
    void Load(int frameHitRate) {
        test::OverrideTable("Dial", {"11,1,25,75,42,58"});
        test::OverrideTable("FinalPoint", {"11,1,6"});
        test::OverrideTable("Shoot", {"1," + std::to_string(frameHitRate) + ",1"});
        csv_ = std::make_unique<Csv>();
        CsvUtils::SetSaved(CsvSaved::FromLocalData(nullptr));
        CsvUtils::Load(*csv_);
        GlobalCsv::Load(*csv_);
        ShotItemTemplate::Register();
        GameObject* ui = GameObject::Create("UI Root");
        ui->AddComponent<UIRoot>();
        GameObject* obj = Resources::Instantiate(ShotItemTemplate::kPath, ui->transform());
        ASSERT_NE(obj, nullptr);
        meter = obj->GetComponent<ShotItem>();
        ASSERT_NE(meter, nullptr);
    }
    ShotItem* meter = nullptr;

private:
    std::unique_ptr<Csv> csv_;
};

struct Band {
    float x;
    int frameHitRate;
    int expected;
};
void PrintTo(const Band& b, std::ostream* os) {
    *os << "x " << b.x << ", rim rate " << b.frameHitRate << " -> " << b.expected;
}

class ShotMeterBandTest : public ShotMeterTest, public ::testing::WithParamInterface<Band> {};

TEST_P(ShotMeterBandTest, TheMarkersPlaceGivesTheOutcome) {
    const Band b = GetParam();
    Load(b.frameHitRate);
    meter->Show();
    ASSERT_EQ(meter->pL, -44);
    ASSERT_EQ(meter->pR, 44);
    ASSERT_EQ(meter->gL, -138);
    ASSERT_EQ(meter->gR, 138);
    meter->pos.x = b.x;
    // Drawn twenty times: a good-zone release at a rate of 0 or 100 must never waver.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(meter->GetAns(), b.expected) << "marker at " << b.x;
}

INSTANTIATE_TEST_SUITE_P(Bands, ShotMeterBandTest,
                         ::testing::Values(Band{0, 0, 1}, Band{-44, 0, 1},
                                           Band{44, 0, 1},  // perfect, edges included
                                           Band{-44.5f, 100, 3}, Band{44.5f, 0, 2},   // just outside perfect
                                           Band{-138, 100, 3}, Band{-138, 0, 2},      // exactly on gL
                                           Band{138, 100, 3}, Band{-138.5f, 100, 0},  // gR, and past gL
                                           Band{138.5f, 100, 0}, Band{-277, 100, 0}, Band{277, 100, 0}));

TEST_F(ShotMeterTest, TheZonesAreDrawnWhereTheyDecide) {
    Load(50);
    meter->Show();
    Step(30);  // the meter pops in: measured at its full size
    auto left = [](const UISprite* s) { return s->worldBounds().x0; };
    auto right = [](const UISprite* s) { return s->worldBounds().x1; };
    EXPECT_NEAR(left(meter->green), meter->pL, 1.f);
    EXPECT_NEAR(right(meter->green), meter->pR, 1.f);
    EXPECT_NEAR(left(meter->blue), meter->gL, 1.f);
    EXPECT_NEAR(right(meter->blue), meter->gR, 1.f);
    EXPECT_FLOAT_EQ(meter->green->height, 70.f);
    EXPECT_FLOAT_EQ(meter->blue->height, 50.f);
}

TEST_F(ShotMeterTest, TheSweptMeterRunsOnRealTimeAtATimeScaleOf00001) {
    Load(50);
    HelpUtil::shotIndex = 2;  // the close band: a 1.1 s sweep there and one back
    meter->Show();
    ASSERT_TRUE(meter->IsSwept());
    Step(31);  // past the half second of play before the game slows
    ASSERT_FLOAT_EQ(Time::timeScale, ShotItem::kSlowScale);
    const float xSlowed = meter->pos.x;
    Step(30);  // half a second of real time, a twentieth of a millisecond of play
    EXPECT_LT(meter->waitTime, 0.52f);
    EXPECT_NEAR(meter->realDeltaTime, 61.f / 60.f, 1e-3f);
    // The close band sweeps evenly: a second of real time is 554 / 1.1 units a second along.
    EXPECT_NEAR(meter->pos.x, -277.f + 554.f * meter->realDeltaTime / 1.1f, 1.f);
    EXPECT_GT(meter->pos.x - xSlowed, 200.f);
    // Back again on the last sweep, the tap is taken by itself once the marker is left of the
    // run's end (6 % of the bar): 1.1 s + 94 % of the second sweep.
    for (int i = 0; i < 200 && !meter->isClick; ++i) Step();
    ASSERT_TRUE(meter->isClick);
    EXPECT_GT(meter->realDeltaTime, 1.1f + 0.94f * 1.1f);
    EXPECT_LT(meter->realDeltaTime, 2.2f);
    EXPECT_LT(meter->pos.x, meter->finshPointX);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.f) << "the tap gives the game its time back";
    EXPECT_TRUE(meter->IsShown()) << "the swept meter holds still until the ball leaves";
    Step(30);  // 0.4 s of play were left of the 0.9 s before the release
    EXPECT_FALSE(meter->IsShown());
}

}  // namespace
}  // namespace rr
