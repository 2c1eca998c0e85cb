/*
 * Keeps pictures on the CPU and creates their GL textures when they are first bound. A changed
 * picture raises version_; Bind calls EnsureUploaded, which uploads again when uploadedVersion_
 * differs, while filter and wrap settings follow through samplerDirty_. epoch_ records which GL
 * context the names belong to, so names from a lost context are forgotten, not deleted. Render
 * targets share Bind but create a framebuffer instead of uploading a picture. The small radial
 * pictures at the end are computed from formulas on first use and then shared.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Gpu.h"

namespace rr {

namespace {
// Uploads the levels below level 0 (`pixels`, w x h RGBA rows) down to 1 x 1, each a 2 x 2 box
// average of the one above (an odd last row or column is folded into its neighbour). Made here
// rather than by glGenerateMipmap: a software driver builds mips through its blitter, which
// compiles shaders on first use, about 0.1 s on llvmpipe before the first frame for two small
// textures, where averaging them on the CPU takes microseconds.
void UploadMipLevels(const uint8_t* pixels, int w, int h) {
    // Level 0 must already be bound to GL_TEXTURE_2D on the active unit, since the levels go to
    // that binding. The two buffers swap roles after each level, so each average reads the level
    // just made.
    std::vector<uint8_t> above(pixels, pixels + static_cast<size_t>(w) * h * 4), below;
    for (int level = 1; w > 1 || h > 1; ++level) {
        // Sides halve, rounding down, but stop at 1: 8 x 2 gives 4 x 1, 2 x 1 and 1 x 1. The loop
        // runs until both sides are 1, because GL treats a mipmapped texture with a missing level
        // as incomplete.
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        below.assign(static_cast<size_t>(nw) * nh * 4, 0);
        for (int y = 0; y < nh; ++y) {
            // The clamp matters once a side has reached 1: with h = 1 both y0 and y1 are 0, so the
            // row is averaged with itself instead of reading past the buffer.
            const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            for (int x = 0; x < nw; ++x) {
                const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                const uint8_t* a = &above[(static_cast<size_t>(y0) * w + x0) * 4];
                const uint8_t* b = &above[(static_cast<size_t>(y0) * w + x1) * 4];
                const uint8_t* c = &above[(static_cast<size_t>(y1) * w + x0) * 4];
                const uint8_t* d = &above[(static_cast<size_t>(y1) * w + x1) * 4];
                uint8_t* out = &below[(static_cast<size_t>(y) * nw + x) * 4];
                // The + 2 rounds to the nearest value instead of down, so the chain does not
                // darken level by level: 1, 1, 0, 0 gives (2 + 2) / 4 = 1.
                for (int k = 0; k < 4; ++k)
                    out[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
            }
        }
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, below.data());
        above.swap(below);
        w = nw;
        h = nh;
    }
}
}  // namespace

// Sizes below 1 are raised to 1, so a render target is not created with a zero side.
Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)) {}

Texture::~Texture() {
    // A name may only be deleted in the context that made it; in a newer one the same number could
    // belong to another texture. epoch_ starts at 0, so a texture that never reached the GPU
    // deletes nothing.
    if (id_ && epoch_ == Gpu::Epoch() && epoch_ != 0) glDeleteTextures(1, &id_);
}

std::shared_ptr<Texture> Texture::FromImage(std::string name, const Image& image, TextureFilter filter,
                                            TextureWrap wrap) {
    auto t = std::make_shared<Texture>(std::move(name), image.width, image.height);
    // Written directly, not through the setters: nothing has been uploaded yet, so there is no
    // version to raise, and samplerDirty_ starts true.
    t->filter_ = filter;
    t->wrap_ = wrap;
    t->SetImage(image);
    return t;
}

std::shared_ptr<Texture> Texture::Painted(std::string name, int width, int height,
                                          std::function<Image()> painter, TextureFilter filter,
                                          TextureWrap wrap) {
    auto t = std::make_shared<Texture>(std::move(name), width, height);
    t->filter_ = filter;
    t->wrap_ = wrap;
    // painter_ has to be in place before the texture is handed out, because Paint reads the
    // pointer itself without a lock.
    t->painter_ = std::make_unique<Painter>();
    t->painter_->paint = std::move(painter);
    return t;
}

void Texture::Paint() const {
    if (!painter_) return;
    // A second thread arriving here waits until the first has finished, so image_ is complete when
    // Paint returns. The painter must not call image() on this same texture: that would enter the
    // same once_flag again.
    std::call_once(painter_->once, [this] {
        Image img = painter_->paint();
        painter_->paint = nullptr;  // what it captured goes with it
        // Set ahead of the size check, so a picture rejected below also counts as painted and is
        // not tried again.
        painter_->done = true;
        if (img.width != width_ || img.height != height_) {
            // The size was promised (layouts have read it): a wrong one shows nothing rather
            // than a picture stretched over the wrong texels.
            Log::Warn("texture '", name_, "': painted ", img.width, "x", img.height, ", promised ", width_,
                      "x", height_, "; left blank");
            return;
        }
        image_ = std::move(img);
    });
}

bool Texture::painted() const { return !painter_ || painter_->done; }

std::shared_ptr<Texture> Texture::Solid(std::string name, const Color4& c) {
    Image img(2, 2);
    // Clamps first, as a float outside 0..255 would not fit the byte, then rounds to nearest: 0.5
    // becomes 127.5 and is stored as 128.
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (int i = 0; i < 4; ++i) {
        uint8_t* p = img.pixels.data() + i * 4;
        p[0] = b(c.r), p[1] = b(c.g), p[2] = b(c.b), p[3] = b(c.a);
    }
    return FromImage(std::move(name), img, TextureFilter::Nearest, TextureWrap::Clamp);
}

void Texture::SetFilter(TextureFilter f) {
    // Going from Trilinear to Bilinear needs no upload: the smaller levels stay in the GL texture
    // and ApplySampler picks a filter that does not read them.
    if (f == filter_) return;
    // Mip maps are built at upload: switching to a mipmapped filter needs a new upload.
    if (f == TextureFilter::Trilinear || f == TextureFilter::MipNearest) ++version_;
    filter_ = f;
    samplerDirty_ = true;
}

void Texture::SetWrap(TextureWrap w) {
    wrap_ = w;
    samplerDirty_ = true;
}

void Texture::SetImage(const Image& image) {
    Paint();  // a painter still due would overwrite the new picture later
    if (image.Empty()) {
        Log::Warn("texture '", name_, "': empty picture ignored");
        return;
    }
    image_ = image;
    // image() prefers external_ when it is set, so it has to be cleared for the new copy to show.
    external_ = nullptr;
    width_ = image.width;
    height_ = image.height;
    ++version_;
}

void Texture::SetExternalImage(const Image* image, uint32_t version) {
    // Pointer and version together identify the picture, so repeating a call with the same pair
    // costs no upload. Null ends the borrowing: it gets past this test, image() falls back to
    // image_, and the version goes up.
    if (image == external_ && version == externalVersion_ && image) return;
    external_ = image;
    externalVersion_ = version;
    if (image && !image->Empty()) {
        width_ = image->width;
        height_ = image->height;
    }
    ++version_;
}

// Acts on the texture bound to the active unit, so bind first. Only the minifying filter may name
// mip levels; GL accepts just GL_NEAREST or GL_LINEAR for magnifying. A render target set to
// Trilinear falls back to GL_LINEAR, because HasMips is false for it and its smaller levels do not
// exist.
void Texture::ApplySampler() const {
    const bool mips = HasMips();
    GLint mag = filter_ == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    GLint min = filter_ == TextureFilter::Nearest     ? GL_NEAREST
                : !mips                               ? GL_LINEAR
                : filter_ == TextureFilter::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                      : GL_LINEAR_MIPMAP_NEAREST;
    GLint wr = wrap_ == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wr);
    samplerDirty_ = false;
}

bool Texture::EnsureUploaded() const {
    // After a context change the old name means nothing, so it is dropped without a delete.
    // version_ starts at 1, so an uploadedVersion_ of 0 marks the contents as still to be sent.
    if (epoch_ != Gpu::Epoch()) {
        id_ = 0;  // a name of a context that is gone
        epoch_ = Gpu::Epoch();
        uploadedVersion_ = 0;
    }
    if (id_ && uploadedVersion_ == version_) return true;
    if (!id_) glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Runs a painter that is still due, so the first bind of a Painted texture can take as long as
    // the painting.
    const Image& src = image();
    if (src.Empty()) {
        // A texture without pixels, such as a painted one of the wrong size, becomes a single
        // white texel, which leaves a colour multiplied by it unchanged.
        const uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    } else {
        // GL's first row is the bottom one: upload the picture's rows in reverse.
        static std::vector<uint8_t> flipped;  // kept: labels re-upload often
        const size_t row = static_cast<size_t>(src.width) * 4;
        flipped.resize(row * src.height);
        for (int y = 0; y < src.height; ++y)
            std::memcpy(flipped.data() + row * (src.height - 1 - y), src.pixels.data() + row * y, row);
        // An alignment of 8 left by other code would make GL expect padding after rows of odd
        // width, such as 3 texels = 12 bytes. With 1 the rows are read tightly packed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, src.width, src.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     flipped.data());
        if (HasMips()) UploadMipLevels(flipped.data(), src.width, src.height);
    }
    // A new GL name starts with a minifying filter that expects mip levels, so Bind must apply the
    // sampler settings before a texture without them can be sampled.
    samplerDirty_ = true;
    // Noted before the error check, so an upload that GL rejects is not repeated on each bind.
    uploadedVersion_ = version_;
    return Gpu::CheckErrors("texture upload");
}

bool Texture::Bind(int unit) const {
    if (!Gpu::Available()) return false;
    // The unit is chosen first because the upload and sampler calls below work on the active
    // unit's binding.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (!EnsureUploaded()) return false;
    // EnsureUploaded returns early without binding when the texture is current, so the bind is
    // needed here too.
    glBindTexture(GL_TEXTURE_2D, id_);
    if (samplerDirty_) ApplySampler();
    return true;
}

// --- render targets ---------------------------------------------------------------------------

RenderTexture::RenderTexture(std::string name, int width, int height, bool depth)
    : Texture(std::move(name), width, height), depth_(depth) {}

// Frees just the framebuffer and depth buffer; the colour texture in id_ is deleted by the base
// destructor, which runs next.
RenderTexture::~RenderTexture() {
    if (epoch_ != 0 && epoch_ == Gpu::Epoch()) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    }
}

// version_ plays no part here: the contents come from drawing, so the objects are made once per
// context and kept at the size given to the constructor.
bool RenderTexture::EnsureUploaded() const {
    if (epoch_ != Gpu::Epoch()) {
        id_ = fbo_ = depthRb_ = 0;
        epoch_ = Gpu::Epoch();
    }
    if (id_ && fbo_) return true;
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampler();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id_, 0);
    if (depth_) {
        glGenRenderbuffers(1, &depthRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Done before the status test, so a failed target does not stay bound and catch later drawing.
    // BindTarget binds it again after this.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("render target '", name_, "' is incomplete (status ", static_cast<unsigned>(status), ")");
        return false;
    }
    return Gpu::CheckErrors("render target");
}

// Leaves the target bound and does not touch the viewport; both are the caller's to set and
// restore.
bool RenderTexture::BindTarget() const {
    if (!Gpu::Available() || !EnsureUploaded()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

// On failure `out` keeps its old contents. On success framebuffer 0 is bound afterwards, so a
// caller in the middle of drawing to a target must bind it again.
bool RenderTexture::ReadPixels(Image& out) const {
    if (!BindTarget()) return false;
    out = Image(width_, height_);
    std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(out.pixels.data() + row * y, rows.data() + row * (height_ - 1 - y), row);
    return true;
}

// --- built-in pictures ------------------------------------------------------------------------

namespace {

using Shade = float (*)(float x, float y);  // x, y in -1..1; returns alpha 0..1

// `filter`: smooth fall-offs need no mip levels (shrunk, they do not shimmer, and a bilinear
// read is the cheaper one); pictures with fine lines keep them.
TexturePtr MakeRadial(const char* name, int size, Shade shade, TextureFilter filter) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at texel centres, which keeps the picture symmetric: with size 64, x = 0
            // gives -0.984 and x = 63 gives +0.984.
            float fx = (x + 0.5f) / size * 2.f - 1.f, fy = (y + 0.5f) / size * 2.f - 1.f;
            float a = std::clamp(shade(fx, fy), 0.f, 1.f);
            uint8_t* p = img.At(x, y);
            // The colour is white even where alpha is 0, so filtering between texels brings no
            // dark fringe; the shape is in alpha alone.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255.f));
        }
    return Texture::FromImage(name, img, filter, TextureWrap::Clamp);
}

}  // namespace

namespace BuiltinTextures {

const TexturePtr& White() {
    // Built on the first call, without touching GL, and shared from then on: a setter called
    // through the returned pointer changes the picture for all its users.
    static TexturePtr t = Texture::Solid("White", Color4::White());
    return t;
}

const TexturePtr& Blob() {
    static TexturePtr t = MakeRadial(
        "Blob", 64,
        [](float x, float y) {
            float r = std::sqrt(x * x + y * y);
            // Alpha falls from 1 in the middle to 0 at r = 1 and stays 0 in the corners: at r =
            // 0.5, k is 0.5 and the result is 0.25 * 2 = 0.5.
            float k = std::clamp(1.f - r, 0.f, 1.f);
            return k * k * (3.f - 2.f * k);  // smooth fall-off, no hard rim
        },
        TextureFilter::Bilinear);
    return t;
}

const TexturePtr& SoftDot() {
    static TexturePtr t = MakeRadial(
        "SoftDot", 64,
        [](float x, float y) {
            float r2 = x * x + y * y;
            // The exponential alone is still about 0.01 at r = 1; the linear factor brings it to
            // exactly 0 there, so no rim shows. The 1.2 lifts the middle above 1, which MakeRadial
            // clamps.
            return std::exp(-r2 * 4.5f) * std::clamp(1.f - std::sqrt(r2), 0.f, 1.f) * 1.2f;
        },
        TextureFilter::Bilinear);
    return t;
}

const TexturePtr& Spark() {
    static TexturePtr t = MakeRadial(
        "Spark", 64,
        [](float x, float y) {
            float ax = std::fabs(x), ay = std::fabs(y);
            // Each product is thin along one axis and long along the other, and their sum makes
            // the four points: at (0.5, 0) it is about 0.33, at (0.5, 0.5) under 0.001.
            float star =
                std::exp(-ax * 14.f) * std::exp(-ay * 2.2f) + std::exp(-ay * 14.f) * std::exp(-ax * 2.2f);
            float core = std::exp(-(x * x + y * y) * 18.f);
            return std::min(1.f, star + core);
        },
        TextureFilter::Trilinear);
    return t;
}

const TexturePtr& Ring() {
    static TexturePtr t = MakeRadial(
        "Ring", 128,
        [](float x, float y) {
            float r = std::sqrt(x * x + y * y);
            // Distance from the ring's centre line in units of its softness: alpha is 1 at r =
            // 0.82, about 0.37 at 0.91, and 0.02 at the picture's edge.
            float d = (r - 0.82f) / 0.09f;
            return std::exp(-d * d);
        },
        TextureFilter::Trilinear);
    return t;
}

}  // namespace BuiltinTextures

}  // namespace rr
