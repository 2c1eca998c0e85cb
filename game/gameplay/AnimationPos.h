#pragma once
// Where a dunking player is. A dunk is a clip played in place while this moves the whole
// character: along the ground so that the run-up ends in front of the basket exactly when the
// clip reaches its highest point, wherever in the dunk area it began, and up and forward by the
// row's key-frame offsets. One per scene, through AnimationPos::Instance.
//
// Travel curves map seconds since the dunk began to the distance covered along the dunk's
// direction; one per dunk id, in four groups by curve index n = dunk id - 1: 0-5 threeArry,
// 6-15 fiveArry, 16-17 threeGirlArry, 18 and up fiveGirlArry. The main scene sets them (they are
// content, made from the dunk table). Until the highest point the run-up is stretched or shrunk
// to the distance at hand; after it the body travels the curve's own distances.
//
// Danger: a curve that has not moved by its highest point (ratio 0) would make the run-up
// infinite; the start-up check refuses such content.
#include <vector>

#include "engine/math/Curve.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneInstance.h"

namespace rr {

class AnimationPos : public Component {
public:
    static inline SceneInstance<AnimationPos> Instance;

    std::vector<Curve> threeArry, fiveArry, threeGirlArry, fiveGirlArry;
    float dunkLen = 0.f;
    Vec3 stPos{}, aimPos{};
    float scale = 0.f;  // not read
    Vec3 speedDir{};
    // Each curve's total travel: its value at the end of its dunk (Init).
    std::vector<float> threeDis, fiveDis, threeGirlDis, fiveGirlDis;
    std::vector<int> touchPoint;    // the current dunk's key frames at 30 a second; the first is the top
    std::vector<Vec3> touchOffset;  // (0, height, forward) per key frame, model units
    Vec3 pos{};
    int num = 0, type = 0;  // the group (1 to 4) and index within it of the last lookup
    Vec3 offsetPos{};       // the key-frame offset of the last lookup (KeyOffset)
    float ratio = 0.f;      // the share of the total travel covered at the highest point
    float lenX = 0.f, lenZ = 0.f;
    float fakeX = 0.f, fakeZ = 0.f;

    void Awake() override;

    // At start-up, once the curves are set: the total travel of every curve.
    void Init();
    // Loads the dunk's key frames; false (logged) when the dunk has no row.
    bool InitDunk(int dunkId);
    // Fits the run-up of curve n from `start` to `aim`; `progress` is the time of the highest point.
    void SetScaleAndDir(int n, float progress, const Vec3& start, const Vec3& aim);
    // The character's position t seconds into the dunk of curve n.
    Vec3 GetDunkPos(int n, float t);

    // The curve of index n and its total travel, or null when the groups have none.
    const Curve* GetCurve(int n);
    float GetDis(int n) const;

    // Which group and index curve n lives in: false for a negative n. Names the slot for
    // messages ("fiveArry[3]").
    static bool CurveSlot(int n, int* group, int* index);
    static const char* GroupName(int group);

    // The key-frame offset t seconds into a dunk: zero at 0, through each key's offset at its
    // time, linearly between, back to zero at the dunk's end; the last key's offset after it.
    static Vec3 KeyOffset(const std::vector<int>& keys, const std::vector<Vec3>& offsets, float len, float t);

private:
    const std::vector<Curve>* Group(int group) const;
    const std::vector<float>* Distances(int group) const;
};

}  // namespace rr
