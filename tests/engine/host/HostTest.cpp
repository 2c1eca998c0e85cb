// The host seam: plain arguments, callbacks posted to the receiving object, the JSON text of
// the record files, and the desktop host's placeholders and start-up cover.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Time.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/JsonText.h"
#include "engine/host/NullHost.h"
#include "engine/host/ScriptedHost.h"
#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {
namespace fs = std::filesystem;

// A string literal decays to const char*, and C++ prefers the built-in pointer-to-bool conversion
// over a user-defined one to a string class. Without an overload that takes the pointer itself,
// "abc" would turn into true.
TEST(HostArgTest, LiteralsAreTextsNotBools) {
    HostArg literal("abc");
    EXPECT_EQ(literal.kind(), HostArg::Kind::Text);
    EXPECT_EQ(literal.AsText(), "abc");
    EXPECT_EQ(HostArg(true).ToString(), "true");
    EXPECT_EQ(HostArg(7).kind(), HostArg::Kind::Int);
    EXPECT_EQ(HostArg(int64_t{-5}).ToString(), "-5");
    EXPECT_EQ(HostArg(1e300).AsInt(), 0);  // out of range, not undefined
    // The fraction is dropped, not rounded: 2.9 gives 2.
    EXPECT_EQ(HostArg(2.9).AsInt(), 2);
}

TEST(NullHostTest, HasNoAnswers) {
    NullHost h;
    EXPECT_FALSE(h.Present());
    h.Call("anything", {1, "x"});
    // The answer is an optional, so this checks that there is none. A host answering 0 would still
    // count as true here and fail.
    EXPECT_FALSE(h.QueryInt("internalGetTimeLeft"));
    EXPECT_FALSE(h.QueryString("x"));
    EXPECT_FALSE(h.Deliver("m", "a"));  // nothing receives callbacks
}

