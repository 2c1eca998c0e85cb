// Saved data: keys, encodings and defaults of a fresh install, damaged values, the new-item
// lists, the first-launch seeding and what owning and selecting an item reports.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/host/ScriptedHost.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/data/LocalDataManager.h"
#include "game/platform/Platform.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

using LDM = LocalDataManager;
using T = LocalDataType;

// Drives LocalDataManager over an in-memory store and checks results both through the manager's
// own reads and through the raw keys and texts in Prefs, so a change of the saved format shows
// even when a round trip still works. LogCapture listens to the log for as long as it lives, which
// lets a test count the warnings a damaged value causes. The inventory tests add a scripted host
// and a Platform object, because their results are also read from the calls the host recorded.
// Store, log hook, clock and host are shared by the whole process, so what a test sets must be
// undone at its end.
struct LogCapture {
    std::vector<std::pair<LogLevel, std::string>> lines;
    // The hook holds a raw pointer to this object, so a capture must stay where it was built. The
    // destructor clears the hook instead of restoring an earlier one, so two captures must not
    // overlap.
    LogCapture() { Log::SetHook(&Hook, this); }
    ~LogCapture() { Log::SetHook(nullptr, nullptr); }
    // Static because the hook is a plain function; the object comes back through the user pointer.
    // The text is copied, as the view need not outlive the call.
    static void Hook(LogLevel l, std::string_view m, void* self) {
        static_cast<LogCapture*>(self)->lines.emplace_back(l, std::string(m));
    }
    // Counts lines at exactly the Warn level, so an error that contains the same text does not add
    // to the number.
    int Warnings(std::string_view needle) const {
        int n = 0;
        for (auto& [l, m] : lines)
            if (l == LogLevel::Warn && m.find(needle) != std::string::npos) ++n;
        return n;
    }
};

class SavedDataTest : public ::testing::Test {
protected:
    // A new, empty store for each test: a key that the test did not write is truly absent.
    void SetUp() override { Prefs::Install(KeyValueStore::InMemory()); }
    void TearDown() override { Prefs::Install(nullptr); }
};

// --- keys -----------------------------------------------------------------------------------------

