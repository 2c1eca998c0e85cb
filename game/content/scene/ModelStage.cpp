#include "game/content/scene/ModelStage.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/content/court/CourtTemplates.h"
#include "game/platform/QualityManager.h"
#include "game/presentation/FakeManager.h"

namespace rr {
namespace {

// Each camera looks along +z from behind its anchor; the pictures are shown over the
// interface, so they clear to nothing.
Camera* StageCamera(const char* name, Transform* box, const Vec3& at, const Vec3& lookAt, float fov) {
    GameObject* go = GameObject::Create(name, box);
    go->transform()->SetLocalPosition(at);
    go->transform()->LookAt(go->transform()->parent()->TransformPoint(lookAt));
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = fov;
    cam->nearClipPlane = 1.f;
    cam->farClipPlane = ModelStageLayout::kCameraFar;
    cam->backgroundColor = Color4{0, 0, 0, 0};
    cam->SetEnabled(false);
    return cam;
}

}  // namespace

GameObject* BuildModelStage(Transform* parent) {
    Scene* scene = Scene::Current();
    scene->BeginBatch();
    GameObject* root = GameObject::Create("ModelStage", parent);
    root->transform()->SetLocalPosition({ModelStageLayout::kX, ModelStageLayout::kY, 0});
    auto* fm = root->AddComponent<FakeManager>();

    // The versus boxes. A role about 30 tall (32 for the large build) stands with his feet 9 to
    // 14 under the camera's height and 14 to 20 ahead of the box's origin (FakeManager::rolePos):
    // the camera frames every role whole, turned a little toward the other player.
    for (int i = 0; i < 2; ++i) {
        GameObject* box = GameObject::Create("VersusBox" + std::to_string(i), root->transform());
        box->transform()->SetLocalPosition({static_cast<float>(i) * ModelStageLayout::kBoxSpacing, 0, 0});
        fm->renderBoxMenu[static_cast<size_t>(i)] =
            StageCamera(i == 0 ? "RenderBoxMenu0" : "RenderBoxMenu1", box->transform(), {0, 3.5f, -38},
                        {0, 3.5f, 17}, 45);
        GameObject* anchor = GameObject::Create("tsRoot" + std::to_string(i), box->transform());
        anchor->transform()->SetLocalRotation(Quat::Euler(0, i == 0 ? 200.f : 160.f, 0));
        fm->tsRoot[static_cast<size_t>(i)] = anchor;
    }

    // The reward box: a role with his feet 9 down at 28 ahead, or a ball (shown three times its
    // size) at eye height 24 ahead.
    GameObject* reward = GameObject::Create("RewardBox", root->transform());
    reward->transform()->SetLocalPosition({2 * ModelStageLayout::kBoxSpacing, 0, 0});
    Camera* rewardCam = StageCamera("RewardCamera", reward->transform(), {0, 4, -20}, {0, 4, 26}, 44);
    fm->rewardCamera = rewardCam;
    GameObject* anchor = GameObject::Create("tsRoot2", reward->transform());
    anchor->transform()->SetLocalRotation(Quat::Euler(0, 165.f, 0));
    fm->tsRoot[2] = anchor;

    // The court previews: each court in miniature, placed so that the reward camera sees it as
    // the match's broadcast camera sees the real one (from high behind the player's end, down
    // the court to the basket he attacks and the backdrop behind it).
    constexpr float kMiniature = 0.1f;
    const Vec3 broadcastAt{0, 190, -70}, broadcastTarget{0, 14, 300};
    const Quat broadcast = Quat::LookRotation(broadcastTarget - broadcastAt);
    const Quat turn = rewardCam->transform()->rotation() * Quat::Inverse(broadcast);
    // With the extras the device shows on its courts, built when the preview is first shown.
    fm->buildScenePreview = [](GameObject* preview, int id) {
        const int quality = static_cast<int>(QualityManager::CurrentQuality());
        if (!CourtTemplates::BuildCourtForQuality(id, quality, preview->transform()))
            Log::Warn("model stage: no court ", id, " to preview");
    };
    for (int id = 1; id <= 4; ++id) {
        GameObject* preview = GameObject::Create("ScenePreview" + std::to_string(id), reward->transform());
        preview->transform()->SetRotation(turn);
        preview->transform()->SetPosition(rewardCam->transform()->position() -
                                          turn * (broadcastAt * kMiniature));
        preview->transform()->SetLocalScale({kMiniature, kMiniature, kMiniature});
        preview->SetActive(false);
        fm->sceneObj[static_cast<size_t>(id - 1)] = preview;
    }
    scene->EndBatch();
    return root;
}

}  // namespace rr