TEST(JsonTextTest, StringsAreEscapedIntoValidJson) {
    // Bad UTF-8 costs one U+FFFD for each rejected byte, not one for the whole sequence: ED A0 80
    // gives three and F4 90 80 80 gives four. The control-character row passes its length, 3,
    // because its first byte is NUL and a plain C string would end there.
    struct Case {
        std::string_view in;
        const char* out;
    } cases[] = {
        {"plain", R"("plain")"},
        {"q\"b\\", R"("q\"b\\")"},
        {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
        {std::string_view("\x00\x1f\x7f", 3), R"("\u0000\u001f\u007f")"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\x80",
         "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\x80\""},  // kept
        {"\xff", R"("\ufffd")"},
        {"\xc3", R"("\ufffd")"},                                // cut short
        {"\xc0\xaf", R"("\ufffd\ufffd")"},                      // overlong
        {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},            // a UTF-16 surrogate
        {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // past U+10FFFF
    };
    for (const Case& c : cases) {
        std::string out;
        AppendJsonString(out, c.in);
        EXPECT_EQ(out, c.out);
    }
    EXPECT_EQ(EscapeControl("a\nb\x01"), "a\\nb\\x01");
}

TEST(JsonTextTest, LinesAreAppended) {
    // The process id keeps test runs going on at the same time out of each other's file. Lines are
    // appended, so one left by another run would break the exact comparison below.
    fs::path dir = fs::temp_directory_path() / ("rr-jsonl-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string path = (dir / "x.jsonl").string();
    EXPECT_TRUE(AppendJsonLine(path, {{"a", "1"}}));
    EXPECT_TRUE(AppendJsonLine(path, {{"a", "2"}, {"b", "3"}}));
    std::ifstream f(path);
    std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "{\"a\":\"1\"}\n{\"a\":\"2\",\"b\":\"3\"}\n");
    std::string error;
    // Missing parent directories are not created: the call fails and puts the path in the error
    // text.
    EXPECT_FALSE(AppendJsonLine((dir / "no" / "such" / "x").string(), {{"a", "1"}}, &error));
    EXPECT_NE(error.find("no/such"), std::string::npos);
    fs::remove_all(dir);
}

// A receiver that remembers what it was told, and on which thread.
struct Receiver : Component {
    std::vector<std::string> got;
    // Grows in step with got: entry i is the thread that delivered message i.
    std::vector<std::thread::id> threads;
    void Awake() override {
        // The handlers keep the bare name pointer, which stays valid because string literals live
        // as long as the program.
        for (const char* name : {"VideoAdsClosedCallBack", "OnInterstitialAdClosed", "Ping"})
            RegisterMessage(name, [this, name](const MessageArg& a) {
                // An empty argument still leaves the colon, as in "OnInterstitialAdClosed:".
                got.push_back(std::string(name) + ":" + a.stringValue);
                threads.push_back(std::this_thread::get_id());
            });
    }
};

class HostSeamTest : public test::SceneTest {
protected:
    Receiver* MakeReceiver(const char* name = "Bridge") {
        return GameObject::Create(name)->AddComponent<Receiver>();
    }
};

TEST_F(HostSeamTest, CallbacksArePostedAndDeliveredToTheNamedObject) {
    ScriptedHost host;
    Receiver* r = MakeReceiver();
    Receiver* other = MakeReceiver("Other");
    host.SetReceiver(r->gameObject());
    std::thread t([&] { host.Fire("Ping", "from the host thread"); });
    // Joining first means the callback has certainly been fired, so the empty list below shows
    // that Fire only queues it and that delivery waits for Step.
    t.join();
    EXPECT_TRUE(r->got.empty());
    Step();
    EXPECT_EQ(r->got, std::vector<std::string>{"Ping:from the host thread"});
    EXPECT_EQ(r->threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_TRUE(other->got.empty());

    host.ClearReceiver(other->gameObject());  // another object's clear does not touch this one
    EXPECT_EQ(host.receiver(), r->gameObject());
    host.ClearReceiver(r->gameObject());
    // With no receiver set, Fire returns false and queues nothing, so the next Step leaves the
    // count at 1.
    EXPECT_FALSE(host.Fire("Ping", "late"));
    Step();
    EXPECT_EQ(r->got.size(), 1u);
}

TEST_F(HostSeamTest, ACallbackWhoseReceiverWentBeforeItRanIsDropped) {
    // The receiver goes alone, then with its whole scene, while a callback is on its way.
    ScriptedHost host;
    Receiver* r = MakeReceiver();
    host.SetReceiver(r->gameObject());
    // True means the callback was queued, not that it was delivered.
    EXPECT_TRUE(host.Fire("Ping", "1"));
    GameObject::Destroy(r->gameObject());
    Step();
    // The host drops a destroyed receiver without any ClearReceiver call.
    EXPECT_EQ(host.receiver(), nullptr);

    Receiver* again = MakeReceiver();
    host.SetReceiver(again->gameObject());
    EXPECT_TRUE(host.Fire("Ping", "2"));
    scene.reset();  // nobody cleared the receiver
    scene = std::make_unique<Scene>();
    scene->MakeCurrent();
    Receiver* impostor = MakeReceiver();  // same name, perhaps the same memory
    Step();
    // Finding the receiver by name or by raw address could hand "2" to this object.
    EXPECT_TRUE(impostor->got.empty());
    EXPECT_EQ(host.receiver(), nullptr);
}

class DesktopHostTest : public HostSeamTest {
protected:
    void Advance(double seconds) {
        // Frames of 1/10 s of real time, as the loop would run them.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) Step(1, 0.1f);
    }
};

TEST_F(DesktopHostTest, TheVideoPlaceholderReportsClosingAfterItsTime) {
    DesktopHostSettings s;
    s.videoSeconds = 2.f;
    DesktopHost host(s);
    Receiver* r = MakeReceiver();
    host.SetReceiver(r->gameObject());
    EXPECT_EQ(host.QueryInt("internalIsVideoAdsReady"), 1);
    host.Call("internalShowVideoAds");
    EXPECT_EQ(host.QueryInt("internalIsVideoAdsReady"), 0);  // one at a time
    EXPECT_NE(host.OverlayText().find("rewarded video"), std::string_view::npos);
    host.Call("internalShowAdsInterstitial");  // refused over the video
    Advance(1.5);
    EXPECT_TRUE(r->got.empty());
    // 25 frames have now run, 2.5 s against the video's 2 s. Stopping at 1.5 s and 2.5 s keeps the
    // checks clear of the exact boundary, where summed 0.1f steps may round either way.
    Advance(1.0);
    // The single entry also proves that the refused interstitial was dropped, not held until the
    // video ended.
    EXPECT_EQ(r->got, std::vector<std::string>{"VideoAdsClosedCallBack:desktop"});
    EXPECT_EQ(host.QueryInt("internalIsVideoAdsReady"), 1);
    EXPECT_TRUE(host.OverlayText().empty());

    host.Call("internalShowAdsInterstitial");
    Advance(1.5);
    EXPECT_EQ(r->got.back(), "OnInterstitialAdClosed:");
    host.ClearReceiver(r->gameObject());
}

TEST_F(DesktopHostTest, TheCoverReportsTimeLeftThenDone) {
    DesktopHostSettings s;
    s.coverSeconds = 1.f;
    DesktopHost host(s);
    Receiver* r = MakeReceiver();
    host.SetReceiver(r->gameObject());
    // The answer is in milliseconds: 1 s of cover reads 1000.
    EXPECT_EQ(host.QueryInt("internalGetTimeLeft"), 1000);
    Advance(0.5);
    // A missing answer becomes -1, which fails the check for more than 0.
    int64_t left = host.QueryInt("internalGetTimeLeft").value_or(-1);
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 1000);
    Advance(0.6);
    // After 1.1 s of a 1 s cover the answer stops at 0 instead of going negative.
    EXPECT_EQ(host.QueryInt("internalGetTimeLeft"), 0);
    EXPECT_EQ(host.QueryInt("GetABtest"), 1);
    EXPECT_FALSE(host.QueryInt("noSuchQuery"));
    host.ClearReceiver(r->gameObject());
}

TEST_F(DesktopHostTest, ToastsShowForTheirTimeAndTheBannerIsTracked) {
    DesktopHost host;
    host.Call("showToastShort", {"Not enough diamonds"});
    EXPECT_EQ(host.OverlayText(), "Not enough diamonds");
    host.Call("internalShowAdsBanner");
    EXPECT_TRUE(host.bannerShown());
    host.Call("internalHideAdsBanner");
    EXPECT_FALSE(host.bannerShown());
    // Only the clock moves and no frame is stepped, so the toast's expiry has to be worked out
    // when OverlayText is read.
    Time::realtimeSinceStartup += 2.5;
    EXPECT_TRUE(host.OverlayText().empty());
}

TEST_F(DesktopHostTest, CallbacksOfAClearedReceiverAreNotSentToTheNextOne) {
    DesktopHost host;
    Receiver* r = MakeReceiver();
    host.SetReceiver(r->gameObject());
    host.Call("internalShowVideoAds");
    host.ClearReceiver(r->gameObject());
    // The same object is registered again, so comparing receivers could not tell the old callback
    // from a new one. The clear itself has to cut off the video that was started before it.
    host.SetReceiver(r->gameObject());
    Advance(3.0);
    EXPECT_TRUE(r->got.empty());
    host.ClearReceiver(r->gameObject());
}

}  // namespace
}  // namespace rr
