/*
 * Checks the loaded tables for shapes and references that cell parsing alone cannot judge: list
 * lengths, number ranges, and ids that must have a row in another table. CheckShapes goes table by
 * table and throws a TableError at the first fault, naming the table, line, column and offending
 * value. The small helpers hold the repeated length checks and write lists back in cell form for
 * those messages. Data is only read, and returning normally means that every check passed.
 */
#include "game/data/TableCheck.h"

#include <string>
#include <type_traits>
#include <vector>

#include "game/data/TableError.h"

namespace rr {
namespace {

// Writes the list as its cell would spell it, so the message can be compared with the table: {1,
// 2} gives "1$2" and an empty list gives "none". A float 1.5 first becomes "1.500000" and is
// trimmed to "1.5"; 2 goes through "2." to "2".
template <typename T>
std::string ListText(const std::vector<T>& v) {
    if (v.empty()) return "none";
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) s += '$';
        std::string n = std::to_string(v[i]);
        if constexpr (std::is_floating_point_v<T>) {
            // to_string gives six decimals; trim them for the message.
            while (n.size() > 1 && n.back() == '0') n.pop_back();
            if (!n.empty() && n.back() == '.') n.pop_back();
        }
        s += n;
    }
    return s;
}

std::string ListListText(const IntListList& v) {
    if (v.empty()) return "none";
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) s += '|';
        s += ListText(v[i]);
    }
    return s;
}

// The unnamed row argument only lets the compiler deduce Row, whose kTable names the table in the
// error. Extra numbers are accepted.
template <typename Row, typename T>
void NeedAtLeast(const Row&, int line, const char* column, const std::vector<T>& list, size_t n) {
    if (list.size() < n) {
        throw TableError(Row::kTable, line, column, ListText(list),
                         "needs at least " + std::to_string(n) + " numbers");
    }
}

// Nothing in the arguments reveals the row type, so callers must name it, as in
// CheckUnlockPair<BasicBall>. An empty list passes; a list of one number is the case refused.
template <typename Row>
void CheckUnlockPair(int line, const IntList& unlockType) {
    if (!unlockType.empty() && unlockType.size() < 2) {
        throw TableError(
            Row::kTable, line, "unlockType", ListText(unlockType),
            "needs two numbers (the condition and its count), or none for an item owned from the start");
    }
}

}  // namespace

// Drops each "ball" from the name and keeps the rest, which must be digits only. Single digits are
// padded to two: "ball3" gives "03" and "ball12" gives "12". A bare "ball" or a name with other
// letters gives nullopt, which CheckShapes reports as a fault.
std::optional<std::string> TableCheck::BallFxSuffix(std::string_view resource) {
    std::string rest;
    for (size_t i = 0; i < resource.size();) {
        // Near the end of the name, compare looks at fewer than four characters and simply does
        // not match, so no separate length check is needed.
        if (resource.compare(i, 4, "ball") == 0) {
            i += 4;
        } else {
            rest += resource[i++];
        }
    }
    // Nine digits at most keep the stoi below in range: 999999999 still fits a 32-bit int.
    if (rest.empty() || rest.size() > 9) return std::nullopt;
    for (char c : rest) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    if (std::stoi(rest) <= 9) rest.insert(rest.begin(), '0');
    return rest;
}

