/*
 * Answers the game's named host calls with timed placeholders, log lines and stored flags. An ad
 * request sets an end time and queues a callback due at that same moment. The host registers as a
 * system with the scene that holds the receiver, and its Animate passes due callbacks to Deliver,
 * which posts them to the main thread. Times are absolute values of Time::realtimeSinceStartup, so
 * timeScale does not touch them.
 */
#include "engine/host/DesktopHost.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/JsonText.h"

namespace rr {
namespace {
double Now() { return Time::realtimeSinceStartup; }

// A missing argument reads as empty text, so log lines can name arguments the caller left out.
std::string ArgText(Host::Args args, size_t i) {
    if (i >= args.size()) return {};
    return EscapeControl((args.begin() + i)->ToString());
}
}  // namespace

DesktopHost::DesktopHost(DesktopHostSettings settings) : settings_(settings) {
    coverEnd_ = Now() + settings_.coverSeconds;
}

// The scene was given a bare pointer to this host, so it has to let go before the host dies.
DesktopHost::~DesktopHost() {
    if (attached_) attached_->RemoveSystem(this);
}

// Follows the receiver from scene to scene. A null scene only detaches, and after that no
// callbacks are pending.
void DesktopHost::OnReceiverChanged(Scene* scene) {
    if (attached_ == scene) return;
    if (attached_) attached_->RemoveSystem(this);
    attached_ = scene;
    if (attached_) attached_->AddSystem(this);
    // Callbacks meant for the old receiver have nowhere to go; a new one must not get them.
    pending_.clear();
}

// Forgets the scene without RemoveSystem, since it is already going away. Otherwise the destructor
// or the next receiver change would call into a dead scene.
void DesktopHost::OnSceneDestroyed(Scene* scene) {
    if (attached_ == scene) attached_ = nullptr;
}

bool DesktopHost::ShowingAd() const { return adUntil_ > Now(); }

// The end of the ad and its callback share one time. A video started at 10.0 with the default 2 s
// ends at 12.0: from then on ShowingAd is false, and the next Animate sends the callback, so a
// handler can start another ad at once. A refused request queues no callback.
void DesktopHost::StartPlaceholder(const char* what, float seconds, std::string callback, std::string arg) {
    if (ShowingAd()) {
        // A real ad network refuses a second ad over the first; so do we.
        Log::Info("desktop host: ", what, " refused, an ad is already showing");
        return;
    }
    adText_ = std::string(what) + " (placeholder)";
    adUntil_ = Now() + seconds;
    pending_.push_back({adUntil_, std::move(callback), std::move(arg)});
    Log::Info("desktop host: showing ", adText_, " for ", seconds, " s");
}

void DesktopHost::Toast(std::string_view text, float seconds) {
    toast_ = EscapeControl(text);
    toastUntil_ = Now() + seconds;
    Log::Info("toast: ", toast_);
}

// Call and both queries share this set, so a name warned about by one stays quiet in the others.
void DesktopHost::WarnUnknown(std::string_view method) {
    // Once per name: a caller in a per-frame path must not flood the log.
    if (warned_.insert(std::string(method)).second)
        Log::Warn("desktop host: no method named ", EscapeControl(method));
}

void DesktopHost::Call(std::string_view method, Args args) {
    if (method == "internalVibrateSmall") {
        Log::Debug("vibrate: small");
    } else if (method == "internalVibrateBig") {
        Log::Debug("vibrate: big");
    } else if (method == "internalShowAdsBanner") {
        // Logged only when the state changes, so repeated show calls stay quiet.
        if (!banner_) Log::Debug("desktop host: banner shown");
        banner_ = true;
    } else if (method == "internalHideAdsBanner") {
        if (banner_) Log::Debug("desktop host: banner hidden");
        banner_ = false;
    } else if (method == "internalShowAdsInterstitial") {
        StartPlaceholder("interstitial", settings_.interstitialSeconds, "OnInterstitialAdClosed", "");
    } else if (method == "internalShowVideoAds") {
        StartPlaceholder("rewarded video", settings_.videoSeconds, "VideoAdsClosedCallBack", "desktop");
    } else if (method == "internalHideFakeLoading") {
        if (!coverHidden_) Log::Info("desktop host: start-up cover done");
        coverHidden_ = true;
    } else if (method == "internalRating") {
        Log::Info("desktop host: the rating page would open here");
    } else if (method == "internalCreateBilling") {
        Log::Info("desktop host: no store on the desktop; products ", ArgText(args, 0));
    } else if (method == "flurryLogEventMap") {
        Log::Debug("analytics: ", ArgText(args, 0), " ", ArgText(args, 1), "=", ArgText(args, 2));
    } else if (method == "showToastLong") {
        // Only a text argument has AsText; other kinds give an empty toast, which OverlayText
        // reports as nothing to show.
        Toast(args.size() > 0 ? args.begin()->AsText() : std::string_view{}, settings_.toastLongSeconds);
    } else if (method == "showToastShort") {
        Toast(args.size() > 0 ? args.begin()->AsText() : std::string_view{}, settings_.toastShortSeconds);
    } else if (method == "setNotificationAlarm") {
        bool evening = args.size() > 0 && args.begin()->AsBool();
        Log::Info("desktop host: reminder scheduled", evening ? " (evening)" : "");
    } else {
        WarnUnknown(method);
    }
}

std::optional<int64_t> DesktopHost::QueryInt(std::string_view method, Args) {
    // Both kinds share the one placeholder, so while either shows neither is ready.
    if (method == "internalIsAdsInterstitialReady" || method == "internalIsVideoAdsReady")
        return ShowingAd() ? 0 : 1;
    if (method == "internalGetTimeLeft") {
        // Milliseconds the cover still wants to show; 0 once its time is over.
        double left = coverEnd_ - Now();
        // Rounded up so that 0 means the time is really over: 0.0004 s left is 0.4 ms and answers
        // 1.
        return left > 0.0 ? static_cast<int64_t>(std::ceil(left * 1000.0)) : 0;
    }
    if (method == "GetABtest") return settings_.abValue;
    WarnUnknown(method);
    return std::nullopt;
}

std::optional<std::string> DesktopHost::QueryString(std::string_view method, Args) {
    WarnUnknown(method);
    return std::nullopt;
}

// The step is ignored because due times are absolute; a long frame just finds more entries due.
void DesktopHost::Animate(float) {
    if (pending_.empty()) return;
    const double now = Now();
    // Deliver only posts, so nothing here can re-enter and grow the list while it is walked.
    for (Pending& p : pending_)
        if (p.due <= now) {
            // The result is not checked: with no receiver, Deliver logs the drop and the entry is
            // still removed, never retried.
            Deliver(std::move(p.method), std::move(p.arg));
            // Marks the entry as sent for the erase below. Erasing it here would invalidate the
            // loop's iterators.
            p.due = -1.0;
        }
    std::erase_if(pending_, [](const Pending& p) { return p.due < 0.0; });
}

// The ad hides a toast but does not pause it: a 3.5 s toast raised with 2 s of ad left is seen for
// 1.5 s. The view points into this host's strings, so use it before the next toast or ad replaces
// them.
std::string_view DesktopHost::OverlayText() const {
    if (ShowingAd()) return adText_;
    if (toastUntil_ > Now()) return toast_;
    return {};
}

}  // namespace rr
