#pragma once
// Sprite atlases: pictures holding many named sprites (drawn at start-up by AtlasBuilder.h), and a
// registry that finds any sprite by name across all atlases.
//
// Pixels are straight-alpha RGBA (see engine/core/Image.h). Each sprite is surrounded by padding
// pixels that repeat its outermost row and column (edge extrusion), so bilinear filtering at a
// sprite's edge never picks up a neighbour; fully transparent pixels carry the colour of the
// visible pixels next to them, so filtering does not darken antialiased edges either.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Image.h"
#include "engine/math/Vec.h"

namespace rr {

// Insets of a 9-sliced sprite, in pixels from each edge: the corners keep their size, the edges
// stretch along one axis and the middle along both. All zero: the sprite is not sliced.
struct SpriteBorder {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool IsSliced() const { return left || right || top || bottom; }
    bool operator==(const SpriteBorder&) const = default;
};

struct SpriteRect {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // pixels of the atlas image; (x, y) is the top-left, y runs down
    SpriteBorder border;
    Vec2 pivot{0.5f, 0.5f};  // normalised within the sprite, (0, 0) its bottom-left corner
};

// Texture coordinates of a sprite: u to the right, v down from the image's first row.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// An atlas knows its size and its sprites from the start; its pixels may come later. A laid-out
// atlas (AtlasBuilder::Layout) draws itself the first time its pixels are asked for, so a run that
// never shows a sprite (headless) never pays for drawing one, and the window draws the atlases its
// first screen uses before the others.
class Atlas final : public ImageSource {
public:
    Atlas();
    // Drawn already.
    Atlas(std::string name, Image image);
    // Laid out: `draw` makes the width x height picture when it is first needed.
    Atlas(std::string name, int width, int height, std::function<Image()> draw);
    Atlas(Atlas&&) noexcept;
    Atlas& operator=(Atlas&&) noexcept;
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixels, drawn on the first call. Safe from several threads at once: one of them draws,
    // the others wait for it. Layout and hit-testing never need this: sizes come from Width,
    // Height and the sprites' rectangles.
    const Image& GetImage() const override;
    bool IsDrawn() const;
    const std::vector<SpriteRect>& Sprites() const { return sprites_; }

    // False (and nothing added) for an empty or taken name or a rectangle outside the image.
    [[nodiscard]] bool Add(SpriteRect rect);
    const SpriteRect* Find(std::string_view sprite) const;
    UvRect Uv(const SpriteRect& rect) const;

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::string name_;
    // On the heap: its address stays put when the atlas moves (textures and sprites point at
    // the image), and the once-flag that guards drawing cannot move at all.
    struct Pixels;
    int width_ = 0, height_ = 0;
    std::unique_ptr<Pixels> pixels_;
    std::vector<SpriteRect> sprites_;
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> index_;
};

struct SpriteRef {
    const Atlas* atlas = nullptr;
    const SpriteRect* rect = nullptr;
};

// Every atlas of the game; finds a sprite by name in O(1) whichever atlas holds it.
class AtlasRegistry {
public:
    AtlasRegistry() = default;
    AtlasRegistry(const AtlasRegistry&) = delete;
    AtlasRegistry& operator=(const AtlasRegistry&) = delete;

    // Takes the atlas. A sprite name already held by an earlier atlas keeps pointing there (logged).
    // An atlas name already taken: nothing is added and the result is null.
    const Atlas* Add(Atlas atlas);
    std::optional<SpriteRef> Find(std::string_view sprite) const;
    const Atlas* FindAtlas(std::string_view name) const;
    // In the order added; the references stay valid until Clear.
    const std::deque<Atlas>& Atlases() const { return atlases_; }
    size_t SpriteCount() const { return sprites_.size(); }
    // Draws every atlas not drawn yet, several at a time (the tools that need every pixel).
    void DrawAll() const;
    void Clear();

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::deque<Atlas> atlases_;
    std::unordered_map<std::string_view, SpriteRef, NameHash, std::equal_to<>>
        sprites_;  // views into atlases_
};

// Writes every atlas as DIR/<atlas name>.png with a DIR/<atlas name>.txt listing its sprites
// (name x y w h, border l r t b). Creates DIR. Returns the number of atlases written.
int WriteAtlasPngs(const AtlasRegistry& registry, const std::string& dir);

}  // namespace rr
