/*
 * Collects the court's spawn points and key positions when the scene wakes, then answers position
 * queries from them. Awake has to run first, since it fills the arrays that the other methods
 * read. Spawn positions are read live from their transforms, while key positions are copies taken
 * once. A lookup that finds nothing returns a default vector.
 */
#include "game/gameplay/PointManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/modes/ModeStateManager.h"

namespace rr {
namespace {
GameObject* Marker(const char* path, Transform* parent) {
    GameObject* m = Resources::Instantiate(path, parent);
    if (!m) return nullptr;
    m->transform()->SetLocalPosition({0, 0.8f, 0});
    m->transform()->SetLocalScale({1, 1, 1});
    // Inactive until Show picks a marker set.
    m->SetActive(false);
    return m;
}
}  // namespace

void PointManager::Awake() {
    Instance.Set(this);
    for (int i = 0; i < kPointCount; ++i) {
        point[i] = nullptr;
        if (!point1) continue;
        const std::string name = "Point" + std::to_string(i);
        // Matching by name leaves the child order free; the first match wins, and an unmatched
        // point stays null and gets no markers.
        for (int c = 0; c < point1->childCount(); ++c)
            if (point1->GetChild(c)->gameObject()->name() == name) {
                point[i] = point1->GetChild(c);
                break;
            }
        if (!point[i]) Log::Error("court points: no spawn point ", name);
    }
    for (int i = 0; i < kPointCount; ++i) born0[i] = point[i] ? Marker("Misc/born", point[i]) : nullptr;
    for (int i = 0; i < kPointCount; ++i) born1[i] = point[i] ? Marker("Misc/born1", point[i]) : nullptr;
    keyArry.clear();
    if (!keyRoot) return;
    for (int c = 0; c < keyRoot->childCount(); ++c) {
        Transform* k = keyRoot->GetChild(c);
        const Vec3 p = k->position();
        keyArry.push_back(p);
        const std::string& n = k->gameObject()->name();
        // These slots go by name, not child order; without a match a slot keeps its initial value.
        if (n == "Point8") initKeyArry[0] = p;
        if (n == "Point13") initKeyArry[1] = p;
        if (n == "Point11") initKeyArry[2] = p;
    }
}

// In that tutorial step actor 1 maps to 7, 2 to 8 and 3 to 9; actor 4 would give 10, past the
// array, so it keeps 4.
int PointManager::GetCurrentId(int actorId) const {
    // The tutorial's last step: its one opponent spawns at point 7, in front of the player.
    ModeStateManager* modes = ModeStateManager::Instance;
    // (With more players than that step fields, the others keep their own points.)
    if (modes && modes->type == E_ModeStateType::Tutorial && modes->tutorNum == 2 && actorId > 0 &&
        actorId + 6 < kPointCount)
        return actorId + 6;
    return actorId;
}

Vec3 PointManager::getPos(int actorId) const {
    const int id = GetCurrentId(actorId);
    if (id < 0 || id >= kPointCount || !point[id]) {
        Log::Error("court points: no spawn point for actor ", actorId);
        return {};
    }
    return point[id]->position();
}

void PointManager::Show(int id) {
    for (int i = 0; i < kPointCount; ++i) {
        // Id 3 turns on born1 at all points and born0 off; any other id does the reverse.
        if (born0[i]) born0[i]->SetActive(id != 3);
        if (born1[i]) born1[i]->SetActive(id == 3);
    }
}

Vec3 PointManager::GetKeyPos() const {
    if (keyArry.empty()) return {};
    return keyArry[static_cast<size_t>(Random::Range(0, static_cast<int>(keyArry.size())))];
}

Vec3 PointManager::GetInitKeyPos(int index) const {
    if (index < 1 || index > 3) {
        Log::Error("court points: no first key position for level ", index);
        return {};
    }
    // Level 3 reads slot 2.
    return initKeyArry[static_cast<size_t>(index - 1)];
}

}  // namespace rr
