// The host bridge: creation, every "without host" answer, interstitial pacing, the rewarded
// video callback, purchases, the reminder's evening flag, the analytics record, and callbacks
// arriving on the main thread at the object named "Platform".
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/NullHost.h"
#include "engine/host/ScriptedHost.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/data/LocalDataManager.h"
#include "game/platform/Platform.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {
namespace fs = std::filesystem;

// Collects log lines for as long as it lives. The hook holds a raw pointer to this object, so it
// must not be copied or moved while in use. The destructor clears the hook instead of restoring an
// earlier one, so two captures must not overlap.
struct LogCapture {
    std::vector<std::pair<LogLevel, std::string>> lines;
    LogCapture() { Log::SetHook(&Hook, this); }
    ~LogCapture() { Log::SetHook(nullptr, nullptr); }
    // Static because the hook is a plain function with a context pointer. The text is copied into
    // a string, since a view does not own its characters.
    static void Hook(LogLevel l, std::string_view m, void* self) {
        static_cast<LogCapture*>(self)->lines.emplace_back(l, std::string(m));
    }
    // Compares the level and the whole text. Tests that know only part of a message search the
    // lines themselves.
    bool Has(LogLevel level, std::string_view text) const {
        for (auto& [l, m] : lines)
            if (l == level && m == text) return true;
        return false;
    }
};

// Fixture with in-memory preferences, a scripted host that records calls and gives set answers,
// and a clock fixed at noon. It does not create the bridge: a test calls Make() when it is ready,
// so that it can first set the time, swap the host or start a log capture.
class PlatformTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Prefs::Install(KeyValueStore::InMemory());
        auto h = std::make_unique<ScriptedHost>();
        // Kept before ownership moves into Host::Install(). It is valid only while this host stays
        // installed, so a test that installs another must stop using it.
        host = h.get();
        Host::Install(std::move(h));
        LocalClock::Set(LocalClock::FromDate(2024, 5, 1, 12, 0));
        LocalDataManager::ConnectPlatform();  // as the game boots: purchases credit the saved Money
    }
    void TearDown() override {
        scene->Clear();  // the bridge lets go of the host before the host goes
        Host::Install(nullptr);
        Prefs::Install(nullptr);
        LocalClock::Clear();
        // These settings are static and do not go away with the scene. The handlers capture locals
        // of a test by reference, so one left in place could be called by a later test after those
        // locals are gone.
        Platform::SetAnalyticsFolder("");
        Platform::SetBannerBgHandler(nullptr);
        Platform::SetPurchaseHandler(nullptr);
        SceneTest::TearDown();
    }
    // Adds the bridge directly, without Platform::Instance(). The object's name matters, because
    // host callbacks are addressed to it.
    Platform* Make() { return GameObject::Create("Platform")->AddComponent<Platform>(); }
    // The analytics events as "title/key=value".
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        // Takes just the event calls with title, key and value, so creation's billing call and the
        // advert calls do not appear in the list.
        for (const auto& r : host->records())
            if (r.method == "flurryLogEventMap" && r.args.size() == 3)
                out.push_back(r.args[0].text + "/" + r.args[1].text + "=" + r.args[2].text);
        return out;
    }
    // Sets the clock the interstitial gap is measured on. The pacing tests move it by hand and run
    // no frames.
    static void SetRealTime(double t) { Time::realtimeSinceStartup = t; }
    ScriptedHost* host = nullptr;
};

// --- creation -------------------------------------------------------------------------------------

TEST_F(PlatformTest, CreationOpensBillingWithTheSixProductsAndDelaysTheFirstInterstitial) {
    // The first interstitial is held back 45 s from creation, hence 10 + 45 = 55 below.
    SetRealTime(10.0);
    Platform* p = Make();
    EXPECT_EQ(Platform::instance, p);
    EXPECT_EQ(Platform::currentActivity, host);
    const auto* billing = host->Last("internalCreateBilling");
    ASSERT_NE(billing, nullptr);
    ASSERT_EQ(billing->args.size(), 1u);
    EXPECT_EQ(billing->args[0].text,
              "diamond_199#diamond_499#diamond_999#diamond_1999#diamond_4999#diamond_9999");
    EXPECT_FLOAT_EQ(Platform::adTime, 55.f);
}

