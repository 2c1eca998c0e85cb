#include "game/content/fx/FxPreview.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/content/ball/BallTemplates.h"
#include "game/content/characters/CharacterMotions.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/content/court/CourtKit.h"
#include "game/content/court/CourtTemplates.h"
#include "game/content/court/CourtView.h"
#include "game/content/fx/FxTemplates.h"
#include "game/presentation/FxManager.h"

namespace rr {
namespace {

constexpr int kPlayerRole = 1, kEnemyRole = 2;
constexpr int kRespawned[] = {0, 3};  // players back on their points

// A role playing `state`; with `holdAt` >= 0 held still that far into it.
GameObject* Player(int role, const Vec3& at, float yaw, const char* state, float holdAt = -1.f) {
    GameObject* a = CharacterTemplates::Instantiate(role);
    if (!a) return nullptr;
    a->transform()->SetPositionAndRotation(at, Quat::Euler(0, yaw, 0));
    if (auto* an = a->GetComponentInChildren<Animator>()) {
        an->SetCrossFade(0);
        an->Play(state);
        if (holdAt >= 0.f) {
            an->Evaluate(0);
            an->Evaluate(holdAt);
            an->SetSpeed(0);
        }
    }
    return a;
}

// Carries an effect the way the actor does: under the root, at zero, unit scale.
void Carry(GameObject* actor, const char* path) {
    if (actor) Resources::Instantiate(path, actor->transform());
}

// One leg of a run, over and over: from `a` to `b` in `seconds`, facing the way.
struct Lap {
    ObjectHandle who;
    Vec3 a, b;
    float seconds;
    void Place(float t) const {
        GameObject* go = who.Get();
        if (!go) return;
        const float k = std::fmod(t, seconds) / seconds;
        go->transform()->SetPositionAndRotation(Vec3::LerpUnclamped(a, b, k), Quat::LookRotation(b - a));
    }
};

// Moves the runners and calls the effect manager as the match would.
class FxPreviewDirector : public Component {
public:
    Handle<FxManager> fx;
    std::array<Lap, 3> laps{};
    Vec3 hitPoint;
    float last = -1.f;

    void Update() override {
        const float t = static_cast<float>(Time::time);
        for (const Lap& lap : laps) lap.Place(t);
        FxManager* m = fx.Get();
        if (!m) return;
        // Each beat fires when the clock passes it (a beat of `period` seconds at `phase`).
        auto beat = [&](float phase, float period) {
            const float a = std::floor((last - phase) / period), b = std::floor((t - phase) / period);
            return last >= 0.f && b > a;
        };
        if (beat(0.2f, 2.5f)) m->ShowFire();
        if (beat(0.3f, 3.f))
            for (int p : kRespawned) m->ShowBornFx(p);
        if (beat(0.85f, 4.f)) m->HighAction(true);
        if (beat(2.85f, 4.f)) m->ShotAction(true);
        if (beat(0.92f, 1.5f)) m->ShowBump(hitPoint);
        last = t;
    }
};

}  // namespace

FxPreview BuildFxPreview() {
    Scene::Current()->Service<AnimationSystem>();
    FxPreview p;
    GameObject* court = CourtTemplates::BuildCourtForQuality(1, 3);
    auto* view = court ? court->GetComponent<CourtView>() : nullptr;
    if (view) {
        const RoleLook* a = CharacterTemplates::Look(kPlayerRole);
        const RoleLook* b = CharacterTemplates::Look(kEnemyRole);
        view->SetZoneColors(a ? a->jersey : Color4::White(), b ? b->jersey : Color4::White());
        view->ApplyLight();
    }

    // Ten court points in view: the player's five across the near half, the opponents' deeper.
    GameObject* points = GameObject::Create("point1");
    std::array<Transform*, FxManager::kPointCount> point{};
    for (int i = 0; i < FxManager::kPointCount; ++i) {
        GameObject* pt = GameObject::Create("Point" + std::to_string(i), points->transform());
        const float x = -70.f + 35.f * static_cast<float>(i % 5);
        pt->transform()->SetPosition({x, 0, i < 5 ? 100.f : 380.f});
        point[static_cast<size_t>(i)] = pt->transform();
    }
    // Back on their points after a knock-down: the glows stand under them.
    for (int i : kRespawned)
        Player(kPlayerRole, point[static_cast<size_t>(i)]->position(), 10, CharacterStates::kIdle);

    // The sprinter who won a charge: fire, speed lines and dust; two runners with dust; a
    // knock-down between two players; a dunker hanging on the far rim with the ball.
    GameObject* sprinter = Player(kPlayerRole, {-140, 0, 170}, 60, CharacterStates::kSprint);
    Carry(sprinter, FxTemplates::kSpeedLine);
    Carry(sprinter, FxTemplates::kRun);
    GameObject* runner = Player(kEnemyRole, {130, 0, 360}, 230, CharacterStates::kRun);
    Carry(runner, FxTemplates::kRun);
    GameObject* runner2 = Player(kPlayerRole, {-150, 0, 300}, 30, CharacterStates::kRunWithBallR);
    Carry(runner2, FxTemplates::kRun);
    const Vec3 hit{45, 0, 235};
    Player(kEnemyRole, hit + Vec3{6, 0, 4}, 210, CharacterStates::kHit);
    Player(kPlayerRole, hit - Vec3{6, 0, 4}, 30, CharacterStates::kSprint, 0.1f);
    // At the dunk's highest point, where the game holds him.
    GameObject* dunker = Player(kPlayerRole, {0, 15.f, courtkit::kBasketZ - 2.4f}, 0, "dunk01", 24.f / 30.f);
    if (GameObject* ball = Resources::Instantiate(std::string(BallTemplates::kBallPrefix) + "ball1"))
        if (Transform* hand = dunker ? dunker->transform()->FindDeep("Basketball") : nullptr) {
            ball->transform()->SetParent(hand, true);
            ball->transform()->SetLocalPosition({});
        }

    auto* fx = GameObject::Create("GameRoot")->AddComponent<FxManager>();
    fx->match.playerObject = [h = ObjectHandle(sprinter)] { return h.Get(); };
    fx->match.courtPoint = [point](int i) { return point[static_cast<size_t>(i)]; };
    fx->InitFx();

    auto* director = GameObject::Create("FxPreviewDirector")->AddComponent<FxPreviewDirector>();
    director->fx = fx;
    director->laps = {Lap{sprinter, {-110, 0, 120}, {110, 0, 330}, 2.5f},
                      Lap{runner, {110, 0, 420}, {-40, 0, 280}, 3.f},
                      Lap{runner2, {-120, 0, 260}, {-30, 0, 430}, 2.8f}};
    director->hitPoint = hit;

    GameObject* camObj = GameObject::Create("PreviewCamera");
    camObj->transform()->SetPosition({0, 190, -70});
    camObj->transform()->LookAt({0, 14, 300});
    p.camera = camObj->AddComponent<Camera>();
    p.camera->fieldOfView = 52;
    p.camera->nearClipPlane = 1.f;
    p.camera->farClipPlane = 4000.f;
    p.camera->backgroundColor = view ? view->mood.sky : Color4::Hex(0x7EC8F2);
    p.camera->SetAsMain();
    return p;
}

}  // namespace rr
