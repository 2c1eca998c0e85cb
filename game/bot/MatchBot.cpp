#include "game/bot/MatchBot.h"

#include <cmath>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIWidget.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/HelpUtil.h"

namespace rr {
namespace {
constexpr Vec3 kDunkSpot{0, 0, 440};

Vec3 Flat(const Vec3& v) { return {v.x, 0, v.z}; }
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
}  // namespace

struct MatchBot::View {
    GameObject* meObject = nullptr;
    Vec3 me{}, meForward{0, 0, 1};
    Vec3 enemies[5]{};
    int enemyCount = 0;
    Vec3 ball{};
    int holder = 0;  // 0 free, 1 my team, 2 the other team (the ring under the holder says)
    Vec3 holderPos{};
    bool iHold = false;
};

bool MatchBot::Look(View& v) const {
    GameObject* root = GameObject::Find("actorRoot");
    if (!root) return false;
    bool haveMe = false;
    for (Transform* t : root->transform()->children()) {
        GameObject* o = t->gameObject();
        if (!o->activeInHierarchy()) continue;
        const std::string& n = o->name();
        if (n == "Player 1") {
            v.meObject = o;
            v.me = t->position();
            v.meForward = t->forward();
            haveMe = true;
        } else if (StartsWith(n, "Enemy ") && v.enemyCount < 5) {
            v.enemies[v.enemyCount++] = t->position();
        } else if (n == "ballShape0" || n == "ballShape1") {
            v.holder = n == "ballShape0" ? 1 : 2;
            v.holderPos = t->position();
        }
    }
    Ball* ball = Ball::Instance;
    if (!haveMe || !ball || !ball->gameObject()->activeInHierarchy()) return false;
    v.ball = ball->transform()->position();
    v.iHold = v.holder == 1 && (Flat(v.holderPos) - Flat(v.me)).SqrMagnitude() < 4.f;
    return true;
}

Vec2 MatchBot::ScreenDirection(const Vec3& world) const {
    // The joystick turns a drag (dx, dy) by the camera into the world: w = dx * right + dy * up,
    // taken on the court. Solve that for the drag.
    Camera* cam = Camera::main();
    if (!cam) return Vec2{world.x, world.z}.Normalized();
    const Quat q = cam->transform()->rotation();
    const Vec3 r = q * Vec3{1, 0, 0}, u = q * Vec3{0, 0, 1};
    const float det = r.x * u.z - u.x * r.z;
    if (std::fabs(det) < 1e-6f) return Vec2{world.x, world.z}.Normalized();
    const float dx = (world.x * u.z - u.x * world.z) / det;
    const float dy = (r.x * world.z - world.x * r.z) / det;
    return Vec2{dx, dy}.Normalized();
}

float MatchBot::Noise() {
    rng_ = rng_ * 1664525u + 1013904223u;
    return static_cast<float>(rng_ >> 8) / 16777216.f - 0.5f;  // [-0.5, 0.5)
}

void MatchBot::Hold(std::vector<InputEvent>& out, Vec2 dir) {
    if (!down_) {
        // Low in the middle of the screen: away from the in-match screen's buttons. The finger
        // moves from the next frame on: the joystick's centre is where it was on the frame it
        // touched down.
        downAt_ = {Input::screenWidth() * 0.5f, Input::screenHeight() * 0.3f};
        out.push_back({InputEvent::PointerDown, downAt_.x, downAt_.y});
        down_ = true;
        return;
    }
    const Vec2 at = downAt_ + dir * reach;
    out.push_back({InputEvent::PointerMove, at.x, at.y});
}

void MatchBot::Lift(std::vector<InputEvent>& out) {
    if (!down_) return;
    out.push_back({InputEvent::PointerUp, downAt_.x, downAt_.y});
    down_ = false;
}

void MatchBot::Tap(std::vector<InputEvent>& out, Vec2 at) {
    out.push_back({InputEvent::PointerDown, at.x, at.y});
    out.push_back({InputEvent::PointerUp, at.x, at.y});
}

bool MatchBot::Meter(std::vector<InputEvent>& out) {
    // The shot meter on screen: its marker ("thumb") runs along the bar past the perfect zone
    // ("green", drawn from its left edge). A decent player aims the tap at the zone's middle as
    // the marker comes by, and a thumb is not a machine: it is early or late by a few frames, and
    // now and then badly so (the good zone's rim chance or a miss follow).
    GameObject* thumb = GameObject::Find("thumb");
    GameObject* green = GameObject::Find("green");
    if (!thumb || !green) {
        meterFrames_ = 0;
        return false;
    }
    Lift(out);
    const auto* zone = green->GetComponent<UIWidget>();
    const float x = thumb->transform()->localPosition().x;
    const float middle = green->transform()->localPosition().x + (zone ? zone->width : 0.f) * 0.5f;
    if (++meterFrames_ == 1) {
        tapLate_ = TapError();
        sincePass_ = -1;
        thumbX_ = x;
    }
    const float v = x - thumbX_;  // the marker's step this frame
    thumbX_ = x;
    bool tap = meterFrames_ > 180;  // past three seconds a player taps wherever it is
    if (v == 0.f) {
        // A marker held still (the tutorial stops it on the zone): tap once it has been seen.
        tap = tap || (meterFrames_ > reactionFrames && std::fabs(x - middle) < 1.f);
    } else if (sincePass_ >= 0) {
        tap = tap || ++sincePass_ >= tapLate_;
    } else if ((middle - x) * v > 0.f || std::fabs(middle - x) <= std::fabs(v)) {
        // Coming toward the middle: frames until it gets there at this pace.
        const float ahead = (middle - x) / v;
        if (ahead <= 1.f) sincePass_ = 0;
        tap = tap || (tapLate_ < 0 && ahead <= static_cast<float>(-tapLate_)) ||
              (tapLate_ == 0 && sincePass_ == 0);
    }
    if (tap) {
        Tap(out, {Input::screenWidth() * 0.5f, Input::screenHeight() * 0.5f});
        ++meterTaps;
        meterFrames_ = -60;  // the tap's feedback shows for a moment: no second tap meanwhile
    }
    return true;
}

int MatchBot::TapError() {
    // About a 60 ms spread (the sum of three uniform draws is close to a bell curve), and one
    // tap in eight fumbled by a fifth of a second either way.
    float e = (Noise() + Noise() + Noise()) * 2.f * tapSpread;
    if (Noise() < -0.375f) e += (Noise() < 0.f ? -1.f : 1.f) * 12.f;
    return static_cast<int>(std::lround(e));
}

void MatchBot::Poll(std::vector<InputEvent>& out) {
    if (meterFrames_ < 0) {
        ++meterFrames_;
        return;
    }
    if (Meter(out)) return;
    View v;
    if (!Look(v)) {
        Lift(out);
        return;
    }
    // A new match's player is a new object: his joystick starts where the finger next touches
    // down, so the finger is lifted and put down afresh.
    if (!player_.Refers(v.meObject)) {
        player_ = v.meObject;
        if (down_) {
            Lift(out);
            return;
        }
    }
    if (liftFrames_ > 0) {  // a shot is under way: hands off the joystick
        --liftFrames_;
        return;
    }
    Vec3 dir;
    if (v.iHold) {
        dir = Flat(kDunkSpot - v.me).Normalized();
        // The nearest opponent standing in the way.
        float best = blockedDistance * blockedDistance;
        const Vec3* blocker = nullptr;
        for (int i = 0; i < v.enemyCount; ++i) {
            const Vec3 d = Flat(v.enemies[i] - v.me);
            if (Vec3::Dot(d.Normalized(), dir) < 0.3f) continue;
            if (d.SqrMagnitude() < best) best = d.SqrMagnitude(), blocker = &v.enemies[i];
        }
        // The game all but stands still: the tutorial is asking for the shot.
        const bool frozen = Time::timeScale < 0.01f;
        if (frozen && HelpUtil::IsCanShot(v.me, true)) {
            Lift(out);
            ++shotsTried;
            liftFrames_ = 40;
            return;
        }
        if (blocker) {
            if (HelpUtil::IsCanShot(v.me, true)) {
                Lift(out);  // lifting the finger in range shoots
                ++shotsTried;
                liftFrames_ = 40;
                return;
            }
            // Out of range: go round him, on the side away from him.
            const Vec3 side = Vec3::Cross(Vec3::Up(), dir);
            const float away = Vec3::Dot(Flat(*blocker - v.me), side) > 0 ? -1.f : 1.f;
            dir = (dir + side * (0.9f * away)).Normalized();
        }
    } else if (v.holder == 2) {
        // Chase the holder, aiming a little ahead of him toward the basket he attacks.
        dir = Flat(v.holderPos + Vec3{0, 0, -12} - v.me).Normalized();
    } else if (v.holder == 1) {
        dir = Flat(Vec3{v.me.x * 0.6f, 0, 360} - v.me).Normalized();
    } else {
        dir = Flat(v.ball - v.me).Normalized();
    }
    if (dir.SqrMagnitude() < 1e-6f) dir = v.meForward;
    // A person takes a moment to see and answer: the thumb changes its direction only every
    // reactionFrames, and a little unsteadily (matches do not all run the same way).
    if (--reactLeft_ <= 0 || !down_) {
        reactLeft_ = reactionFrames;
        Vec2 screen = ScreenDirection(dir);
        held_ = (screen + Vec2{-screen.y, screen.x} * (Noise() * 0.12f)).Normalized();
    }
    Hold(out, held_);
}

}  // namespace rr
