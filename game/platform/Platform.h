#pragma once
// The one component through which the game talks to its host (on a phone, the activity around
// the game): ads, billing, analytics, vibration, toasts, the reminder notification, the start-up
// cover and the A/B switch. Every operation calls one host method by name, or answers from a
// constant; without a host each call is skipped and each query gives its "without host" answer.
// The host answers on the object named "Platform" with the four callbacks at the bottom.
//
// Everything here runs on the main thread (host callbacks are posted there by the host seam).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/SceneInstance.h"

namespace rr {

class Host;

class Platform : public Component {
public:
    // The name the host addresses its callbacks to.
    static constexpr std::string_view kObjectName = "Platform";

    // The diamond packs: product id, diamonds given, and whether the pack removes ads.
    static constexpr std::array<std::string_view, 6> coinSkus = {
        "diamond_199", "diamond_499", "diamond_999", "diamond_1999", "diamond_4999", "diamond_9999"};
    static constexpr std::array<int, 6> coinCount = {50, 130, 300, 650, 1700, 3500};
    static constexpr std::array<bool, 6> adsFree = {false, false, false, false, false, false};

    // The scene's bridge; nothing once its object goes.
    static inline SceneInstance<Platform> instance;
    static inline Host* currentActivity = nullptr;  // the host, or nothing without one
    // Real-time seconds since start-up before which no interstitial shows, and the gap kept
    // between two of them.
    static inline float adTime = 0.f;
    static inline float adDis = 45.f;
    // The reward of the rewarded video that is playing; at most one is pending.
    static inline std::function<void()> _action;

    // The bridge object: the existing one, one found in the scene, or a new object "Platform".
    static Platform* Instance();

    void Awake() override;
    void OnDestroy() override;
    // Application life cycle: the reminder is scheduled whenever the game goes to the background
    // and when it quits.
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationQuit();

    // --- calls into the host --------------------------------------------------------------------
    static void VibrateSmall();
    static void VibrateBig();
    static void ShowAdsBanner();  // the shell's backing strip first, then the host's banner
    static void HideAdsBanner();
    static bool IsAdsInterstitialReady();  // false without host
    static void ShowAdsInterstitial();
    // Keeps `action` as the reward (replacing one still pending) and asks for a video.
    static void ShowVideoAds(std::function<void()> action);
    static bool IsVideoAdsReady();  // false without host
    static int64_t GetTimeLeft();   // how long the host still shows its start-up cover; -1 without host
    static void HideFakeLoading();
    static void Rating();
    // One analytics event: `title` with one parameter `name` = `value`. Also recorded as a JSON
    // line in the analytics file when a folder is set, host or not.
    static void FlurryLogEventMap(std::string_view title, std::string_view name, std::string_view value);
    static void ToastLong(std::string_view text);
    static void ToastShort(std::string_view text);
    // Tells the host to schedule its reminder, passing whether the local hour is after 18.
    static void SetNotificationAlarm();
    static int GetVersion33();  // the host's A/B value (an answer of 2 is 0); 1 without host

    // Fixed switches: every caller takes its branch for 1.
    static int GetVersion28() { return 1; }
    static int GetVersion29() { return 1; }
    static int GetVersion30() { return 1; }
    static int GetVersion32() { return 1; }

    // --- interstitial pacing ----------------------------------------------------------------------
    // Whether an interstitial is due (the gap since the last one has passed) and ready.
    static bool ShowInterAdsReady();
    // Shows one when the host has one ready and restarts the gap.
    static void ShowInterAds();

    // --- callbacks from the host (also reachable by message on the "Platform" object) ------------
    void VideoAdsClosedCallBack(std::string_view adsType);
    void VideoAdsReadyCallBack(std::string_view adsType);
    void OnInterstitialAdClosed() {}
    void OnPurchaseSuccess(std::string_view skuId);

    // --- settings ---------------------------------------------------------------------------------
    // Where analytics.jsonl is kept (the log folder); empty: no record. Created when missing.
    static void SetAnalyticsFolder(std::string folder);
    static const std::string& AnalyticsFolder();
    static constexpr std::string_view kAnalyticsFile = "analytics.jsonl";
    // The UI shell's backing strip behind the banner: called with true before the banner shows
    // and with false before it hides. The shell sets it when it is created.
    static void SetBannerBgHandler(std::function<void(bool show)> handler);
    // What a bought pack pays: called with the pack's diamonds (coinCount) when the host reports
    // a purchase of one of coinSkus. The bridge sits below the saved data (which reports its
    // analytics through here), so the saved data hands it the credit at boot
    // (LocalDataManager::ConnectPlatform). Without a handler a purchase is logged as lost.
    static void SetPurchaseHandler(std::function<void(int diamonds)> handler);

    // True when the local hour of `localTicks` is 19 to 23.
    static bool IsEvening(int64_t localTicks);

private:
    static void Call(std::string_view method);
};

}  // namespace rr
