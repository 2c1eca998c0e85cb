/*
 * Registers a builder for each court and its extras under resource paths, and holds the builders
 * themselves. A builder folds the court id into one of the four moods, makes a root object and
 * lets the courtkit functions fill it. Two pieces of state last between calls: the list of
 * registered paths and the switch for the extras.
 */
#include "game/content/court/CourtTemplates.h"

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/court/CourtPieces.h"
#include "game/data/Csv.h"

namespace rr {
namespace {

// Ids past the four moods reuse them in turn.
int MoodId(int courtId) {
    // The remainder is taken twice because % keeps a minus sign: id 5 gives 1, and id 0 gives 4
    // rather than 0.
    return ((courtId - 1) % CourtTemplates::kCourtCount + CourtTemplates::kCourtCount) %
               CourtTemplates::kCourtCount +
           1;
}

std::vector<std::string>& Registered() {
    static std::vector<std::string> paths;
    return paths;
}

void RegisterIds(const std::vector<int>& ids) {
    // The old paths must go first: the Has test below would otherwise skip extras left from the
    // last call, which would keep their old builders and drop off the list.
    for (const std::string& p : Registered()) Resources::Unregister(p);
    Registered().clear();
    for (int id : ids) {
        const std::string court = CourtTemplates::kCourtPrefix + std::to_string(id);
        Resources::Register(court,
                            [id](Transform* parent) { return CourtTemplates::BuildCourt(id, parent); });
        Registered().push_back(court);
        const int slot = CourtSlot(id);
        for (int big = 0; big < 2; ++big) {
            const std::string extra =
                (big ? CourtTemplates::kBigPrefix : CourtTemplates::kSmallPrefix) + std::to_string(slot);
            if (Resources::Has(extra)) continue;  // two ids in one slot: the first keeps it
            Resources::Register(extra, [id, big](Transform* parent) {
                return CourtTemplates::BuildExtras(id, big != 0, parent);
            });
            Registered().push_back(extra);
        }
    }
}

}  // namespace

void CourtTemplates::Register(const Csv& csv) {
    std::vector<int> ids = {1, 2, 3, 4};
    // Ids 1 to 4 are already in the list, whether the table has them or not.
    for (int id : csv.KeysOfBasicScene())
        if (id > kCourtCount) ids.push_back(id);
    RegisterIds(ids);
}

void CourtTemplates::Register() { RegisterIds({1, 2, 3, 4}); }

GameObject* CourtTemplates::BuildCourt(int courtId, Transform* parent) {
    const CourtMood mood = CourtMood::Of(MoodId(courtId));
    GameObject* root = GameObject::Create("Court" + std::to_string(courtId), parent);
    // Added before the parts are built, because the floor and the baskets take the view by
    // reference.
    auto* view = root->AddComponent<CourtView>();
    view->courtId = courtId;
    view->mood = mood;
    courtkit::BuildFloor(mood, root->transform(), *view);
    courtkit::BuildBaskets(mood, root->transform(), *view);
    courtkit::BuildBackdrop(mood, root->transform());
    return root;
}

namespace {
bool& ExtrasBuilt() {
    static bool built = true;
    return built;
}
}  // namespace

void CourtTemplates::SetExtrasBuilt(bool built) { ExtrasBuilt() = built; }

GameObject* CourtTemplates::BuildExtras(int courtId, bool big, Transform* parent) {
    const CourtMood mood = CourtMood::Of(MoodId(courtId));
    // The slot comes from the unfolded id: court 5 has the street's mood but slot 4, matching its
    // registered path.
    const int slot = CourtSlot(courtId);
    GameObject* root =
        GameObject::Create((big ? "SceneExtraBig" : "SceneExtraSamll") + std::to_string(slot), parent);
    // The empty root is still returned, so callers get an object either way.
    if (!ExtrasBuilt()) return root;
    if (big)
        courtkit::BuildBigExtras(mood, root->transform());
    else
        courtkit::BuildSmallExtras(mood, root->transform());
    return root;
}

GameObject* CourtTemplates::BuildCourtForQuality(int courtId, int quality, Transform* parent) {
    GameObject* court = BuildCourt(courtId, parent);
    // Quality 0 adds nothing, 1 the small extras, 2 and up both.
    if (quality > 0) BuildExtras(courtId, false, court->transform());
    if (quality > 1) BuildExtras(courtId, true, court->transform());
    return court;
}

}  // namespace rr
