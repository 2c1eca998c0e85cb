#pragma once
// The model stage: an off-screen corner of the scene where roles and balls stand in front of
// their own cameras, which draw them into textures that the menus show (the versus screen's two
// players, the video reward dialog's prize, the court previews of the court shop and the chest
// dialog). A scene component reached through `Instance`; its anchors, cameras and previews are
// set up with the scene (game/content/scene/ModelStage).
//
// The render targets are made on first use. A camera draws only while it has something to show
// (its model or a preview active): the stage costs nothing during a match. Headless the cameras
// and targets exist and draw nothing; everything else works as in the window.
//
// The models move on the real clock, like every interface animation: the versus screen plays
// over a slowed game.
#include <array>
#include <functional>
#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneInstance.h"

namespace rr {

class Camera;
class GameObject;

class FakeManager : public Component {
public:
    static inline SceneInstance<FakeManager> Instance;
    static constexpr int kTextureSize = 512;
    // Where anchor 2 stands for a reward ball and a reward role.
    static constexpr Vec3 kRewardBallPos{0, 0, 24};
    static constexpr Vec3 kRewardRolePos{0, -9, 28};
    // The reward ball is shown this much bigger than on the court, to read at the prize's size
    // beside a role framed head to foot by the same camera.
    static constexpr float kRewardBallScale = 3.f;
    static constexpr float kOutline = 0.03f;

    // --- fields ---------------------------------------------------------------------------------
    std::array<ObjectHandle, 3> tsRoot{};  // 0, 1 the versus models, 2 the reward
    std::array<RenderTexturePtr, 2> ModelArry{};
    RenderTexturePtr ModelTex;
    Handle<Camera> rewardCamera;
    std::array<Handle<Camera>, 2> renderBoxMenu{};
    bool IsInit = false;
    ObjectHandle roleObj0, roleObj1, rewardObj;
    int nowRoleId = 0;
    // The versus anchor's position for each role, so that roles of different build stand framed
    // alike (see RolePos for which entry a role takes).
    static constexpr std::array<Vec3, 12> rolePos = {{{0, -11, 16},
                                                      {0, -9, 17},
                                                      {0, -12, 19},
                                                      {0, -9, 18},
                                                      {0, -10, 14},
                                                      {0, -12, 17},
                                                      {0, -13, 14},
                                                      {0, -12, 17},
                                                      {0, -14, 17},
                                                      {0, -14, 20},
                                                      {0, -12, 14},
                                                      {0, -12, 15}}};
    std::array<ObjectHandle, 4> sceneObj{};  // the court previews, court id i + 1 at i
    // Builds court `courtId`'s miniature under its (empty) preview object, the first time the
    // preview is shown: eight courts at boot (the four played on and these four) cost most of the
    // start-up, and only the court shop and the chest dialog ever show a preview. Set with the
    // stage; unset, a preview object shows whatever it already holds.
    std::function<void(GameObject* preview, int courtId)> buildScenePreview;

    // Entry r - 1 for role r, except that roles 1 and 3 take each other's (1 uses entry 2, 3
    // entry 0); an id outside the list takes the first entry.
    static Vec3 RolePos(int roleId);

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // The versus pair: role id0 at anchor 0, role id1 at anchor 1, standing.
    void Create(int id0, int id1);
    // The prize of the reward dialog: ball `id` when `type` is not 0, else role `id`.
    void CreateReward(int id, int type);
    // The reward role cheers (one of its cheers, at random).
    void RewardPlay();
    void DestoryReward();
    // Court preview `id` (1 to 4) alone; the targets are made if needed.
    void ShowScene(int id);
    void HideScene();
    // The court shop calls these around its previews; the stage has nothing to animate there.
    void ShowSceneAnim() {}
    void HideSceneAnim() {}

private:
    // The targets and the cameras pointed at them, on first use.
    void Prepare();
    GameObject* StandRole(int roleId, int standRoleId, Transform* anchor);
    uint32_t cheerRng_ = 0x6D2B79F5u;  // the stage's own: menus must not move the game's Random
};

}  // namespace rr
