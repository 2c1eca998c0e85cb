#pragma once
// The shot meter: a marker runs along a bar with a good zone and a perfect zone while the game
// all but stops, and the user's tap decides the shot (a clean score, a score or a miss off the
// rim, an air ball). The ball shows it when the user's own player shoots (Ball::Shot).
//
// Two forms, chosen at every Show by the host's A/B value (Platform::GetVersion33): 1 gives the
// swept meter (the game slows to 0.0001 half a second in; the marker sweeps to and fro along the
// band's curve and the tap is taken by itself on the band's last backward sweep), anything else
// the linear meter (no slow motion; one run left to right in a second, taken at the right end).
//
// Clocks, and where the danger is: the marker counts REAL time (realDeltaTime), because the game
// runs at 0.0001 while the user aims; the release delay counts GAME time (waitTime against
// shotTime), so a tap restores the time scale first and the ball leaves no earlier than 0.9 s of
// play after the meter appeared. Mixing the two up freezes the meter or fires the shot at once.
//
// Positions are in interface units from the bar's centre: the bar runs from leftX to rightX.
#include <array>

#include "engine/math/Curve.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneInstance.h"

namespace rr {

class GameObject;
class UILabel;
class UISprite;
class UIWidget;
struct Dial;

class ShotItem : public Component {
public:
    // The meter of the scene (the in-match menu's); the ball reaches it to show it.
    static inline SceneInstance<ShotItem> Instance;

    UISprite* thumb = nullptr;  // the marker
    UISprite* green = nullptr;  // the perfect zone
    UISprite* blue = nullptr;   // the good zone
    // The marker's place along the bar over one sweep (0 = left end, 1 = right end), one per
    // distance band (0 far .. 2 close).
    std::array<Curve, 3> curve;
    bool isLeft = true;  // the marker is running away from the left end
    float allH = 554.f;
    float leftX = -554.f / 2, rightX = 554.f / 2;
    const Dial* data = nullptr;
    int level = 1;
    float clickTime = 1.f, realTime = 1.f;                       // the linear meter's run time and time scale
    float waitTime = 0.f;                                        // game seconds since Show
    float realDeltaTime = 0.f;                                   // real seconds since Show
    int pL = 0, pR = 0, gL = 0, gR = 0;                          // the zones' edges, truncated toward zero
    float finshPointX = 0.f;                                     // where the last sweep ends
    int nowShowIndex = 0;                                        // this shot's distance band
    static constexpr std::array<int, 3> shotAimNum = {5, 3, 1};  // the last sweep, per band
    float shotAimTime = 1.f;                                     // one sweep, real seconds
    bool isInTutorial = false, isTutorial = false;
    float speed = 0.f;
    Vec3 pos{};
    bool isStop = false;
    float shotTime = 0.9f;  // the shortest game time from Show to the release
    bool isClick = false;
    static constexpr int baseNum = 10000;
    // The time scale the swept meter aims at.
    static constexpr float kSlowScale = 0.0001f;

    // Parts of the widget tree the template sets: the meter itself (shown by Show), the tap area
    // over the whole screen, and the tap feedback (outside the meter, so that it plays out after
    // the linear meter has hidden).
    GameObject* view = nullptr;
    GameObject* tapArea = nullptr;
    UILabel* caption = nullptr;  // the call to tap, replaced by the tap word once tapped
    UISprite* tapRing = nullptr;
    UILabel* tapWord = nullptr;

    void Awake() override;
    void Update() override;

    // Shows the meter for the shot of the user's player (the band is HelpUtil::shotIndex).
    void Show();
    // The user's tap (bound to the tap area); ignored while the tutorial holds it, and after a tap.
    void ClickAction();
    // The result for the marker's position: 1 perfect; in the good zone 3 or 2 by the level's
    // frame_hit_rate; 0 outside both.
    int GetAns() const;
    bool IsShown() const;
    bool IsSwept() const { return swept_; }

private:
    void Shooting();
    void Hide();
    void MoveThumb(float x);
    void PlayTapFeedback();
    void PutAwayFeedback();
    bool swept_ = true;
};

}  // namespace rr
