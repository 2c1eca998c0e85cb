#include "game/bot/ScreenBot.h"

#include "engine/scene/GameObject.h"
#include "game/bot/ScreenPress.h"
#include "game/ui/base/BackKeyManager.h"
#include "game/ui/base/ControlStateController.h"
#include "game/ui/base/ShellHeader.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/base/ShellMenu.h"
#include "game/ui/base/UIDialog.h"

namespace rr {
namespace {

// A button a player sees with a menu: on the menu itself, else on the header it shows (the shop's
// tabs) or on the top bar (its back button). A dialog is looked at alone: it covers the rest.
ScreenTarget FindOnScreen(GameObject* top, bool isDialog, const std::string& name) {
    ScreenTarget t = FindPressable(top, name);
    ShellManager* shell = ShellManager::Instance;
    if (t.obj || isDialog || !shell || !shell->activeMenu || shell->activeMenu->gameObject() != top) return t;
    for (Component* other : {static_cast<Component*>(shell->activeMenu->header),
                             static_cast<Component*>(shell->activeMenu->subHeader),
                             static_cast<Component*>(shell->GetMenu(E_MenuType::TopMenu))}) {
        if (!other) continue;
        ScreenTarget there = FindPressable(other->gameObject(), name);
        if (there.obj) return there;
    }
    return t;
}

}  // namespace

GameObject* ScreenBot::TopScreen(bool* isDialog) const {
    *isDialog = BackKeyManager::Instance().isHasDialog();
    ShellManager* shell = ShellManager::Instance;
    return shell ? shell->TopScreen() : nullptr;
}

bool ScreenBot::ScreenUp() {
    ShellManager* shell = ShellManager::Instance;
    // A curtain covers the screen (and takes the touch) while it moves: hands off the joystick
    // until it has gone, or the finger held through it would belong to the curtain.
    return shell && (shell->ScreenWantsInput() || shell->IsTransitioning());
}

uint32_t ScreenBot::Roll() {
    rng_ = rng_ * 1664525u + 1013904223u;
    return rng_ >> 8;
}

bool ScreenBot::FinishTap(std::vector<InputEvent>& out) {
    if (!upNext_) return false;
    out.push_back({InputEvent::PointerUp, upAt_.x, upAt_.y});
    upNext_ = false;
    return true;
}

void ScreenBot::Poll(std::vector<InputEvent>& out) {
    // The second half of a tap: the press and the lift on separate frames.
    if (FinishTap(out)) return;
    if (!failure.empty()) return;
    bool isDialog = false;
    GameObject* top = TopScreen(&isDialog);
    if (!top) return;
    if (!screen_.Refers(top)) {
        screen_ = top;
        seenFrames_ = 0;
        pressedHere_ = 0;
        int& n = [&]() -> int& {
            for (auto& v : visits_)
                if (v.first == top->name()) return v.second;
            visits_.emplace_back(top->name(), -1);
            return visits_.back().second;
        }();
        ++n;
    }
    ++seenFrames_;
    // Only once the screen is fully shown and nothing moves over it.
    ShellManager* shell = ShellManager::Instance;
    if (shell && shell->IsTransitioning()) {
        seenFrames_ = 0;
        return;
    }
    if (auto* c = top->GetComponentInChildren<ControlStateController>(true); c && c->state != ControlState::Active) {
        if (seenFrames_ > patienceFrames) failure = "'" + top->name() + "' never finished opening";
        return;
    }
    if (seenFrames_ < readFrames) return;
    const ScreenChoice* choose = policy_.Find(top->name());
    if (!choose) {
        if (seenFrames_ > patienceFrames) failure = "the bot knows no choice on '" + top->name() + "'";
        return;
    }
    ScreenAsk ask;
    ask.screen = top->name();
    for (const auto& v : visits_)
        if (v.first == ask.screen) ask.visits = v.second;
    ask.pressed = pressedHere_;
    ask.leagueMatches = leagueMatches;
    ask.roll = Roll();
    ask.pressable = [top, isDialog](const std::string& name) {
        return FindOnScreen(top, isDialog, name).obj != nullptr;
    };
    const std::string button = (*choose)(ask);
    if (button.empty()) {
        if (seenFrames_ > patienceFrames) failure = "'" + top->name() + "' kept the bot waiting";
        return;
    }
    ScreenTarget t = FindOnScreen(top, isDialog, button);
    if (!t.obj) {
        // A button the screen does not have is a broken screen; one hidden or covered for a
        // moment (an ad notice, a card still flying in) is waited for, as a player would.
        const bool missing = t.why.rfind("no '", 0) == 0;
        if (missing || seenFrames_ > patienceFrames) failure = "cannot press on '" + top->name() + "': " + t.why;
        return;
    }
    out.push_back({InputEvent::PointerDown, t.pixels.x, t.pixels.y});
    upNext_ = true;
    upAt_ = t.pixels;
    presses.push_back(top->name() + "/" + button);
    ++pressedHere_;
    seenFrames_ = readFrames / 2;  // the next press on the same screen after a shorter look
}

}  // namespace rr
