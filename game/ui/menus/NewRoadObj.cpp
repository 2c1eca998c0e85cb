/*
 * Turns a level's number and the current level into one of four looks plus a lock, or hides the
 * whole node for numbers below 1.
 */
#include "game/ui/menus/NewRoadObj.h"

#include "engine/scene/GameObject.h"
#include "game/data/CsvUtils.h"

namespace rr {

namespace {
void Show(const ObjectHandle& h, bool on) {
    if (GameObject* o = h.Get(); o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void NewRoadObj::Set(int index, int nowLevel) {
    if (index < 1) {
        gameObject()->SetActive(false);
        look_ = Look::Hidden;
        locked_ = false;
        return;
    }
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    // With `nowLevel` 5, level 4 looks completed, 5 looks unfinished without a lock, and 6 looks
    // unfinished with one.
    if (index < nowLevel)
        look_ = CsvUtils::IsHaveReward(true, index) ? Look::Reward1 : Look::Level1;
    else
        look_ = CsvUtils::IsHaveReward(false, index) ? Look::Reward0 : Look::Level0;
    locked_ = index > nowLevel;
    Show(reward0, look_ == Look::Reward0);
    Show(level0, look_ == Look::Level0);
    Show(reward1, look_ == Look::Reward1);
    Show(level1, look_ == Look::Level1);
    Show(lockObj, locked_);
}

}  // namespace rr
