/*
 * Drives two pointers of the match HUD each frame: an edge pin for a ball out of view, and a
 * guidance arrow with its hint. The layout size is refreshed first, because both pointers project
 * world points through ConvertObjToViewPos. UpdateHints then picks a step from the mode, the ball
 * and its holder, and RunStep turns that step into a target, a picture and a word. The projection
 * leaves its verdict in isInScreen and screenIndex, which both pointers share, so the values
 * describe only the last point projected and must be used before the next projection.
 */
#include "game/ui/menus/ArrowItem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/modes/ModeStateManager.h"
#include "game/modes/TutorMananger.h"
#include "game/presentation/GameCamera.h"

namespace rr {
namespace {

void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Only when it differs: a label re-renders its picture on every new text.
void SetText(UILabel* l, std::string_view text) {
    if (l && l->text() != text) l->SetText(std::string(text));
}

void SetSprite(UISprite* s, std::string_view name) {
    if (s && s->spriteName() != name) s->SetSpriteName(name);
}

bool InTutorial(const ModeStateManager* modes) { return modes && modes->type == E_ModeStateType::Tutorial; }

// The hint texts. Index 1 depends on the tutorial step it is shown in.
std::string_view InfoText(int index, const ModeStateManager* modes) {
    // The texts are literals, so the returned view needs no owner. RunStep passes 0 to 4; the
    // shooting branch of UpdateHints passes 5, which lands in the default.
    switch (index) {
        case 0:
            return "Pick up the ball";
        case 1:
            if (InTutorial(modes) && modes->tutorNum == 0) return "Go on, dunk!";
            if (InTutorial(modes) && modes->tutorNum == 1) return "Go to Shoot!";
            return "Avoid opponents, dunk!";
        case 2:
            return "Strike to steal the ball!";
        case 3:
            return "Strike opponents to protect!";
        case 4:
            return "Raise Finger!";
        default:
            return "Tap to Shoot!";
    }
}

}  // namespace

// --- the HUD's frame --------------------------------------------------------------------------------

ArrowItem::ViewPoint ArrowItem::PinViewportPoint(const Vec3& v, float W, float H, int lastIndex) {
    const float m = kMargin;
    // Starts as a point on screen that keeps the caller's last index; only a pinned point gets a
    // new one. On a 720 by 1280 layout, (0.5, 0.5, 1) becomes (360, 640) with the index unchanged.
    ViewPoint r{{W * v.x, H * v.y, 0}, true, lastIndex};
    float& x = r.pos.x;
    float& y = r.pos.y;
    if (v.z > 0) {
        // The sides pin anything closer than the margin; top and bottom only what lies beyond.
        if (x < m) {
            x = m;
            r.screenIndex = 0;
            r.isInScreen = false;
        } else if (W - x < m) {
            // With W = 720, x = 700 lies 20 from the side, under the margin of 52, so it moves to
            // 668.
            x = W - m;
            r.screenIndex = 1;
            r.isInScreen = false;
        }
        // Tested after the sides, so in a corner both coordinates are pinned but top or bottom
        // decides the index: (1.2, 1.1, 1) on 720 by 1280 gives (668, 1228) with index 3.
        if (y < 0) {
            y = m;
            r.screenIndex = 2;
            r.isInScreen = false;
        } else if (v.y > 1) {
            y = H - m;
            r.screenIndex = 3;
            r.isInScreen = false;
        }
        if (y <= 0) x = x < W / 2 ? m : W - m;
    } else {
        // Behind the camera the projection has turned the point round: mirror it back and pin it
        // to the bottom, where "behind you" reads best.
        r.isInScreen = false;
        r.screenIndex = 5;
        y = m;
        // With W = 720, x = 300 goes to 52, x = -900 goes to 668, and x = -200 is mirrored to 200.
        if (x > 0)
            x = m;
        else if (W + x < 0)
            x = W - m;
        else
            x = -x;
    }
    return r;
}

float ArrowItem::TutorArrowScale(float distance) {
    // The clamp keeps the size between its two limits; halfway, at 200, it is 200 * 0.5 / 400 +
    // 0.5 = 0.75.
    const float d = Mathf::Clamp(distance, 100.f, 300.f);
    return (500.f - d - 100.f) * 0.5f / 400.f + 0.5f;
}

void ArrowItem::UpdateFrame() {
    const int w = Input::screenWidth(), h = Input::screenHeight();
    // The layout is worked out again only when the screen's pixel size changes. The stored size
    // starts at 0 by 0, so the first call with a real screen gets through.
    if (w == screenW_ && h == screenH_) return;
    screenW_ = w, screenH_ = h;
    // The root's own layout when there is one (a taller design height may have been asked for);
    // otherwise the taller-screen rule on the screen itself.
    const UIRoot* root = UIRoot::First();
    const UIRoot::LayoutSize l = root ? root->layout() : UIRoot::ComputeLayout(w, h);
    uiWidth = static_cast<float>(l.width);
    uiHeight = static_cast<float>(l.height);
    // Shifts the indicator's parent left and down by half the layout, (-360, -640) for 720 by
    // 1280, so that points counted from the bottom-left corner can serve directly as local
    // positions.
    if (ballArrow)
        if (Transform* frame = ballArrow->transform()->parent())
            frame->SetLocalPosition({-uiWidth / 2, -uiHeight / 2, 0});
}

void ArrowItem::Start() {
    sprite = ballArrow;
    UpdateFrame();
}

Vec3 ArrowItem::ConvertObjToViewPos(const Vec3& world) {
    const GameCamera* cam = GameCamera::Instance;
    const Camera* main = cam ? cam->MainCamera : nullptr;
    const Vec3 v = main ? main->WorldToViewportPoint(world) : Vec3{0.5f, 0.5f, 1.f};
    // The current screenIndex goes in as the fallback, so a point that comes back on screen leaves
    // the last edge in the member. Callers must test isInScreen before trusting the index as an
    // edge.
    const ViewPoint p = PinViewportPoint(v, uiWidth, uiHeight, screenIndex);
    isInScreen = p.isInScreen;
    screenIndex = p.screenIndex;
    xPos = p.pos.x;
    yPos = p.pos.y;
    return p.pos;
}

// --- per frame ----------------------------------------------------------------------------------------

void ArrowItem::Update() {
    UpdateFrame();
    Ball* ball = Ball::Instance;
    UpdateBallArrow(ball);
    UpdateHints(ball);
}

void ArrowItem::HideBallArrow() {
    if (ballArrow) Show(ballArrow->gameObject(), false);
    arrowTime = 0.f;
}

void ArrowItem::UpdateBallArrow(Ball* ball) {
    if (!ballArrow) return;
    const GameManager* gm = GameManager::Instance;
    const ModeStateManager* modes = ModeStateManager::Instance;
    // The pin and the guidance arrow exclude each other: the pin needs FirstWholeMatch set and no
    // tutorial, while UpdateHints guides only in the tutorial or while that flag is unset.
    const bool wanted = ball && !ball->isDunk && gm && gm->State() == GameManager::E_State::GAME &&
                        !InTutorial(modes) &&
                        LocalDataManager::GetLocalData(LocalDataType::FirstWholeMatch, false);
    if (!wanted) {
        HideBallArrow();
        return;
    }
    const Vec3 p = ConvertObjToViewPos(ball->transform()->position());
    pos = p;
    GameObject* obj = ballArrow->gameObject();
    if (isInScreen) {
        Show(obj, false);
    } else {
        Transform* t = ballArrow->transform();
        // A pin that was hidden is placed on its target before it appears; otherwise it would
        // glide in from wherever it was last seen. After that it eases, covering about a sixth of
        // the remaining distance per frame at 60 frames a second.
        if (!obj->activeSelf()) {
            t->SetLocalPosition(p);
            Show(obj, true);
        }
        t->SetLocalPosition(Vec3::Lerp(t->localPosition(), p, 10.f * Time::deltaTime));
    }
    const Actor* holder = ball->Catcher();
    // Three pictures tell a loose ball, a ball held by the player's team and one held by the
    // opponents apart. The choice is made even while the pin is hidden.
    SetSprite(sprite,
              !holder ? "zhandou qiu" : (holder->teamType == E_TeamType::Player ? "lvqiu" : "hongqiu"));
}

// labelOld is left alone here, so a hint that is on its way out can finish its tweens.
void ArrowItem::HideTutorAll() {
    if (TutorMananger* tutor = TutorMananger::Instance; tutor && tutor->isShow) tutor->HideStep();
    if (labelNew) Show(labelNew->gameObject(), false);
    Show(tutorArrow, false);
    Show(tutorBoundArrow, false);
    // With -1, the next ShowInfo treats its hint as the first one and strikes nothing through.
    preIndex = -1;
}

void ArrowItem::UpdateHints(Ball* ball) {
    const GameManager* gm = GameManager::Instance;
    const ModeStateManager* modes = ModeStateManager::Instance;
    // Guidance runs only in the GAME state and while tutorStepStart is off; at other times it is
    // cleared every frame.
    if (!gm || gm->tutorStepStart || gm->State() != GameManager::E_State::GAME) {
        HideTutorAll();
        return;
    }
    const bool tutorial = InTutorial(modes);
    const Actor* holder = ball ? ball->Catcher() : nullptr;
    if (ball && ball->isDunk) {
        if (tutorial && modes->tutorNum == 1 && holder) {
            // The shot of the shooting step: the meter is up, the hint says to tap it.
            HideBallArrow();
            ShowInfo(5);
            if (TutorMananger* tutor = TutorMananger::Instance; tutor && tutor->isShow) tutor->HideStep();
            Show(tutorArrow, false);
            Show(tutorBoundArrow, false);
            return;
        }
        // The isDunk member is a latch: the result plays on the first frame of a dunk only, and
        // the latch opens again once the ball's own flag drops. The hint is copied to labelOld
        // before HideTutorAll hides labelNew, and it counts as done when the player's team holds
        // the ball.
        if (tutorial && !isDunk) {
            isDunk = true;
            if (holder) {
                if (labelOld && labelNew) SetText(labelOld, labelNew->text());
                PlayLabelOld(holder->teamType == E_TeamType::Player);
            }
        }
        HideTutorAll();
        return;
    }
    isDunk = false;
    if (tutorial) {
        // The order matters: a loose ball comes before everything else, then steps 0 and 1 point
        // at their goal whoever holds the ball. Only later steps look at the holder's team.
        if (!holder)
            RunStep(Step::BallInAir, ball, 0);
        else if (modes->tutorNum == 0)
            RunStep(Step::Dunk, ball, 1);
        else if (modes->tutorNum == 1) {
            const bool canShoot = HelpUtil::IsCanShot(holder->transform()->position(), true);
            // In step 1, hint 4 reads "Raise Finger!" once the holder can shoot; until then hint 1
            // reads "Go to Shoot!".
            RunStep(Step::Shoot, ball, canShoot ? 4 : 1);
        } else if (holder->teamType == E_TeamType::Player) {
            RunStep(Step::Dunk, ball, 1);
        } else {
            RunStep(Step::Strike, ball, 2);
        }
        return;
    }
    // Protect is chosen only in this branch, when a teammate other than the player's own actor
    // holds the ball.
    if (ball && !LocalDataManager::GetLocalData(LocalDataType::FirstWholeMatch, false)) {
        // The first league match: the same pointers, no texts (ShowInfo speaks in the tutorial only).
        if (!holder)
            RunStep(Step::BallInAir, ball, 0);
        else if (holder->teamType != E_TeamType::Player)
            RunStep(Step::Strike, ball, 2);
        else if (holder->isMyPlayer())
            RunStep(Step::Dunk, ball, 1);
        else
            RunStep(Step::Protect, ball, 3);
        return;
    }
    HideTutorAll();
}

// Called every frame while a step lasts, so everything it does must bear repeating: the show
// methods snap only on appearing, and ShowInfo restarts its tweens only when the hint changes.
void ArrowItem::RunStep(Step step, Ball* ball, int hint) {
    const GameManager* gm = GameManager::Instance;
    // The first actor in the list is the start of the trail and the point that the pointer's size
    // is measured from.
    const Actor* me = gm && !gm->actorList.empty() ? gm->actorList[0] : nullptr;
    const Actor* holder = ball ? ball->Catcher() : nullptr;
    Vec3 target{};
    bool dunkMark = false;
    // The two indices number the steps differently: tutorIndex selects in ShowTutor and edgeIndex
    // in ShowBunder, so Dunk is 3 in one and 1 in the other. A new step needs a picture in both.
    int tutorIndex = 0, edgeIndex = 0;
    std::string_view word;
    switch (step) {
        case Step::BallInAir:
            target = ball ? ball->transform()->position() : Vec3{};
            tutorIndex = 0, edgeIndex = 0, word = "Pick Up";
            break;
        case Step::Shoot:
            target = HelpUtil::defPlayerPos + Vec3{0, 0, -150};
            dunkMark = true;
            tutorIndex = 4, edgeIndex = 4, word = "Shoot";
            break;
        case Step::Dunk:
            target = HelpUtil::defPlayerPos + Vec3{0, 0, -40};
            dunkMark = true;
            tutorIndex = 3, edgeIndex = 1, word = "Dunk";
            break;
        case Step::Strike:
            target = holder ? holder->transform()->position() : Vec3{};
            tutorIndex = 1, edgeIndex = 2, word = "Strike";
            break;
        case Step::Protect:
            target = holder ? holder->transform()->position() : Vec3{};
            tutorIndex = 2, edgeIndex = 3, word = "Protect";
            break;
    }
    ShowInfo(hint);
    const Vec3 from = me ? me->transform()->position() : Vec3{};
    if (TutorMananger* tutor = TutorMananger::Instance) tutor->ShowStep(from, target, dunkMark);
    // The ball blinks only while it is loose; each of the other steps stops it.
    if (ball) {
        if (step == Step::BallInAir)
            ball->StartBlink();
        else
            ball->StopBlink();
    }
    // Must precede the branch below, which reads isInScreen, and SetArrowBounder, which takes its
    // label and angle from screenIndex.
    const Vec3 p = ConvertObjToViewPos(target);
    if (isInScreen) {
        Show(tutorBoundArrow, false);
        ShowTutor(p, tutorIndex);
        MoveTutorArrow(p, (target - from).Magnitude());
    } else {
        Show(tutorArrow, false);
        ShowBunder(p, edgeIndex);
        SetArrowBounder(p, word);
    }
}

void ArrowItem::ShowTutor(const Vec3& p, int index) {
    if (!tutorArrow) return;
    // Placed before it is shown, so that the easing in MoveTutorArrow starts at the target and not
    // at the arrow's last position.
    if (!tutorArrow->activeSelf()) {
        tutorArrow->transform()->SetLocalPosition(p);
        tutorArrow->SetActive(true);
    }
    // An index outside 0 to 3 falls through to the shooting picture.
    const std::string& pic = index == 0   ? pickUpTex
                             : index == 1 ? strikeTex
                             : index == 2 ? protectTex
                             : index == 3 ? dunkTex
                                          : shootTex;
    SetSprite(tutorTex0, pic);
}

void ArrowItem::ShowBunder(const Vec3& p, int index) {
    if (!tutorBoundArrow) return;
    if (!tutorBoundArrow->activeSelf()) {
        tutorBoundArrow->transform()->SetLocalPosition(p);
        tutorBoundArrow->SetActive(true);
    }
    // The order here is pick up, dunk, strike, protect, shoot, unlike in ShowTutor.
    const std::string& pic = index == 0   ? pickBg
                             : index == 1 ? dunkBg
                             : index == 2 ? strikeBg
                             : index == 3 ? protectBg
                                          : shootBg;
    SetSprite(tutorTex1, pic);
}

void ArrowItem::MoveTutorArrow(const Vec3& p, float distance) {
    if (!tutorArrow) return;
    Transform* t = tutorArrow->transform();
    const float s = TutorArrowScale(distance);
    t->SetLocalScale({s, s, s});
    // In slow motion the scaled frame time all but stops the follow: jump instead.
    if (Time::timeScale != 1.f)
        t->SetLocalPosition(p);
    else
        t->SetLocalPosition(Vec3::Lerp(t->localPosition(), p, 10.f * Time::deltaTime));
}

void ArrowItem::SetArrowBounder(const Vec3& p, std::string_view word) {
    if (!tutorBoundArrow) return;
    Transform* t = tutorBoundArrow->transform();
    // Eased at every time scale, unlike the on-screen pointer, so in slow motion this arrow trails
    // its target.
    t->SetLocalPosition(Vec3::Lerp(t->localPosition(), p, 10.f * Time::deltaTime));
    // At the left edge the arrow is turned over: its other label reads upright there.
    UILabel* shown = screenIndex == 0 ? bundLabel1 : bundLabel0;
    UILabel* hidden = screenIndex == 0 ? bundLabel0 : bundLabel1;
    if (hidden) Show(hidden->gameObject(), false);
    if (shown) {
        Show(shown->gameObject(), true);
        SetText(shown, word);
    }
    float angle = 0.f;
    // The unrotated picture serves the right edge; the left takes half a turn, and top and bottom
    // a quarter turn in opposite directions.
    switch (screenIndex) {
        case 0:
            angle = -180.f;
            break;
        case 1:
            angle = 0.f;
            break;
        case 3:
            angle = 90.f;
            break;
        default:
            angle = -90.f;
            break;  // bottom, and behind the camera
    }
    t->SetLocalEulerAngles({0, 0, angle});
}

// --- the hint text --------------------------------------------------------------------------------------

void ArrowItem::Restart(UITweener* t) {
    if (!t) return;
    t->ResetToBeginning();
    // Puts the starting value on the widget at once, so the end of the previous run does not
    // linger.
    t->Sample(0.f, false);
    t->PlayForward();
}

// Callers put the departing text into labelOld beforehand; this shows one of the two marks, hides
// the other and replays the exit.
void ArrowItem::PlayLabelOld(bool completed) {
    if (!labelOld) return;
    Show(labelOld->gameObject(), true);
    Show(labelOldSprite0, completed);
    Show(labelOldSprite1, !completed);
    Restart(labelOld->GetComponent<TweenPosition>());
    Restart(labelOld->GetComponent<TweenAlpha>());
}

void ArrowItem::ShowInfo(int index) {
    const ModeStateManager* modes = ModeStateManager::Instance;
    if (!InTutorial(modes) || !labelNew) return;
    Show(labelNew->gameObject(), true);
    const std::string_view text = InfoText(index, modes);
    // Called every frame, so the change of index is what separates a new hint, with its tweens,
    // from one that merely stays.
    if (index != preIndex) {
        if (preIndex != -1 && labelOld) {
            // The step just left, struck through, with the mark of how it went.
            SetText(labelOld, "[s]" + labelNew->text() + "[-]");
            // Going from 0 to 1 counts as done, since the ball was picked up; from 1 back to 0 it
            // counts as failed. Leaving 2 and reaching 4 or 5 always count as done.
            const bool completed = (index == 1 && preIndex == 0) || preIndex == 2 || index == 4 || index == 5;
            PlayLabelOld(completed);
        }
        Restart(labelNew->GetComponent<TweenAlpha>());
        if (auto* scale = labelNew->GetComponent<TweenScale>()) {
            if (index == 4 || index == 5) {
                Restart(scale);
            } else {
                // Only hints 4 and 5 play the scale tween. For the rest it is stopped and the
                // scale set back to 1, because a tween halted midway would leave the label at an
                // odd size.
                scale->SetEnabled(false);
                labelNew->transform()->SetLocalScale({1, 1, 1});
            }
        }
        preIndex = index;
    }
    // Runs even when the index is unchanged, because hint 1 reads differently in each tutorial
    // step. It must also come last: the block above still needs the departing text in labelNew.
    SetText(labelNew, text);
}

}  // namespace rr