TEST(LocalDataTypeTest, KeysAreTheMemberNamesAndNumberedKeysAppendTheId) {
    struct Case {
        T type;
        const char* key;
    } cases[] = {
        {T::Music, "Music"},           {T::IsFirst, "IsFirst"},           {T::ScoreByPlayer, "ScoreByPlayer"},
        {T::VideoTime, "VideoTime"},   {T::AdFlag0, "AdFlag0"},           {T::AdFlag1, "AdFlag1"},
        {T::sceneNum, "sceneNum"},     {T::sceneLoopNum, "sceneLoopNum"}, {T::sceneProgress, "sceneProgress"},
        {T::FirstGuide, "FirstGuide"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalDataTypeName(c.type), c.key);
    // Types are turned into names by number, so a member inserted further up would shift these two
    // positions and fail here.
    EXPECT_EQ(static_cast<int>(T::FirstGuide), 54);
    EXPECT_EQ(static_cast<int>(T::sceneNum), 51);
    EXPECT_EQ(LocalDataKey(T::RoleFlag, 3), "RoleFlag3");
    // The id follows the name directly, with no separator and no padding.
    EXPECT_EQ(LocalDataKey(T::SceneFlag, 12), "SceneFlag12");
    EXPECT_EQ(LocalDataKey(T::RankFlag, 0), "RankFlag0");
    // 55 is one past the last member, FirstGuide at 54, and -1 is below the first; both must give
    // an empty name.
    EXPECT_EQ(LocalDataTypeName(static_cast<T>(55)), "");
    EXPECT_EQ(LocalDataTypeName(static_cast<T>(-1)), "");
}

TEST(LocalDataTypeTest, EveryMemberHasItsOwnKey) {
    std::set<std::string_view> seen;
    for (int i = 0; i < LocalDataTypeCount; ++i) {
        std::string_view name = LocalDataTypeName(static_cast<T>(i));
        EXPECT_FALSE(name.empty()) << i;
        // insert reports false for a name already in the set, which would mean that two members
        // share one slot in the save.
        EXPECT_TRUE(seen.insert(name).second) << name;
    }
}

TEST_F(SavedDataTest, WritesLandUnderTheExactKeyWithTheirEncoding) {
    // One write for each encoding: int, bool, text, long, list and a numbered key.
    LDM::SetLocalData(T::sceneNum, 4);
    LDM::SetLocalData(T::GetKey, true);
    LDM::SetLocalData(T::PlayerName, "Ann");
    LDM::SetLocalDataLong(T::LeagueTime, 638500000000000000LL);
    LDM::SetIntArray(T::TaskScore, {5, 3, 7, 2});
    LDM::SetLocalData(LocalDataKey(T::BallFlag, 7), 1);

    EXPECT_EQ(Prefs::GetInt("sceneNum", 0), 4);
    // Keys are case-sensitive, and this one starts with a small letter.
    EXPECT_FALSE(Prefs::HasKey("SceneNum"));
    // The fallback of -1 keeps an absent key apart from a stored 0 or 1.
    EXPECT_EQ(Prefs::GetInt("GetKey", -1), 1);
    EXPECT_EQ(Prefs::GetString("PlayerName"), "Ann");
    // A long is kept as decimal text, since this value is far beyond the 2147483647 that an int
    // can hold.
    EXPECT_EQ(Prefs::GetString("LeagueTime"), "638500000000000000");
    EXPECT_EQ(Prefs::GetString("TaskScore"), "5|3|7|2");
    EXPECT_EQ(Prefs::GetInt("BallFlag7", 0), 1);
}

// --- a fresh install ------------------------------------------------------------------------------

// The disk fills up in the middle of play (a file-size limit, in a child so it stays there): the
// game goes on, the first lost write is logged with its key and the recovery once, with the count,
// however many writes a frame makes meanwhile.
TEST(SavedDataWriteFailure, ALostWriteIsLoggedOnceAndTheRecoveryOnce) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that overlap out of each other's directory; the removal below
    // clears what an earlier process with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("rr-lost-writes-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The child must leave through _exit on each path, or it would go on running the parent's
    // remaining tests and exit handlers. Its exit code is the only result that comes back: 3 store
    // not opened, 4 limit not changed, 5 wrong error lines, 6 wrong recovery line, 7 last value
    // not readable.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A write past the file-size limit raises SIGXFSZ, which ends the process by default. With
        // the signal ignored the write fails with an error instead, and that is the case under
        // test.
        signal(SIGXFSZ, SIG_IGN);
        auto opened = KeyValueStore::OpenFile((dir / "save.db").string());
        if (!opened.store) _exit(3);
        Prefs::Install(std::move(opened.store));
        LDM::SetLocalData(T::Money, 10);
        // Starts after the first good write, so only lines from the failing phase onwards are
        // counted.
        LogCapture log;
        rlimit lim{};
        getrlimit(RLIMIT_FSIZE, &lim);
        // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise
        // the soft one again without special rights.
        const rlim_t room = lim.rlim_cur;
        lim.rlim_cur = 1;
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(4);
        // These 30 lost writes and the list below make the 31 changes that the recovery line has
        // to report.
        for (int frame = 0; frame < 30; ++frame) LDM::SetLocalData(T::Money, 11 + frame);
        // A different key fails here: it must add to the count without causing a second error
        // line.
        LDM::SetIntArray(T::NewBall, {1, 2});
        lim.rlim_cur = room;
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(4);
        // The first write with room again brings the recovery line; the second must not bring
        // another.
        LDM::SetLocalData(T::Money, 50);
        LDM::SetLocalData(T::Money, 51);
        int errors = 0, naming = 0, recoveries = 0;
        for (auto& [l, m] : log.lines) {
            errors += l == LogLevel::Error;
            // The one error has to name the key of the first lost write, in quotes.
            naming += l == LogLevel::Error && m.find("'Money'") != std::string::npos;
            recoveries += l == LogLevel::Info && m.find("works again") != std::string::npos &&
                          m.find("31 change(s)") != std::string::npos;
        }
        if (errors != 1 || naming != 1) _exit(5);
        if (recoveries != 1) _exit(6);
        if (LDM::GetLocalData(T::Money, 0) != 51) _exit(7);
        _exit(0);
    }
    int status = 0;
    // Waits for the child to end, so the directory is not removed while the child still uses it.
    waitpid(pid, &status, 0);
    fs::remove_all(dir);
    // A child killed by a signal has no exit code, so this must hold before WEXITSTATUS means
    // anything.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the _exit codes in the child";
}

