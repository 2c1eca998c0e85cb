#pragma once
// Analytics parameter keys. `Difficult` is followed by a difficulty level (difficult_3) and `Day`
// by a day number (day_2).
#include <string_view>

namespace rr {

struct FlurryEvent {
    static constexpr std::string_view Count = "count";
    static constexpr std::string_view AdsInterstitial = "adsInterstitial";
    static constexpr std::string_view VideoAds0 = "videoAdsAd30s";   // the easy result screen's offer
    static constexpr std::string_view VideoAds1 = "videoAdsX5";      // the five-fold league reward
    static constexpr std::string_view VideoAds2 = "videoAdsVideo";   // a role or ball for a video
    static constexpr std::string_view VideoAds3 = "videoAdsScene";   // the court-progress chest
    static constexpr std::string_view VideoAds4 = "videoAdsAddDia";  // diamonds in the shop
    static constexpr std::string_view VideoAds5 = "videoAdsAddKey";  // the card chest
    static constexpr std::string_view VideoSum = "videoAdsSum";
    static constexpr std::string_view Device = "device";
    static constexpr std::string_view Step = "Step";
    static constexpr std::string_view LevelStart = "LevelStart";
    static constexpr std::string_view LevelFail = "LevelFail";
    static constexpr std::string_view LevelWin = "LevelWin";
    static constexpr std::string_view Difficult = "difficult_";
    static constexpr std::string_view PlayerNum = "playerCount";
    static constexpr std::string_view LevelNum = "levelCount";
    static constexpr std::string_view Day = "day_";
    static constexpr std::string_view Button = "Button";
    static constexpr std::string_view Unlock = "Skin";
    static constexpr std::string_view Use = "Use";
};

}  // namespace rr
