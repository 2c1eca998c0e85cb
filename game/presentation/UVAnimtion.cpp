/*
 * Accumulates speed times scaled frame time into two offsets and hands them to the material
 * fetched in Start.
 */
#include "game/presentation/UVAnimtion.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"
#include "engine/scene/GameObject.h"

namespace rr {

void UVAnimtion::Start() {
    if (auto* r = GetComponent<RenderComponent>()) material = r->material();
}

void UVAnimtion::Update() {
    // fmod keeps the sign: 0.75 plus 0.5 gives 0.25, and -0.75 minus 0.5 gives -0.25.
    deltX = std::fmod(deltX + SpeedX * Time::deltaTime * Direction, 1.f);
    deltY = std::fmod(deltY + SpeedY * Time::deltaTime * Direction, 1.f);
    if (material) material->SetMainTextureOffset({deltX, deltY});
}

}  // namespace rr
