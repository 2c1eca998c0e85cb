#pragma once
// Textures: a picture (kept on the CPU, uploaded lazily) or a render target.
//
// Orientation: a texture's v runs up the picture (v = 0 is the bottom row), for pictures and
// render targets alike, so meshes can use either. Pictures are stored top row first (rr::Image)
// and flipped on upload. The interface's draw list gives atlas coordinates (v down from the top
// row); the renderer converts them, so a render target shown in a widget stands upright too.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Image.h"
#include "engine/math/Vec.h"

namespace rr {

// Bilinear has no mip maps (for pictures shown about their own size); the two mipmapped ones
// are for surfaces seen shrunk: Trilinear blends two levels, MipNearest samples the nearer one
// only, at about half the cost on a software rasteriser and nearly the same look.
enum class TextureFilter { Nearest, Bilinear, Trilinear, MipNearest };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    Texture(std::string name, int width, int height);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A copy of the picture; Trilinear builds mip maps.
    static std::shared_ptr<Texture> FromImage(std::string name, const Image& image,
                                              TextureFilter filter = TextureFilter::Bilinear,
                                              TextureWrap wrap = TextureWrap::Clamp);
    static std::shared_ptr<Texture> Solid(std::string name, const Color4& c);
    // A picture painted by code the first time anything needs its pixels (its first upload, or
    // image()), or when Paint() is called: a headless run, which never draws it, never pays for
    // painting it, and a window can paint it behind the first frame (a warm-up thread) instead
    // of at the first frame that shows it. The painter runs once, and must give a picture of
    // the size stated here (a texture's size is known before its pixels: layouts read it).
    static std::shared_ptr<Texture> Painted(std::string name, int width, int height,
                                            std::function<Image()> painter,
                                            TextureFilter filter = TextureFilter::Bilinear,
                                            TextureWrap wrap = TextureWrap::Clamp);
    // Runs the painter if it has not run. Safe from any thread, also while the main thread
    // uploads (that waits for the painting); the only call of a texture that is.
    void Paint() const;
    bool painted() const;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFilter filter() const { return filter_; }
    TextureWrap wrap() const { return wrap_; }
    void SetFilter(TextureFilter f);
    void SetWrap(TextureWrap w);
    virtual bool isRenderTarget() const { return false; }

    // Replaces the picture (text labels redraw theirs); uploaded again before the next draw.
    void SetImage(const Image& image);
    const Image& image() const {
        if (painter_) Paint();
        return external_ ? *external_ : image_;
    }
    // Shows a picture owned elsewhere without copying it (atlases, labels of the interface). It
    // must outlive its uploads; call again, with a new version, whenever its pixels change.
    void SetExternalImage(const Image* image, uint32_t version);

    // --- GPU side ----------------------------------------------------------------------------------
    // Binds to a texture unit, uploading first when needed. False without a context.
    bool Bind(int unit) const;

protected:
    virtual bool EnsureUploaded() const;
    void ApplySampler() const;
    bool HasMips() const {
        return (filter_ == TextureFilter::Trilinear || filter_ == TextureFilter::MipNearest) &&
               !isRenderTarget();
    }
    std::string name_;
    int width_, height_;
    TextureFilter filter_ = TextureFilter::Bilinear;
    TextureWrap wrap_ = TextureWrap::Clamp;
    mutable Image image_;  // mutable for a Painted texture's painter only
    const Image* external_ = nullptr;
    uint32_t externalVersion_ = 0;
    unsigned version_ = 1;
    mutable unsigned uploadedVersion_ = 0;
    mutable bool samplerDirty_ = true;
    mutable uint32_t epoch_ = 0;
    mutable unsigned id_ = 0;

private:
    struct Painter {
        std::function<Image()> paint;
        std::once_flag once;
        std::atomic<bool> done{false};
    };
    std::unique_ptr<Painter> painter_;  // only for Painted; fixed after creation
};

using TexturePtr = std::shared_ptr<Texture>;

// An off-screen colour target with a depth and stencil buffer (the menus' model stage draws
// roles and balls into 512 x 512 ones). Sizes need not be powers of two; no mip maps.
class RenderTexture : public Texture {
public:
    RenderTexture(std::string name, int width, int height, bool depth = true);
    ~RenderTexture() override;
    bool isRenderTarget() const override { return true; }
    bool hasDepth() const { return depth_; }

    // Creates the GL objects when needed and binds the framebuffer. False without a context.
    bool BindTarget() const;
    // Reads the colour buffer into `out` (top row first). False without a context.
    [[nodiscard]] bool ReadPixels(Image& out) const;

protected:
    bool EnsureUploaded() const override;

private:
    bool depth_;
    mutable unsigned fbo_ = 0, depthRb_ = 0;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

// Small pictures the renderer and effects share, made by code on first use.
namespace BuiltinTextures {
const TexturePtr& White();
// A soft round shadow: dark in the middle, fading to nothing at the edge.
const TexturePtr& Blob();
// A soft glowing dot for particles.
const TexturePtr& SoftDot();
// A four-pointed sparkle.
const TexturePtr& Spark();
// A thin bright ring (shockwaves, spawn glows).
const TexturePtr& Ring();
}  // namespace BuiltinTextures

}  // namespace rr
