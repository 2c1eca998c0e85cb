#include "game/content/scene/ShotPreview.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UIRoot.h"
#include "game/content/scene/MainScene.h"
#include "game/content/scene/MiscTemplates.h"
#include "game/content/ui/ShotItemTemplate.h"
#include "game/data/Csv.h"
#include "game/data/CsvSaved.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/DirectionController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/gameplay/ShotItem.h"

namespace rr {
namespace {

// The shooter's spot: 178 from the basket, the middle band.
constexpr Vec3 kSpot{30, 0, 310};

// Plays the shot frame by frame, as a player would: the lift through the steering source's
// event, the tap through the meter's tap handler.
class ShotDirector : public Component {
public:
    Camera* camera = nullptr;

    void Update() override {
        ++frame_;
        GameManager* gm = GameManager::Instance;
        if (!gm) return;
        if (frame_ == 1) {
            GameManager::isFirst = false;  // no launch cover in a preview
            gm->StartMatch();
        }
        Actor* me = gm->actorList.empty() ? nullptr : gm->actorList[0];
        Ball* ball = Ball::Instance;
        if (!me || !ball) return;
        if (frame_ == 3) {
            me->transform()->SetPosition(kSpot);
            me->transform()->LookAt(HelpUtil::defPlayerPos);
            ball->SetCatcher(me);
            me->SetMoveType(E_MoveType::Hold);
        }
        if (frame_ == 8 && me->directionController) me->directionController->OnInputUp.Invoke({360, 400});
        if (ShotItem* meter = ShotItem::Instance; meter && meter->IsShown() && !meter->isClick) {
            const bool perfect = meter->pos.x >= static_cast<float>(meter->pL) &&
                                 meter->pos.x <= static_cast<float>(meter->pR);
            if (meter->realDeltaTime > 1.5f && meter->isLeft && perfect) meter->ClickAction();
        }
    }
    void LateUpdate() override {
        GameManager* gm = GameManager::Instance;
        if (!camera || !gm || gm->actorList.empty()) return;
        // Behind and above the shooter, looking between him and the hoop.
        const Vec3 p = gm->actorList[0]->transform()->position();
        const Vec3 hoop{0, 48, HelpUtil::defPlayerPos.z};
        const Vec3 back = (Vector3Extension::Flat(p) - Vector3Extension::Flat(hoop)).Normalized();
        camera->transform()->SetPosition(p + back * 140.f + Vec3{0, 62, 0});
        camera->transform()->LookAt(Vec3::Lerp(p, hoop, 0.5f) + Vec3{0, 12, 0});
    }

private:
    int frame_ = 0;
};

}  // namespace

ShotPreview BuildShotPreview() {
    // The preview plays on a save of its own: nothing it does reaches the player's. The tables
    // and templates are the boot's.
    Prefs::Install(KeyValueStore::InMemory());
    Scene* scene = Scene::Current();
    if (!PhysicsWorld::Of(scene)) scene->Own<PhysicsWorld>();
    if (!scene->FindService<AnimationSystem>()) scene->Own<AnimationSystem>();
    MainScene main = BuildMainScene({});
    GameObject* ui = GameObject::Create("UI Root");
    ShotPreview out;
    out.ui = ui->AddComponent<UIRoot>();
    Resources::Instantiate(ShotItemTemplate::kPath, ui->transform());
    out.camera = main.camera;
    out.camera->fieldOfView = 55;
    GameObject::Create("Shot director")->AddComponent<ShotDirector>()->camera = out.camera;
    return out;
}

}  // namespace rr
