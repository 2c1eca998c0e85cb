#pragma once
// The in-match screen's pointers: the pin at the screen edge that shows where the ball is when it
// is off screen (and who holds it), and, in the tutorial and in the player's first league match,
// the arrow that points at what to do next (the ball, the holder, the basket) with a one-line
// hint, plus the trail of markers on the court (TutorMananger).
//
// HUD points are in layout units from the bottom-left corner of the screen (uiWidth x uiHeight,
// the UI root's layout). Points of the world behind the camera come back mirrored and pinned to
// the bottom edge: the camera's projection flips them, and an arrow at the bottom says "behind
// you" better than one at a random side.
//
// Per frame it only moves widgets and swaps sprite names and texts when they change: no string
// is built and nothing is allocated while the hints stay the same.
#include <string>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace rr {

class Actor;
class Ball;
class GameObject;
class Transform;
class UILabel;
class UISprite;
class UITweener;

class ArrowItem : public Component {
public:
    static constexpr float kMargin = 52.f;  // how close to a side a pinned point may come

    // What ConvertObjToViewPos makes of a viewport point, without a camera (tests, the bench).
    struct ViewPoint {
        Vec3 pos;
        bool isInScreen;
        int screenIndex;  // 0 left, 1 right, 2 bottom, 3 top, 5 behind the camera; -1 on screen
    };
    static ViewPoint PinViewportPoint(const Vec3& viewport, float uiWidth, float uiHeight, int lastIndex);
    // The pointer's size for its world distance to the player: 0.875 near (100 and less), 0.625
    // far (300 and more).
    static float TutorArrowScale(float distance);

    // --- editor values (children of the HUD: they live as long as it) -------------------------
    UISprite* ballArrow = nullptr;          // the ball indicator
    GameObject* tutorArrow = nullptr;       // the pointer shown on screen
    GameObject* tutorBoundArrow = nullptr;  // the pointer pinned to the screen edge
    UISprite* tutorTex0 = nullptr;          // the pointer's picture
    UISprite* tutorTex1 = nullptr;          // the edge arrow's picture
    UILabel* bundLabel0 = nullptr;  // the edge arrow's words (bundLabel1 reads upright at the left edge)
    UILabel* bundLabel1 = nullptr;
    // Sprite names of the pictures.
    std::string dunkBg, pickBg, strikeBg, protectBg, shootBg;
    std::string pickUpTex, strikeTex, protectTex, dunkTex, shootTex;
    UILabel* labelNew = nullptr;            // the hint shown
    UILabel* labelOld = nullptr;            // the previous hint as it leaves
    GameObject* labelOldSprite0 = nullptr;  // the mark of a step done
    GameObject* labelOldSprite1 = nullptr;  // the mark of a step failed

    // --- state --------------------------------------------------------------------------------
    float uiHeight = 1280.f, uiWidth = 720.f;
    UISprite* sprite = nullptr;  // the ball indicator's sprite
    int preIndex = -1;
    bool isDunk = false;
    bool isInScreen = true;
    int screenIndex = -1;
    Vec3 pos{};
    float arrowTime = 0.f;
    float xPos = 0.f, yPos = 0.f;

    void Start() override;
    void Update() override;

    // A world position as a HUD point, clamped to the screen edges (sets isInScreen and
    // screenIndex). Without a main camera: the centre of the screen, on screen.
    Vec3 ConvertObjToViewPos(const Vec3& world);
    void ShowTutor(const Vec3& p, int index);
    void ShowBunder(const Vec3& p, int index);
    void MoveTutorArrow(const Vec3& p, float distance);
    void SetArrowBounder(const Vec3& p, std::string_view word);
    void ShowInfo(int index);
    void HideTutorAll();

private:
    enum class Step { BallInAir, Shoot, Dunk, Strike, Protect };
    void UpdateFrame();
    void UpdateBallArrow(Ball* ball);
    void UpdateHints(Ball* ball);
    void RunStep(Step step, Ball* ball, int hint);
    void HideBallArrow();
    void PlayLabelOld(bool completed);
    static void Restart(UITweener* t);
    int screenW_ = 0, screenH_ = 0;
};

}  // namespace rr
