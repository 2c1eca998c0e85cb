/*
 * Passes the game's requests to the host by method name and takes the host's answers back as
 * messages on this component's object. Awake finds the host and registers the message handlers;
 * until then currentActivity is null and the static calls skip the host or return their fallback.
 * Rewards and purchases finish later, in the callbacks, through a stored function. The
 * interstitial gap, the pending reward and the handlers are static state, shared by every caller.
 */
#include "game/platform/Platform.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>

#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/host/JsonText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/platform/FlurryEvent.h"
#include "game/platform/FlurryTitle.h"

namespace rr {
namespace {
// Kept outside the component, so the folder and handlers can be set before a bridge exists and
// survive its destruction.
struct Settings {
    std::string analyticsFolder;
    std::string analyticsPath;
    bool analyticsWarned = false;
    std::function<void(bool)> bannerBg;
    std::function<void(int)> purchase;
};
Settings& S() {
    static Settings s;
    return s;
}

// Seconds of real time since the application started.
float Now() { return static_cast<float>(Time::realtimeSinceStartup); }

std::string LocalStamp() {
    LocalClock::Date d = LocalClock::ToDate(LocalClock::NowTicks());
    // The stamp takes 19 characters and a terminator, so 32 bytes leave room; it is local time and
    // carries no zone offset.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    return buf;
}
}  // namespace

// --- life cycle -----------------------------------------------------------------------------------

Platform* Platform::Instance() {
    if (Platform* p = instance) return p;
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    Platform* found = nullptr;
    scene->ForEachObject([&](GameObject* o) {
        // The walk goes on after a match, so the check on found keeps the first one. Objects about
        // to be destroyed are skipped, since a bridge on one of them would soon be gone.
        if (!found && !o->destroyPending()) found = o->GetComponent<Platform>();
    });
    if (found) return found;
    // Awake makes the new component the instance. The engine has one scene for the whole run,
    // so the object lives as long as the game.
    GameObject::Create(std::string(kObjectName))->AddComponent<Platform>();
    return instance;
}

void Platform::Awake() {
    // A second bridge removes itself and returns before touching the host, so the first keeps its
    // receiver and its ad timing.
    if (instance && instance != this) {
        if (instance->gameObject() != gameObject()) {
            Log::Warn("There is already an instance created (", instance->gameObject()->name(),
                      "). Destroying new one.");
            GameObject::Destroy(gameObject());
        } else {
            GameObject::Destroy(this);  // a second bridge on the same object: only it goes
        }
        return;
    }
    instance.Set(this);

    RegisterMessage("VideoAdsClosedCallBack",
                    [this](const MessageArg& a) { VideoAdsClosedCallBack(a.stringValue); });
    RegisterMessage("VideoAdsReadyCallBack",
                    [this](const MessageArg& a) { VideoAdsReadyCallBack(a.stringValue); });
    RegisterMessage("OnInterstitialAdClosed", [this](const MessageArg&) { OnInterstitialAdClosed(); });
    RegisterMessage("OnPurchaseSuccess", [this](const MessageArg& a) { OnPurchaseSuccess(a.stringValue); });

    Host& host = Host::Current();
    currentActivity = host.Present() ? &host : nullptr;
    // Set after the handlers are registered, so a host message cannot arrive before there is
    // something to take it.
    host.SetReceiver(gameObject());

    if (currentActivity) {
        std::string skus;
        for (size_t i = 0; i < coinSkus.size(); ++i) {
            // The host gets all product ids in one string with '#' between them:
            // "diamond_199#diamond_499#..." and no trailing mark.
            if (i > 0) skus += '#';
            skus += coinSkus[i];
        }
        currentActivity->Call("internalCreateBilling", {skus});
    }
    // The gap also applies at the start: with Awake at 3 s and adDis at 45, no interstitial is due
    // until the clock has passed 48 s.
    adTime = Now() + adDis;
}

void Platform::OnDestroy() {
    // A duplicate that Awake turned away also ends up here; it must not clear the receiver or the
    // reward that belong to the live bridge.
    if (!instance.Is(this)) return;
    instance.Clear(this);
    Host::Current().ClearReceiver(gameObject());
    currentActivity = nullptr;
    // A pending reward may hold on to objects that are going away with the scene.
    _action = nullptr;
}

void Platform::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SetNotificationAlarm();
}