TEST_F(SavedDataTest, FreshInstallReadsEveryDefault) {
    struct BoolCase {
        T type;
        bool def;
    } bools[] = {{T::Sound, true},        {T::Vibrating, true}, {T::Rate, false},
                 {T::FirstGame, false},   {T::Tutor, false},    {T::FirstWholeMatch, false},
                 {T::WinRateFlag, false}, {T::GetKey, false},   {T::FirstGuide, false}};
    // The read gives back the default it is handed, so these loops show that nothing is stored
    // under the key, not which default the game uses.
    for (const BoolCase& c : bools)
        EXPECT_EQ(LDM::GetLocalData(c.type, c.def), c.def) << LocalDataTypeName(c.type);
    // These two take no default, so the true comes from the manager itself.
    EXPECT_TRUE(LDM::isSound());
    EXPECT_TRUE(LDM::isVibrating());

    struct IntCase {
        T type;
        int def;
    } ints[] = {{T::TaskLevel, 1}, {T::CardShow, 1}, {T::KeyNum, 2}, {T::LeagueLevel, 1},
                {T::sceneNum, -1}, {T::Money, 0},    {T::IsFirst, 0}};
    for (const IntCase& c : ints)
        EXPECT_EQ(LDM::GetLocalData(c.type, c.def), c.def) << LocalDataTypeName(c.type);

    EXPECT_EQ(LDM::GetLocalData(T::PlayerName, "Player"), "Player");
    EXPECT_EQ(LDM::GetLocalData(T::VideoTime, "0"), "0");
    EXPECT_EQ(LDM::GetLocalDataLong(T::LeagueTime), 0);
    for (T list :
         {T::NewBall, T::NewScene, T::NewRole, T::LeagueName, T::LeagueFlag, T::LeagueIcon, T::TaskScore})
        EXPECT_TRUE(LDM::GetIntArray(list).empty()) << LocalDataTypeName(list);
    // Owning and selecting are stored apart: item 0 is the selected one on a fresh save although
    // it is not owned.
    EXPECT_FALSE(LDM::IsHaveInventory(E_InventoryType::Role, 0));
    EXPECT_EQ(LDM::GetInventoryId(E_InventoryType::Ball), 0);
}

// --- bools ----------------------------------------------------------------------------------------

TEST_F(SavedDataTest, BoolReadsOneAsTrueAndAnyOtherStoredIntAsFalse) {
    struct Case {
        int stored;  // INT_MIN: absent
        bool def;
        bool expected;
    } cases[] = {
        {INT_MIN, true, true},
        {INT_MIN, false, false},
        {1, false, true},
        {1, true, true},
        {0, true, false},
        {2, true, false},
        {2, false, false},
        {7, true, false},
        {-5, true, false},
        // -1 is the "absent" marker of the read, so a stored -1 gives the caller's default too.
        {-1, true, true},
        {-1, false, false},
    };
    for (const Case& c : cases) {
        // The first pass deletes a key that was never set, so DeleteKey has to report success for
        // an absent key too.
        ASSERT_TRUE(Prefs::DeleteKey("Rate"));
        if (c.stored != INT_MIN) {
            ASSERT_TRUE(Prefs::SetInt("Rate", c.stored));
        }
        // Stored 2 with default true gives false: the value is compared with 1 and does not fall
        // back. Only an absent key or a stored -1 lets the default through.
        EXPECT_EQ(LDM::GetLocalData(T::Rate, c.def), c.expected)
            << "stored " << c.stored << " default " << c.def;
    }
    LDM::SetLocalData(T::Rate, false);
    // False is written as 0 and not by deleting the key, otherwise this read would give -1.
    EXPECT_EQ(Prefs::GetInt("Rate", -1), 0);
    // A text where an int belongs reads like an absent key.
    ASSERT_TRUE(Prefs::SetString("Sound", "1"));
    // Both defaults come back unchanged, which shows that the text "1" is not converted to a
    // number.
    EXPECT_TRUE(LDM::GetLocalData(T::Sound, true));
    EXPECT_FALSE(LDM::GetLocalData(T::Sound, false));
}