TEST_F(PlatformTest, ASecondBridgeIsDestroyedWithAWarning) {
    Platform* first = Make();
    LogCapture log;
    GameObject* second = GameObject::Create("Platform2");
    second->AddComponent<Platform>();
    EXPECT_TRUE(
        log.Has(LogLevel::Warn, "There is already an instance created (Platform). Destroying new one."));
    // The warning comes at once, but the object is gone only after a frame. The first bridge stays
    // in charge, and billing is not opened a second time.
    Step();
    EXPECT_EQ(Platform::instance, first);
    EXPECT_EQ(GameObject::Find("Platform2"), nullptr);
    EXPECT_NE(GameObject::Find("Platform"), nullptr);
    EXPECT_EQ(host->CountOf("internalCreateBilling"), 1);
}

TEST_F(PlatformTest, InstanceCreatesTheNamedObjectOnceAndRatingMakesSureOfIt) {
    EXPECT_EQ(GameObject::Find("Platform"), nullptr);
    // Called with no bridge in the scene: the call creates the named object first and then reaches
    // the host.
    Platform::Rating();
    GameObject* obj = GameObject::Find("Platform");
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetComponent<Platform>(), Platform::instance);
    EXPECT_EQ(host->CountOf("internalRating"), 1);
    EXPECT_EQ(Platform::Instance(), Platform::instance);
    // The unchanged object count shows that asking for the instance again creates nothing.
    size_t objects = scene->ObjectCount();
    Platform::Instance();
    EXPECT_EQ(scene->ObjectCount(), objects);
}

// --- the fixed switches and the host's answers ----------------------------------------------------

TEST_F(PlatformTest, FixedSwitchesAnswerOneAndTheABValueMapsTwoToZero) {
    Make();
    EXPECT_EQ(Platform::GetVersion28(), 1);
    EXPECT_EQ(Platform::GetVersion29(), 1);
    EXPECT_EQ(Platform::GetVersion30(), 1);
    EXPECT_EQ(Platform::GetVersion32(), 1);
    struct Case {
        std::optional<int64_t> answer;
        // Only 2 is remapped, to 0; the other answers tested pass through, and no answer counts as
        // 1.
        int expected;
    } cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 3}, {std::nullopt, 1}};
    for (const Case& c : cases) {
        if (c.answer) {
            host->SetIntAnswer("GetABtest", *c.answer);
        } else {
            // Without this the 3 set by the previous case would still be answered, and the
            // fallback would go untested.
            host->ClearAnswer("GetABtest");
        }
        EXPECT_EQ(Platform::GetVersion33(), c.expected) << c.answer.value_or(-99);
    }
}

TEST_F(PlatformTest, QueriesPassTheHostsAnswersOn) {
    Make();
    host->SetIntAnswer("internalIsVideoAdsReady", 1);
    host->SetIntAnswer("internalIsAdsInterstitialReady", 0);
    host->SetIntAnswer("internalGetTimeLeft", 1500);
    EXPECT_TRUE(Platform::IsVideoAdsReady());
    EXPECT_FALSE(Platform::IsAdsInterstitialReady());
    EXPECT_EQ(Platform::GetTimeLeft(), 1500);
    host->ClearAnswer("internalGetTimeLeft");
    EXPECT_EQ(Platform::GetTimeLeft(), -1);  // a host without an answer counts as none
}

TEST_F(PlatformTest, WithoutAHostEveryCallIsSkippedAndQueriesGiveTheirFallbacks) {
    // Swapped before Make(), so the bridge finds no usable host at creation. The fixture's pointer
    // is cleared because the scripted host is no longer installed.
    Host::Install(std::make_unique<NullHost>());
    host = nullptr;
    int strip = 0;
    Platform::SetBannerBgHandler([&](bool) { ++strip; });
    SetRealTime(0.0);
    Make();
    EXPECT_EQ(Platform::currentActivity, nullptr);
    EXPECT_FALSE(Platform::IsAdsInterstitialReady());
    EXPECT_FALSE(Platform::IsVideoAdsReady());
    EXPECT_EQ(Platform::GetTimeLeft(), -1);
    EXPECT_EQ(Platform::GetVersion33(), 1);
    // Well past the 45 s gap, so the refusal below comes from the absent host and not from the
    // pacing.
    SetRealTime(100.0);
    EXPECT_FALSE(Platform::ShowInterAdsReady());
    Platform::ShowInterAds();
    EXPECT_FLOAT_EQ(Platform::adTime, 45.f);  // nothing shown, the gap did not restart
    bool rewarded = false;
    Platform::ShowVideoAds([&] { rewarded = true; });
    EXPECT_FALSE(Platform::_action);  // no video will ever close, so nothing is kept
    Platform::ShowAdsBanner();
    Platform::HideAdsBanner();
    EXPECT_EQ(strip, 0);
    Platform::VibrateSmall();
    Platform::VibrateBig();
    Platform::ToastLong("x");
    Platform::ToastShort("x");
    Platform::SetNotificationAlarm();
    Platform::HideFakeLoading();
    Platform::Rating();
    Platform::FlurryLogEventMap("a", "b", "c");
    EXPECT_FALSE(rewarded);
}

