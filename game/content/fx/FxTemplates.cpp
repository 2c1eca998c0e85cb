#include "game/content/fx/FxTemplates.h"

#include <string>

#include "engine/scene/Resources.h"
#include "game/content/fx/FxPieces.h"

namespace rr {
namespace {

// The object's name is the path's last part, as an instance of a template is named.
std::string NameOf(const char* path) {
    const std::string p = path;
    return p.substr(p.find('/') + 1);
}

template <GameObject* (*Build)(const char*, Transform*)>
void Add(const char* path) {
    Resources::Register(path,
                        [name = NameOf(path)](Transform* parent) { return Build(name.c_str(), parent); });
}

}  // namespace

void FxTemplates::Register() {
    Add<fxkit::BuildDunkBurst>(kDunk);
    Add<fxkit::BuildShotBurst>(kShot);
    Add<fxkit::BuildHitStars>(kHit);
    Add<fxkit::BuildSpawnGlow>(kBorn);
    Add<fxkit::BuildSpeedLines>(kSpeedLine);
    Add<fxkit::BuildRunDust>(kRun);
    Add<fxkit::BuildSprintFire>(kSprintFire);
}

void FxTemplates::Reset() {
    for (const char* p : kPaths) Resources::Unregister(p);
}

}  // namespace rr
