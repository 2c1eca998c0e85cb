#include "engine/input/VirtualFinger.h"

#include <cmath>

namespace rr {
namespace {
bool Held(const std::array<bool, static_cast<size_t>(Key::Count)>& keys, Key a, Key b) {
    return keys[static_cast<size_t>(a)] || keys[static_cast<size_t>(b)];
}
bool IsFingerKey(Key k) {
    switch (k) {
        case Key::A:
        case Key::D:
        case Key::S:
        case Key::W:
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
        case Key::Space:
            return true;
        default:
            return false;
    }
}
}  // namespace

void VirtualFinger::StickAsKeys(std::vector<InputEvent>& out) {
    Key want = Key::Count;
    if (stick_ != Vec2{}) {
        const bool horizontal = std::fabs(stick_.x) >= std::fabs(stick_.y);
        want = horizontal ? (stick_.x > 0 ? Key::Right : Key::Left) : (stick_.y > 0 ? Key::Up : Key::Down);
    }
    if (want == stickKey_) return;
    if (stickKey_ != Key::Count) out.push_back({InputEvent::KeyUp, 0, 0, stickKey_});
    if (want != Key::Count) out.push_back({InputEvent::KeyDown, 0, 0, want});
    stickKey_ = want;
}

Vec2 VirtualFinger::RestPoint(int w, int h) {
    return {kRestX * static_cast<float>(w), kRestY * static_cast<float>(h)};
}

Vec2 VirtualFinger::PushDirection() const {
    Vec2 d;
    if (Held(keys_, Key::Left, Key::A)) d.x -= 1.f;
    if (Held(keys_, Key::Right, Key::D)) d.x += 1.f;
    if (Held(keys_, Key::Up, Key::W)) d.y += 1.f;
    if (Held(keys_, Key::Down, Key::S)) d.y -= 1.f;
    return (d + stick_).Normalized();
}

void VirtualFinger::Poll(std::vector<InputEvent>& out) {
    in_.clear();
    if (inner_) inner_->Poll(in_);
    int w = Input::screenWidth(), h = Input::screenHeight();
    // A push that began in this batch shows for at least one frame even when it already ended
    // (a key tapped between two frames, or a paused loop's backlog).
    bool pushedNow = false;
    // A finger lifted in this batch: the next touch waits a frame, or the game would see a lift
    // and a press in the same frame.
    bool liftedNow = false;

    for (const InputEvent& e : in_) {
        switch (e.type) {
            case InputEvent::PointerDown:
                if (down_) {
                    out.push_back({InputEvent::PointerUp, pos_.x, pos_.y});
                    down_ = false;
                }
                realHeld_ = true;
                out.push_back(e);
                break;
            case InputEvent::PointerMove:
                // A mouse hovering while the keys drag would drag the finger with it.
                if (!down_) out.push_back(e);
                break;
            case InputEvent::PointerUp:
                if (realHeld_) liftedNow = true;
                realHeld_ = false;
                out.push_back(e);
                break;
            case InputEvent::KeyDown:
            case InputEvent::KeyUp:
                if (e.key < Key::Count && IsFingerKey(e.key)) {
                    bool& held = keys_[static_cast<size_t>(e.key)];
                    if (e.type == InputEvent::KeyDown && !held) pushedNow = true;
                    held = e.type == InputEvent::KeyDown;
                }
                out.push_back(e);
                break;
            case InputEvent::Stick:
                if (stick_ == Vec2{} && (e.x != 0.f || e.y != 0.f)) pushedNow = true;
                stick_ = {e.x, e.y};
                break;
            case InputEvent::Resize:
                w = static_cast<int>(e.x);
                h = static_cast<int>(e.y);
                out.push_back(e);
                break;
            case InputEvent::FocusLost:
                // Everything held is let go; SDL releases the keys too, but not always the stick.
                keys_.fill(false);
                stick_ = {};
                realHeld_ = false;
                pushedNow = false;
                if (down_) {
                    out.push_back({InputEvent::PointerUp, pos_.x, pos_.y});
                    down_ = false;
                    liftedNow = true;
                }
                out.push_back(e);
                break;
            default:
                out.push_back(e);
                break;
        }
    }

    if (keysForScreens_) {
        StickAsKeys(out);
        if (down_) {
            out.push_back({InputEvent::PointerUp, pos_.x, pos_.y});
            down_ = false;
        }
        return;
    }
    if (stickKey_ != Key::Count) {  // the screens let go of the keys with the stick still pushed
        out.push_back({InputEvent::KeyUp, 0, 0, stickKey_});
        stickKey_ = Key::Count;
    }
    // Any finger key held keeps the finger down, even when opposite keys cancel out: it then
    // rests at the centre, like a thumb that stopped without lifting.
    bool pushing = stick_ != Vec2{};
    for (size_t i = 0; i < keys_.size() && !pushing; ++i) pushing = keys_[i];
    const Vec2 dir = PushDirection();
    const bool want = !realHeld_ && (pushing || pushedNow);
    if (want && !down_) {
        if (liftedNow) return;
        origin_ = pos_ = RestPoint(w, h);
        down_ = true;
        out.push_back({InputEvent::PointerDown, pos_.x, pos_.y});
    } else if (!want && down_) {
        out.push_back({InputEvent::PointerUp, pos_.x, pos_.y});
        down_ = false;
    } else if (want && down_) {
        const Vec2 target = origin_ + dir * DragRadius(w);
        if (target != pos_) {
            pos_ = target;
            out.push_back({InputEvent::PointerMove, pos_.x, pos_.y});
        }
    }
}

}  // namespace rr
