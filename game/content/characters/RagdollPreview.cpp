#include "game/content/characters/RagdollPreview.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/content/characters/CharacterMotions.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/content/court/CourtTemplates.h"
#include "game/content/court/CourtView.h"
#include "game/gameplay/RagdollManager.h"

namespace rr {
namespace {

// Knocks its players flying, one throw every `period` real seconds: each player is hidden
// while his ragdoll flies (as the game moves him to his spawn point) and stands again for the
// next throw once it is put away.
class RagdollThrowLoop final : public Component {
public:
    struct Thrown {
        ObjectHandle actor;
        int role;
        Vec3 knockDir;
    };
    std::vector<Thrown> players;
    Handle<RagdollManager> manager;
    float period = 3.f;

    void Update() override {
        const double now = Time::Now(Clock::Real);
        if (now >= standAt_) {
            for (const Thrown& p : players)
                if (GameObject* a = p.actor.Get()) a->SetActive(true);
            standAt_ = 1e300;
        }
        if (now < throwAt_ || !manager) return;
        for (const Thrown& p : players) {
            GameObject* a = p.actor.Get();
            if (!a) continue;
            if (auto* c = a->GetComponent<Collider>()) c->SetEnabled(false);
            manager->Throw(p.role, a, RagdollManager::KnockVelocity(p.knockDir));
            a->SetActive(false);
            if (auto* c = a->GetComponent<Collider>()) c->SetEnabled(true);
        }
        throwAt_ = now + period;
        standAt_ = now + period - 0.4;
    }

private:
    double throwAt_ = 0.1;  // a few frames in, so the first picture shows the players standing
    double standAt_ = 1e300;
};

GameObject* Posed(int role, const Vec3& at, float yaw, const char* state, float t) {
    GameObject* a = CharacterTemplates::Instantiate(role);
    if (!a) return nullptr;
    a->transform()->SetPositionAndRotation(at, Quat::Euler(0, yaw, 0));
    if (auto* an = a->GetComponentInChildren<Animator>()) {
        an->SetCrossFade(0);
        an->Play(state);
        an->Evaluate(0);
        an->Evaluate(t);
        an->SetEnabled(false);  // held in that stride: the preview has no animation step anyway
    }
    return a;
}

}  // namespace

Camera* BuildRagdollPreview(const RagdollPreviewOptions& o) {
    Scene* scene = Scene::Current();
    scene->Service<PhysicsWorld>();

    GameObject* court = CourtTemplates::BuildCourtForQuality(o.courtId, o.quality);
    CourtView* view = court ? court->GetComponent<CourtView>() : nullptr;
    if (view) {
        const RoleLook* a = CharacterTemplates::Look(o.playerRole);
        const RoleLook* b = CharacterTemplates::Look(o.enemyRole);
        view->SetZoneColors(a ? a->jersey : Color4::White(), b ? b->jersey : Color4::White());
        view->ApplyLight();
    }
    // The court has no colliders of its own; the match scene gives it its floor.
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -10, 0});
    floor->AddComponent<BoxCollider>()->SetSize({2000, 20, 2000});

    GameObject* root = GameObject::Create("actorRoot");
    GameObject* managerObj = GameObject::Create("RagdollPreview");
    auto* manager = managerObj->AddComponent<RagdollManager>();
    manager->SetActorRoot(root);
    manager->Init(o.playerRole, o.enemyRole);

    auto* loop = managerObj->AddComponent<RagdollThrowLoop>();
    loop->manager = manager;
    loop->period = o.period;
    // Running at each other down the middle of the court; one knocked back up the court, the
    // other toward the camera, so the portrait view keeps both flights in the picture.
    GameObject* p = Posed(o.playerRole, {-12, 0, 200}, 20, CharacterStates::kRun, 0.3f);
    GameObject* e = Posed(o.enemyRole, {12, 0, 240}, 200, CharacterStates::kSprint, 0.1f);
    if (p) {
        p->transform()->SetParent(root->transform());
        loop->players.push_back({p, o.playerRole, {-0.2f, 0, -1}});
    }
    if (e) {
        e->transform()->SetParent(root->transform());
        loop->players.push_back({e, o.enemyRole, {0.2f, 0, 1}});
    }

    GameObject* camObj = GameObject::Create("PreviewCamera");
    camObj->transform()->SetPosition({0, 140, -60});
    camObj->transform()->LookAt({0, 10, 210});
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 42;
    cam->nearClipPlane = 1.f;
    cam->farClipPlane = 4000.f;
    cam->SetAsMain();
    cam->backgroundColor = view ? view->mood.sky : Color4::Hex(0x7FA6C9);
    return cam;
}

}  // namespace rr
