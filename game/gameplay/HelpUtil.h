#pragma once
// The court's constants and the small helpers the match and the screens share.
//
// Court frame: the court lies on x-z with y up; the player's team attacks toward +z
// (defPlayerPos), the enemy toward -z (defEnemyPos).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vec.h"
#include "game/content/world/CourtUnits.h"
#include "game/content/world/GameLayers.h"

namespace rr {

class Transform;
class UISprite;
class GameObject;

class HelpUtil {
public:
    static constexpr float sizeX = CourtUnits::kHalfWidth;   // half width of the court
    static constexpr float sizeY = CourtUnits::kHalfLength;  // half length
    // The dunk area: half width and the inner edge's distance from the centre line. Replaced at
    // start-up from the Global table's dunkAreaNum.
    static inline float AimX = 35;
    static inline float AimY = 405;

    // Time constants in local ticks (100 ns).
    static constexpr int64_t rankRefreshTime = 216000000000LL;   // 6 hours
    static constexpr int64_t videoRefreshTime = 18000000000LL;   // 30 minutes
    static constexpr int64_t leagueRefreshTime = 2592000000000LL;  // 3 days
    static constexpr int64_t minTime = 600000000LL;
    static constexpr int64_t hourTime = 36000000000LL;
    static constexpr int64_t dayTime = 864000000000LL;
    static constexpr int64_t secTime = 10000000LL;

    static constexpr int leagueNumNew = 9;
    static constexpr int flagNum = 20;
    static constexpr int iconNum = 20;
    static constexpr float standRdTime0 = 8, standRdTime1 = 12;
    static constexpr Vec3 defPlayerPos{0, 0, CourtUnits::kBasketZ};
    static constexpr Vec3 defEnemyPos{0, 0, -CourtUnits::kBasketZ};
    static constexpr float radius = CourtUnits::kDunkStop;
    static constexpr int ballLayer = GameLayers::kBall, actorLayer = GameLayers::kActor;
    static constexpr int keyRecyleNum = 2;
    static constexpr Vec3 defRolePos{0, 0.5f, 0};
    static constexpr Vec3 defBallPos{0, 10, 5};
    static constexpr int RoleAdId = 3;
    static constexpr Vec3 smallScale{3, 3, 3};
    static constexpr Vec3 BigScale{3.2f, 3.2f, 3.2f};
    static constexpr float rankLogoScale[7] = {0.35f, 0.35f, 0.35f, 0.3f, 0.3f, 0.27f, 0.25f};

    // The distance band of the last successful range check (2 is the closest).
    static inline int shotIndex = 0;

    // Applies the Global table's dunk area (call once the tables are loaded).
    static void ApplyDunkArea(int aimX, int aimY);

    // Whether a player standing at `position` may shoot at the basket his team attacks. On
    // success the band is left in shotIndex; a failed check leaves it as it was. Limits are
    // Global.shootArea (far, middle, near).
    static bool IsCanShot(const Vec3& position, bool playerTeam);
    static bool IsCanShot(const Vec3& position, bool playerTeam, const int shootArea[3]);

    // b lies to the right of a, seen from above: the y of a x b is positive.
    static bool isRight(const Vec3& a, const Vec3& b) { return Vec3::Cross(a, b).y > 0; }
    // Display scale of a role model by its size class (1 = large).
    static Vec3 GetActorScale(int modelType) { return modelType == 1 ? BigScale : smallScale; }

    static const char* RankLogoSprite(int level);
    // Shows the badge of rank tier `level` on the sprite.
    static void GetRankLogoName(UISprite* sprite, int level);
    static std::string GetRankLogoNameInDialog(int level) { return std::string("UI_rank_") + RankLogoSprite(level); }
    static float GetRankLogoScale(int level);
    static Color4 GetColor(int r, int g, int b) { return Color4::FromBytes(r, g, b, 255); }
    // "Gold" + " I", " II" or " III".
    static std::string GetLevel(int level, std::string_view text);

    // Depth first, the parent itself first; an inactive object and its children are skipped.
    static Transform* FindDeepChild(Transform* parent, std::string_view name);
    // Every body below `root` (depth first): active -> gravity on, dynamic, collider on, and
    // at rest; inactive -> the reverse (a ragdoll put away or brought out).
    static void SetGravityRecursively(Transform* root, bool active);
};

struct Vector3Extension {
    static constexpr Vec3 Flat(const Vec3& v) { return {v.x, 0, v.z}; }
};

}  // namespace rr
