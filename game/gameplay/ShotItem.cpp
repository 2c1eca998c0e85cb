#include "game/gameplay/ShotItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "game/data/CsvRecords.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/HelpUtil.h"
#include "game/modes/ModeStateManager.h"
#include "game/platform/Platform.h"

namespace rr {
namespace {

// The tap word's colours: the zone's own (perfect green with gold, good teal), red outside. The
// word says it too, so nobody has to tell green from red.
constexpr Color4 kPerfect = Color4::Hex(0xFFD34D);
constexpr Color4 kGood = Color4::Hex(0x19C3B3);
constexpr Color4 kMiss = Color4::Hex(0xF0474C);

void Replay(GameObject* obj) {
    if (!obj) return;
    obj->SetActive(true);
    for (auto& c : obj->components())
        if (auto* t = dynamic_cast<UITweener*>(c.get())) {
            t->ResetToBeginning();
            t->Sample(0.f, false);
            t->PlayForward();
        }
}

}  // namespace

void ShotItem::Awake() {
    Instance.Set(this);
    if (tapArea) {
        // The tap counts the moment the finger lands: that is when the player meant it (a click
        // would wait for the lift and cost a frame or more of marker travel).
        UIEventListener::Get(tapArea)->onPress = [this](bool down) {
            if (down) ClickAction();
        };
    }
}

void ShotItem::PutAwayFeedback() {
    // The feedback goes once its fade has run. Looked at here rather than in a finished callback:
    // a tweener copies its callbacks when it ends, and this frame must not allocate.
    for (UIWidget* w : {static_cast<UIWidget*>(tapRing), static_cast<UIWidget*>(tapWord)}) {
        if (!w || !w->gameObject()->activeSelf()) continue;
        auto* fade = w->GetComponent<TweenAlpha>();
        if (!fade || !fade->enabled()) w->gameObject()->SetActive(false);
    }
}

bool ShotItem::IsShown() const { return view && view->activeSelf(); }

void ShotItem::Hide() {
    if (view) view->SetActive(false);
    if (tapArea) tapArea->SetActive(false);
}

void ShotItem::Show() {
    CancelInvoke();  // nothing of an earlier meter may reach this one
    waitTime = 0;
    realDeltaTime = 0;
    if (view) Replay(view);
    if (tapArea) tapArea->SetActive(true);
    if (caption) caption->gameObject()->SetActive(true);
    ModeStateManager* modes = ModeStateManager::Instance;
    level = modes ? modes->GetLevel() : 1;

    swept_ = Platform::GetVersion33() == 1;
    if (swept_) {
        nowShowIndex = std::clamp(HelpUtil::shotIndex, 0, 2);
        const FloatList& times = GlobalCsv::Get().tableTime;  // three entries: checked at start-up
        // A zero sweep would divide by zero below; a twentieth of a second is already unplayable.
        shotAimTime = std::max(0.05f, times[static_cast<size_t>(nowShowIndex)]);
        Invoke("SlowTime", 0.5f, [this] {
            if (!isClick && !isInTutorial) Time::timeScale = kSlowScale;
        });
        speed = allH;
        finshPointX = leftX + allH * static_cast<float>(CsvUtils::GetFinalPoint(level).final_point) / 100.f;
    } else {
        Time::timeScale = realTime / clickTime;
        speed = allH / clickTime;
    }
    data = &CsvUtils::GetDial(level);
    const float pb = allH * static_cast<float>(data->perfect_begin) / 100.f;
    const float pe = allH * static_cast<float>(data->perfect_end) / 100.f;
    const float gb = allH * static_cast<float>(data->good_begin) / 100.f;
    const float ge = allH * static_cast<float>(data->good_end) / 100.f;
    if (green) {
        green->transform()->SetLocalPosition({leftX + pb, 0, 0});
        green->SetSize(pe - pb, 70);
    }
    if (blue) {
        blue->transform()->SetLocalPosition({leftX + gb, 0, 0});
        blue->SetSize(ge - gb, 50);
    }
    pL = static_cast<int>(leftX + pb);
    pR = static_cast<int>(leftX + pe);
    gL = static_cast<int>(leftX + gb);
    gR = static_cast<int>(leftX + ge);
    MoveThumb(leftX);  // after the zones: the marker's colour reads them
    isLeft = true;

    isTutorial = isStop = isClick = isInTutorial = false;
    // The tutorial's shooting step: the marker stops at the perfect zone's middle and the shot
    // scores clean.
    if (modes && modes->type == E_ModeStateType::Tutorial && modes->tutorNum == 1) isTutorial = isInTutorial = true;
}

void ShotItem::Update() {
    PutAwayFeedback();
    if (!IsShown()) return;
    waitTime += Time::deltaTime;
    realDeltaTime += Time::unscaledDeltaTime;
    if (isStop) return;
    float x = pos.x;
    const float middle = static_cast<float>(pL + pR) / 2.f;
    bool freeze = false, take = false;
    if (swept_) {
        const int n = static_cast<int>(std::floor(realDeltaTime / shotAimTime));
        const float into = (realDeltaTime - static_cast<float>(n) * shotAimTime) / shotAimTime;
        const float f = std::floor(into * baseNum) / baseNum;
        const Curve& c = curve[static_cast<size_t>(nowShowIndex)];
        isLeft = n % 2 == 0;
        if (isLeft) {
            x = c.Evaluate(f) * allH + leftX;
            freeze = isTutorial && x > middle;
        } else {
            x = c.Evaluate(1.f - f) * allH + leftX;
            const int last = shotAimNum[static_cast<size_t>(nowShowIndex)];
            take = (n == last && x < finshPointX) || n > last;
        }
    } else {
        x += Time::unscaledDeltaTime * speed;
        freeze = isTutorial && x > middle;
        take = x > rightX;
    }
    // The marker moves first: a tap taken here decides on the place the player sees.
    MoveThumb(x);
    if (freeze) {
        Time::timeScale = kSlowScale;
        isTutorial = false;
        isStop = true;
    } else if (take) {
        ClickAction();
    }
}

void ShotItem::MoveThumb(float x) {
    pos = {x, 0, 0};
    if (!thumb) return;
    thumb->transform()->SetLocalPosition(pos);
    // Over the perfect zone the marker lights up gold: the moment to tap reads at a glance.
    thumb->color = x >= static_cast<float>(pL) && x <= static_cast<float>(pR) ? kPerfect : Color4::White();
}

void ShotItem::ClickAction() {
    if (isTutorial || isClick || !IsShown()) return;
    isClick = true;
    Time::timeScale = 1.f;
    PlayTapFeedback();
    if (swept_) {
        isStop = true;
    } else {
        Hide();
    }
    if (waitTime > shotTime) {
        Shooting();
    } else {
        Invoke("Shooting", shotTime - waitTime, [this] { Shooting(); });
    }
}

void ShotItem::Shooting() {
    if (swept_) Hide();
    int result = GetAns();
    if (isInTutorial) result = 1;
    if (Ball* ball = Ball::Instance) ball->ShotAction(result);
}

int ShotItem::GetAns() const {
    const float x = pos.x;
    if (static_cast<float>(pL) <= x && x <= static_cast<float>(pR)) return 1;
    if (static_cast<float>(gL) <= x && x <= static_cast<float>(gR)) {
        const Shoot* row = CsvUtils::GetShoot(level);
        if (!row) Log::Error("shot meter: no Shoot row for level ", level, ": the rim lets it out");
        return Random::Range(0, 100) < (row ? row->frame_hit_rate : 0) ? 3 : 2;
    }
    return 0;
}

void ShotItem::PlayTapFeedback() {
    // Presentation only: where the marker stands, never the drawn result (that comes later, and
    // drawing it here would change the random sequence of the match).
    const float x = pos.x;
    const bool perfect = x >= static_cast<float>(pL) && x <= static_cast<float>(pR);
    const bool good = x >= static_cast<float>(gL) && x <= static_cast<float>(gR);
    const float barY = view ? view->transform()->localPosition().y : 0.f;
    if (caption) caption->gameObject()->SetActive(false);
    if (tapRing) {
        tapRing->transform()->SetLocalPosition({x, barY, 0});
        tapRing->color = perfect ? kPerfect : good ? kGood : Color4::White();
        Replay(tapRing->gameObject());
    }
    if (tapWord) {
        tapWord->SetText(perfect ? "PERFECT!" : good ? "GOOD" : "MISS");
        tapWord->color = perfect ? kPerfect : good ? kGood : kMiss;
        Vec3 p = tapWord->transform()->localPosition();
        tapWord->transform()->SetLocalPosition({std::clamp(x, leftX + 90.f, rightX - 90.f), p.y, 0});
        Replay(tapWord->gameObject());
    }
}

}  // namespace rr
