/*
 * Sets the render queue once, in Start, on the materials of the renderers found then; a renderer
 * added later keeps its own queue.
 */
#include "game/presentation/ShowModelNew.h"

#include <vector>

#include "engine/render/RenderComponent.h"
#include "engine/scene/GameObject.h"

namespace rr {

void ShowModelNew::Start() {
    std::vector<RenderComponent*> renderers;
    gameObject()->GetComponentsInChildren<RenderComponent>(renderers, true);
    for (RenderComponent* r : renderers)
        for (const MaterialPtr& m : r->materials())
            if (m) m->SetRenderQueue(queueNum);
}

}  // namespace rr
