#pragma once
// The row types of the 19 tuning tables. Each is a plain record whose fields carry the table's
// column names in file order; kColumns lists the same names for the reader's messages, and Read
// builds a row from one line. The rows are owned by the table store (Csv) and shared read-only.
#include <array>
#include <string>
#include <vector>

namespace rr {

class RowReader;

using IntList = std::vector<int>;
using FloatList = std::vector<float>;
using IntListList = std::vector<std::vector<int>>;
using FloatListList = std::vector<std::vector<float>>;

// The balls on sale in the shop.
struct BasicBall {
    static constexpr const char* kTable = "BasicBall";
    static constexpr std::array<const char*, 5> kColumns = {"id", "resource", "unlockType", "levelUnlock",
                                                            "videoUnlock"};
    int id = 0;
    std::string resource;  // "ball" + a number: template "Ball/<resource>" and the trail effect
    IntList unlockType;    // empty when owned from the first launch, else {E_UnlockType, count}
    int levelUnlock = 0;
    int videoUnlock = 0;
    static BasicBall Read(const RowReader& r);
};

// The playable characters.
struct BasicRole {
    static constexpr const char* kTable = "BasicRole";
    static constexpr std::array<const char*, 12> kColumns = {
        "id",          "resource", "modelType", "unlockType", "levelUnlock", "videoUnlock",
        "chestUnlock", "cheerAct", "dunkAct",   "standAct",   "colorGroup",  "colorValue"};
    int id = 0;
    std::string resource;
    int modelType = 0;  // 1 large, anything else small
    IntList unlockType;
    int levelUnlock = 0;
    int videoUnlock = 0;
    int chestUnlock = 0;
    IntList cheerAct;
    IntList dunkAct;
    int standAct = 0;
    int colorGroup = 0;
    IntList colorValue;  // r, g, b in 0..255
    static BasicRole Read(const RowReader& r);
};

// The courts.
struct BasicScene {
    static constexpr const char* kTable = "BasicScene";
    static constexpr std::array<const char*, 4> kColumns = {"id", "resource", "unlockType", "unlockNumber"};
    int id = 0;
    std::string resource;
    IntList unlockType;
    int unlockNumber = 0;  // non-zero values in file order form the court-progress ladder
    static BasicScene Read(const RowReader& r);
};

// Zones of the shot-timing meter, in percent of its length.
struct Dial {
    static constexpr const char* kTable = "Dial";
    static constexpr std::array<const char*, 6> kColumns = {"id",       "difficulty",    "good_begin",
                                                            "good_end", "perfect_begin", "perfect_end"};
    int id = 0;
    int difficulty = 0;
    int good_begin = 0;
    int good_end = 0;
    int perfect_begin = 0;
    int perfect_end = 0;
    static Dial Read(const RowReader& r);
};

// Where the swept meter's run ends, in percent.
struct FinalPoint {
    static constexpr const char* kTable = "FinalPoint";
    static constexpr std::array<const char*, 3> kColumns = {"id", "difficulty", "final_point"};
    int id = 0;
    int difficulty = 0;
    int final_point = 0;
    static FinalPoint Read(const RowReader& r);
};

// The chance that a good-zone shot drops off the rim, per shot level.
struct Shoot {
    static constexpr const char* kTable = "Shoot";
    static constexpr std::array<const char*, 3> kColumns = {"id", "frame_hit_rate", "dial"};
    int id = 0;
    int frame_hit_rate = 0;
    int dial = 0;
    static Shoot Read(const RowReader& r);
};

// The dunk animations; frames count 30 per second.
struct Dunk {
    static constexpr const char* kTable = "Dunk";
    static constexpr std::array<const char*, 8> kColumns = {
        "id",         "dunkActFrame", "basketActID", "basketActFrame", "dunkLensFrameGroup", "dunkLensSpeed",
        "touchFrame", "offsetNum"};
    int id = 0;
    int dunkActFrame = 0;
    int basketActID = 0;
    int basketActFrame = 0;
    IntList dunkLensFrameGroup;
    FloatList dunkLensSpeed;
    IntList touchFrame;     // the first is the highest point
    IntListList offsetNum;  // one {height, forward} pair per touchFrame, in hundredths of a unit
    static Dunk Read(const RowReader& r);
};

// Dunk camera set-ups chosen by where the dunk starts.
struct DunkLens {
    static constexpr const char* kTable = "DunkLens";
    static constexpr std::array<const char*, 11> kColumns = {
        "id",    "areaPosition", "areaLength", "areaWidth", "lensPosition", "lensRotation",
        "field", "frame1Num",    "frame2Num",  "frame3Num", "frame4Num"};
    int id = 0;
    FloatList areaPosition;  // x, y, z of the area's centre
    float areaLength = 0;    // extent along x
    float areaWidth = 0;     // extent along z
    FloatListList lensPosition;
    FloatListList lensRotation;
    int field = 0;
    FloatList frame1Num;  // six numbers: position (3) and rotation (3) of key frame 1
    FloatList frame2Num;
    FloatList frame3Num;
    FloatList frame4Num;
    static DunkLens Read(const RowReader& r);
};

// The one row of global settings (keyed by its first column).
struct Global {
    static constexpr const char* kTable = "Global";
    static constexpr std::array<const char*, 12> kColumns = {
        "role_fireSpeed", "role_attriID", "baseRoleID", "baseBallID",  "baseSceneID", "dunkAreaNum",
        "diaCountAD",     "unlockBall",   "diaChest",   "diaProgress", "tableTime",   "shootArea"};
    float role_fireSpeed = 0;
    int role_attriID = 0;
    int baseRoleID = 0;
    int baseBallID = 0;
    int baseSceneID = 0;
    IntList dunkAreaNum;  // AimX, AimY
    int diaCountAD = 0;
    IntList unlockBall;  // price of the next random ball by the number of balls owned
    IntList diaChest;
    int diaProgress = 0;
    FloatList tableTime;  // meter sweep time per shot-distance band
    IntList shootArea;    // the three distance limits of the bands
    static Global Read(const RowReader& r);
};

// The rank ladder by experience, in rising rankExp.
struct Rank {
    static constexpr const char* kTable = "Rank";
    static constexpr std::array<const char*, 9> kColumns = {
        "id", "stepName", "stepLv", "rankExp", "rankAdd", "award", "roundWin", "roundLose", "roundAdd"};
    int id = 0;
    std::string stepName;
    int stepLv = 0;
    int rankExp = 0;
    int rankAdd = 0;
    int award = 0;
    int roundWin = 0;
    int roundLose = 0;
    int roundAdd = 0;
    static Rank Read(const RowReader& r);
};

// League-mode difficulty steps for the first road levels.
struct LevelChange {
    static constexpr const char* kTable = "LevelChange";
    static constexpr std::array<const char*, 5> kColumns = {"id", "gradient1", "gradient2", "gradient3",
                                                            "gradient4"};
    int id = 0;
    int gradient1 = 0;
    int gradient2 = 0;
    int gradient3 = 0;
    int gradient4 = 0;
    static LevelChange Read(const RowReader& r);
};

// One league tier, as the league ranking screens read it.
struct LeagueConfig {
    static constexpr const char* kTable = "LeagueConfig";
    static constexpr std::array<const char*, 12> kColumns = {
        "id",        "stepName",          "promotionZone",      "relegationZone",   "degradedZone",
        "growCycle", "promotionIntegral", "relegationIntegral", "degradedIntegral", "upperlimit",
        "winreward", "losereward"};
    int id = 0;
    std::string stepName;
    int promotionZone = 0;
    int relegationZone = 0;
    int degradedZone = 0;
    int growCycle = 0;
    int promotionIntegral = 0;
    int relegationIntegral = 0;
    int degradedIntegral = 0;
    int upperlimit = 0;
    int winreward = 0;
    int losereward = 0;
    static LeagueConfig Read(const RowReader& r);
};

// One league tier, as the league simulation and rewards read it.
struct LeagueConfigNew {
    static constexpr const char* kTable = "LeagueConfigNew";
    static constexpr std::array<const char*, 7> kColumns = {
        "id", "stepName", "growCycle", "integral", "upperlimit", "winreward", "losereward"};
    int id = 0;
    std::string stepName;
    int growCycle = 0;  // hours between two growth steps
    int integral = 0;
    int upperlimit = 0;
    int winreward = 0;
    int losereward = 0;
    static LeagueConfigNew Read(const RowReader& r);
};

// Start score and season reward per final place, for the seven tiers. `League` has the same
// columns; it is loaded but nothing reads it.
struct LeagueNew {
    static constexpr const char* kTable = "LeagueNew";
    static constexpr std::array<const char*, 15> kColumns = {
        "id",           "Scorebronze",    "Scoresilver",     "Scoregold",    "Scoreplatinum",
        "Scorediamond", "Scoremaster",    "Scorechallenger", "rewardbronze", "rewardsilver",
        "rewardgold",   "rewardplatinum", "rewarddiamond",   "rewardmaster", "rewardchallenger"};
    int id = 0;
    int Scorebronze = 0;
    int Scoresilver = 0;
    int Scoregold = 0;
    int Scoreplatinum = 0;
    int Scorediamond = 0;
    int Scoremaster = 0;
    int Scorechallenger = 0;
    int rewardbronze = 0;
    int rewardsilver = 0;
    int rewardgold = 0;
    int rewardplatinum = 0;
    int rewarddiamond = 0;
    int rewardmaster = 0;
    int rewardchallenger = 0;
    static LeagueNew Read(const RowReader& r);
};

struct League : LeagueNew {
    static constexpr const char* kTable = "League";
    static League Read(const RowReader& r);
};

// Movement and hit attributes of a player.
struct RoleAttri {
    static constexpr const char* kTable = "RoleAttri";
    static constexpr std::array<const char*, 16> kColumns = {"id",
                                                             "m_LightHitStr",
                                                             "m_HeavyHitStr",
                                                             "m_MaxSpeed",
                                                             "m_MaxSpeedWithBall",
                                                             "m_TurnSpeedMin",
                                                             "m_TurnSpeedMax",
                                                             "m_TurnSpeedWithBall",
                                                             "m_Decel",
                                                             "m_Accel",
                                                             "m_AccelWithBall",
                                                             "m_HitTime",
                                                             "m_HitFlyTime",
                                                             "m_DodgeTime",
                                                             "m_IdleSpeed",
                                                             "m_SprintSpeed"};
    int id = 0;
    float m_LightHitStr = 0;
    float m_HeavyHitStr = 0;
    float m_MaxSpeed = 0;
    float m_MaxSpeedWithBall = 0;
    float m_TurnSpeedMin = 0;
    float m_TurnSpeedMax = 0;
    float m_TurnSpeedWithBall = 0;
    float m_Decel = 0;
    float m_Accel = 0;
    float m_AccelWithBall = 0;
    float m_HitTime = 0;
    float m_HitFlyTime = 0;
    float m_DodgeTime = 0;
    float m_IdleSpeed = 0;
    float m_SprintSpeed = 0;
    static RoleAttri Read(const RowReader& r);
};

// Re-decision times and distances of the AI.
struct RoleActionAttri {
    static constexpr const char* kTable = "RoleActionAttri";
    static constexpr std::array<const char*, 11> kColumns = {"id",
                                                             "m_TurnBackRetime",
                                                             "m_BallOffMin",
                                                             "m_BallOffMax",
                                                             "m_ToBallRetime",
                                                             "m_TouchDownOffMin",
                                                             "m_TouchDownOffMax",
                                                             "m_ToNearRetime",
                                                             "m_RushStopDistance",
                                                             "m_DodgeRetime",
                                                             "m_CheckDistance"};
    int id = 0;
    float m_TurnBackRetime = 0;
    float m_BallOffMin = 0;
    float m_BallOffMax = 0;
    float m_ToBallRetime = 0;
    float m_TouchDownOffMin = 0;
    float m_TouchDownOffMax = 0;
    float m_ToNearRetime = 0;
    float m_RushStopDistance = 0;
    float m_DodgeRetime = 0;
    float m_CheckDistance = 0;
    static RoleActionAttri Read(const RowReader& r);
};

// Which roles the opponents of a role wear, by the player's rank.
struct RoleGroup {
    static constexpr const char* kTable = "RoleGroup";
    static constexpr std::array<const char*, 5> kColumns = {"id", "role", "start", "end", "enemySkin"};
    int id = 0;
    int role = 0;
    int start = 0;
    int end = 0;
    IntList enemySkin;
    static RoleGroup Read(const RowReader& r);
};

// One player slot of a team line-up.
struct Team {
    static constexpr const char* kTable = "Team";
    static constexpr std::array<const char*, 6> kColumns = {"id",      "teamID",  "teamPlayerID",
                                                            "aiGroup", "attriID", "actionAttriID"};
    int id = 0;
    int teamID = 0;
    int teamPlayerID = 0;
    IntList aiGroup;  // four AI states: I hold the ball, a teammate does, an opponent does, free
    int attriID = 0;
    int actionAttriID = 0;
    static Team Read(const RowReader& r);
};

}  // namespace rr