// --- calls ----------------------------------------------------------------------------------------

TEST_F(PlatformTest, PlainCallsReachTheHostByName) {
    Make();
    // Drops the billing call made at creation, leaving exactly the six calls below to compare in
    // order.
    host->ClearRecords();
    Platform::VibrateSmall();
    Platform::VibrateBig();
    Platform::HideFakeLoading();
    Platform::ToastShort("Not enough diamonds");
    Platform::ToastLong("Reward claimed");
    Platform::FlurryLogEventMap("FNew_Button", "Button", "shop");
    std::vector<std::string> methods;
    for (const auto& r : host->records()) methods.push_back(r.method);
    EXPECT_EQ(methods, (std::vector<std::string>{"internalVibrateSmall", "internalVibrateBig",
                                                 "internalHideFakeLoading", "showToastShort", "showToastLong",
                                                 "flurryLogEventMap"}));
    EXPECT_EQ(host->Last("showToastShort")->args[0].text, "Not enough diamonds");
    EXPECT_EQ(host->Last("showToastShort")->args[0].kind, HostArg::Kind::Text);
    EXPECT_EQ(Events(), std::vector<std::string>{"FNew_Button/Button=shop"});
}

TEST_F(PlatformTest, TheBannerStripChangesBeforeTheHostIsAsked) {
    Make();
    std::vector<std::string> order;
    // The handler notes how many banner calls the host has had at that moment. It sees 0 when the
    // strip goes on and 1 when it goes off, so in both cases the strip changed before its own host
    // call was made.
    Platform::SetBannerBgHandler([&](bool show) {
        order.push_back(show ? "strip on" : "strip off");
        order.push_back("host calls so far: " + std::to_string(host->CountOf("internalShowAdsBanner") +
                                                               host->CountOf("internalHideAdsBanner")));
    });
    Platform::ShowAdsBanner();
    Platform::HideAdsBanner();
    EXPECT_EQ(order, (std::vector<std::string>{"strip on", "host calls so far: 0", "strip off",
                                               "host calls so far: 1"}));
    EXPECT_EQ(host->CountOf("internalShowAdsBanner"), 1);
    EXPECT_EQ(host->CountOf("internalHideAdsBanner"), 1);
}

// --- interstitial pacing --------------------------------------------------------------------------

TEST_F(PlatformTest, NoInterstitialInTheFirst45SecondsAndNoneSooner45SecondsAfterOne) {
    SetRealTime(0.0);
    Make();
    host->SetIntAnswer("internalIsAdsInterstitialReady", 1);
    host->ClearRecords();

    SetRealTime(45.0);  // "not past" adTime: still too early, and the host is not asked
    EXPECT_FALSE(Platform::ShowInterAdsReady());
    EXPECT_EQ(host->CountOf("internalIsAdsInterstitialReady"), 0);
    EXPECT_TRUE(Events().empty());

    SetRealTime(46.0);
    EXPECT_TRUE(Platform::ShowInterAdsReady());
    EXPECT_EQ(host->CountOf("internalShowAdsInterstitial"), 0);  // the check shows nothing
    Platform::ShowInterAds();
    EXPECT_EQ(host->CountOf("internalShowAdsInterstitial"), 1);
    // The gap restarts from the moment of showing: 46 + 45 = 91.
    EXPECT_FLOAT_EQ(Platform::adTime, 91.f);
    // The two events come from different calls: the readiness check records "show", and
    // ShowInterAds() adds "success" once the host is told to show it.
    EXPECT_EQ(Events(), (std::vector<std::string>{"FNew_Ads/adsInterstitial=show",
                                                  "FNew_Ads/adsInterstitial=success"}));

    host->ClearRecords();
    // Still before 91, so the check refuses without asking the host and without recording an
    // event.
    SetRealTime(76.0);  // 30 s later
    EXPECT_FALSE(Platform::ShowInterAdsReady());
    EXPECT_EQ(host->CountOf("internalIsAdsInterstitialReady"), 0);
    EXPECT_TRUE(Events().empty());

    SetRealTime(91.5);
    EXPECT_TRUE(Platform::ShowInterAdsReady());
}