void Platform::OnApplicationQuit() { SetNotificationAlarm(); }

// --- calls into the host --------------------------------------------------------------------------

void Platform::Call(std::string_view method) {
    if (currentActivity) currentActivity->Call(method);
}

void Platform::VibrateSmall() { Call("internalVibrateSmall"); }
void Platform::VibrateBig() { Call("internalVibrateBig"); }

void Platform::ShowAdsBanner() {
    // Checked before the strip is touched, so without a host no backing strip appears for a banner
    // that will not come.
    if (!currentActivity) return;
    if (S().bannerBg) S().bannerBg(true);
    currentActivity->Call("internalShowAdsBanner");
}

void Platform::HideAdsBanner() {
    if (!currentActivity) return;
    if (S().bannerBg) S().bannerBg(false);
    currentActivity->Call("internalHideAdsBanner");
}

bool Platform::IsAdsInterstitialReady() {
    if (!currentActivity) return false;
    std::optional<int64_t> v = currentActivity->QueryInt("internalIsAdsInterstitialReady");
    // No answer counts as not ready, the same as an answer of 0.
    return v && *v != 0;
}

void Platform::ShowAdsInterstitial() { Call("internalShowAdsInterstitial"); }

void Platform::ShowVideoAds(std::function<void()> action) {
    if (!currentActivity) return;
    // Stored before the host is asked, so the closing callback finds it however soon it comes.
    // Without a host the action is dropped above and does not run.
    _action = std::move(action);
    currentActivity->Call("internalShowVideoAds");
}

bool Platform::IsVideoAdsReady() {
    if (!currentActivity) return false;
    std::optional<int64_t> v = currentActivity->QueryInt("internalIsVideoAdsReady");
    return v && *v != 0;
}

int64_t Platform::GetTimeLeft() {
    if (!currentActivity) return -1;
    return currentActivity->QueryInt("internalGetTimeLeft").value_or(-1);
}

void Platform::HideFakeLoading() { Call("internalHideFakeLoading"); }

void Platform::Rating() {
    // Creates the bridge if there is none yet: its Awake sets currentActivity, without which the
    // call below would be skipped.
    Instance();
    Call("internalRating");
}

void Platform::FlurryLogEventMap(std::string_view title, std::string_view name, std::string_view value) {
    if (currentActivity) currentActivity->Call("flurryLogEventMap", {title, name, value});

    Settings& s = S();
    // An empty path means no folder is set; the host, if present, has already been given the
    // event.
    if (s.analyticsPath.empty()) return;
    const std::string stamp = LocalStamp();
    std::string error;
    if (AppendJsonLine(s.analyticsPath, {{"time", stamp}, {"title", title}, {"key", name}, {"value", value}},
                       &error)) {
        s.analyticsWarned = false;
    } else if (!s.analyticsWarned) {
        // Once until it works again: a full disk must not turn every event into a log line.
        Log::Warn("analytics not recorded: ", error);
        s.analyticsWarned = true;
    }
}

void Platform::ToastLong(std::string_view text) {
    if (currentActivity) currentActivity->Call("showToastLong", {text});
}

void Platform::ToastShort(std::string_view text) {
    if (currentActivity) currentActivity->Call("showToastShort", {text});
}

bool Platform::IsEvening(int64_t localTicks) { return LocalClock::ToDate(localTicks).hour > 18; }

void Platform::SetNotificationAlarm() {
    if (currentActivity) currentActivity->Call("setNotificationAlarm", {IsEvening(LocalClock::NowTicks())});
}

