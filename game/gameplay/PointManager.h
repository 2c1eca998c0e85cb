#pragma once
// The court's points: the ten spawn points of the players (actors 0-4, the user's team, on
// points 0-4; the enemies on 5-9) with their spawn markers, and the places the bonus key can lie.
#include <array>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneInstance.h"

namespace rr {

class GameObject;
class Transform;

class PointManager : public Component {
public:
    static inline SceneInstance<PointManager> Instance;
    static constexpr int kPointCount = 10;

    Transform* point0 = nullptr;  // not read
    Transform* point1 = nullptr;  // its children "Point0" .. "Point9" are the spawn points
    std::array<Transform*, kPointCount> point{};
    std::array<GameObject*, kPointCount> born0{}, born1{};  // markers: children of the points
    Transform* keyRoot = nullptr;  // its children mark the key positions
    std::vector<Vec3> keyArry;
    std::array<Vec3, 3> initKeyArry{};  // "Point8", "Point13", "Point11": task levels 1 to 3

    // Wants point1 and keyRoot set before it wakes (the scene sets them as it builds).
    void Awake() override;

    Vec3 getPos(int actorId) const;
    int GetCurrentId(int actorId) const;
    void Show(int id);
    Vec3 GetKeyPos() const;
    Vec3 GetInitKeyPos(int index) const;
};

}  // namespace rr