// --- longs ----------------------------------------------------------------------------------------

TEST_F(SavedDataTest, LongRoundTripsThroughDecimalText) {
    // The two ends of the range matter most: INT64_MIN has no positive counterpart, so a decoder
    // that read the digits first and negated afterwards would overflow.
    for (int64_t v :
         {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{638500000000000000LL}, INT64_MAX, INT64_MIN}) {
        LDM::SetLocalDataLong(T::LeagueTime, v);
        EXPECT_EQ(Prefs::GetString("LeagueTime"), std::to_string(v));
        EXPECT_EQ(LDM::GetLocalDataLong(T::LeagueTime), v);
    }
}

TEST_F(SavedDataTest, DamagedLongReadsZeroWarnsAndKeepsTheText) {
    // Apart from broken text, the list holds forms that many number parsers accept: outer blanks,
    // a plus sign, hex and exponents. The last two lie one beyond either end of int64, so overflow
    // counts as damage and is not clamped.
    const char* damaged[] = {"",
                             "abc",
                             "12x",
                             " 12",
                             "12 ",
                             "+5",
                             "0x10",
                             "1.5",
                             "1e9",
                             "--1",
                             "-",
                             "9223372036854775808",
                             "-9223372036854775809"};
    for (const char* text : damaged) {
        // A new capture for each text, so the count of 1 below belongs to this text alone.
        LogCapture log;
        ASSERT_TRUE(Prefs::SetString("LeagueTime", text));
        EXPECT_EQ(LDM::GetLocalDataLong(T::LeagueTime), 0) << '"' << text << '"';
        EXPECT_EQ(log.Warnings("LeagueTime"), 1) << '"' << text << '"';
        // The "<gone>" fallback tells a deleted key from the stored empty text of the first case.
        EXPECT_EQ(Prefs::GetString("LeagueTime", "<gone>"), text);
    }
}

// --- int lists ------------------------------------------------------------------------------------

TEST_F(SavedDataTest, IntListJoinsWithBarsAndAnEmptyListDeletesTheKey) {
    struct Case {
        std::vector<int> list;
        const char* text;
    } cases[] = {{{5}, "5"},
                 {{1, 2, 3}, "1|2|3"},
                 {{-4, 0, 4}, "-4|0|4"},
                 {{INT_MAX, INT_MIN}, "2147483647|-2147483648"}};
    // All cases use the same key, so each write must replace the whole earlier text.
    for (const Case& c : cases) {
        LDM::SetIntArray(T::LeagueName, c.list);
        EXPECT_EQ(Prefs::GetString("LeagueName"), c.text);
        EXPECT_EQ(LDM::GetIntArray(T::LeagueName), c.list);
    }
    // The key has to go, because an empty text stored in its place would read as damage and warn.
    LDM::SetIntArray(T::LeagueName, {});
    EXPECT_FALSE(Prefs::HasKey("LeagueName"));
    EXPECT_TRUE(LDM::GetIntArray(T::LeagueName).empty());
}