int Platform::GetVersion33() {
    if (!currentActivity) return 1;
    std::optional<int64_t> v = currentActivity->QueryInt("GetABtest");
    if (!v) return 1;  // a host that does not answer is treated like no host
    // An answer of 2 becomes 0 and others pass through: 1 stays 1, 5 stays 5. The clamp keeps a
    // 64-bit answer within int, so 5000000000 gives INT_MAX rather than a wrapped value.
    if (*v == 2) return 0;
    return static_cast<int>(std::clamp<int64_t>(*v, INT_MIN, INT_MAX));
}

// --- interstitial pacing --------------------------------------------------------------------------

bool Platform::ShowInterAdsReady() {
    // Strictly after adTime: at exactly that second the answer is still no. The "show" event below
    // is sent once the gap has passed, before readiness is known, so it counts chances and not ads
    // shown.
    if (Now() <= adTime) return false;
    FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::AdsInterstitial, "show");
    return IsAdsInterstitialReady();
}

void Platform::ShowInterAds() {
    // Checks readiness but not the gap; a caller that wants the pause kept must ask
    // ShowInterAdsReady first. The gap restarts when the ad is requested, not when it closes.
    if (!IsAdsInterstitialReady()) return;
    adTime = Now() + adDis;
    ShowAdsInterstitial();
    FlurryLogEventMap(FlurryTitle::AD_NEW, FlurryEvent::AdsInterstitial, "success");
}

// --- callbacks from the host ----------------------------------------------------------------------

void Platform::VideoAdsClosedCallBack(std::string_view adsType) {
    Log::Info("video ads callback : ", EscapeControl(adsType));
    if (!_action) return;
    // Cleared before it runs: a reward that asks for another video must keep that one's callback.
    std::function<void()> action = std::move(_action);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly; the
    // check above relies on that when a callback comes with no reward pending.
    _action = nullptr;
    action();
}

void Platform::VideoAdsReadyCallBack(std::string_view adsType) {
    Log::Info("Platform VideoAdsReadyCallBack ", EscapeControl(adsType));
}

void Platform::OnPurchaseSuccess(std::string_view skuId) {
    Log::Info("on purchase success: ", EscapeControl(skuId));
    if (skuId.empty()) return;
    for (size_t i = 0; i < coinSkus.size(); ++i) {
        // coinSkus and coinCount are matched by position: "diamond_999" is entry 2 and pays
        // coinCount[2], 300 diamonds. An id not in the list ends the loop with nothing credited.
        if (coinSkus[i] != skuId) continue;
        if (S().purchase) {
            S().purchase(coinCount[i]);
        } else {
            // Paid for and not given: the one failure here a player would rightly complain of.
            Log::Error("purchase of ", EscapeControl(skuId), " (", coinCount[i],
                       " diamonds) not credited: nothing takes purchases");
        }
        return;
    }
}

// --- settings -------------------------------------------------------------------------------------

void Platform::SetAnalyticsFolder(std::string folder) {
    Settings& s = S();
    s.analyticsFolder = std::move(folder);
    // A new folder starts with a fresh warning, even if writing to the previous one had already
    // failed.
    s.analyticsWarned = false;
    s.analyticsPath.clear();
    if (s.analyticsFolder.empty()) return;
    std::error_code ec;
    // The error_code form reports a file system error instead of throwing it. The code is not
    // examined and the path is set regardless; a failed write is then logged by FlurryLogEventMap.
    std::filesystem::create_directories(s.analyticsFolder, ec);
    s.analyticsPath = (std::filesystem::path(s.analyticsFolder) / kAnalyticsFile).string();
}

const std::string& Platform::AnalyticsFolder() { return S().analyticsFolder; }

void Platform::SetBannerBgHandler(std::function<void(bool)> handler) { S().bannerBg = std::move(handler); }

void Platform::SetPurchaseHandler(std::function<void(int)> handler) { S().purchase = std::move(handler); }

}  // namespace rr
