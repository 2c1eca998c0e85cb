#include "game/gameplay/RagdollManager.h"

#include <string>

#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/data/CsvUtils.h"
#include "game/gameplay/HelpUtil.h"
#include "game/gameplay/RagdollController.h"

namespace rr {

void RagdollManager::Awake() { Instance.Set(this); }

void RagdollManager::Init(int id0, int id1) {
    for (auto& [id, pool] : ragdollCache) pool.Reset();
    ragdollCache.clear();
    for (int id : {id0, id1}) {
        if (ragdollCache.count(id)) continue;  // one pool per role
        const BasicRole* role = CsvUtils::GetRole(id);
        if (!role) {
            Log::Warn("RagdollManager: no role ", id, " in the role table, so no ragdolls for it");
            continue;
        }
        ragdollCache.try_emplace(id, id, kRagdollPrefix + role->resource, kInitialCacheSize, PoolParent(),
                                 &RagdollManager::PrepareCopy);
    }
}

GameObject* RagdollManager::Get(int id) {
    auto it = ragdollCache.find(id);
    if (it == ragdollCache.end()) {
        Log::Warn("RagdollManager: no ragdoll pool for role ", id);
        return nullptr;
    }
    GameObject* ragdoll = it->second.Get();
    if (!ragdoll) return nullptr;
    if (auto* controller = ragdoll->GetComponent<RagdollController>()) controller->Show();
    return ragdoll;
}

void RagdollManager::Return(int id, GameObject* object) {
    auto it = ragdollCache.find(id);
    if (it != ragdollCache.end()) it->second.Return(object);
}

void RagdollManager::KeepReady() {
    for (auto& [id, pool] : ragdollCache) pool.KeepReady(kReadyAtSetUp);
}

GameObject* RagdollManager::Throw(int id, const GameObject* poseSource, const Vec3& velocity) {
    GameObject* ragdoll = Get(id);
    if (!ragdoll) return nullptr;
    auto* controller = ragdoll->GetComponent<RagdollController>();
    if (!controller) return ragdoll;
    if (poseSource && !controller->TakePose(poseSource))
        Log::Warn("RagdollManager: '", poseSource->name(), "' is not of the rig of '", ragdoll->name(),
                  "'; the ragdoll flies in its rest pose");
    controller->Launch(velocity, TumbleSpin(velocity));
    return ragdoll;
}

uint64_t RagdollManager::StateHash(uint64_t hash) const {
    Fnv1a d{hash};
    for (const auto& [id, pool] : ragdollCache) {
        d.Int(id);
        pool.ForEachInScene([&d](GameObject* ragdoll) {
            if (!ragdoll->activeSelf()) return;
            const auto* controller = ragdoll->GetComponent<RagdollController>();
            if (!controller) return;
            const double putAwayAt = controller->time;
            d.Bytes(&putAwayAt, sizeof putAwayAt);
        });
    }
    return d.value;
}

// The knock's flight, tuned by eye at the court's scale (a player 30 tall, gravity 98.1): 60 up
// lifts the pelvis from its 15 to about 33, above the other players' heads, and brings the body
// down about 1.35 s later some 95 units away, a quarter of the court's width, turned head first
// by the tumble. That leaves the ragdoll most of a second on the floor to slide, roll over and
// lie still before its 2.5 s are up. At 75 it was still skidding when it vanished; much below 50
// it reads as a stumble rather than a knock-out.
void RagdollManager::PrepareCopy(GameObject* copy, int id) {
    auto* controller = copy->AddComponent<RagdollController>();
    controller->Id = id;
    controller->Prepare();
}

Vec3 RagdollManager::KnockVelocity(const Vec3& bumpDir) {
    const Vec3 away = Vector3Extension::Flat(bumpDir).Normalized();
    return (away + Vec3::Up()) * kKnockSpeed;
}

Vec3 RagdollManager::TumbleSpin(const Vec3& velocity) {
    // Cross(up, d) turns the top of the body along d: the head leads, the feet are swept from
    // under him. Straight up (no floor direction) he flies without a turn.
    return Vec3::Cross(Vec3::Up(), Vector3Extension::Flat(velocity).Normalized()) * kTumbleSpin;
}

}  // namespace rr
