#pragma once
// The interface of one node of the progress road ("UI/Item/NewRoadItem"): it follows its mark
// point on screen and shows the level's number, the score of a completed level, or the reward a
// future level brings. Nodes high on the screen (far down the road) are drawn smaller.
//
// A press, a drag or a tap on the node goes to the road (the road scrolls whatever the finger
// starts on); a tap starts the next match only on the current node. Its press-scale feel acts on
// the node's 3D object, and only on the current node.
//
// The road makes 48 of these once and refills them as its segments are recycled; nothing here
// builds a string per frame.
#include <functional>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace rr {

class NewRoadObj;
class Transform;
class RoadFigures;
class UISprite;
class UITweener;
class UIWidget;

class NewRoadItem : public Component {
public:
    // --- set up with the template ---------------------------------------------------------------
    Handle<RoadFigures> labelNum;  // the level number
    Handle<UISprite> badge;  // the number's disc, in the colour of the node's state (a child of labelNum)
    Handle<UISprite> halo;   // the current node's light round its badge (a child of labelNum)
    Handle<RoadFigures> labelScore;  // "3:1"; its parent is the score panel
    Handle<UISprite> spriteBall, spriteRole, spriteScene;
    ObjectHandle rewardObj;     // the reward panel
    Handle<UITweener> tweener;  // the pulse the road sends along its nodes
    // Everything drawn (it fades with the fog) and the node's touch area: hidden while the mark
    // is out of the camera's sight. On the current node it is named kNowButton (the bot taps the
    // current node by that name, as it taps any button), on the others kBody. Its touches come here (a
    // listener on it forwards them); an inactive object takes none, whatever the screen's controller does
    // with its colliders.
    Handle<UIWidget> body;
    static constexpr const char* kBody = "Body";
    static constexpr const char* kNowButton = "BtnRoadNow";

    // --- state ----------------------------------------------------------------------------------
    ObjectHandle markPoint;
    float uiHeight = 1280.f, uiWidth = 720.f;  // the layout's size
    Handle<NewRoadObj> roadObj;
    bool isNow = false;
    float scale = 1.f;
    float nowProgress = 0.f;
    float downDis = 400.f;  // below this height on screen a node is drawn at full size
    float xPos = 0.f, yPos = 0.f;

    // Where the road hears of presses and drags, and what the current node's tap does.
    std::function<void(Vec2)> onDrag;
    std::function<void(bool)> onPress;
    std::function<void()> onPlay;

    void SetMarkPoint(Transform* point, float h, float w, NewRoadObj* obj);
    void SetIndex(int index, int nowLevel, int score0, int score1);
    // The tap: the current node starts the next match; any other does nothing.
    void ClickAction();

    // Follows the mark on screen and eases the 3D node's press scale.
    void LateUpdate() override;

    void OnPress(bool pressed);
    void OnDrag(Vec2 delta);

    // What SetIndex shows, for the road's checks and the tests.
    enum class Reward { None, Scene, Role, Ball };
    int index() const { return index_; }
    Reward reward() const { return reward_; }
    bool scoreShown() const { return scoreShown_; }
    bool numberShown() const { return numberShown_; }
    bool inSight() const { return inSight_; }

private:
    void ShowReward(int index);
    void SetInSight(bool on);
    int index_ = 0;
    Reward reward_ = Reward::None;
    bool scoreShown_ = false, numberShown_ = false;
    bool inSight_ = true;
    bool pressed_ = false;
    float pressScale_ = 1.f;
};

}  // namespace rr