TEST_F(SavedDataTest, DamagedIntListReadsEmptyWarnsAndKeepsTheText) {
    // One bad piece spoils the whole list: "1|x" gives an empty list and not {1}. An empty piece
    // is bad as well, so a bar at the start, at the end or doubled is damage.
    const char* damaged[] = {"",    "a",   "1||2", "|1", "1|",         "|",
                             "1|x", "1,2", "1 |2", "+1", "2147483648", "1|-"};
    for (const char* text : damaged) {
        LogCapture log;
        ASSERT_TRUE(Prefs::SetString("NewRole", text));
        EXPECT_TRUE(LDM::GetIntArray(T::NewRole).empty()) << '"' << text << '"';
        // Counted before the look-up and the removal below, which read the list again and may log
        // more.
        EXPECT_EQ(log.Warnings("NewRole"), 1) << '"' << text << '"';
        // Neither a look-up nor a removal may rewrite or delete what cannot be read.
        EXPECT_FALSE(LDM::IsNewInventory(T::NewRole, 1));
        // A removal that wrote back the empty list it had read would delete the key, and the
        // damaged text with it.
        LDM::RemoveNewInventory(E_InventoryType::Role, 1);
        EXPECT_EQ(Prefs::GetString("NewRole", "<gone>"), text);
    }
    // An int stored where a list belongs is damage too, not an empty list.
    LogCapture log;
    ASSERT_TRUE(Prefs::SetInt("LeagueIcon", 3));
    EXPECT_TRUE(LDM::GetIntArray(T::LeagueIcon).empty());
    EXPECT_EQ(log.Warnings("LeagueIcon"), 1);
    // The failed read leaves the int in place.
    EXPECT_EQ(Prefs::GetInt("LeagueIcon", 0), 3);
}

TEST_F(SavedDataTest, AddingToADamagedListStartsAFreshOne) {
    ASSERT_TRUE(Prefs::SetString("NewBall", "4|?"));
    // Adding does write, unlike a look-up or a removal: "4|?" reads as an empty list, 9 is
    // appended, and "9" replaces the text, so the 4 is lost as well.
    LDM::AddNewInventory(T::NewBall, 9);
    EXPECT_EQ(Prefs::GetString("NewBall"), "9");
}

// --- the new-item lists ---------------------------------------------------------------------------

TEST_F(SavedDataTest, RemovingTheLastNewIdDeletesTheKey) {
    LDM::AddNewInventory(T::NewRole, 4);
    // The id was added by data type and is looked up by inventory kind; both must lead to the key
    // NewRole.
    EXPECT_TRUE(LDM::IsNewInventory(E_InventoryType::Role, 4));
    LDM::RemoveNewInventory(E_InventoryType::Role, 4);
    EXPECT_FALSE(Prefs::HasKey("NewRole"));
    EXPECT_TRUE(LDM::GetIntArray(T::NewRole).empty());
}

TEST_F(SavedDataTest, AnIdAddedTwiceIsStoredTwiceAndOneRemovalLeavesOne) {
    LDM::AddNewInventory(T::NewScene, 2);
    LDM::AddNewInventory(T::NewScene, 5);
    LDM::AddNewInventory(T::NewScene, 2);
    EXPECT_EQ(Prefs::GetString("NewScene"), "2|5|2");
    // The first match goes and the rest keep their order: "2|5|2" becomes "5|2", where removing
    // the last match would leave "2|5".
    LDM::RemoveNewInventory(T::NewScene, 2);
    EXPECT_EQ(Prefs::GetString("NewScene"), "5|2");
    EXPECT_TRUE(LDM::IsNewInventory(E_InventoryType::Scene, 2));
    LDM::RemoveNewInventory(T::NewScene, 8);  // not there: nothing changes
    EXPECT_EQ(Prefs::GetString("NewScene"), "5|2");
}

