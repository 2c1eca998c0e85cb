// The tables we ship: they load, and every rule the game relies on holds for them (rows the
// matches ask for, list lengths, the reward invariants at every road level, dunk cameras over
// the whole dunk area, the shape of the ladders), plus the names list of the simulated players.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "game/data/Csv.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/data/TableFixtures.h"

namespace rr {
namespace {

// Each table test reads the same freshly loaded Csv, either row by row or through the CsvUtils and
// GlobalCsv lookups that SetUp fills from it, so both the raw data and the code that picks rows
// are under test. The order in SetUp matters: overrides go first, then the saved-state hooks, then
// the loads. The reward test replaces those hooks and loads again many times, so it has to put the
// fixture's hooks back at its end. ASSERT is used where later lines index or dereference what was
// checked, EXPECT where the walk can go on. The names test stands apart and needs no tables.
constexpr int kSteal = 1, kBump = 2, kScore = 3, kMoney = 7;

class ShippedTablesTest : public test::TableTest {
protected:
    // Clearing the overrides first makes the loads read the shipped text and not a fixture table.
    // The saved hooks must be set before CsvUtils::Load, because the reward lists it builds depend
    // on the road level and the owned items.
    void SetUp() override {
        Assets::ClearOverrides();
        CsvUtils::SetSaved(saved.Hooks());
        csv = std::make_unique<Csv>();
        CsvUtils::Load(*csv);
        GlobalCsv::Load(*csv);
    }
    // Built anew for each test, since gtest makes a new fixture object every time. Row pointers
    // taken in a test point into this object, so it has to outlive them.
    std::unique_ptr<Csv> csv;
};

TEST_F(ShippedTablesTest, EveryFileHasCrLfLinesAndThreeHeaderLines) {
    for (std::string_view name : Csv::TableNames()) {
        SCOPED_TRACE(std::string(name));
        const auto text = Assets::LoadText("data/" + std::string(name));
        ASSERT_TRUE(text.has_value());
        size_t crlf = 0;
        for (size_t i = 0; i < text->size(); ++i) {
            if ((*text)[i] == '\n') {
                // The i > 0 test comes first so that a file starting with LF fails here and does
                // not read the byte before the text.
                ASSERT_TRUE(i > 0 && (*text)[i - 1] == '\r') << "a bare LF at byte " << i;
                ++crlf;
            }
            if ((*text)[i] == '\r') {
                // The reverse check: a CR at the very end or before another character fails too,
                // so CR and LF occur only in pairs and crlf counts terminated lines.
                ASSERT_TRUE(i + 1 < text->size() && (*text)[i + 1] == '\n');
            }
        }
        // The last row needs its line end as well: three header lines and one row without a
        // closing CRLF count only 3 and fail.
        EXPECT_GE(crlf, 4u) << "three header lines and at least one row";
    }
}

TEST_F(ShippedTablesTest, RolesAreTwelveWithEveryRouteToUnlockThem) {
    EXPECT_EQ(csv->KeysOfBasicRole(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    std::set<int> free, stats, video, chest;
    std::set<std::string> resources;
    std::set<int> dunksUsed;
    for (const BasicRole& r : csv->BasicRoleTable().Rows()) {
        SCOPED_TRACE("role " + std::to_string(r.id));
        // rfind with position 0 can match only at the start, so this is a prefix test. The size
        // check after it demands at least one character behind the prefix.
        EXPECT_EQ(r.resource.rfind("BM_", 0), 0u);
        EXPECT_GT(r.resource.size(), 3u);
        // insert reports false in second when the value is already there, so two roles sharing a
        // resource fail at the later one.
        EXPECT_TRUE(resources.insert(r.resource).second);
        EXPECT_TRUE(r.modelType == 1 || r.modelType == 2);
        EXPECT_FALSE(r.cheerAct.empty());
        EXPECT_FALSE(r.dunkAct.empty());
        EXPECT_GT(r.standAct, 0);
        ASSERT_EQ(r.colorValue.size(), 3u);
        for (int d : r.dunkAct) dunksUsed.insert(d);
        if (r.unlockType.empty()) {
            free.insert(r.id);
            // A role with an empty unlockType may not carry an unlock level either. The continue
            // then keeps it away from the checks below, which index unlockType.
            EXPECT_EQ(r.videoUnlock + r.chestUnlock + r.levelUnlock, 0);
            continue;
        }
        // The pair is the kind of unlock followed by a positive amount; the size must be settled
        // before either element is read.
        ASSERT_EQ(r.unlockType.size(), 2u);
        EXPECT_GT(r.unlockType[1], 0);
        if (r.unlockType[0] == kSteal || r.unlockType[0] == kBump || r.unlockType[0] == kScore)
            stats.insert(r.id);
        if (r.videoUnlock) video.insert(r.id);
        if (r.chestUnlock) chest.insert(r.id);
        // The shop says "unlock as you play" exactly for video roles and "open chests" for the others.
        EXPECT_TRUE(r.videoUnlock != 0 || r.chestUnlock != 0);
        // Role video levels stay below the re-offer slots 73, 88, ...
        EXPECT_LT(r.videoUnlock, 73);
    }
    // The role a player starts with has to be among the free ones.
    EXPECT_TRUE(free.count(GlobalCsv::Get().baseRoleID));
    EXPECT_GE(free.size(), 1u);
    EXPECT_GE(stats.size(), 2u);
    EXPECT_GE(video.size(), 2u);
    EXPECT_GE(chest.size(), 2u);
    // Each of these four dunk ids must be in the dunkAct list of at least one role, or its dunk
    // would ship without a role performing it.
    EXPECT_TRUE(dunksUsed.count(1) && dunksUsed.count(7) && dunksUsed.count(17) && dunksUsed.count(19));
}

TEST_F(ShippedTablesTest, BallsAndCourts) {
    const auto& balls = csv->BasicBallTable();
    ASSERT_GE(balls.Size(), 12u);
    int video = 0, stats = 0;
    for (size_t i = 0; i < balls.Size(); ++i) {
        const BasicBall& b = balls.Rows()[i];
        SCOPED_TRACE("ball " + std::to_string(b.id));
        // Ids follow the row order without gaps, so the id is always the row index plus one.
        EXPECT_EQ(b.id, static_cast<int>(i) + 1);
        EXPECT_EQ(b.resource, "ball" + std::to_string(b.id));
        EXPECT_EQ(b.unlockType.empty(), b.id == 1) << "ball 1 alone is free";
        if (b.videoUnlock) ++video;
        // Every kind but money counts here. The empty test guards the index, as ball 1 has no
        // unlockType.
        if (!b.unlockType.empty() && b.unlockType[0] != kMoney) ++stats;
        // The effect name pads the id to two digits: ball 3 gives Fx/effect_ballTail03 and ball 12
        // gives Fx/effect_ballTail12.
        EXPECT_EQ(CsvUtils::GetBallFxName(b.id),
                  std::string("Fx/effect_ballTail") + (b.id < 10 ? "0" : "") + std::to_string(b.id));
    }
    EXPECT_GE(video, 2);
    EXPECT_GE(stats, 2);
    // Random ball prices: one per number of balls owned, never falling.
    const IntList& price = GlobalCsv::Get().unlockBall;
    // Adding a ball to the table therefore means adding a price as well. Equal neighbouring prices
    // pass the sort check, a drop does not.
    ASSERT_EQ(price.size(), balls.Size());
    EXPECT_TRUE(std::is_sorted(price.begin(), price.end()));

    EXPECT_EQ(csv->KeysOfBasicScene(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(csv->GetBasicScene(1)->unlockType.empty());
    for (int id : {2, 3, 4}) {
        EXPECT_FALSE(csv->GetBasicScene(id)->unlockType.empty());
    }
    // The road's three court levels 5, 13 and 25 are where the ladder 5, 8, 12 delivers the courts.
    EXPECT_EQ(CsvUtils::SceneUnlockList(), (std::vector<int>{5, 8, 12}));
}

TEST_F(ShippedTablesTest, RewardInvariantsHoldAtEveryRoadLevelAndOwnership) {
    // Load throws on any repeated level; walk the levels with nothing owned and with every
    // second role owned, which moves the re-offer slots.
    for (int owned = 0; owned < 2; ++owned) {
        for (int level = 1; level <= 400; ++level) {
            // A new saved state for each pass, so that ownership and level never carry over from
            // the pass before.
            test::FakeSaved s;
            s.taskLevel = level;
            if (owned) {
                // Owns roles 2, 4, 6, 8, 10 and 12.
                for (int id = 2; id <= 12; id += 2) s.Own(E_InventoryType::Role, id);
            }
            CsvUtils::SetSaved(s.Hooks());
            // The rewards are worked out during the load, so the hooks must be in place before it
            // and the load has to be repeated for each level. That makes 2 x 400 = 800 loads of
            // the same Csv.
            ASSERT_NO_THROW(CsvUtils::Load(*csv)) << "road level " << level;
            // No level offers both a role and a ball: the dialog would show only the role.
            for (auto [lvl, ball] : CsvUtils::NewBallReward()) {
                EXPECT_EQ(CsvUtils::NewRoleReward().count(lvl), 0u) << "level " << lvl;
            }
        }
    }
    // The FakeSaved of the last pass has been destroyed by now, so the fixture's own state takes
    // over again.
    CsvUtils::SetSaved(saved.Hooks());
}

TEST_F(ShippedTablesTest, DunksCoverTheFourFamiliesWithConsistentFrames) {
    const auto& dunks = csv->DunkTable();
    ASSERT_GE(dunks.Size(), 20u);
    for (size_t i = 0; i < dunks.Size(); ++i) {
        const Dunk& d = dunks.Rows()[i];
        SCOPED_TRACE("dunk " + std::to_string(d.id));
        EXPECT_EQ(d.id, static_cast<int>(i) + 1) << "one travel curve per id, in order";
        // Four frame marks are the least the checks below can work with, since they read indexes 0
        // to 3.
        ASSERT_GE(d.dunkLensFrameGroup.size(), 4u);
        ASSERT_GE(d.dunkLensSpeed.size(), 3u);
        for (float s : d.dunkLensSpeed) {
            EXPECT_TRUE(s > 0 && s <= 1) << s;
        }
        for (size_t k = 1; k < 4; ++k) {
            // Strictly rising marks leave no phase of the camera move with zero frames.
            EXPECT_LT(d.dunkLensFrameGroup[k - 1], d.dunkLensFrameGroup[k]);
        }
        EXPECT_LE(d.dunkLensFrameGroup[3], d.dunkActFrame);
        ASSERT_FALSE(d.touchFrame.empty());
        // With the frames in order, checking the first against 0 and the last against dunkActFrame
        // bounds all of them.
        EXPECT_TRUE(std::is_sorted(d.touchFrame.begin(), d.touchFrame.end()));
        EXPECT_GT(d.touchFrame.front(), 0);
        EXPECT_LT(d.touchFrame.back(), d.dunkActFrame);
        // The slow motion spans the highest point.
        EXPECT_LT(d.dunkLensFrameGroup[1], d.touchFrame.front());
        EXPECT_GT(d.dunkLensFrameGroup[2], d.touchFrame.front());
        // Offsets and touch frames are parallel lists, one offset entry per touch.
        ASSERT_EQ(d.offsetNum.size(), d.touchFrame.size());
        // At the highest point the raised hands (about 38 units above the feet) are over the
        // 48-unit rim; the offsets are hundredths of a unit at the model's scale of 3.
        EXPECT_GT(3.0 * d.offsetNum[0][0] / 100.0 + 38.0, 50.0);
        // The basket's reaction starts after the first touch and before the dunk animation ends.
        EXPECT_GT(d.basketActFrame, d.touchFrame.front());
        EXPECT_LT(d.basketActFrame, d.dunkActFrame);
    }
}

TEST_F(ShippedTablesTest, DunkCamerasCoverEveryPointOfTheDunkArea) {
    const Global& g = GlobalCsv::Get();
    const float aimX = static_cast<float>(g.dunkAreaNum[0]);
    const float aimY = static_cast<float>(g.dunkAreaNum[1]);
    const float sizeY = 510;  // the ball is out beyond the baseline
    const DunkLens* fallback = &csv->DunkLensTable().Rows().back();
    // Boxes are given by centre and full size, areaLength along x and areaWidth along z; height is
    // ignored. The comparisons are strict, so a point exactly on the common edge of two boxes is
    // in neither, and neighbouring boxes have to overlap.
    auto covered = [&](float x, float z) {
        for (const DunkLens& d : csv->DunkLensTable().Rows()) {
            if (x > d.areaPosition[0] - d.areaLength / 2 && x < d.areaPosition[0] + d.areaLength / 2 &&
                z > d.areaPosition[2] - d.areaWidth / 2 && z < d.areaPosition[2] + d.areaWidth / 2) {
                return true;
            }
        }
        return false;
    };
    // Scans the area in half-unit steps from just inside its left and near edges. The last x step
    // can stop up to half a unit short of the far side, which is why the edges are tried again
    // below.
    for (float x = -aimX + 0.01f; x < aimX; x += 0.5f) {
        for (float z = aimY + 0.01f; z <= sizeY; z += 0.5f) {
            ASSERT_TRUE(covered(x, z)) << "(" << x << ", " << z << ")";
        }
    }
    // Probes a thousandth of a unit inside both sides, and the middle, at the near edge and at the
    // full depth of 510.
    for (float x : {-aimX + 0.001f, aimX - 0.001f, 0.0f}) {
        for (float z : {aimY + 0.001f, sizeY}) {
            ASSERT_TRUE(covered(x, z)) << "(" << x << ", " << z << ")";
        }
    }
    for (const DunkLens& d : csv->DunkLensTable().Rows()) {
        EXPECT_GE(d.field, 40);
        EXPECT_LE(d.field, 90);
    }
    // Compares addresses, not contents: a point no box holds must yield the table's last row
    // itself.
    EXPECT_EQ(CsvUtils::GetDunkCamera({0, 0, -450}), fallback);  // the enemy's side is mirrored by the caller
}

TEST_F(ShippedTablesTest, ShotMeterRowsForEveryDifficulty) {
    for (int diff = 1; diff <= 5; ++diff) {
        SCOPED_TRACE("difficulty " + std::to_string(diff));
        // Starts at the top of the meter's 0 to 100 scale and drops to the smallest good_begin of
        // this difficulty.
        int lowestGood = 100;
        int dials = 0;
        float goodWidth = 0;
        for (const Dial& d : csv->DialTable().Rows()) {
            if (d.difficulty != diff) continue;
            ++dials;
            // Together these five checks fix the order 0 <= good_begin < perfect_begin <
            // perfect_end < good_end <= 100, so the perfect zone lies strictly inside the good
            // one.
            EXPECT_LE(0, d.good_begin);
            EXPECT_LT(d.good_begin, d.perfect_begin);
            EXPECT_LT(d.perfect_begin, d.perfect_end);
            EXPECT_LT(d.perfect_end, d.good_end);
            EXPECT_LE(d.good_end, 100);
            lowestGood = std::min(lowestGood, d.good_begin);
            goodWidth = static_cast<float>(d.good_end - d.good_begin);
        }
        EXPECT_GE(dials, 1);
        // A newcomer's zone is wide; difficulty 5 narrows it.
        if (diff == 1) {
            EXPECT_GE(goodWidth, 40);
        }
        if (diff == 5) {
            EXPECT_LE(goodWidth, 30);
        }
        int finals = 0;
        for (const FinalPoint& f : csv->FinalPointTable().Rows()) {
            if (f.difficulty != diff) continue;
            ++finals;
            // Must hold against every dial of the difficulty: with good zones starting at 40 and
            // 55, a final point of 45 fails.
            EXPECT_LT(f.final_point, lowestGood) << "not tapping is a miss";
        }
        EXPECT_GE(finals, 1);
        ASSERT_NE(csv->GetShoot(diff), nullptr);
        EXPECT_GE(csv->GetShoot(diff)->frame_hit_rate, 0);
        EXPECT_LE(csv->GetShoot(diff)->frame_hit_rate, 100);
        // Difficulty 1 has no predecessor to compare with. For the others the row before was
        // already checked for null in the previous pass.
        if (diff > 1) {
            EXPECT_LT(csv->GetShoot(diff)->frame_hit_rate, csv->GetShoot(diff - 1)->frame_hit_rate);
        }
    }
}

TEST_F(ShippedTablesTest, GlobalRow) {
    ASSERT_EQ(csv->GlobalTable().Size(), 1u);
    const Global& g = GlobalCsv::Get();
    // The starting ball and court are only ids here, so they must resolve to real rows.
    EXPECT_NE(csv->GetBasicBall(g.baseBallID), nullptr);
    EXPECT_NE(csv->GetBasicScene(g.baseSceneID), nullptr);
    ASSERT_EQ(g.dunkAreaNum.size(), 2u);
    EXPECT_GT(g.dunkAreaNum[0], 0);
    EXPECT_LT(g.dunkAreaNum[0], 180);
    EXPECT_GT(g.dunkAreaNum[1], 0);
    EXPECT_LT(g.dunkAreaNum[1], 485) << "the dunk area starts before the basket";
    ASSERT_EQ(g.tableTime.size(), 3u);
    for (float t : g.tableTime) {
        EXPECT_GT(t, 0);
    }
    ASSERT_EQ(g.shootArea.size(), 3u);
    // The three distances go from the largest to the smallest, all positive and without repeats.
    EXPECT_GT(g.shootArea[0], g.shootArea[1]);
    EXPECT_GT(g.shootArea[1], g.shootArea[2]);
    EXPECT_GT(g.shootArea[2], 0);
    ASSERT_EQ(g.diaChest.size(), 3u);
    EXPECT_TRUE(std::is_sorted(g.diaChest.begin(), g.diaChest.end()));
    EXPECT_GT(g.diaCountAD, 0);
    EXPECT_GT(g.diaProgress, 0);
    EXPECT_GT(g.role_fireSpeed, csv->GetRoleAttri(1)->m_MaxSpeed) << "the fire burst is faster than running";
}

TEST_F(ShippedTablesTest, RankAndLevelLadders) {
    const auto& ranks = csv->RankTable();
    ASSERT_EQ(ranks.Size(), 21u);
    // Starting at 0 gives a player without any experience a rank.
    EXPECT_EQ(ranks.Rows().front().rankExp, 0);
    for (size_t i = 0; i < ranks.Size(); ++i) {
        EXPECT_EQ(ranks.Rows()[i].id, static_cast<int>(i) + 1);
        EXPECT_FALSE(ranks.Rows()[i].stepName.empty());
        if (i) {
            // Two equal thresholds would leave the lower rank with no experience value of its own.
            EXPECT_GT(ranks.Rows()[i].rankExp, ranks.Rows()[i - 1].rankExp);
        }
    }
    EXPECT_EQ(csv->KeysOfLevelChange(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The first league match never steps the difficulty up; the steps shrink as the road goes on.
    const LevelChange* first = csv->GetLevelChange(1);
    EXPECT_GE(first->gradient1, 20);
    for (int lvl = 2; lvl <= 10; ++lvl) {
        EXPECT_LE(csv->GetLevelChange(lvl)->gradient1, csv->GetLevelChange(lvl - 1)->gradient1);
        // The step may level off but never reaches 0.
        EXPECT_GE(csv->GetLevelChange(lvl)->gradient1, 1);
    }
}

TEST_F(ShippedTablesTest, LeagueTiersAndPlaces) {
    const std::vector<std::string> tiers = {"Bronze",  "Silver", "Gold",      "Platinum",
                                            "Diamond", "Master", "Challenger"};
    for (int t = 1; t <= 7; ++t) {
        ASSERT_NE(csv->GetLeagueConfig(t), nullptr);
        ASSERT_NE(csv->GetLeagueConfigNew(t), nullptr);
        // Tiers count from 1 and the vector from 0. Both league tables must give the same name for
        // a tier.
        EXPECT_EQ(csv->GetLeagueConfig(t)->stepName, tiers[t - 1]);
        EXPECT_EQ(csv->GetLeagueConfigNew(t)->stepName, tiers[t - 1]);
        EXPECT_GT(csv->GetLeagueConfigNew(t)->growCycle, 0) << "the growth divides by it";
        EXPECT_GT(csv->GetLeagueConfigNew(t)->winreward, 0);
    }
    EXPECT_EQ(csv->KeysOfLeagueNew(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(csv->KeysOfLeague(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    for (int t = 1; t <= 7; ++t) {
        for (int place = 2; place <= 10; ++place) {
            // Scores fall strictly with each place, while neighbouring places may share a reward.
            // The loop starts at 2 because each place is compared with the one above it.
            EXPECT_LT(CsvUtils::GetLeagueScore(t, place), CsvUtils::GetLeagueScore(t, place - 1));
            EXPECT_LE(CsvUtils::GetLeagueReward(t, place), CsvUtils::GetLeagueReward(t, place - 1));
        }
        if (t > 1) {
            // Winning a higher tier always pays more than winning the one below.
            EXPECT_GT(CsvUtils::GetLeagueReward(t, 1), CsvUtils::GetLeagueReward(t - 1, 1));
        }
    }
}

TEST_F(ShippedTablesTest, LineUpsServeEveryTeamAndSlotWithKnownStates) {
    for (int team = 0; team <= 5; ++team) {
        for (int slot = 1; slot <= 5; ++slot) {
            SCOPED_TRACE("team " + std::to_string(team) + " slot " + std::to_string(slot));
            // Team 0 is the user's side, and teams 1 to 5 match the opponents' difficulty.
            const Team* t = CsvUtils::GetTeam(team, slot);
            ASSERT_NE(t, nullptr);
            ASSERT_EQ(t->aiGroup.size(), 4u);
            for (int s : t->aiGroup) {
                EXPECT_TRUE(s >= 0 && s <= 8) << s;
            }
            ASSERT_NE(csv->GetRoleAttri(t->attriID), nullptr);
            ASSERT_NE(csv->GetRoleActionAttri(t->actionAttriID), nullptr);
        }
    }
    ASSERT_NE(csv->GetRoleAttri(101), nullptr);
    ASSERT_NE(csv->GetRoleAttri(102), nullptr);
    // The tutorial's opponent is easy to catch: slower with the ball than the tutorial player.
    EXPECT_LT(csv->GetRoleAttri(101)->m_MaxSpeedWithBall, csv->GetRoleAttri(102)->m_MaxSpeed);
    // Difficulty 1 opponents are slower than the user's player; difficulty 5 outruns him with the ball.
    const float userBall = csv->GetRoleAttri(CsvUtils::GetTeam(0, 1)->attriID)->m_MaxSpeedWithBall;
    const float userRun = csv->GetRoleAttri(CsvUtils::GetTeam(0, 1)->attriID)->m_MaxSpeed;
    for (int slot = 1; slot <= 5; ++slot) {
        // Running speed against the user's speed with the ball: at difficulty 1 no opponent
        // catches a carrying user by speed alone, at 5 all of them can.
        EXPECT_LT(csv->GetRoleAttri(CsvUtils::GetTeam(1, slot)->attriID)->m_MaxSpeed, userBall);
        EXPECT_GT(csv->GetRoleAttri(CsvUtils::GetTeam(5, slot)->attriID)->m_MaxSpeed, userBall);
        // The reverse chase stays possible: without the ball the user is faster than any carrier
        // at difficulty 5.
        EXPECT_GT(userRun, csv->GetRoleAttri(CsvUtils::GetTeam(5, slot)->attriID)->m_MaxSpeedWithBall);
    }
    for (const RoleAttri& a : csv->RoleAttriTable().Rows()) {
        EXPECT_GT(a.m_MaxSpeed, a.m_IdleSpeed);
        EXPECT_GT(a.m_HitTime, 0);
        EXPECT_GT(a.m_HitFlyTime, 0);
        // Minimum and maximum may be equal, but never swapped.
        EXPECT_LE(a.m_TurnSpeedMin, a.m_TurnSpeedMax);
    }
    for (const RoleActionAttri& a : csv->RoleActionAttriTable().Rows()) {
        EXPECT_LE(a.m_BallOffMin, a.m_BallOffMax);
        EXPECT_LE(a.m_TouchDownOffMin, a.m_TouchDownOffMax);
        EXPECT_GT(a.m_ToBallRetime, 0);
    }
}

TEST_F(ShippedTablesTest, RoleGroupsServeEveryRoleAtEveryRankAndNeverTheRoleItself) {
    for (int role = 1; role <= 12; ++role) {
        for (int rank = 1; rank <= 21; ++rank) {
            bool served = false;
            for (const RoleGroup& g : csv->RoleGroupTable().Rows()) {
                // Both ends of the rank range count: a group from 5 to 9 serves ranks 5, 6, 7, 8
                // and 9. Several groups may serve the same rank, and each one is checked.
                if (g.role != role || rank < g.start || rank > g.end) continue;
                served = true;
                for (int skin : g.enemySkin) {
                    EXPECT_NE(skin, role) << "group " << g.id;
                    EXPECT_NE(csv->GetBasicRole(skin), nullptr) << "group " << g.id;
                }
            }
            EXPECT_TRUE(served) << "role " << role << " at rank " << rank;
        }
    }
    for (int role = 1; role <= 12; ++role) {
        for (int i = 0; i < 20; ++i) {
            // The loop above checks the rows; this one checks the lookup that picks from them.
            EXPECT_NE(CsvUtils::GetEnmeyNum(role, -1), role);
        }
    }
}

TEST(ShippedNamesTest, NamesListIsLargeUniqueAndSafeToSplit) {
    const auto text = Assets::LoadText("names/PlayerNames");
    ASSERT_TRUE(text.has_value());
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        // Splits by hand so that empty pieces survive: a trailing or doubled comma yields an empty
        // name, which then fails the length check.
        size_t end = text->find(',', start);
        names.push_back(text->substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The highest offset, 1999, needs a list of at least 2000 entries.
    EXPECT_GE(names.size(), 2000u) << "a name offset is drawn from 0 to 1999";
    EXPECT_LT(names.size(), 9900u) << "the player's own ids 9900 and up must lie past the list";
    std::set<std::string> unique;
    for (const std::string& n : names) {
        EXPECT_GE(n.size(), 3u) << n;
        EXPECT_LE(n.size(), 15u) << n;
        for (char c : n) {
            // Allows only printable ASCII without the space. Bytes from 128 up fail whether char
            // is signed, where they are negative, or unsigned, where they exceed 126.
            EXPECT_TRUE(c > ' ' && c < 127) << n;
        }
        EXPECT_TRUE(unique.insert(n).second) << "repeated: " << n;
    }
}

}  // namespace
}  // namespace rr
