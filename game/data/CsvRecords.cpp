// One line of a table into its record: column numbers as in the shipped files (column 0 first).
#include "game/data/CsvRecords.h"

#include "game/data/TableReader.h"

namespace rr {

// Fills a default-made record by fixed column index and returns it by value, the pattern the other
// readers here follow. The indexes must match the order of kColumns in the header: inserting a
// column means raising every later index here as well as extending that list.
BasicBall BasicBall::Read(const RowReader& r) {
    BasicBall b;
    b.id = r.Int(0);
    b.resource = r.String(1);
    // An empty list has a meaning of its own: CsvUtils::InitFirst grants such a ball on first
    // launch.
    b.unlockType = r.IntList(2);
    // Zero in this column or the next means the ball is not handed out that way; CsvUtils::Load
    // skips zeros.
    b.levelUnlock = r.Int(3);
    b.videoUnlock = r.Int(4);
    return b;
}

// modelType sits at column 2, so unlockType is column 3 here, not column 2 as for balls and
// courts.
BasicRole BasicRole::Read(const RowReader& r) {
    BasicRole b;
    b.id = r.Int(0);
    b.resource = r.String(1);
    b.modelType = r.Int(2);
    b.unlockType = r.IntList(3);
    // In these three unlock columns zero means none. Two roles with the same non-zero levelUnlock
    // or chestUnlock make CsvUtils::Load throw.
    b.levelUnlock = r.Int(4);
    b.videoUnlock = r.Int(5);
    b.chestUnlock = r.Int(6);
    b.cheerAct = r.IntList(7);
    b.dunkAct = r.IntList(8);
    b.standAct = r.Int(9);
    b.colorGroup = r.Int(10);
    b.colorValue = r.IntList(11);
    return b;
}

// Row order matters for courts: CsvUtils::Load collects the non-zero unlockNumber values in the
// order the rows are read.
BasicScene BasicScene::Read(const RowReader& r) {
    BasicScene b;
    b.id = r.Int(0);
    b.resource = r.String(1);
    b.unlockType = r.IntList(2);
    b.unlockNumber = r.Int(3);
    return b;
}

// Several rows may share a difficulty; CsvUtils::GetDial draws one of them at random.
Dial Dial::Read(const RowReader& r) {
    Dial d;
    d.id = r.Int(0);
    d.difficulty = r.Int(1);
    d.good_begin = r.Int(2);
    d.good_end = r.Int(3);
    d.perfect_begin = r.Int(4);
    d.perfect_end = r.Int(5);
    return d;
}

// Drawn by difficulty through the same template as Dial, which needs the field to keep the name
// difficulty.
FinalPoint FinalPoint::Read(const RowReader& r) {
    FinalPoint f;
    f.id = r.Int(0);
    f.difficulty = r.Int(1);
    f.final_point = r.Int(2);
    return f;
}

Shoot Shoot::Read(const RowReader& r) {
    Shoot s;
    s.id = r.Int(0);
    s.frame_hit_rate = r.Int(1);
    s.dial = r.Int(2);
    return s;
}

// touchFrame and offsetNum run in parallel, entry i of one belonging to entry i of the other. A
// pair {250, 40} means 2.5 units up and 0.4 forward.
Dunk Dunk::Read(const RowReader& r) {
    Dunk d;
    d.id = r.Int(0);
    d.dunkActFrame = r.Int(1);
    d.basketActID = r.Int(2);
    d.basketActFrame = r.Int(3);
    d.dunkLensFrameGroup = r.IntList(4);
    d.dunkLensSpeed = r.FloatList(5);
    d.touchFrame = r.IntList(6);
    d.offsetNum = r.IntListList(7);
    return d;
}

DunkLens DunkLens::Read(const RowReader& r) {
    DunkLens d;
    d.id = r.Int(0);
    // CsvUtils::GetDunkCamera reads elements 0 and 2 without a bounds check, so the list must hold
    // all three coordinates.
    d.areaPosition = r.FloatList(1);
    d.areaLength = r.Float(2);
    d.areaWidth = r.Float(3);
    d.lensPosition = r.FloatListList(4);
    d.lensRotation = r.FloatListList(5);
    d.field = r.Int(6);
    d.frame1Num = r.FloatList(7);
    d.frame2Num = r.FloatList(8);
    d.frame3Num = r.FloatList(9);
    d.frame4Num = r.FloatList(10);
    return d;
}

// There is no id column: column 0 is already a setting, read as a float.
Global Global::Read(const RowReader& r) {
    Global g;
    g.role_fireSpeed = r.Float(0);
    g.role_attriID = r.Int(1);
    g.baseRoleID = r.Int(2);
    g.baseBallID = r.Int(3);
    g.baseSceneID = r.Int(4);
    g.dunkAreaNum = r.IntList(5);
    g.diaCountAD = r.Int(6);
    // Indexed by the number of balls owned, so entry 0 is the price with none owned.
    g.unlockBall = r.IntList(7);
    g.diaChest = r.IntList(8);
    g.diaProgress = r.Int(9);
    g.tableTime = r.FloatList(10);
    g.shootArea = r.IntList(11);
    return g;
}

// CsvUtils::GetRankByScore stops at the first row whose rankExp is above the score, so rows out of
// rising order would hide later ranks.
Rank Rank::Read(const RowReader& r) {
    Rank k;
    k.id = r.Int(0);
    k.stepName = r.String(1);
    k.stepLv = r.Int(2);
    k.rankExp = r.Int(3);
    k.rankAdd = r.Int(4);
    k.award = r.Int(5);
    k.roundWin = r.Int(6);
    k.roundLose = r.Int(7);
    k.roundAdd = r.Int(8);
    return k;
}

LevelChange LevelChange::Read(const RowReader& r) {
    LevelChange l;
    l.id = r.Int(0);
    l.gradient1 = r.Int(1);
    l.gradient2 = r.Int(2);
    l.gradient3 = r.Int(3);
    l.gradient4 = r.Int(4);
    return l;
}

// Shares column names with LeagueConfigNew but not their positions: growCycle is column 5 here and
// 2 there, upperlimit 9 here and 4 there. Indexes cannot be copied between the two readers.
LeagueConfig LeagueConfig::Read(const RowReader& r) {
    LeagueConfig c;
    c.id = r.Int(0);
    c.stepName = r.String(1);
    c.promotionZone = r.Int(2);
    c.relegationZone = r.Int(3);
    c.degradedZone = r.Int(4);
    c.growCycle = r.Int(5);
    c.promotionIntegral = r.Int(6);
    c.relegationIntegral = r.Int(7);
    c.degradedIntegral = r.Int(8);
    c.upperlimit = r.Int(9);
    c.winreward = r.Int(10);
    c.losereward = r.Int(11);
    return c;
}

LeagueConfigNew LeagueConfigNew::Read(const RowReader& r) {
    LeagueConfigNew c;
    c.id = r.Int(0);
    c.stepName = r.String(1);
    c.growCycle = r.Int(2);
    c.integral = r.Int(3);
    c.upperlimit = r.Int(4);
    c.winreward = r.Int(5);
    c.losereward = r.Int(6);
    return c;
}

// The id is the final place that the league queries look up. Scores fill columns 1 to 7 and
// rewards 8 to 14 in the same tier order, so a tier's reward lies seven columns after its score:
// gold is 3 and 10.
LeagueNew LeagueNew::Read(const RowReader& r) {
    LeagueNew l;
    l.id = r.Int(0);
    l.Scorebronze = r.Int(1);
    l.Scoresilver = r.Int(2);
    l.Scoregold = r.Int(3);
    l.Scoreplatinum = r.Int(4);
    l.Scorediamond = r.Int(5);
    l.Scoremaster = r.Int(6);
    l.Scorechallenger = r.Int(7);
    l.rewardbronze = r.Int(8);
    l.rewardsilver = r.Int(9);
    l.rewardgold = r.Int(10);
    l.rewardplatinum = r.Int(11);
    l.rewarddiamond = r.Int(12);
    l.rewardmaster = r.Int(13);
    l.rewardchallenger = r.Int(14);
    return l;
}

League League::Read(const RowReader& r) {
    League l;
    // Assigns only the base part, which is enough while League adds no fields; a field of its own
    // would keep its default unless read here.
    static_cast<LeagueNew&>(l) = LeagueNew::Read(r);
    return l;
}

RoleAttri RoleAttri::Read(const RowReader& r) {
    RoleAttri a;
    a.id = r.Int(0);
    a.m_LightHitStr = r.Float(1);
    a.m_HeavyHitStr = r.Float(2);
    a.m_MaxSpeed = r.Float(3);
    a.m_MaxSpeedWithBall = r.Float(4);
    a.m_TurnSpeedMin = r.Float(5);
    a.m_TurnSpeedMax = r.Float(6);
    a.m_TurnSpeedWithBall = r.Float(7);
    a.m_Decel = r.Float(8);
    a.m_Accel = r.Float(9);
    a.m_AccelWithBall = r.Float(10);
    a.m_HitTime = r.Float(11);
    a.m_HitFlyTime = r.Float(12);
    a.m_DodgeTime = r.Float(13);
    a.m_IdleSpeed = r.Float(14);
    a.m_SprintSpeed = r.Float(15);
    return a;
}

RoleActionAttri RoleActionAttri::Read(const RowReader& r) {
    RoleActionAttri a;
    a.id = r.Int(0);
    a.m_TurnBackRetime = r.Float(1);
    a.m_BallOffMin = r.Float(2);
    a.m_BallOffMax = r.Float(3);
    a.m_ToBallRetime = r.Float(4);
    a.m_TouchDownOffMin = r.Float(5);
    a.m_TouchDownOffMax = r.Float(6);
    a.m_ToNearRetime = r.Float(7);
    a.m_RushStopDistance = r.Float(8);
    a.m_DodgeRetime = r.Float(9);
    a.m_CheckDistance = r.Float(10);
    return a;
}

// start and end are rank ids and both count as inside the range when CsvUtils::GetEnmeyNum matches
// a group.
RoleGroup RoleGroup::Read(const RowReader& r) {
    RoleGroup g;
    g.id = r.Int(0);
    g.role = r.Int(1);
    g.start = r.Int(2);
    g.end = r.Int(3);
    g.enemySkin = r.IntList(4);
    return g;
}

// Line-ups are found by the pair teamID and teamPlayerID, not by id; see CsvUtils::GetTeam.
Team Team::Read(const RowReader& r) {
    Team t;
    t.id = r.Int(0);
    t.teamID = r.Int(1);
    t.teamPlayerID = r.Int(2);
    t.aiGroup = r.IntList(3);
    t.attriID = r.Int(4);
    t.actionAttriID = r.Int(5);
    return t;
}

}  // namespace rr
