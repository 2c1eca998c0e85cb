#pragma once
// The renderer's view of GL state: set only what changes between draws, and bind a material's
// properties to a program once per change.
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/Shader.h"

namespace rr {

class Material;

class GlState {
public:
    // Forgets what it believes is bound (after other code touched GL, at each camera).
    void Invalidate();
    void SetPass(const ShaderPassDesc& pass, bool flipWinding);
    void UseProgram(const GpuProgram* p);
    // Binds the material's values for the current program (skipped when unchanged).
    void BindMaterial(const GpuProgram* p, const Material& m);
    void SetStencilShadow(bool on);

private:
    int blend_ = -1, depthWrite_ = -1, depthTest_ = -1, cull_ = -1, offset_ = -1, front_ = -1, stencil_ = -1;
    unsigned program_ = 0;
    const GpuProgram* boundFor_ = nullptr;
    const Material* material_ = nullptr;
    unsigned materialVersion_ = 0;
};

// Column-major 3x3 inverse transpose of a model matrix's linear part (for normals).
void NormalMatrix(const Mat4& m, float out[9]);
float Determinant3(const Mat4& m);

}  // namespace rr
