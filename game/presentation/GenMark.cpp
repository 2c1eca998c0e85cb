/*
 * Collects a road segment's node places and path pieces into the RoadMarkPoint on the same object,
 * adding that component if it is absent. Awake and Update both consume `flag` before running
 * Generate, so a failed run is not repeated until `flag` is set again.
 */
#include "game/presentation/GenMark.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/presentation/RoadMarkPoint.h"

namespace rr {

namespace {
bool Collect(Transform* segment, const char* rootName, int len, std::vector<ObjectHandle>& out) {
    // Cleared before the search, so a missing root leaves an empty list, not the handles of an
    // earlier run.
    out.clear();
    Transform* root = segment->Find(rootName);
    if (!root) {
        Log::Warn("road: segment '", segment->gameObject()->name(), "' has no ", rootName);
        return false;
    }
    std::vector<Transform*> kids;
    // The cut to `len` comes before the sort: with `len` 12 and 14 children, the last two are left
    // out even if their z is smallest.
    for (int i = 0; i < root->childCount() && static_cast<int>(kids.size()) < len; ++i)
        kids.push_back(root->GetChild(i));
    std::stable_sort(kids.begin(), kids.end(),
                     [](Transform* a, Transform* b) { return a->localPosition().z < b->localPosition().z; });
    for (Transform* t : kids) out.emplace_back(t->gameObject());
    // A short list stays filled: 9 children of 12 leave 9 handles and a false result.
    if (static_cast<int>(kids.size()) < len) {
        Log::Warn("road: segment '", segment->gameObject()->name(), "' has ", kids.size(), " ", rootName,
                  " children where ", len, " are needed");
        return false;
    }
    return true;
}
}  // namespace

void GenMark::Awake() {
    if (!flag) return;
    flag = false;
    Generate();
}

void GenMark::Update() {
    if (!flag) return;
    flag = false;
    Generate();
}

bool GenMark::Generate() {
    auto* marks = GetComponent<RoadMarkPoint>();
    if (!marks) marks = gameObject()->AddComponent<RoadMarkPoint>();
    bool ok = Collect(transform(), "pointRoot", len, marks->markPoint);
    // Collect stands left of && so that it runs even when an earlier list failed.
    ok = Collect(transform(), "lineRootYellow", len, marks->lineObjYellow) && ok;
    ok = Collect(transform(), "lineRootBlue", len, marks->lineObjBlue) && ok;
    return ok;
}

}  // namespace rr
