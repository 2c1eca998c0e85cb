#pragma once
// The tutorial's guidance on the court: a trail of markers from the player to the target, every
// 20 units and never past it, and a highlight where to dunk (or, in the shooting step, the
// place to shoot from, on the side the player stands).
#include <array>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneInstance.h"

namespace rr {

class GameObject;
class Transform;

class TutorMananger : public Component {
public:
    static inline SceneInstance<TutorMananger> Instance;
    static constexpr int kNum = 30;

    Transform* ts = nullptr;  // the parent of the guidance objects (set with the scene)
    GameObject* tutorFx = nullptr;  // children of ts: they go with it
    GameObject* tutorFx1 = nullptr;
    GameObject* tutorFx2 = nullptr;
    GameObject* tutorFx3 = nullptr;
    std::array<GameObject*, kNum> step{};
    int num = kNum;
    float fTime = 0.f;  // not used
    bool isShow = false;
    Vec3 st{}, end{}, dir{};

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void ShowStep(const Vec3& start, const Vec3& target, bool isDunk);
    void HideStep();
    bool created() const { return step[0] != nullptr; }
};

}  // namespace rr
