/*
 * Shows a long road of levels with a fixed set of segments that are moved and refilled as the road
 * scrolls. FirstInit builds the nodes once; Init lays the segments out for the saved level; from
 * then on LateUpdate shifts segments by whole loops and ItemChange refills each one moved.
 * Dragging moves only the pivot, and a segment's place is its own z plus the pivot's. initArry
 * counts the loops each segment has advanced, which decides the levels it shows. While isInChange
 * is set, from StartLevelUp to EndLevelUp, touch and recycling stand still.
 */
#include "game/ui/menus/NewRoadBgItem.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITweener.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/presentation/BgManager.h"
#include "game/presentation/CameraBehaviour.h"
#include "game/presentation/GameCamera.h"
#include "game/presentation/RoadMarkPoint.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/menus/NewRoadItem.h"
#include "game/ui/menus/NewRoadObj.h"

namespace rr {

namespace {
constexpr const char* kRoadObjPath = "Misc/roadObj";
constexpr const char* kRoadItemPath = "UI/Item/NewRoadItem";
constexpr float kPulseInterval = 0.2f;  // game seconds between two slots of the pulse wave
constexpr float kSpringStrength = 4.f;

void SetShown(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

// --- making the road ------------------------------------------------------------------------------

bool NewRoadBgItem::FirstInit() {
    if (isInit) return true;
    // A failed build is not tried again: each entry would log the same error and could instantiate
    // another batch of nodes.
    if (broken_) return false;
    // itemNum is a multiple of nowItemNum (checked where they are declared).
    nowItemH = itemH * nowItemNum / itemNum;
    BgManager* bm = BgManager::Instance;
    GameObject* info = infoRoot.Get();
    if (!bm || !bm->bgRoot || !info || bm->roadBg.size() < static_cast<size_t>(bgNum)) {
        Log::Error("road: the court background has no road (", bm ? bm->roadBg.size() : 0,
                   " segments) or the screen has no place for its nodes; the road stays empty");
        broken_ = true;
        return false;
    }
    fxObj = bm->fxObj;
    pivot = bm->bgRoot;
    for (int i = 0; i < bgNum; ++i) {
        GameObject* seg = bm->roadBg[static_cast<size_t>(i)].Get();
        RoadMarkPoint* marks = seg ? seg->GetComponent<RoadMarkPoint>() : nullptr;
        // Checked once here, so that the later code can index these lists by node without testing
        // their sizes.
        if (!marks || marks->markPoint.size() < itemNum || marks->lineObjYellow.size() < itemNum ||
            marks->lineObjBlue.size() < itemNum) {
            Log::Error("road: segment ", i,
                       " lacks its twelve node places and path pieces; the road stays empty");
            broken_ = true;
            return false;
        }
        bgArry[static_cast<size_t>(i)] = seg;
        markPointArry[static_cast<size_t>(i)] = marks;
        initHight[static_cast<size_t>(i)] = itemH * static_cast<float>(i);
    }
    // Must come before the nodes are made, because SetMarkPoint hands each item the frame's size.
    RefreshFrame();
    // The callbacks hold a handle instead of this, so an item that outlives the road finds null
    // and does nothing.
    Handle<NewRoadBgItem> self = this;
    for (int i = 0; i < bgNum; ++i) {
        RoadMarkPoint* marks = markPointArry[static_cast<size_t>(i)].Get();
        for (int a = 0; a < itemNum; ++a) {
            // Nodes of all segments share one flat array: with twelve to a segment, node 3 of
            // segment 1 is entry 15. PutFx, LookAt and the level-up use the same numbering.
            const size_t idx = static_cast<size_t>(a + itemNum * i);
            GameObject* mark = marks->markPoint[static_cast<size_t>(a)].Get();
            // A missing mark leaves node null, which the check below turns into a failed build.
            GameObject* node = mark ? Resources::Instantiate(kRoadObjPath, mark->transform()) : nullptr;
            GameObject* ui = Resources::Instantiate(kRoadItemPath, info->transform());
            NewRoadObj* obj = node ? node->GetComponent<NewRoadObj>() : nullptr;
            NewRoadItem* item = ui ? ui->GetComponent<NewRoadItem>() : nullptr;
            if (!obj || !item) {
                Log::Error("road: cannot make node ", idx, " (", kRoadObjPath, ", ", kRoadItemPath, ")");
                broken_ = true;
                return false;
            }
            node->transform()->SetLocalPositionAndRotation({}, Quat::Identity());
            node->transform()->SetLocalScale(Vec3::One());
            ui->transform()->SetLocalScale(Vec3::One());
            item->SetMarkPoint(mark->transform(), static_cast<float>(frameH_), static_cast<float>(frameW_),
                               obj);
            item->onDrag = [self](Vec2 d) {
                if (NewRoadBgItem* r = self.Get()) r->OnDrag(d);
            };
            item->onPress = [self](bool p) {
                if (NewRoadBgItem* r = self.Get()) r->OnPress(p);
            };
            // Play is refused during the level-up, like dragging and pressing.
            item->onPlay = [self] {
                NewRoadBgItem* r = self.Get();
                if (r && !r->isInChange && r->playAction) r->playAction();
            };
            roadObj[idx] = obj;
            roadItem[idx] = item;
        }
    }
    isInit = true;
    return true;
}

void NewRoadBgItem::RefreshFrame() {
    const int w = Input::screenWidth(), h = Input::screenHeight();
    const UIRoot::LayoutSize frame =
        w > 0 && h > 0 ? UIRoot::ComputeLayout(w, h)
                       : UIRoot::LayoutSize{UIRoot::kReferenceWidth, UIRoot::kReferenceHeight};
    // Called every frame, so an unchanged size leaves at once. When the size does change, the info
    // root moves half a frame left and down: a frame of 1000 by 600 puts it at (-500, -300).
    if (frame.width == frameW_ && frame.height == frameH_) return;
    frameW_ = frame.width;
    frameH_ = frame.height;
    if (GameObject* info = infoRoot.Get())
        info->transform()->SetLocalPosition(
            {-static_cast<float>(frameW_) / 2, -static_cast<float>(frameH_) / 2, 0});
    // On the first call there are no items yet, and this loop finds nothing to update.
    for (auto& h : roadItem)
        if (NewRoadItem* item = h.Get()) {
            item->uiWidth = static_cast<float>(frameW_);
            item->uiHeight = static_cast<float>(frameH_);
        }
}

// --- entering -----------------------------------------------------------------------------------

void NewRoadBgItem::Init() {
    if (!FirstInit()) return;
    // Entered again in the middle of a level-up: the routine is stopped first, or it would go on
    // writing to nodes that are refilled below.
    if (isInChange) {
        if (levelUp_) StopRoutine(levelUp_);
        EndLevelUp();
    }
    // Undoes the shifts of the last visit. The loop counters are reset below to match these
    // places; the two must agree, since the counter decides which levels a segment shows.
    for (int i = 0; i < bgNum; ++i)
        if (GameObject* seg = bgArry[static_cast<size_t>(i)].Get())
            seg->transform()->SetLocalPosition({0, 0, initHight[static_cast<size_t>(i)]});

    scoreList = LocalDataManager::GetIntArray(LocalDataType::TaskScore);
    if (std::any_of(scoreList.begin(), scoreList.end(), [](int v) { return v < 0; }))
        Log::Warn("road: the saved scores hold a negative one; it shows as 0");
    level = LocalDataManager::GetLocalData(LocalDataType::TaskLevel, 1);
    // The level feeds the loop count and the node indices, so an out-of-range save is brought back
    // to 1 or kMaxLevel before it is used.
    if (level < 1 || level > kMaxLevel) {
        const int shown = level < 1 ? 1 : kMaxLevel;
        Log::Warn("road: the saved level ", level, " is out of range; the road shows level ", shown);
        level = shown;
    }
    // Splits the level into whole loops and a stretch within the loop. Level kLoop + 1 gives one
    // whole loop and a remainder of 1, which falls into stretch 1 / nowItemNum. The two drag
    // limits are built from these numbers.
    nowRecyNum = level / kLoop;
    nowPart = (level % kLoop) / nowItemNum;
    initArry.fill(nowRecyNum);

    // Cleared before the fill, because ItemChange records nowHight only for the first node that
    // matches the level, and sets flagX and flagY only when a level-up is due.
    isInitHight = false;
    flagX = flagY = -1;
    for (int i = 0; i < bgNum; ++i) ItemChange(i);
    // A level at the end of a loop is on no segment yet (they all show the next loop until the
    // last one is recycled back below): a fixed place that the recycling then fills.
    if (level % kLoop == 0) nowHight = -10.f;

    // A spring still running from the last release would pull the pivot away from the place set
    // next.
    if (GameObject* p = pivot.Get())
        if (auto* spring = p->GetComponent<SpringPosition>()) spring->SetEnabled(false);
    // Levels 1 to 3 keep the road at its start. Beyond that the pivot moves back by nowHight,
    // which brings the current node to 11 in the sum of the z values.
    SetPivotZ(level > 3 ? -nowHight : 0.f);
    // The pivot may have jumped far, so the segments are brought around it now instead of in the
    // next LateUpdate.
    UpdateItem();

    // The flag is cleared only after the fills above, which read it to draw the road as it was
    // before the win. Cleared here, it plays the level-up once.
    if (GameManager* gm = GameManager::Instance; gm && gm->isShowTaskLevel) {
        gm->isShowTaskLevel = false;
        StartLevelUp();
    }
}

// The same rule as in ItemChange: while a level-up is still due, the level just won counts as the
// current one. Once Init has taken the flag, this gives the new level.
int NewRoadBgItem::ShownLevel() const {
    const GameManager* gm = GameManager::Instance;
    return gm && gm->isShowTaskLevel ? level - 1 : level;
}

// --- filling and recycling ------------------------------------------------------------------------

void NewRoadBgItem::SetPath(int i, int a, bool done) {
    RoadMarkPoint* marks = markPointArry[static_cast<size_t>(i)].Get();
    if (!marks) return;
    // The pieces are opposites: yellow for a stretch not yet done, blue for a done one.
    SetShown(marks->lineObjYellow[static_cast<size_t>(a)].Get(), !done);
    SetShown(marks->lineObjBlue[static_cast<size_t>(a)].Get(), done);
}

// Answers from what is on show, not from the level, so during the level-up a path turns done only
// when its blue piece appears. A missing piece counts as not done.
bool NewRoadBgItem::PathDone(int i, int a) const {
    const RoadMarkPoint* marks = markPointArry[static_cast<size_t>(i)].Get();
    const GameObject* blue = marks ? marks->lineObjBlue[static_cast<size_t>(a)].Get() : nullptr;
    return blue && blue->activeSelf();
}

void NewRoadBgItem::ItemChange(int i) {
    // The start object belongs before level 1, so it shows only while segment 0 is in its first
    // loop.
    if (i == 0)
        if (BgManager* bm = BgManager::Instance) SetShown(bm->startObj.Get(), initArry[0] == 0);
    if (initArry[static_cast<size_t>(i)] < 0) return;
    RoadMarkPoint* marks = markPointArry[static_cast<size_t>(i)].Get();
    GameObject* seg = bgArry[static_cast<size_t>(i)].Get();
    if (!marks || !seg) return;
    const GameManager* gm = GameManager::Instance;
    const bool showing = gm && gm->isShowTaskLevel;
    // The node shown as current: while the level-up is still to play it is the level just won.
    const int L = showing ? level - 1 : level;
    for (int a = 0; a < itemNum; ++a) {
        const int n = LevelAt(i, a);
        const size_t idx = static_cast<size_t>(a + itemNum * i);
        GameObject* mark = marks->markPoint[static_cast<size_t>(a)].Get();
        if (n == level && !isInitHight && mark) {
            isInitHight = true;
            // The level's z less a lead of 11. A node at 50 gives 39, and with the pivot at -39
            // the node stands at 11.
            nowHight = seg->transform()->localPosition().z + mark->transform()->localPosition().z - 11.f;
        }
        if (NewRoadObj* obj = roadObj[idx].Get()) obj->Set(n, L);
        if (NewRoadItem* item = roadItem[idx].Get()) {
            // The list holds two scores a level, from level 1 on: level 3 reads entries 4 and 5.
            const size_t k = 2 * (static_cast<size_t>(n) - 1);
            // A completed level without a saved score (a short or damaged list) shows 1:0.
            if (scoreList.size() < k + 2)
                item->SetIndex(n, L, 1, 0);
            else
                item->SetIndex(n, L, scoreList[k], scoreList[k + 1]);
        }
        // This holds for the one node place that carries the current level in some loop. Showing
        // the level itself, it takes the effect; refilled for another loop, it hides the effect if
        // that still hangs there, or a wrong level would be marked.
        if ((n - level) % kLoop == 0) {
            if (n == level)
                PutFx(static_cast<int>(idx));
            else if (GameObject* fx = fxObj.Get();
                     fx && roadObj[idx] && fx->transform()->parent() == roadObj[idx]->transform())
                SetShown(fx, false);
        }
        // The path piece of the level just won stays yellow, and its place is remembered for
        // LevelUp to turn it blue. With level 5 just reached, pieces 1 to 3 are blue and piece 4
        // waits.
        if (showing && n == level - 1) {
            flagX = i;
            flagY = a;
            SetPath(i, a, false);
        } else {
            SetPath(i, a, n < level);
        }
    }
}

void NewRoadBgItem::UpdateItem() {
    const float pz = pivotZ();
    const float loopLength = itemH * bgNum;
    for (int i = 0; i < bgNum; ++i) {
        GameObject* seg = bgArry[static_cast<size_t>(i)].Get();
        if (!seg) continue;
        int& loops = initArry[static_cast<size_t>(i)];
        Vec3 pos = seg->transform()->localPosition();
        bool moved = false;
        // More than one turn when the road jumped far in one frame.
        for (int turn = 0; turn < 64; ++turn) {
            const float a = pos.z + pz;
            bgHight = a;
            // The two limits lie 4 * itemH + 20 apart, so with a loop of up to four segments a
            // segment just moved does not fall straight back. With itemH at 100, a sum of -301
            // moves it ahead.
            if (a < -3.f * itemH) {
                pos.z += loopLength;
                ++loops;
            } else if (a > itemH + 20.f && loops > 0) {
                // One loop back. A segment of the first loop stays ahead instead: there is no road
                // before level 1, and moving the counter without the segment would make every
                // later refill show the wrong levels.
                pos.z -= loopLength;
                --loops;
            } else {
                break;
            }
            moved = true;
        }
        if (!moved) continue;
        // Placed before the refill, because ItemChange reads the segment's z when it comes upon
        // the current level for the first time.
        seg->transform()->SetLocalPosition(pos);
        ItemChange(i);
    }
}

// --- the finger -------------------------------------------------------------------------------------

float NewRoadBgItem::UpperLimit() const {
    // Init lays the segments out nowRecyNum loops into the road, so scrolling back that many loop
    // lengths reaches the start; in the first loop this is 0. The product is taken in 64 bits so
    // it cannot overflow an int.
    return static_cast<float>(static_cast<int64_t>(nowRecyNum) * bgNum * static_cast<int64_t>(itemH));
}

float NewRoadBgItem::LowerLimit() const {
    // Lets the road run to the end of the current level's stretch and 3 further. With nowItemH at
    // 40 and nowPart at 0 this is -43; the cast drops any fraction towards zero.
    return static_cast<float>(static_cast<int>(-3.f - nowItemH * static_cast<float>(nowPart + 1)));
}

float NewRoadBgItem::pivotZ() const {
    const GameObject* p = pivot.Get();
    return p ? p->transform()->localPosition().z : 0.f;
}

void NewRoadBgItem::SetPivotZ(float z) {
    GameObject* p = pivot.Get();
    if (!p) return;
    Vec3 pos = p->transform()->localPosition();
    pos.z = z;
    p->transform()->SetLocalPosition(pos);
}

void NewRoadBgItem::OnDrag(Vec2 delta) {
    if (!isInit || isInChange) return;
    speedX = delta.x;
    speedZ = delta.y;
    // The finger may pull a little past the limits, 10 below and 5 above; OnPress aims within the
    // strict ones, so the road springs back on release.
    fz = std::clamp(pivotZ() + delta.y * speedCoeffDrag, LowerLimit() - 10.f, UpperLimit() + 5.f);
    SetPivotZ(fz);
    // Otherwise a spring from an earlier release would work against the finger.
    if (GameObject* p = pivot.Get())
        if (auto* spring = p->GetComponent<SpringPosition>()) spring->SetEnabled(false);
}

void NewRoadBgItem::OnPress(bool pressed) {
    if (!isInit || isInChange) return;
    if (pressed) {
        speedZ = 0.f;  // a tap without a drag does not fling
        return;
    }
    GameObject* p = pivot.Get();
    if (!p) return;
    // The last drag step decides how far the road glides on. Dragged to 5 over an upper limit of
    // 0, it returns to 0 or lower.
    fz = std::clamp(pivotZ() + speedZ * speedCoeffPress, LowerLimit(), UpperLimit());
    Vec3 to = p->transform()->localPosition();
    to.z = fz;
    // Runs on the real clock, so the glide does not depend on the game's time scale.
    SpringPosition::Begin(p, to, kSpringStrength)->SetClock(Clock::Real);
}

// --- every frame --------------------------------------------------------------------------------------

void NewRoadBgItem::LateUpdate() {
    if (!isInit) return;
    RefreshFrame();
    // LevelUp works with node numbers and a path place taken at its start; a segment recycled
    // meanwhile would show other levels there.
    if (!isInChange) UpdateItem();
    tweenTime += Time::deltaTime;
    if (tweenTime >= kPulseInterval) {
        // The remainder is dropped, so a long frame starts one slot and never several. The same
        // slot pulses on every segment; with twelve slots a round takes at least 2.4 seconds.
        tweenTime = 0.f;
        for (int i = 0; i < bgNum; ++i)
            if (NewRoadItem* item = roadItem[static_cast<size_t>(tweenNum + itemNum * i)].Get())
                if (UITweener* t = item->tweener.Get()) {
                    t->ResetToBeginning();
                    t->PlayForward();
                }
        tweenNum = (tweenNum + 1) % itemNum;
    }
}

void NewRoadBgItem::OnDisable() {
    // Leaving the screen in the middle of the level-up (its routine stops with the object): the
    // next entry refills everything, but the shell's blocker and the road's touch must come back.
    if (isInChange) EndLevelUp();
}

// --- the level-up ------------------------------------------------------------------------------------

void NewRoadBgItem::PutFx(int index) {
    GameObject* fx = fxObj.Get();
    NewRoadObj* obj = roadObj[static_cast<size_t>(index)].Get();
    if (!fx || !obj) return;
    if (fx->transform()->parent() != obj->transform()) fx->transform()->SetParent(obj->transform(), false);
    fx->transform()->SetLocalPositionAndRotation({}, Quat::Identity());
    SetShown(fx, true);
}

void NewRoadBgItem::LookAt(int index) {
    GameCamera* gc = GameCamera::Instance;
    NewRoadObj* obj = roadObj[static_cast<size_t>(index)].Get();
    if (!gc || !obj) return;
    // The point is set before the switch, so the camera mode starts with the new target.
    gc->nowPoint = obj->transform()->position();
    if (CameraBehaviour* cb = gc->CameraBehaviour.Get()) cb->SwitchReadySp();
}

void NewRoadBgItem::StartLevelUp() {
    if (ShellManager* shell = ShellManager::Instance) SetShown(shell->boxObj.Get(), true);
    // Node numbers wrap with the loop: at level kLoop + 1 the won node is the last, kLoop - 1, and
    // the new one is 0. Adding kLoop first keeps the remainder from going negative.
    const int prev = (level + kLoop - 2) % kLoop;  // the node of the level just won
    const int now = (level + kLoop - 1) % kLoop;   // the new current node
    // Set before the routine starts, since its first step only waits and touch must already be
    // dead.
    isInChange = true;
    if (UICollider* c = touchCollider.Get()) SetShown(c->gameObject(), false);
    PutFx(prev);
    levelUp_ = StartRoutine(LevelUp(prev, now));
}

// Takes four seconds in all: a pause of 1, then the camera on the won node; after 1 more that node
// shows as completed and the camera goes to the new one; 0.5 later the path turns blue and the
// effect moves over; after a last 1.5 the camera returns.
Routine NewRoadBgItem::LevelUp(int prev, int now) {
    co_await Seconds(1.f);
    LookAt(prev);
    co_await Seconds(1.f);
    int s0 = 1, s1 = 0;
    // The won level's pair, placed as in ItemChange: at level 5 it reads entries 6 and 7, those of
    // level 4. A list too short leaves 1:0.
    if (const size_t k = 2 * static_cast<size_t>(level) - 4; scoreList.size() >= k + 2) {
        s0 = scoreList[k];
        s1 = scoreList[k + 1];
    }
    // The second argument is the current level, so passing the new one makes the won node a
    // completed one.
    if (NewRoadObj* obj = roadObj[static_cast<size_t>(prev)].Get()) obj->Set(level - 1, level);
    if (NewRoadItem* item = roadItem[static_cast<size_t>(prev)].Get())
        item->SetIndex(level - 1, level, s0, s1);
    LookAt(now);
    co_await Seconds(0.5f);
    // Both stay at -1 when the fill came upon no node of the won level; then there is no piece to
    // turn.
    if (flagX >= 0 && flagY >= 0) SetPath(flagX, flagY, true);
    if (NewRoadObj* obj = roadObj[static_cast<size_t>(now)].Get()) obj->Set(level, level);
    if (NewRoadItem* item = roadItem[static_cast<size_t>(now)].Get()) item->SetIndex(level, level, 1, 0);
    PutFx(now);
    co_await Seconds(1.5f);
    if (GameCamera* gc = GameCamera::Instance)
        if (CameraBehaviour* cb = gc->CameraBehaviour.Get()) cb->SwitchReady();
    EndLevelUp();
}

// Takes back what StartLevelUp switched. Reached from the routine's end, from Init and from
// OnDisable; it sets fixed states, so a repeat changes nothing. It does not stop the routine: Init
// does that before calling.
void NewRoadBgItem::EndLevelUp() {
    if (UICollider* c = touchCollider.Get()) SetShown(c->gameObject(), true);
    if (ShellManager* shell = ShellManager::Instance) SetShown(shell->boxObj.Get(), false);
    isInChange = false;
    levelUp_ = 0;
}

}  // namespace rr
