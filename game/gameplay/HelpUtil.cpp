/*
 * Stateless helpers around a little shared static state: the dunk area, written once by its
 * setter, and the shot band, written by a successful range check. The rank functions turn a tier
 * number into a sprite name, scale or label, with a fallback for numbers out of range. The last
 * two walk a transform tree recursively.
 */
#include "game/gameplay/HelpUtil.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISprite.h"
#include "game/data/GlobalCsv.h"

namespace rr {

void HelpUtil::ApplyDunkArea(int aimX, int aimY) {
    AimX = static_cast<float>(aimX);
    AimY = static_cast<float>(aimY);
}

bool HelpUtil::IsCanShot(const Vec3& position, bool playerTeam, const int shootArea[3]) {
    const Vec3 basket = playerTeam ? defPlayerPos : defEnemyPos;
    const float d = Vec3::Distance(position, basket);
    int band;
    // Tested from the nearest limit outward, so the first match is the tightest band. With limits
    // 300, 200, 100, a distance of 150 fails the first test and gives band 1; exactly 300 is out
    // of range, since the comparisons are strict.
    if (d < shootArea[2]) {
        band = 2;
    } else if (d < shootArea[1]) {
        band = 1;
    } else if (d < shootArea[0]) {
        band = 0;
    } else {
        return false;
    }
    shotIndex = band;
    return true;
}

bool HelpUtil::IsCanShot(const Vec3& position, bool playerTeam) {
    const auto& area = GlobalCsv::Get().shootArea;  // three limits, checked when the table loads
    const int limits[3] = {area[0], area[1], area[2]};
    return IsCanShot(position, playerTeam, limits);
}

const char* HelpUtil::RankLogoSprite(int level) {
    switch (level) {
        case 0: return "qingtongduanwei";
        case 1: return "baiyinduanwei";
        case 2: return "huangjinduanwei";
        case 3: return "baijinduanwei";
        case 4: return "zuanshiduanwei";
        case 5: return "dashiduanwei";
        case 6: return "wangzheduanwei";
        default: return "duanweilanqiu";
    }
}

void HelpUtil::GetRankLogoName(UISprite* sprite, int level) {
    if (sprite) sprite->SetSpriteName(RankLogoSprite(level));
}

float HelpUtil::GetRankLogoScale(int level) {
    // Tiers outside 0..6 show the plain ball badge, drawn at the smallest tier's scale.
    if (level < 0 || level > 6) return rankLogoScale[6];
    return rankLogoScale[level];
}

std::string HelpUtil::GetLevel(int level, std::string_view text) {
    // Anything but 0 and 1 gets " III", negative numbers included.
    const char* suffix = level == 0 ? " I" : level == 1 ? " II" : " III";
    return std::string(text) + suffix;
}

Transform* HelpUtil::FindDeepChild(Transform* parent, std::string_view name) {
    // Checked before the name, so an inactive parent is not found even when its name matches.
    if (!parent || !parent->gameObject()->activeInHierarchy()) return nullptr;
    if (parent->gameObject()->name() == name) return parent;
    for (Transform* c : parent->children())
        if (Transform* t = FindDeepChild(c, name)) return t;
    return nullptr;
}

}  // namespace rr

namespace rr {

// The root's own body is left untouched; only its descendants change. A collider is switched only
// where its object also has a Rigidbody, and the walk goes on below objects that have none.
void HelpUtil::SetGravityRecursively(Transform* root, bool active) {
    if (!root) return;
    for (Transform* t : root->children()) {
        GameObject* o = t->gameObject();
        if (auto* body = o->GetComponent<Rigidbody>()) {
            body->SetUseGravity(active);
            body->SetKinematic(!active);
            if (auto* col = o->GetComponent<Collider>()) col->SetEnabled(active);
            // Clears leftover motion so that the body starts from rest when physics takes it over.
            if (active) {
                body->SetVelocity({});
                body->SetAngularVelocity({});
            }
        }
        SetGravityRecursively(t, active);
    }
}

}  // namespace rr
