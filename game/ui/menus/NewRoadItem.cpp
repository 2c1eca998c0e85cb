#include "game/ui/menus/NewRoadItem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"
#include "game/data/CsvUtils.h"
#include "game/data/FakeRankManager.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/ui/menus/NewRoadObj.h"
#include "game/ui/menus/RoadFigures.h"

namespace rr {

namespace {
constexpr float kPressedScale = 0.9f;  // the current node's 3D object while the finger is on it
constexpr float kFadeDepth = 12.f;     // nodes fade out over this much before the camera's far plane

void Show(const ObjectHandle& h, bool on) {
    if (GameObject* o = h.Get(); o && o->activeSelf() != on) o->SetActive(on);
}
template <typename W>
void Show(const Handle<W>& h, bool on) {
    if (W* w = h.Get()) {
        GameObject* o = w->gameObject();
        if (o->activeSelf() != on) o->SetActive(on);
    }
}
// Sets a sprite's name only when it changes: the court pictures' names are long enough to be
// kept on the heap, and a node is refilled every time its segment comes round.
void SetSprite(UISprite* s, std::string_view name) {
    if (s && s->spriteName() != name) s->SetSpriteName(std::string(name));
}
}  // namespace

void NewRoadItem::SetMarkPoint(Transform* point, float h, float w, NewRoadObj* obj) {
    markPoint = point ? point->gameObject() : nullptr;
    uiHeight = h;
    uiWidth = w;
    roadObj = obj;
}

void NewRoadItem::SetIndex(int index, int nowLevel, int score0, int score1) {
    index_ = index;
    if (RoadFigures* l = labelNum.Get()) l->SetNumber(index);
    GameObject* scorePanel = nullptr;
    if (RoadFigures* s = labelScore.Get())
        scorePanel = s->transform()->parent() ? s->transform()->parent()->gameObject() : nullptr;
    isNow = index == nowLevel;
    if (index > nowLevel) {
        numberShown_ = scoreShown_ = false;
        ShowReward(index);
    } else if (isNow) {
        numberShown_ = true;
        scoreShown_ = false;
        reward_ = Reward::None;
    } else {
        numberShown_ = scoreShown_ = true;
        reward_ = Reward::None;
        if (RoadFigures* s = labelScore.Get()) s->SetScore(score0, score1);
    }
    Show(labelNum, numberShown_);
    if (UISprite* b = badge.Get()) {
        // SSO-short names: refilling a node builds nothing on the heap.
        SetSprite(b, isNow ? "ui_road_now" : "ui_road_done");
        const float size = isNow ? 64.f : 50.f;
        b->SetSize(size, size);
    }
    Show(halo, isNow);
    if (scorePanel && scorePanel->activeSelf() != scoreShown_) scorePanel->SetActive(scoreShown_);
    Show(rewardObj, reward_ != Reward::None);
    if (UIWidget* b = body.Get()) {
        const char* name = isNow ? kNowButton : kBody;
        if (b->gameObject()->name() != name) b->gameObject()->SetName(name);
    }
    // Only the current node answers the finger with its press feel.
    if (!isNow) pressed_ = false;
}

void NewRoadItem::ShowReward(int index) {
    const int r = CsvUtils::GetLevelVideoRole(index);
    const GameManager* gm = GameManager::Instance;
    const int s = gm ? gm->GetSceneReward(index) : 0;
    const int b = CsvUtils::GetLevelVideoBall(index);
    char name[48];
    if (s != 0 && !LocalDataManager::IsHaveInventory(E_InventoryType::Scene, s)) {
        reward_ = Reward::Scene;
        std::snprintf(name, sizeof name, "UI_main_level_award_changjing%d", s);
        SetSprite(spriteScene.Get(), name);
    } else if (r != 0 && !LocalDataManager::IsHaveInventory(E_InventoryType::Role, r)) {
        reward_ = Reward::Role;
        SetSprite(spriteRole.Get(), FakeRankManager::GetRoleIcon(r));
    } else if (b != 0 && !LocalDataManager::IsHaveInventory(E_InventoryType::Ball, b)) {
        reward_ = Reward::Ball;
    } else {
        reward_ = Reward::None;
    }
    Show(spriteScene, reward_ == Reward::Scene);
    Show(spriteRole, reward_ == Reward::Role);
    Show(spriteBall, reward_ == Reward::Ball);
}

void NewRoadItem::ClickAction() {
    if (!isNow || !onPlay) return;
    onPlay();
}

void NewRoadItem::OnPress(bool pressed) {
    pressed_ = pressed && isNow;
    if (onPress) onPress(pressed);
}

void NewRoadItem::OnDrag(Vec2 delta) {
    if (onDrag) onDrag(delta);
}

void NewRoadItem::SetInSight(bool on) {
    if (inSight_ == on) return;
    inSight_ = on;
    Show(body, on);
}

void NewRoadItem::LateUpdate() {
    // The press feel on the 3D node, in real time like every button's.
    if (NewRoadObj* obj = roadObj.Get()) {
        const float target = pressed_ ? kPressedScale : 1.f;
        if (pressScale_ != target) {
            const float k = 1.f - std::exp(-20.f * Time::unscaledDeltaTime);
            pressScale_ += (target - pressScale_) * k;
            if (std::fabs(pressScale_ - target) < 0.002f) pressScale_ = target;
            obj->transform()->SetLocalScale({pressScale_, pressScale_, pressScale_});
        }
    }

    GameObject* mark = markPoint.Get();
    Camera* cam = Camera::main();
    if (!mark || !cam) return;
    const Vec3 p = cam->WorldToViewportPoint(mark->transform()->position());
    // Behind the camera, beyond its far plane or well off the screen: nothing to show or touch
    // (the 3D node is not drawn there either).
    const bool sight = p.z > cam->nearClipPlane && p.z < cam->farClipPlane && p.x > -0.3f && p.x < 1.3f &&
                       p.y > -0.3f && p.y < 1.3f;
    SetInSight(sight);
    if (!sight) return;
    xPos = uiWidth * p.x;
    yPos = uiHeight * p.y;
    transform()->SetLocalPosition({xPos, yPos, 0});
    const float t = std::clamp(yPos, downDis, 1280.f);
    nowProgress = 1.f - (t - downDis) / 880.f;
    scale = nowProgress * 0.3f + 0.7f;
    transform()->SetLocalScale({scale, scale, 1});
    // The fog swallows the far end of the road: the node's label goes with it.
    if (UIWidget* w = body.Get()) w->alpha = std::clamp((cam->farClipPlane - p.z) / kFadeDepth, 0.f, 1.f);
}

}  // namespace rr