TEST_F(SavedDataTest, EachKindUsesItsOwnKeys) {
    struct Case {
        E_InventoryType type;
        const char* flag;
        const char* id;
        const char* list;
    } cases[] = {{E_InventoryType::Role, "RoleFlag3", "RoleId", "NewRole"},
                 {E_InventoryType::Scene, "SceneFlag3", "SceneId", "NewScene"},
                 {E_InventoryType::Ball, "BallFlag3", "BallId", "NewBall"}};
    // The flag and the list are written straight to Prefs under literal keys, so a kind that read
    // another kind's key could not pass by writing to the same wrong place.
    for (const Case& c : cases) {
        // Clears what the previous kind left, or the checks on the other kinds would find it.
        ASSERT_TRUE(Prefs::DeleteAll());
        ASSERT_TRUE(Prefs::SetInt(c.flag, 1));
        ASSERT_TRUE(Prefs::SetString(c.list, "3"));
        EXPECT_TRUE(LDM::IsHaveInventory(c.type, 3)) << c.flag;
        EXPECT_TRUE(LDM::IsNewInventory(c.type, 3)) << c.list;
        for (const Case& other : cases)
            if (other.type != c.type) {
                EXPECT_FALSE(LDM::IsHaveInventory(other.type, 3)) << other.flag;
                EXPECT_FALSE(LDM::IsNewInventory(other.type, 3)) << other.list;
            }
        ASSERT_TRUE(Prefs::SetInt(c.flag, 2));  // only 1 means owned
        EXPECT_FALSE(LDM::IsHaveInventory(c.type, 3));
        // Item 6 has no flag here, so selecting does not ask for ownership. This fixture sets up
        // no host or Platform either, so the id must be saved with nobody to report to.
        LDM::SetInventoryId(c.type, 6);
        EXPECT_EQ(Prefs::GetInt(c.id, 0), 6);
        EXPECT_EQ(LDM::GetInventoryId(c.type), 6);
    }
}

// --- first launch ---------------------------------------------------------------------------------

TEST_F(SavedDataTest, SetLoginMarksTheFirstLaunchAndSeedsTheRanking) {
    const int64_t now = LocalClock::FromDate(2024, 5, 1, 17, 30);
    // A pinned time makes the expected period exact, and the fixed seed makes the draws
    // repeatable.
    LocalClock::Set(now);
    Random::Seed(11);
    LDM::SetLogin();
    EXPECT_EQ(LDM::GetLocalData(T::IsFirst, 0), 1);
    // RankTime holds the number of whole periods, not the time itself, which is why it fits an
    // int: a tick value of 638500000000000000 gives 2956018.
    EXPECT_EQ(LDM::GetLocalData(T::RankTime, 0), static_cast<int>(now / 216000000000LL));
    const int first = LDM::GetLocalData(T::RankFirst, 0);
    const int nameIndex = LDM::GetLocalData(T::RankNameIndex, -1);
    // Both ends of each range are allowed. The fallbacks 0 and -1 lie outside the ranges, so a key
    // that was never written fails here too.
    EXPECT_GE(first, 9900);
    EXPECT_LE(first, 9999);
    EXPECT_GE(nameIndex, 0);
    EXPECT_LE(nameIndex, 1999);

    // A second run draws again and overwrites: over a few runs the draws must move.
    LocalClock::Set(now + 216000000000LL * 3);
    bool moved = false;
    // One new draw could repeat the same pair by chance, so up to five are made, stopping at the
    // first change.
    for (int i = 0; i < 5 && !moved; ++i) {
        LDM::SetLogin();
        moved = LDM::GetLocalData(T::RankFirst, 0) != first ||
                LDM::GetLocalData(T::RankNameIndex, -1) != nameIndex;
    }
    EXPECT_TRUE(moved);
    // The clock moved by exactly three periods, so the count rises by 3 wherever in a period the
    // first time lay.
    EXPECT_EQ(LDM::GetLocalData(T::RankTime, 0), static_cast<int>(now / 216000000000LL) + 3);
    // The checks above are EXPECTs, which do not leave the test early, so the pinned clock is
    // released after a failure as well.
    LocalClock::Clear();
}

// --- what owning and selecting reports ------------------------------------------------------------

class InventoryReportTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Prefs::Install(KeyValueStore::InMemory());
        auto h = std::make_unique<ScriptedHost>();
        // Taken before the move: the installed host is owned elsewhere afterwards, and this
        // pointer is good only until TearDown replaces it.
        host = h.get();
        Host::Install(std::move(h));
        GameObject::Create("Platform")->AddComponent<Platform>();
        // Drops whatever calls the set-up caused, so a test sees only its own.
        host->ClearRecords();
    }
    void TearDown() override {
        // The scene goes first, while host and store are still installed, so that objects being
        // destroyed can still reach them.
        scene->Clear();
        Host::Install(nullptr);
        Prefs::Install(nullptr);
        SceneTest::TearDown();
    }
    // The analytics events as "title/key=value".
    std::vector<std::string> Events() const {
        // Only map events with exactly three arguments are kept, in the order of the calls; other
        // host calls are passed over.
        std::vector<std::string> out;
        for (const auto& r : host->records())
            if (r.method == "flurryLogEventMap" && r.args.size() == 3)
                out.push_back(r.args[0].text + "/" + r.args[1].text + "=" + r.args[2].text);
        return out;
    }
    ScriptedHost* host = nullptr;
};

