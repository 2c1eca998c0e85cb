#pragma once
// The host of the desktop build. It plays the part of the phone's activity with what a desktop
// has: rewarded videos and interstitials are short placeholders that report closing after a
// few seconds of real time, toasts and vibration are log lines, and the start-up cover is a
// short wait. Analytics events are recorded by the game itself, so here they are only a debug
// line. There is no store to bill through.
//
// Its clock is the scene's real time (Time::realtimeSinceStartup), read once per frame in the
// animation slot: a headless run with a fixed frame time gets every callback on the same frame
// every time. Callbacks go out through Deliver, so they arrive at the start of the next frame
// like a phone host's.
#include <set>
#include <string>
#include <vector>

#include "engine/host/Host.h"
#include "engine/scene/Scene.h"

namespace rr {

struct DesktopHostSettings {
    float videoSeconds = 2.0f;         // a rewarded video placeholder
    float interstitialSeconds = 1.0f;  // an interstitial placeholder
    float coverSeconds = 1.5f;         // the start-up cover, from the host's creation
    float toastShortSeconds = 2.0f;
    float toastLongSeconds = 3.5f;
    int abValue = 1;  // the answer of "GetABtest"
};

class DesktopHost final : public Host, public SceneSystem {
public:
    explicit DesktopHost(DesktopHostSettings settings = {});
    ~DesktopHost() override;

    bool Present() const override { return true; }
    void Call(std::string_view method, Args args = {}) override;
    std::optional<int64_t> QueryInt(std::string_view method, Args args = {}) override;
    std::optional<std::string> QueryString(std::string_view method, Args args = {}) override;

    // Sends the callbacks whose time has come.
    void Animate(float dt) override;

    // For an on-screen overlay: the ad placeholder's text while one shows, otherwise the newest
    // toast while it lasts; empty when there is nothing to show.
    std::string_view OverlayText() const;
    bool bannerShown() const { return banner_; }

protected:
    void OnReceiverChanged(Scene* scene) override;
    void OnSceneDestroyed(Scene* scene) override;

private:
    struct Pending {
        double due;
        std::string method;
        std::string arg;
    };
    bool ShowingAd() const;
    void StartPlaceholder(const char* what, float seconds, std::string callback, std::string arg);
    void Toast(std::string_view text, float seconds);
    void WarnUnknown(std::string_view method);

    DesktopHostSettings settings_;
    Scene* attached_ = nullptr;
    std::vector<Pending> pending_;
    double coverEnd_ = 0.0;
    bool coverHidden_ = false;
    bool banner_ = false;
    std::string adText_;
    double adUntil_ = -1.0;
    std::string toast_;
    double toastUntil_ = -1.0;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace rr