TEST_F(PlatformTest, AnInterstitialThatIsNotReadyIsNotShownAndKeepsTheGapOpen) {
    SetRealTime(0.0);
    Make();
    host->SetIntAnswer("internalIsAdsInterstitialReady", 0);
    host->ClearRecords();
    // The gap is over, so the host is asked, and "show" is recorded even though its answer is no.
    SetRealTime(50.0);
    EXPECT_FALSE(Platform::ShowInterAdsReady());
    EXPECT_EQ(Events(), std::vector<std::string>{"FNew_Ads/adsInterstitial=show"});
    Platform::ShowInterAds();
    EXPECT_EQ(host->CountOf("internalShowAdsInterstitial"), 0);
    // Had the failed attempt restarted the gap, it would now end at 95 and the check at 51 s would
    // be refused.
    EXPECT_FLOAT_EQ(Platform::adTime, 45.f);
    host->SetIntAnswer("internalIsAdsInterstitialReady", 1);
    SetRealTime(51.0);
    EXPECT_TRUE(Platform::ShowInterAdsReady());
}

// --- rewarded video -------------------------------------------------------------------------------

TEST_F(PlatformTest, TheVideoRewardRunsOnceWhenTheHostReportsTheVideoClosed) {
    Make();
    int rewards = 0;
    Platform::ShowVideoAds([&] { ++rewards; });
    EXPECT_EQ(host->CountOf("internalShowVideoAds"), 1);
    EXPECT_TRUE(host->Fire("VideoAdsClosedCallBack", "rewarded"));
    EXPECT_EQ(rewards, 0);  // posted: it runs at the start of the next frame
    Step();
    EXPECT_EQ(rewards, 1);
    // The reward was used up by the first report, so a repeated one pays nothing.
    host->Fire("VideoAdsClosedCallBack", "rewarded");
    Step();
    EXPECT_EQ(rewards, 1);
}

TEST_F(PlatformTest, AClosedCallbackWithoutAPendingRewardOnlyLogs) {
    Platform* p = Make();
    LogCapture log;
    // Called directly on the bridge and not through the host, so it runs at once and no frame is
    // needed before the log is checked.
    p->VideoAdsClosedCallBack("x");
    EXPECT_TRUE(log.Has(LogLevel::Info, "video ads callback : x"));
    p->VideoAdsReadyCallBack("y");
    EXPECT_TRUE(log.Has(LogLevel::Info, "Platform VideoAdsReadyCallBack y"));
}

TEST_F(PlatformTest, ASecondVideoRequestReplacesTheFirstReward) {
    Platform* p = Make();
    std::vector<int> paid;
    // There is one slot for a pending reward. The second request overwrites the first, the first
    // close pays 2, and the second close finds the slot empty.
    Platform::ShowVideoAds([&] { paid.push_back(1); });
    Platform::ShowVideoAds([&] { paid.push_back(2); });
    p->VideoAdsClosedCallBack("a");
    p->VideoAdsClosedCallBack("a");
    EXPECT_EQ(paid, std::vector<int>{2});
}

TEST_F(PlatformTest, ARewardThatAsksForAnotherVideoKeepsThatOnesReward) {
    Platform* p = Make();
    std::vector<int> paid;
    // The reward asks for another video while it is still running. The bridge therefore has to
    // take the stored action out of its slot before calling it; emptying the slot afterwards would
    // lose the second reward.
    Platform::ShowVideoAds([&] {
        paid.push_back(1);
        Platform::ShowVideoAds([&] { paid.push_back(2); });
    });
    p->VideoAdsClosedCallBack("a");
    p->VideoAdsClosedCallBack("b");
    EXPECT_EQ(paid, (std::vector<int>{1, 2}));
}

// --- purchases ------------------------------------------------------------------------------------

