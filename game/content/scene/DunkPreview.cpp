#include "game/content/scene/DunkPreview.h"

#include <cstring>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/content/scene/MainScene.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/AnimatorController.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BumpController.h"
#include "game/gameplay/GameManager.h"

namespace rr {
namespace {

// Starts the match once the match manager is up, hands the ball to the user's player and runs
// him at the basket; swaps his role's random dunk for the one asked for.
class DunkPreviewDirector : public Component {
public:
    DunkPreviewOptions options;

    void Update() override {
        GameManager* gm = GameManager::Instance;
        if (!gm) return;
        ++frame_;
        if (frame_ == 1) {
            GameManager::isFirst = false;
            gm->skinIdPlayer = options.role;
            gm->StartMatch();
            gm->OnEnterDunkAction.Add([this](Actor* a) { OnDunk(a); });
            gm->OnHighestAction.Add(
                [this](Actor*) { Log::Info("preview dunk: highest point at frame ", frame_); });
            gm->OnExitDunkAction.Add([this](Actor*) { Log::Info("preview dunk: ends at frame ", frame_); });
            return;
        }
        Actor* me = gm->actorList.empty() ? nullptr : gm->actorList[0];
        Ball* ball = Ball::Instance;
        if (!me || !ball) return;
        if (frame_ == 2) {
            me->transform()->SetPositionAndRotation({options.startX, 0, options.startZ}, Quat::Identity());
            ball->SetCatcher(me);
            me->SetMoveType(E_MoveType::Hold);
        }
        // Steering as a held finger would: straight at the basket's end at full speed.
        if (me->MoveType() == E_MoveType::Hold && me->bumpController) {
            me->bumpController->desiredDir = {0, 0, 1};
            me->bumpController->desiredSpeed = me->bumpController->maxSpeed;
        }
    }

private:
    void OnDunk(Actor* a) {
        Log::Info("preview dunk: starts at frame ", frame_, " at ", a->transform()->position().x, ", ",
                  a->transform()->position().z);
        if (a->dunkId != options.dunkId && a->animatorController)
            a->animatorController->StartDunk(options.dunkId);
    }
    int frame_ = 0;
};

}  // namespace

int DunkPreviewId(const char* view) {
    if (!view || std::strncmp(view, "dunk", 4) != 0 || std::strlen(view) != 6) return 0;
    const char a = view[4], b = view[5];
    if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
    return (a - '0') * 10 + (b - '0');
}

DunkPreview BuildDunkPreview(const DunkPreviewOptions& o) {
    Scene* scene = Scene::Current();
    if (!PhysicsWorld::Of(scene)) scene->Own<PhysicsWorld>();
    if (!AnimationSystem::Of(scene)) scene->Own<AnimationSystem>();
    GameManager::isFirst = true;
    Time::timeScale = 1.f;
    MainScene m = BuildMainScene({});
    // From the side of the far basket, a little above the rim, the dunk area's length in view.
    m.camera->transform()->SetPosition({-230, 40, 458});
    m.camera->transform()->LookAt({0, 32, 458});
    m.camera->fieldOfView = 40;
    GameObject* director = GameObject::Create("DunkPreviewDirector");
    director->AddComponent<DunkPreviewDirector>()->options = o;
    return {m.camera};
}

}  // namespace rr
