#pragma once
// The progress road of the start screen (its `roadBgItem`): numbered level nodes along a path
// over the court background, completed ones with their score, the current one glowing (a tap on
// it plays), future ones with their reward and a lock. The road scrolls by dragging and springs
// back inside its limits on release; after a won match it plays a short level-up: the camera
// visits the completed node, then the new current one, and the path between them turns "done".
//
// The road is endless on four recycled segments of twelve nodes (one loop is 48 levels): a
// segment that scrolls far behind moves one loop ahead, one that scrolls far ahead moves one loop
// back, and each is refilled for the loop it now shows. A segment's counter (`initArry`) and its
// place always move together, so the level a node shows is always the one its place on the road
// stands for, however far and however often the player drags. A segment that would move back
// before the road's start stays where it is, ahead, with its counter untouched: it shows the
// road's first levels there, which is where they belong.
//
// The road's objects are made once, on the first entry (or when the start screen is made), and
// kept; every entry refills them from the saved data and brings the current node into view.
// Main thread only.
#include <array>
#include <functional>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace rr {

class NewRoadItem;
class NewRoadObj;
class RoadMarkPoint;
class Transform;
class UICollider;

class NewRoadBgItem : public Component {
public:
    // --- constants -------------------------------------------------------------------------------
    static constexpr int bgNum = 4;                // road segments
    static constexpr int itemNum = 12;             // nodes per segment
    static constexpr int nowItemNum = 6;           // nodes per scroll step
    static constexpr int kLoop = bgNum * itemNum;  // levels in one loop of the road
    static_assert(itemNum % nowItemNum == 0, "a scroll step must divide a segment");
    static constexpr float itemH = 57.f;  // length of a segment along the background's z
    static constexpr float speedCoeffDrag = 0.035f;
    static constexpr float speedCoeffPress = 0.06f;
    float nowItemH = itemH * nowItemNum / itemNum;  // 28.5

    // The largest saved level taken as it is; beyond it the save is damaged (more wins than a
    // lifetime of play) and the road shows this one, saying so in the log.
    static constexpr int kMaxLevel = 1000000;

    // --- set up with the screen --------------------------------------------------------------------
    ObjectHandle infoRoot;  // parent of the nodes' interface
    // The road's own touch area, for drags that start off the nodes and buttons. The level-up
    // puts its object away (the screen's controller switches colliders on when it shows the
    // screen, so switching the collider itself off would not hold).
    Handle<UICollider> touchCollider;
    // What a tap on the current node does: the start screen's play.
    std::function<void()> playAction;

    // --- state -------------------------------------------------------------------------------------
    ObjectHandle pivot;  // the background's road root: the part that scrolls
    float speedX = 0.f, speedZ = 0.f;
    Vec2 lastTouch{};
    float fz = 0.f;
    std::array<ObjectHandle, bgNum> bgArry{};
    std::array<Handle<RoadMarkPoint>, bgNum> markPointArry{};
    std::array<Handle<NewRoadItem>, kLoop> roadItem{};  // slot + segment * 12
    std::array<Handle<NewRoadObj>, kLoop> roadObj{};
    ObjectHandle fxObj;                 // the glow of the current node
    std::array<int, bgNum> initArry{};  // loops each segment is ahead
    int level = 1;
    int nowRecyNum = 0;
    int nowPart = 0;
    bool isInitHight = false;
    float nowHight = 0.f;
    bool isInit = false;
    std::vector<int> scoreList;
    std::array<float, bgNum> initHight{};
    bool isInChange = false;
    int flagX = -1, flagY = -1;
    float bgHight = 0.f;
    int tweenNum = 0;
    float tweenTime = 0.f;

    // Every entry of the start screen: refill from the saved data, scroll to the current node and,
    // after a won league match, play the level-up.
    void Init();
    // Makes the road's objects if they are not made yet; false when the court background has no
    // road to build on (logged; the road then stays empty).
    bool FirstInit();

    // The finger, from the road's own area or from any node.
    void OnDrag(Vec2 delta);
    void OnPress(bool pressed);

    // Recycling, the pulse wave, and the layout's size when the screen changes.
    void LateUpdate() override;
    void OnDisable() override;

    // --- for the tests and the checks -----------------------------------------------------------
    // The level of slot `a` of segment `i` as the segment stands now.
    int LevelAt(int i, int a) const { return a + itemNum * i + kLoop * initArry[static_cast<size_t>(i)] + 1; }
    // Whether the path piece after slot `a` of segment `i` shows "done".
    bool PathDone(int i, int a) const;
    // The scroll limits: tight (on release) and wide (while dragging).
    float UpperLimit() const;
    float LowerLimit() const;

private:
    void ItemChange(int i);
    void UpdateItem();
    void RefreshFrame();
    void StartLevelUp();
    Routine LevelUp(int prev, int now);
    void EndLevelUp();
    void PutFx(int index);
    void LookAt(int index);
    void SetPath(int i, int a, bool done);
    int ShownLevel() const;
    float pivotZ() const;
    void SetPivotZ(float z);
    bool broken_ = false;
    int frameW_ = 0, frameH_ = 0;
    RoutineId levelUp_ = 0;
};

}  // namespace rr
