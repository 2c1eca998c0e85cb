#pragma once
// The one place that puts back everything the process keeps between tests: the clocks, the
// input state, callbacks posted for the main thread and not yet run, the saved data (a fresh
// in-memory store), the host (none) and the random source. Scene-owned state needs no reset: it
// goes with the scene (its systems, its managers' instances, its tweens and its interface).
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualFinger.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UILabel.h"

namespace rr::test {

inline void ResetProcessState() {
    Time::Reset();
    Input::Reset();
    VirtualFinger::SetKeysForScreens(false);
    Scene::DropMainThreadPosts();
    Prefs::Install(KeyValueStore::InMemory());
    Host::Install(nullptr);
    Random::Seed(0);
    UILabel::SetRenderPictures(true);
}

}  // namespace rr::test
