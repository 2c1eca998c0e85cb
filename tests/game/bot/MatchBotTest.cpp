// The bot at the shot meter: it plays like a decent player, not a machine. Its taps gather round
// the perfect zone's middle, early and late; most land in the good zone, and a few miss it.
#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIRoot.h"
#include "game/bot/MatchBot.h"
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

class MatchBotMeterTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Level 1's zones: good 25-75 %, perfect 42-58 % of the 554-unit bar from -277, so the
        // perfect zone spans -44 to 44 and the good zone -138 to 138.
        test::OverrideTable("Dial", {"11,1,25,75,42,58"});
        test::OverrideTable("FinalPoint", {"11,1,6"});
        test::OverrideTable("Shoot", {"1,50,1"});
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
        Input::SetScreenSize(720, 1280);
    }
    void TearDown() override {
        scene->Clear();
        Assets::ClearOverrides();
        CsvUtils::SetSaved({});
        SceneTest::TearDown();
    }
    // Shows the meter from each of the three distance bands in turn and lets the bot look at it
    // every frame; where the marker stands when the bot taps, shot after shot.
    std::vector<float> Taps(MatchBot& bot, int shots) {
        std::vector<float> at;
        std::vector<InputEvent> events;
        for (int shot = 0; shot < shots; ++shot) {
            HelpUtil::shotIndex = shot % 3;
            meter->Show();
            for (int frame = 0; frame < 400; ++frame) {
                Step();
                events.clear();
                bot.Poll(events);
                if (!events.empty() && events.back().type == InputEvent::PointerUp) {
                    at.push_back(meter->pos.x);
                    meter->ClickAction();  // what the meter's tap area does with the tap
                    break;
                }
            }
            // The release comes at the earliest 0.9 s after the meter showed; the bot waits too.
            for (int frame = 0; frame < 61; ++frame) {
                Step();
                bot.Poll(events);
            }
        }
        return at;
    }
    ShotItem* meter = nullptr;

private:
    std::unique_ptr<Csv> csv_;
};

TEST_F(MatchBotMeterTest, TapsGatherRoundThePerfectZoneButNotAllLandInIt) {
    MatchBot bot(5);
    const std::vector<float> at = Taps(bot, 120);
    ASSERT_EQ(at.size(), 120u) << "the bot let a meter run out";
    int perfect = 0, good = 0, early = 0, late = 0;
    for (size_t i = 0; i < at.size(); ++i) {
        const float x = at[i];
        perfect += x >= -44 && x <= 44;
        good += x >= -138 && x <= 138;
        // The first sweep runs left to right: left of the zone's middle is early.
        early += x < -10;
        late += x > 10;
    }
    EXPECT_GT(perfect, 40) << "a decent player hits the perfect zone often";
    EXPECT_LT(perfect, 115) << "but not every time";
    EXPECT_GT(good, 100) << "and nearly always the good zone";
    EXPECT_LT(good, 120) << "a fumbled tap misses it now and then";
    EXPECT_GT(early, 10);
    EXPECT_GT(late, 10);
}

TEST_F(MatchBotMeterTest, TheSameSeedTapsTheSameAndAnotherSeedDiffers) {
    MatchBot a(9), b(9), c(10);
    const std::vector<float> first = Taps(a, 12);
    const std::vector<float> again = Taps(b, 12);
    const std::vector<float> other = Taps(c, 12);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

}  // namespace
}  // namespace rr
