#pragma once
// Sprite atlases: pictures holding many named sprites, built at start-up from cells that code draws
// with cairo, and a registry that finds any sprite by name across all atlases.
//
// Pixels are straight-alpha RGBA (see Image.h). Each sprite is surrounded by `padding` pixels that
// repeat its outermost row and column (edge extrusion), so bilinear filtering at a sprite's edge
// never picks up a neighbour; fully transparent pixels carry the colour of the visible pixels next
// to them, so filtering does not darken antialiased edges either.
#include <cairo.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/ui/Image.h"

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
class Atlas {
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
    const Image& GetImage() const;
    bool IsDrawn() const;
    const std::vector<SpriteRect>& Sprites() const { return sprites_; }

    // False (and nothing added) for an empty or taken name or a rectangle outside the image.
    bool Add(SpriteRect rect);
    const SpriteRect* Find(std::string_view sprite) const;
    UvRect Uv(const SpriteRect& rect) const;

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // On the heap: its address stays put when the atlas moves (textures and sprites point at
    // the image), and the once-flag that guards drawing cannot move at all.
    struct Pixels;
    std::string name_;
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

// --- Packing ---------------------------------------------------------------------------------------

struct PackSize {
    int w = 0, h = 0;
};
struct PackPlacement {
    int page = -1;     // -1: larger than a page can hold
    int x = 0, y = 0;  // top-left of the cell's own pixels; its padding lies around it
};
struct PackResult {
    std::vector<int> pageSizes;             // square pages, each a power of two
    std::vector<PackPlacement> placements;  // one per input cell, in input order
};

// Shelf packing into as few square power-of-two pages as it takes, each page as small as it can be
// (at least minSize, at most maxSize). Every cell gets `padding` free pixels on all four sides inside
// the page, so two cells are at least 2 * padding apart.
PackResult PackCells(const std::vector<PackSize>& cells, int maxSize, int padding, int minSize = 256);

// --- Building --------------------------------------------------------------------------------------

// Draws one cell. The context is translated to the cell's top-left corner and clipped to w x h; the
// cell starts fully transparent. Leave the context's state as found (cairo_save / cairo_restore).
using CellPainter = std::function<void(cairo_t* cr, double w, double h)>;

class AtlasBuilder {
public:
    explicit AtlasBuilder(std::string name, int maxSize = 2048, int padding = 2);

    void Add(std::string sprite, int w, int h, CellPainter paint, SpriteBorder border = {},
             Vec2 pivot = {0.5f, 0.5f});
    size_t CellCount() const { return cells_.size(); }

    // Packs every cell into pages that draw themselves when their pixels are first asked for
    // (each keeps a copy of its cells' painters). The first page carries the builder's name,
    // later ones the name followed by "_1", "_2"... A cell too large for a page, or repeating an
    // earlier cell's name, is left out and logged.
    std::vector<Atlas> Layout() const;
    // The same pages, drawn now.
    std::vector<Atlas> Build() const;

private:
    struct Cell {
        std::string name;
        int w, h;
        CellPainter paint;
        SpriteBorder border;
        Vec2 pivot;
    };
    std::string name_;
    int maxSize_;
    int padding_;
    std::vector<Cell> cells_;
};

// Writes every atlas as DIR/<atlas name>.png with a DIR/<atlas name>.txt listing its sprites
// (name x y w h, border l r t b), drawing those not drawn yet. Creates DIR. Returns the number of
// atlases written.
int WriteAtlasPngs(const AtlasRegistry& registry, const std::string& dir);

}  // namespace rr
