/*
 * Puts models under the stage's anchors and switches the cameras by what is on show. Create,
 * CreateReward and ShowScene first call Prepare, which makes the textures and binds the cameras to
 * them. They never enable a camera themselves: LateUpdate checks the handles each frame and does
 * that. The prize and the court previews share rewardCamera and ModelTex, so either kind being
 * active keeps that camera on.
 */
#include "game/presentation/FakeManager.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/ball/BallTemplates.h"
#include "game/content/characters/CharacterMotions.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/data/CsvUtils.h"
#include "game/gameplay/HelpUtil.h"

namespace rr {
namespace {

// Tests activity in the hierarchy, so a model under a hidden parent counts as not shown, as does
// an empty handle.
bool Shown(const ObjectHandle& h) {
    GameObject* go = h.Get();
    return go && go->activeInHierarchy();
}

void SetCamera(const Handle<Camera>& cam, bool on) {
    if (Camera* c = cam.Get(); c && c->enabled() != on) c->SetEnabled(on);
}

// Resets the handle too, so dropping it a second time does nothing.
void Drop(ObjectHandle& h) {
    if (GameObject* go = h.Get()) GameObject::Destroy(go);
    h.Reset();
}

}  // namespace

Vec3 FakeManager::RolePos(int roleId) {
    // Role 1 gives 2, role 3 gives 0, role 2 gives 1 and role 12 gives 11. Role 0 gives -1 and
    // role 13 gives 12; both are out of range and fall back to entry 0.
    int entry = roleId == 1 ? 2 : roleId == 3 ? 0 : roleId - 1;
    if (entry < 0 || entry >= static_cast<int>(rolePos.size())) entry = 0;
    return rolePos[static_cast<size_t>(entry)];
}

void FakeManager::Awake() { Instance.Set(this); }

void FakeManager::Prepare() {
    // Later calls stop here, so a texture that a menu already took stays the one the cameras draw
    // into.
    if (IsInit) return;
    for (size_t i = 0; i < ModelArry.size(); ++i) {
        ModelArry[i] =
            std::make_shared<RenderTexture>("ModelArry" + std::to_string(i), kTextureSize, kTextureSize);
        if (Camera* c = renderBoxMenu[i].Get()) c->targetTexture = ModelArry[i];
    }
    ModelTex = std::make_shared<RenderTexture>("ModelTex", kTextureSize, kTextureSize);
    if (Camera* c = rewardCamera.Get()) c->targetTexture = ModelTex;
    IsInit = true;
}

// Releases both the camera's and the stage's share of each texture, as either one alone would keep
// it alive. Clearing IsInit lets a later Prepare make new ones.
void FakeManager::OnDestroy() {
    if (!IsInit) return;
    for (size_t i = 0; i < ModelArry.size(); ++i) {
        if (Camera* c = renderBoxMenu[i].Get()) c->targetTexture.reset();
        ModelArry[i].reset();
    }
    if (Camera* c = rewardCamera.Get()) c->targetTexture.reset();
    ModelTex.reset();
    IsInit = false;
}

void FakeManager::LateUpdate() {
    // Until the targets exist a camera would draw onto the screen: it stays off.
    SetCamera(renderBoxMenu[0], IsInit && Shown(roleObj0));
    SetCamera(renderBoxMenu[1], IsInit && Shown(roleObj1));
    bool reward = Shown(rewardObj);
    for (const ObjectHandle& s : sceneObj) reward = reward || Shown(s);
    SetCamera(rewardCamera, IsInit && reward);
}

GameObject* FakeManager::StandRole(int roleId, int standRoleId, Transform* anchor) {
    // Two rows are needed: roleId picks the model, standRoleId the stance. If both are missing,
    // the warning names roleId.
    const BasicRole* row = CsvUtils::GetRole(roleId);
    const BasicRole* stand = CsvUtils::GetRole(standRoleId);
    if (!row || !stand) {
        Log::Warn("model stage: no role ", row ? standRoleId : roleId, " in the role table");
        return nullptr;
    }
    GameObject* go = Resources::Instantiate(CharacterTemplates::kActorPrefix + row->resource, anchor);
    if (!go) return nullptr;
    go->transform()->SetLocalPositionAndRotation({}, Quat::Identity());
    if (auto* anim = go->GetComponentInChildren<Animator>()) {
        anim->SetClock(Clock::Real);
        // Without a cross-fade the model takes its stance at once instead of blending into it.
        anim->SetCrossFade(0.f);
        anim->Play(CharacterStates::Numbered(CharacterStates::kStand, stand->standAct));
    }
    // The stage has no floor: a projected shadow would hang in the picture's empty background.
    std::vector<SkinnedMeshRenderer*> skins;
    go->GetComponentsInChildren<SkinnedMeshRenderer>(skins, true);
    for (SkinnedMeshRenderer* s : skins) s->castShadows = false;
    return go;
}

void FakeManager::Create(int id0, int id1) {
    Prepare();
    // Both old models go first, so a role that cannot be made leaves its place empty instead of
    // showing the previous one.
    Drop(roleObj0);
    Drop(roleObj1);
    const int ids[2] = {id0, id1};
    for (int i = 0; i < 2; ++i) {
        GameObject* anchor = tsRoot[static_cast<size_t>(i)].Get();
        if (!anchor) continue;
        // The framing offset goes on the anchor, because StandRole puts the model itself at the
        // anchor's origin.
        anchor->transform()->SetLocalPosition(RolePos(ids[i]));
        GameObject* go = StandRole(ids[i], ids[i], anchor->transform());
        if (!go) continue;
        if (auto* skin = go->GetComponentInChildren<SkinnedMeshRenderer>(true))
            skin->material()->SetFloat("_OutLineRange", kOutline);
        (i == 0 ? roleObj0 : roleObj1) = go;
    }
}

void FakeManager::CreateReward(int id, int type) {
    Prepare();
    DestoryReward();  // one prize at a time
    GameObject* anchor = tsRoot[2].Get();
    if (!anchor) return;
    if (type != 0) {
        const BasicBall* row = CsvUtils::GetBall(id);
        if (!row) {
            Log::Warn("model stage: no ball ", id, " in the ball table");
            return;
        }
        anchor->transform()->SetLocalPosition(kRewardBallPos);
        GameObject* ball =
            Resources::Instantiate(BallTemplates::kBallPrefix + row->resource, anchor->transform());
        if (!ball) return;
        if (auto* body = ball->GetComponent<Rigidbody>()) body->SetKinematic(true);  // it must not fall
        ball->transform()->SetLocalPositionAndRotation({}, Quat::Identity());
        ball->transform()->SetLocalScale({kRewardBallScale, kRewardBallScale, kRewardBallScale});
        rewardObj = ball;
        return;
    }
    // RewardPlay finds the cheers through this id. A ball prize leaves it unchanged, so the id
    // alone does not tell that a role is on show.
    nowRoleId = id;
    anchor->transform()->SetLocalPosition(kRewardRolePos);
    // Every prize role stands in the pose of the role the video offers are made with.
    rewardObj = StandRole(id, HelpUtil::RoleAdId, anchor->transform());
}

void FakeManager::RewardPlay() {
    GameObject* go = rewardObj.Get();
    Animator* anim = go ? go->GetComponentInChildren<Animator>() : nullptr;
    const BasicRole* row = CsvUtils::GetRole(nowRoleId);
    if (!anim || !row) return;  // no role on show (a ball cannot cheer)
    if (row->cheerAct.empty()) {
        Log::Warn("model stage: role ", nowRoleId, " has no cheers");
        return;
    }
    // One xorshift step: a nonzero state never turns into zero, so the sequence cannot get stuck.
    // The start value is fixed, so each new stage draws the same sequence.
    cheerRng_ ^= cheerRng_ << 13;
    cheerRng_ ^= cheerRng_ >> 17;
    cheerRng_ ^= cheerRng_ << 5;
    // The empty test above also keeps this remainder from dividing by zero.
    const int cheer = row->cheerAct[cheerRng_ % row->cheerAct.size()];
    anim->PlayFromStart(CharacterStates::Numbered(CharacterStates::kShow, cheer));
}

void FakeManager::DestoryReward() { Drop(rewardObj); }

void FakeManager::ShowScene(int id) {
    Prepare();
    for (size_t i = 0; i < sceneObj.size(); ++i) {
        GameObject* s = sceneObj[i].Get();
        if (!s) continue;
        // Ids count from 1: id 2 shows entry 1, while id 0 or 5 matches no entry and so hides all
        // four previews.
        const bool shown = static_cast<int>(i) == id - 1;
        // Having children is the only sign that a preview is built, so a builder that adds none
        // would run again on each show.
        if (shown && buildScenePreview && s->transform()->childCount() == 0)
            buildScenePreview(s, static_cast<int>(i) + 1);
        s->SetActive(shown);
    }
}

// Previews are only deactivated, not destroyed, so what was built under them is there for the next
// ShowScene.
void FakeManager::HideScene() {
    for (const ObjectHandle& h : sceneObj)
        if (GameObject* s = h.Get()) s->SetActive(false);
}

}  // namespace rr
