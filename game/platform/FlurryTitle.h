#pragma once
// Analytics event titles. Every report uses these, so the host's analytics sees one vocabulary.
// `Level` is followed by the level divided by 50 (FNew_Level0 for levels 1 to 49).
#include <string_view>

namespace rr {

struct FlurryTitle {
    static constexpr std::string_view Rank = "rankNum";
    static constexpr std::string_view Role = "RoleUnlockCount";
    static constexpr std::string_view Ball = "BallUnlockCount";
    static constexpr std::string_view Scene = "SceneUnlockCount";
    static constexpr std::string_view Guide = "FNew_Guide";
    static constexpr std::string_view Device = "FNew_Device";
    static constexpr std::string_view AD_NEW = "FNew_Ads";
    static constexpr std::string_view Level = "FNew_Level";
    static constexpr std::string_view Difficulty = "FNew_Difficulty_";
    static constexpr std::string_view League = "FNew_League";
    static constexpr std::string_view Button = "FNew_Button";
    static constexpr std::string_view Skin = "FNew_Skin";
};

}  // namespace rr
