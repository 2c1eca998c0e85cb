/*
 * Caches the GL state last set here and issues calls only for what differs, which holds only while
 * nothing else changes that state; Invalidate is the way back after that. For a draw, SetPass sets
 * the fixed-function state, UseProgram selects the program, and BindMaterial then sends uniforms
 * to it. The order of the last two matters, because glUniform calls act on the program in use. The
 * matrix helpers at the end are independent of the cache.
 */
#include "engine/render/GlState.h"

#include <epoxy/gl.h>

#include "engine/render/Material.h"

namespace rr {

// -1 equals neither an on/off value nor a converted mode, so the next call of each setter reaches
// GL. The material version needs no reset, since a null boundFor_ already fails the comparison.
void GlState::Invalidate() {
    blend_ = depthWrite_ = depthTest_ = cull_ = offset_ = front_ = stencil_ = -1;
    program_ = 0;
    boundFor_ = nullptr;
    material_ = nullptr;
}

void GlState::SetPass(const ShaderPassDesc& pass, bool flipWinding) {
    int blend = static_cast<int>(pass.blend);
    if (blend != blend_) {
        blend_ = blend;
        if (pass.blend == BlendMode::Opaque) {
            glDisable(GL_BLEND);
        } else {
            // For source and target alpha both 0.5, the Alpha mode stores 0.5 + 0.5 * 0.5 = 0.75.
            // The remaining mode adds colour and leaves the target's alpha as it was.
            glEnable(GL_BLEND);
            // Alpha keeps a sound coverage in render targets shown over the interface.
            if (pass.blend == BlendMode::Alpha)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        }
    }
    int dw = pass.depthWrite ? 1 : 0;
    if (dw != depthWrite_) {
        depthWrite_ = dw;
        // The mask also governs glClear, so depth cannot be cleared while a pass without depth
        // writes is still in force.
        glDepthMask(dw ? GL_TRUE : GL_FALSE);
    }
    int dt = pass.depthTest ? 1 : 0;
    if (dt != depthTest_) {
        depthTest_ = dt;
        if (dt)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
    }
    int cull = static_cast<int>(pass.cull);
    if (cull != cull_) {
        cull_ = cull;
        if (pass.cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(pass.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
    int off = pass.polygonOffset ? 1 : 0;
    if (off != offset_) {
        offset_ = off;
        if (off) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Negative values pull the surface towards the viewer in depth, so that it wins over a
            // coplanar one beneath it.
            glPolygonOffset(-1.f, -4.f);
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
    }
    // Our world looks along +z with x to the right: faces whose normal points at the viewer
    // wind clockwise on screen. A mirroring transform turns that round.
    int front = flipWinding ? 1 : 0;
    if (front != front_) {
        front_ = front;
        glFrontFace(flipWinding ? GL_CCW : GL_CW);
    }
}

void GlState::SetStencilShadow(bool on) {
    int s = on ? 1 : 0;
    if (s == stencil_) return;
    stencil_ = s;
    if (on) {
        // Each pixel is darkened once, however many shadows overlap there.
        glEnable(GL_STENCIL_TEST);
        // The first fragment finds 0, passes and raises the value to 1; later ones at that pixel
        // fail the test. This relies on the stencil having been cleared to 0 beforehand, which is
        // not done here.
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
}

void GlState::UseProgram(const GpuProgram* p) {
    if (p->id != program_) {
        program_ = p->id;
        glUseProgram(p->id);
    }
}

void GlState::BindMaterial(const GpuProgram* p, const Material& m) {
    // Only the latest pair is remembered, so alternating between two materials sends the values
    // each time. Any setter that bumps the version also forces a resend.
    if (boundFor_ == p && material_ == &m && materialVersion_ == m.version()) return;
    for (const GpuProgram::Uniform& u : p->uniforms) {
        switch (u.type) {
            case PropertyType::Float: glUniform1f(u.location, m.GetFloat(u.property)); break;
            case PropertyType::Color: {
                Color4 c = m.GetColor(u.property);
                glUniform4f(u.location, c.r, c.g, c.b, c.a);
                break;
            }
            case PropertyType::Texture: {
                Material::TextureSlot s = m.ResolveTexture(u.property);
                // ResolveTexture falls back to the built-in white texture, so the pointer is used
                // without a null test. A negative unit or location skips that call.
                if (u.unit >= 0) s.texture->Bind(u.unit);
                if (u.stLocation >= 0) glUniform4fv(u.stLocation, 1, s.st);
                break;
            }
        }
    }
    boundFor_ = p;
    material_ = &m;
    materialVersion_ = m.version();
}

// Expands along the first row. The result is negative when the transform mirrors, the case in
// which winding turns round.
float Determinant3(const Mat4& m) {
    return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
           m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
           m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

void NormalMatrix(const Mat4& m, float out[9]) {
    // inverse transpose = cofactor matrix / determinant
    float a = m.At(0, 0), b = m.At(0, 1), c = m.At(0, 2);
    float d = m.At(1, 0), e = m.At(1, 1), f = m.At(1, 2);
    float g = m.At(2, 0), h = m.At(2, 1), i = m.At(2, 2);
    float det = Determinant3(m);
    // A flattened matrix has determinant 0; the unscaled cofactors are then used, which keeps the
    // numbers finite. For scale (2, 1, 1) the cofactors are (1, 2, 2) and the result is (0.5, 1,
    // 1), so normals are not kept at unit length.
    float k = det != 0 ? 1.f / det : 1.f;
    // Cofactors C(r, c); the inverse transpose is C / det. Column-major out[col * 3 + row].
    float C[3][3] = {{e * i - f * h, -(d * i - f * g), d * h - e * g},
                     {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                     {b * f - c * e, -(a * f - c * d), a * e - b * d}};
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) out[col * 3 + r] = C[r][col] * k;
}

}  // namespace rr