TEST_F(PlatformTest, APurchaseAddsItsPacksDiamondsAndNothingElseDoes) {
    Make();
    // Product names must match exactly: a different case or a trailing space credits nothing. The
    // balance is put back to 20 for each row, so the first must end at 70 and an unknown name at
    // 20.
    struct Case {
        const char* sku;
        int added;
    } cases[] = {{"diamond_199", 50},    {"diamond_499", 130},   {"diamond_999", 300}, {"diamond_1999", 650},
                 {"diamond_4999", 1700}, {"diamond_9999", 3500}, {"unknown", 0},       {"", 0},
                 {"DIAMOND_999", 0},     {"diamond_999 ", 0}};
    for (const Case& c : cases) {
        LocalDataManager::SetLocalData(LocalDataType::Money, 20);
        host->Fire("OnPurchaseSuccess", c.sku);  // the way the host reports it
        Step();
        EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Money, 0), 20 + c.added)
            << '"' << c.sku << '"';
    }
}

TEST_F(PlatformTest, APurchaseNeverWrapsTheMoneyAround) {
    Platform* p = Make();
    // Only 10 below the largest int, so adding the pack's 50 would overflow. The balance must stop
    // at INT_MAX.
    LocalDataManager::SetLocalData(LocalDataType::Money, INT_MAX - 10);
    p->OnPurchaseSuccess("diamond_199");
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Money, 0), INT_MAX);
}

TEST_F(PlatformTest, APurchaseNothingCreditsIsLoggedAsLost) {
    // Undoes the connection made in SetUp(), leaving the purchase with nobody to credit it. The
    // error must name the product, so that the lost purchase can be identified.
    Platform::SetPurchaseHandler(nullptr);  // a boot that forgot to connect the saved data
    Platform* p = Make();
    LogCapture log;
    p->OnPurchaseSuccess("diamond_999");
    int errors = 0;
    for (auto& [l, m] : log.lines)
        errors += l == LogLevel::Error && m.find("diamond_999") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(PlatformTest, PurchaseLogLinesCannotBeForgedWithNewlines) {
    Platform* p = Make();
    LogCapture log;
    // The line break must reach the log as the two characters backslash and n, which keeps one
    // purchase on one log line.
    p->OnPurchaseSuccess("x\nerror: fake");
    EXPECT_TRUE(log.Has(LogLevel::Info, "on purchase success: x\\nerror: fake"));
}

// --- the reminder ---------------------------------------------------------------------------------

TEST_F(PlatformTest, TheReminderIsToldWhetherTheLocalHourIsAfter18) {
    Platform* p = Make();
    // The hour alone is compared, and it must be greater than 18: 18:59:59 is not yet evening,
    // 19:00 is.
    struct Case {
        int hour, minute;
        const char* evening;
    } cases[] = {{0, 0, "false"}, {12, 0, "false"}, {18, 0, "false"}, {18, 59, "false"},
                 {19, 0, "true"}, {21, 30, "true"}, {23, 59, "true"}};
    for (const Case& c : cases) {
        LocalClock::Set(LocalClock::FromDate(2024, 12, 31, c.hour, c.minute, 59));
        host->ClearRecords();
        // Losing focus sends the reminder setting, and so does quitting. Gaining focus sends
        // nothing.
        p->OnApplicationFocus(false);
        const auto* r = host->Last("setNotificationAlarm");
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->args.size(), 1u);
        EXPECT_EQ(r->args[0].kind, HostArg::Kind::Bool);
        EXPECT_EQ(r->args[0].text, c.evening) << c.hour << ":" << c.minute;
    }
    host->ClearRecords();
    p->OnApplicationFocus(true);
    EXPECT_EQ(host->CountOf("setNotificationAlarm"), 0);
    p->OnApplicationQuit();
    EXPECT_EQ(host->CountOf("setNotificationAlarm"), 1);
}

// --- host callbacks -------------------------------------------------------------------------------

TEST_F(PlatformTest, CallbacksFromAnotherThreadRunOnTheMainThreadAtTheStartOfTheNextFrame) {
    Make();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    int frameRan = -1;
    Platform::ShowVideoAds([&] {
        ranOn = std::this_thread::get_id();
        frameRan = Time::frameCount;
    });
    // Joined before anything is checked, so the report has certainly been made and the variables
    // are not read while another thread runs. The frame number is still -1 then, because the
    // callback is only queued until Step().
    std::thread hostThread([this] { host->Fire("VideoAdsClosedCallBack", "t"); });
    hostThread.join();
    EXPECT_EQ(frameRan, -1);
    Step();
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_EQ(frameRan, 1);
}