// Needs the tables to be loaded already, since several checks look rows up across tables. Within a
// row, length checks come before the code that indexes the list.
void TableCheck::CheckShapes(const Csv& csv) {
    const auto& balls = csv.BasicBallTable();
    for (size_t i = 0; i < balls.Size(); ++i) {
        const BasicBall& b = balls.Rows()[i];
        const int line = balls.Line(i);
        if (!BallFxSuffix(b.resource)) {
            throw TableError(BasicBall::kTable, line, "resource", b.resource,
                             "must be \"ball\" followed by a number (it also names the ball's trail effect)");
        }
        CheckUnlockPair<BasicBall>(line, b.unlockType);
    }

    const auto& roles = csv.BasicRoleTable();
    for (size_t i = 0; i < roles.Size(); ++i) {
        const BasicRole& r = roles.Rows()[i];
        const int line = roles.Line(i);
        CheckUnlockPair<BasicRole>(line, r.unlockType);
        NeedAtLeast(r, line, "cheerAct", r.cheerAct, 1);
        NeedAtLeast(r, line, "dunkAct", r.dunkAct, 1);
        // Each dunk a role can play must exist in the Dunk table, so removing a Dunk row also
        // means removing its id from the roles.
        for (int dunk : r.dunkAct) {
            if (!csv.GetDunk(dunk)) {
                throw TableError(BasicRole::kTable, line, "dunkAct", ListText(r.dunkAct),
                                 "names dunk " + std::to_string(dunk) + ", which has no Dunk row");
            }
        }
        // Exactly three here, unlike the minimum lengths elsewhere: a fourth number is a fault
        // too.
        if (r.colorValue.size() != 3) {
            throw TableError(BasicRole::kTable, line, "colorValue", ListText(r.colorValue),
                             "needs three numbers (red, green, blue)");
        }
        for (int c : r.colorValue) {
            if (c < 0 || c > 255) {
                throw TableError(BasicRole::kTable, line, "colorValue", ListText(r.colorValue),
                                 "has a colour number outside 0 to 255");
            }
        }
    }

    const auto& scenes = csv.BasicSceneTable();
    for (size_t i = 0; i < scenes.Size(); ++i)
        CheckUnlockPair<BasicScene>(scenes.Line(i), scenes.Rows()[i].unlockType);

    const auto& dunks = csv.DunkTable();
    for (size_t i = 0; i < dunks.Size(); ++i) {
        const Dunk& d = dunks.Rows()[i];
        const int line = dunks.Line(i);
        // Must stay ahead of the loop below, which reads entries 1 to 3 without a check of its
        // own.
        NeedAtLeast(d, line, "dunkLensFrameGroup", d.dunkLensFrameGroup, 4);
        // The dunk camera moves from key to key over these frames (the first key is at 0 whatever
        // the first number says): a key that does not come after the one before leaves a
        // stretch the camera can never be in, and its slow motion would never start.
        for (size_t k = 1; k < 4; ++k) {
            // For k = 1 the comparison is with 0, not with the first entry. So 5$3$8$9 passes,
            // while 0$10$10$20 fails at k = 2 because 10 does not come after 10.
            if (d.dunkLensFrameGroup[k] <= (k == 1 ? 0 : d.dunkLensFrameGroup[k - 1])) {
                throw TableError(Dunk::kTable, line, "dunkLensFrameGroup", ListText(d.dunkLensFrameGroup),
                                 "needs the camera's key frames 2 to 4 after 0 and after one another");
            }
        }
        NeedAtLeast(d, line, "dunkLensSpeed", d.dunkLensSpeed, 3);
        NeedAtLeast(d, line, "touchFrame", d.touchFrame, 1);
        // The outer lists must match in number, and each inner list needs at least two entries.
        // With touchFrame 12$20, an offsetNum of 3$1|2$1 passes and 3$1 alone fails.
        bool pairs = d.offsetNum.size() == d.touchFrame.size();
        for (const IntList& p : d.offsetNum) pairs = pairs && p.size() >= 2;
        if (!pairs) {
            throw TableError(Dunk::kTable, line, "offsetNum", ListListText(d.offsetNum),
                             "needs one height$forward pair per touchFrame key (" +
                                 std::to_string(d.touchFrame.size()) + ")");
        }
    }

    const auto& lenses = csv.DunkLensTable();
    for (size_t i = 0; i < lenses.Size(); ++i) {
        const DunkLens& d = lenses.Rows()[i];
        const int line = lenses.Line(i);
        NeedAtLeast(d, line, "areaPosition", d.areaPosition, 3);
        NeedAtLeast(d, line, "frame1Num", d.frame1Num, 6);
        NeedAtLeast(d, line, "frame2Num", d.frame2Num, 6);
        NeedAtLeast(d, line, "frame3Num", d.frame3Num, 6);
        NeedAtLeast(d, line, "frame4Num", d.frame4Num, 6);
        // Both ends are excluded: 0 and 180 themselves are refused.
        if (d.field <= 0 || d.field >= 180) {
            throw TableError(DunkLens::kTable, line, "field", std::to_string(d.field),
                             "needs a field of view between 1 and 179 degrees");
        }
    }

    const auto& globals = csv.GlobalTable();
    // An empty table is let through here, and when there are rows only the first is checked.
    if (!globals.Empty()) {
        const Global& g = globals.Rows().front();
        const int line = globals.Line(0);
        NeedAtLeast(g, line, "dunkAreaNum", g.dunkAreaNum, 2);
        // The required length follows the ball table, so adding a ball row also means adding a
        // number to unlockBall.
        NeedAtLeast(g, line, "unlockBall", g.unlockBall, balls.Size());
        NeedAtLeast(g, line, "diaChest", g.diaChest, 3);
        NeedAtLeast(g, line, "tableTime", g.tableTime, 3);
        NeedAtLeast(g, line, "shootArea", g.shootArea, 3);
    }

    const auto& attri = csv.RoleAttriTable();
    for (int tutorialRow : {101, 102}) {
        if (!attri.Contains(tutorialRow)) {
            throw TableError(RoleAttri::kTable, 0, "id", "",
                             "has no row " + std::to_string(tutorialRow) +
                                 " (the tutorial's players use rows 101 and 102)");
        }
    }

    const auto& teams = csv.TeamTable();
    for (size_t i = 0; i < teams.Size(); ++i) {
        const Team& t = teams.Rows()[i];
        const int line = teams.Line(i);
        // The length must be exactly four, because the position in the list decides which
        // situation a state belongs to.
        if (t.aiGroup.size() != 4) {
            throw TableError(
                Team::kTable, line, "aiGroup", ListText(t.aiGroup),
                "needs four AI states (holding, a teammate holds, an opponent holds, free ball)");
        }
        for (int s : t.aiGroup) {
            // The upper bound comes from kMaxAiState, but the message spells out 8, so the two
            // have to be changed together.
            if (s < 0 || s > kMaxAiState) {
                throw TableError(Team::kTable, line, "aiGroup", ListText(t.aiGroup),
                                 "names AI state " + std::to_string(s) + "; only 0 to 8 have a state to run");
            }
        }
        // A team row refers to its attributes by id in two other tables; both ids are checked
        // here, so a team cannot pass with either row absent.
        if (!attri.Contains(t.attriID)) {
            throw TableError(Team::kTable, line, "attriID", std::to_string(t.attriID),
                             "has no RoleAttri row");
        }
        if (!csv.RoleActionAttriTable().Contains(t.actionAttriID)) {
            throw TableError(Team::kTable, line, "actionAttriID", std::to_string(t.actionAttriID),
                             "has no RoleActionAttri row");
        }
    }

    const auto& groups = csv.RoleGroupTable();
    for (size_t i = 0; i < groups.Size(); ++i) {
        // One skin is enough for a group; an empty list is what this refuses.
        NeedAtLeast(groups.Rows()[i], groups.Line(i), "enemySkin", groups.Rows()[i].enemySkin, 1);
    }
}

}  // namespace rr
