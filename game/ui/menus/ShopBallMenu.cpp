/*
 * Builds the shop's preview balls on the stage and runs the screen around them. MakePreviews
 * leaves the models inactive; entering switches the camera, the shop item and the ball light on,
 * and leaving hides the balls and switches the light off. Drags turn the ball the shop item
 * reports as current, while presses pause the spin through a flag set on every ball.
 */
#include "game/ui/menus/ShopBallMenu.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/data/CsvUtils.h"
#include "game/gameplay/BallRot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/platform/QualityManager.h"
#include "game/presentation/CameraBehaviour.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/menus/ShopItem.h"

namespace rr {
namespace {
// The ball's shadow on the stage floor: the ball's own shadow mark, sized for the shop's ball.
constexpr float kShadowScale = 22.f;
constexpr float kShadowHeight = 0.3f;
}  // namespace

// Returns one entry per id of `indexList`, in the same order, so a position in one list fits the
// other.
std::vector<ObjectHandle> ShopBallMenu::MakePreviews() {
    GameManager* gm = GameManager::Instance;
    Transform* stage = gm ? gm->shopRoot : nullptr;
    ballList.clear();
    const bool fx = QualityManager::isShowFx();
    for (int id : indexList) {
        const BasicBall* row = CsvUtils::GetBall(id);
        // A missing row, a missing stage and a model that fails to load all end in the same
        // warning below.
        GameObject* ball = row && stage ? Resources::Instantiate("Ball/" + row->resource, stage) : nullptr;
        if (!ball) {
            Log::Warn("shop: no model for ball ", id, "; the shop shows none for it");
            // The empty handle holds the ball's place; without it every later ball would shift
            // down by one. The loops over `ballList` skip it.
            ballList.emplace_back();
            continue;
        }
        const Vec3 home = HelpUtil::defBallPos;
        ball->transform()->SetLocalPositionAndRotation(home, Quat::Identity());
        ball->transform()->SetLocalScale({ShopItem::kBallScale, ShopItem::kBallScale, ShopItem::kBallScale});
        if (auto* body = ball->GetComponent<Rigidbody>()) body->SetKinematic(true);  // on show, not in play
        auto* spin = ball->AddComponent<BallRot>();
        if (GameObject* shadow = Resources::Instantiate("Misc/BallShadow", stage)) {
            // Left active: its follower takes the offset on its first frame, with the ball at
            // home, and then hides itself until the ball is shown (the spin shows it again).
            shadow->transform()->SetLocalPosition({home.x, kShadowHeight, home.z});
            shadow->transform()->SetLocalScale({kShadowScale, kShadowScale, kShadowScale});
            // The shadow hangs on the stage, not on the ball, so it neither turns nor scales with
            // it and needs this target to follow.
            shadow->AddComponent<ShadowFollow>()->target = ball;
            spin->shadow = shadow;
        }
        if (fx)
            if (GameObject* trail = Resources::Instantiate(CsvUtils::GetBallFxName(id), ball->transform())) {
                trail->transform()->SetLocalPositionAndRotation({}, Quat::Identity());
                trail->transform()->SetLocalScale({1, 1, 1});
            }
        ball->SetActive(false);
        // Comes after the trail is attached, so the trail gets the ball layer too. The shadow is
        // no child of the ball and keeps its own.
        ball->SetLayerRecursively(HelpUtil::ballLayer);
        ballList.emplace_back(ball);
    }
    return ballList;
}

void ShopBallMenu::OnEnter() {
    SetUp();
    ShellMenu::OnEnter();
    if (CameraBehaviour* cam = Camera()) cam->SwitchShop();
    if (ShopItem* item = shopItem.Get()) item->onEnter();
    if (ShellManager* shell = ShellManager::Instance)
        if (GameObject* light = shell->ballLight.Get()) light->SetActive(true);
}

void ShopBallMenu::OnExit() {
    ShellMenu::OnExit();
    // Leaving with the finger still down would otherwise keep `isBallPress` and the balls'
    // `isPressed` set into the next visit.
    SetPressed(false);
    for (const ObjectHandle& h : ballList)
        if (GameObject* o = h.Get()) o->SetActive(false);
    if (ShellManager* shell = ShellManager::Instance)
        if (GameObject* light = shell->ballLight.Get()) light->SetActive(false);
    if (ShopItem* item = shopItem.Get()) item->onExit();
}

void ShopBallMenu::onDrag(GameObject*, Vec2 delta) {
    ShopItem* item = shopItem.Get();
    // Asked again on each drag, so the turn goes to whichever ball is current now; with none, the
    // drag does nothing.
    currentObj = item ? item->GetCurrentObj() : nullptr;
    GameObject* obj = currentObj.Get();
    if (!obj) return;
    rot = obj->transform()->localEulerAngles();
    // Only sideways movement counts: the ball turns about its vertical axis and its other two
    // angles stay as read.
    rot.y -= speedX * delta.x;
    obj->transform()->SetLocalEulerAngles(rot);
}

void ShopBallMenu::onPress(GameObject*, bool isPress) { SetPressed(isPress); }

void ShopBallMenu::SetPressed(bool on) {
    if (ShellManager* shell = ShellManager::Instance) shell->isBallPress = on;
    // The spin holds while the finger is on the ball, whichever ball it is.
    for (const ObjectHandle& h : ballList)
        if (GameObject* o = h.Get())
            if (auto* spin = o->GetComponent<BallRot>()) spin->isPressed = on;
}

}  // namespace rr