TEST_F(InventoryReportTest, OwningAnItemReportsUnlockThenCountAndListsItWhenNew) {
    struct Case {
        E_InventoryType type;
        bool addNew;
        std::vector<std::string> events;
        const char* flag;
        const char* list;
    } cases[] = {
        {E_InventoryType::Ball,
         true,
         {"FNew_Skin/Skin=ball7", "BallUnlockCount/count=7"},
         "BallFlag7",
         "NewBall"},
        {E_InventoryType::Role,
         false,
         {"FNew_Skin/Skin=role7", "RoleUnlockCount/count=7"},
         "RoleFlag7",
         "NewRole"},
        {E_InventoryType::Scene,
         true,
         {"FNew_Skin/Skin=scene7", "SceneUnlockCount/count=7"},
         "SceneFlag7",
         "NewScene"},
    };
    for (const Case& c : cases) {
        // Each case compares the full list of events, so those of the case before must go.
        host->ClearRecords();
        LDM::SetInventoryFlag(c.type, 7, c.addNew);
        // The order counts: the unlock event comes first, then the one that carries the id, 7, as
        // its count.
        EXPECT_EQ(Events(), c.events);
        EXPECT_EQ(Prefs::GetInt(c.flag, 0), 1);
        // Without addNew the list key stays absent and reads as "", a text that is never stored
        // for a list.
        EXPECT_EQ(Prefs::GetString(c.list), c.addNew ? "7" : "");
    }
}

TEST_F(InventoryReportTest, SelectingAnItemReportsUseAndSavesTheId) {
    LDM::SetInventoryId(E_InventoryType::Role, 3);
    // Id 0 is a real item and must be reported like the others.
    LDM::SetInventoryId(E_InventoryType::Scene, 0);
    LDM::SetInventoryId(E_InventoryType::Ball, 12);
    EXPECT_EQ(Events(), (std::vector<std::string>{"FNew_Skin/Use=role3", "FNew_Skin/Use=scene0",
                                                  "FNew_Skin/Use=ball12"}));
    EXPECT_EQ(LDM::GetInventoryId(E_InventoryType::Ball), 12);
}

// --- the pure decoders ----------------------------------------------------------------------------

TEST(SavedDataCodecTest, DecodersAcceptOnlyWhatTheWriterWrites) {
    EXPECT_EQ(LDM::DecodeInt("0"), 0);
    EXPECT_EQ(LDM::DecodeInt("-12"), -12);
    // Leading zeros are accepted and read as decimal, not octal.
    EXPECT_EQ(LDM::DecodeInt("007"), 7);
    EXPECT_EQ(LDM::DecodeInt("2147483647"), INT_MAX);
    EXPECT_FALSE(LDM::DecodeInt("2147483648"));
    // The explicit length keeps the zero byte in the view. The decoder must judge both characters;
    // one that stopped at the zero byte would accept this as 1.
    EXPECT_FALSE(LDM::DecodeInt(std::string_view("1\0", 2)));
    EXPECT_EQ(LDM::DecodeIntArray("3"), std::vector<int>{3});
    EXPECT_EQ(LDM::DecodeIntArray("0|-1|22"), (std::vector<int>{0, -1, 22}));
    // Empty text gives no value at all, which differs from an empty list.
    EXPECT_FALSE(LDM::DecodeIntArray(""));
    // The encoder's result for an empty list is just what the decoder refuses, so SetIntArray
    // deletes the key in that case.
    EXPECT_EQ(LDM::EncodeIntArray(std::vector<int>{}), "");
    EXPECT_EQ(LDM::DecodeLong("-9223372036854775808"), INT64_MIN);
}

}  // namespace
}  // namespace rr
