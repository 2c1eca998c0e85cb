/*
 * Numbers the periods in which a GL context can be drawn with, and drains GL errors during them.
 */
#include "engine/render/Gpu.h"

#include <epoxy/gl.h>

#include <cstdio>

#include "engine/core/Log.h"

namespace rr::Gpu {
namespace {
uint32_t g_epoch = 0;
// Kept apart from g_epoch so that EndEpoch's zero does not restart the numbering.
uint32_t g_next = 1;
}  // namespace

uint32_t Epoch() { return g_epoch; }
bool Available() { return g_epoch != 0; }
uint32_t BeginEpoch() {
    g_epoch = g_next++;
    return g_epoch;
}
void EndEpoch() { g_epoch = 0; }

bool CheckErrors(const char* where) {
    if (!Available()) return true;
    bool ok = true;
    // Bounded, because glGetError can go on reporting errors when the context is lost.
    for (int i = 0; i < 16; ++i) {
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        ok = false;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(e));
        Log::Error("GL error ", code, " at ", where);
    }
    return ok;
}

}  // namespace rr::Gpu