TEST_F(PlatformTest, CallbacksGoNowhereBeforeTheBridgeExistsAndAfterItIsGone) {
    LogCapture log;
    // Fire() returns false when no object is there to receive the callback. Such a purchase is not
    // kept for later: the balance is still 0 at the end, after a bridge has existed and gone.
    EXPECT_FALSE(host->Fire("OnPurchaseSuccess", "diamond_999"));
    Platform* p = Make();
    EXPECT_TRUE(host->Fire("OnInterstitialAdClosed"));
    Step();
    // Destruction takes effect with the next frame, so the static pointers are checked after a
    // Step().
    GameObject::Destroy(p->gameObject());
    Step();
    EXPECT_EQ(Platform::instance, nullptr);
    EXPECT_EQ(Platform::currentActivity, nullptr);
    EXPECT_FALSE(host->Fire("OnPurchaseSuccess", "diamond_999"));
    Step();
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Money, 0), 0);
}

TEST_F(PlatformTest, AnUnknownCallbackIsDroppedWithAWarning) {
    Make();
    LogCapture log;
    // The name is looked at when the callback is delivered, so the warning appears only after the
    // frame below.
    host->Fire("NoSuchCallback", "");
    Step();
    bool warned = false;
    for (auto& [l, m] : log.lines)
        warned |= l == LogLevel::Warn && m.find("NoSuchCallback") != std::string::npos;
    EXPECT_TRUE(warned);
}

// --- the analytics record -------------------------------------------------------------------------

class AnalyticsRecordTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        dir = fs::temp_directory_path() / ("rr-analytics-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        // The base class goes first, because it takes the analytics folder setting away; the
        // directory is deleted only after that.
        PlatformTest::TearDown();
        fs::remove_all(dir);
    }
    // Returns the record line by line. A file that cannot be opened gives an empty list, not an
    // error.
    std::vector<std::string> Lines(const fs::path& folder) const {
        std::ifstream f(folder / "analytics.jsonl");
        std::vector<std::string> out;
        for (std::string line; std::getline(f, line);) out.push_back(line);
        return out;
    }
    fs::path dir;
};

TEST_F(AnalyticsRecordTest, EachEventIsOneEscapedJsonLineWithOrWithoutAHost) {
    const fs::path folder = dir / "logs";  // created on demand
    Platform::SetAnalyticsFolder(folder.string());
    LocalClock::Set(LocalClock::FromDate(2024, 5, 1, 9, 5, 7));
    Make();
    Platform::FlurryLogEventMap("FNew_Level", "LevelStart", "12");
    Platform::FlurryLogEventMap("t\"q", "back\\slash", "two\nlines\x01\xff");
    EXPECT_EQ(host->CountOf("flurryLogEventMap"), 2);

    // The bridge is cleared before its host, in the same order as in TearDown(). The event that
    // follows is recorded with neither of them present, so the record depends only on the folder
    // setting.
    scene->Clear();
    Host::Install(nullptr);  // no host: still recorded
    Platform::FlurryLogEventMap("FNew_Guide", "Step", "OpenGameNum");

    EXPECT_EQ(
        Lines(folder),
        (std::vector<std::string>{
            R"({"time":"2024-05-01T09:05:07","title":"FNew_Level","key":"LevelStart","value":"12"})",
            R"({"time":"2024-05-01T09:05:07","title":"t\"q","key":"back\\slash","value":"two\nlines\u0001\ufffd"})",
            R"({"time":"2024-05-01T09:05:07","title":"FNew_Guide","key":"Step","value":"OpenGameNum"})",
        }));
}

TEST_F(AnalyticsRecordTest, AnUnwritableFolderWarnsOnceAndTheGameGoesOn) {
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, leaving a regular file at the
    // path. No folder can be created there, so writing the record must fail.
    std::ofstream(dir / "blocker") << "a file where the folder should be";
    Platform::SetAnalyticsFolder((dir / "blocker").string());
    Make();
    LogCapture log;
    // Both events fail to be recorded, but only the first may warn. Both must still reach the
    // host, since the record and the host call do not depend on each other.
    Platform::FlurryLogEventMap("a", "b", "c");
    Platform::FlurryLogEventMap("a", "b", "c");
    int warnings = 0;
    for (auto& [l, m] : log.lines) warnings += l == LogLevel::Warn && m.starts_with("analytics not recorded");
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(host->CountOf("flurryLogEventMap"), 2);
}

}  // namespace
}  // namespace rr
