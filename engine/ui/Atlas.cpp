/*
 * Holds atlas pictures with their sprite rectangles, and looks sprites up by name across the
 * atlases of a registry. Sizes and rectangles are known at once, while pixels may wait behind a
 * painter that GetImage runs under a once-flag. The registry takes an atlas by move and then
 * indexes its sprites with views and pointers into the stored copy, so an atlas must have all its
 * sprites before it is registered. DrawAll forces the pending pictures, and WriteAtlasPngs does
 * that before it saves them.
 */
#include "engine/ui/Atlas.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>

#include "engine/core/Log.h"

namespace rr {

// --- Atlas -----------------------------------------------------------------------------------------

struct Atlas::Pixels {
    Image image;
    std::function<Image()> draw;  // empty once drawn
    std::once_flag once;
    // Kept beside the once-flag because IsDrawn has to answer without drawing or waiting.
    std::atomic<bool> drawn{false};
};

Atlas::Atlas() : pixels_(std::make_unique<Pixels>()) { pixels_->drawn = true; }

Atlas::Atlas(std::string name, Image image)
    : name_(std::move(name)),
      width_(image.width),
      height_(image.height),
      pixels_(std::make_unique<Pixels>()) {
    pixels_->image = std::move(image);
    pixels_->drawn = true;
}

Atlas::Atlas(std::string name, int width, int height, std::function<Image()> draw)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::make_unique<Pixels>()) {
    pixels_->draw = std::move(draw);
    // Tests the member, as the parameter has been moved from. With an empty painter the atlas
    // counts as drawn and its image stays default-constructed.
    pixels_->drawn = !pixels_->draw;
}

// Defaulted here, where Pixels is complete, because unique_ptr needs the full type to destroy it.
Atlas::Atlas(Atlas&&) noexcept = default;
Atlas& Atlas::operator=(Atlas&&) noexcept = default;
Atlas::~Atlas() = default;

const Image& Atlas::GetImage() const {
    static const Image kNone;
    if (!pixels_) return kNone;  // moved from
    Pixels& p = *pixels_;
    // Threads arriving during the draw block here. If the painter throws, the flag stays unset and
    // the next call tries again.
    std::call_once(p.once, [this, &p] {
        if (!p.draw) return;
        Image drawn = p.draw();
        // Sprites were placed for the laid-out size; a picture of another size would put every
        // texture coordinate in the wrong place, so it is refused rather than shown.
        if (drawn.width != width_ || drawn.height != height_) {
            Log::Error("atlas '", name_, "': drawn ", drawn.width, "x", drawn.height, " but laid out ",
                       width_, "x", height_, "; left blank");
            drawn = Image(width_, height_);
        }
        p.image = std::move(drawn);
        p.draw = nullptr;  // lets go of the painters and what they captured
        // Release pairs with the acquire in IsDrawn: a thread that reads true also sees the
        // finished image.
        p.drawn.store(true, std::memory_order_release);
    });
    return p.image;
}

bool Atlas::IsDrawn() const { return !pixels_ || pixels_->drawn.load(std::memory_order_acquire); }

bool Atlas::Add(SpriteRect rect) {
    // Touching the far edge is allowed: in an atlas 64 wide, x 60 with w 4 fits and w 5 is
    // refused.
    if (rect.name.empty() || rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.w > width_ || rect.y + rect.h > height_)
        return false;
    if (index_.find(rect.name) != index_.end()) return false;
    // The size before the push is the new sprite's index, and the name must be copied before rect
    // is moved away.
    index_.emplace(rect.name, sprites_.size());
    sprites_.push_back(std::move(rect));
    return true;
}

const SpriteRect* Atlas::Find(std::string_view sprite) const {
    auto it = index_.find(sprite);
    // Points into the vector, so a later Add to this atlas may invalidate it.
    return it == index_.end() ? nullptr : &sprites_[it->second];
}

UvRect Atlas::Uv(const SpriteRect& r) const {
    if (width_ <= 0 || height_ <= 0) return {};
    // For example, x 64 and w 32 in an atlas 256 wide give u0 0.25 and u1 0.375.
    float iw = 1.0f / static_cast<float>(width_), ih = 1.0f / static_cast<float>(height_);
    return {static_cast<float>(r.x) * iw, static_cast<float>(r.y) * ih, static_cast<float>(r.x + r.w) * iw,
            static_cast<float>(r.y + r.h) * ih};
}

// --- AtlasRegistry ---------------------------------------------------------------------------------

const Atlas* AtlasRegistry::Add(Atlas atlas) {
    if (FindAtlas(atlas.Name())) {
        Log::Error("atlas '", atlas.Name(), "' is already registered; the new one is dropped");
        return nullptr;
    }
    // A deque's emplace_back leaves existing elements in place, so earlier references and name
    // views survive.
    const Atlas& held = atlases_.emplace_back(std::move(atlas));
    for (const SpriteRect& r : held.Sprites()) {
        auto [it, added] = sprites_.try_emplace(std::string_view(r.name), SpriteRef{&held, &r});
        if (!added)
            Log::Warn("sprite '", r.name, "' of atlas '", held.Name(), "' is hidden by atlas '",
                      it->second.atlas->Name(), "'");
    }
    return &held;
}

std::optional<SpriteRef> AtlasRegistry::Find(std::string_view sprite) const {
    auto it = sprites_.find(sprite);
    if (it == sprites_.end()) return std::nullopt;
    return it->second;
}

const Atlas* AtlasRegistry::FindAtlas(std::string_view name) const {
    for (const Atlas& a : atlases_)
        if (a.Name() == name) return &a;
    return nullptr;
}

void AtlasRegistry::DrawAll() const {
    std::vector<std::future<void>> pending;
    for (const Atlas& a : atlases_)
        if (!a.IsDrawn())
            // Deferred as well: without a spare thread libstdc++ falls back to drawing on this one.
            pending.push_back(std::async(std::launch::async | std::launch::deferred, [&a] { a.GetImage(); }));
    // Waits for each draw, runs those that were deferred, and rethrows what a painter threw.
    for (auto& f : pending) f.get();
}

void AtlasRegistry::Clear() {
    sprites_.clear();  // holds views into the atlases: goes first
    atlases_.clear();
}

int WriteAtlasPngs(const AtlasRegistry& registry, const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Error("cannot create '", dir, "': ", ec.message());
        return 0;
    }
    registry.DrawAll();
    int written = 0;
    for (const Atlas& a : registry.Atlases()) {
        std::filesystem::path base = std::filesystem::path(dir) / a.Name();
        // The extension is appended as text, so a dot within an atlas name is kept. A failed write
        // skips this atlas's list too, and the loop goes on.
        if (!WritePng(a.GetImage(), base.string() + ".png")) {
            Log::Error("cannot write ", base.string(), ".png");
            continue;
        }
        std::ofstream list(base.string() + ".txt");
        for (const SpriteRect& r : a.Sprites())
            list << r.name << '\t' << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h << '\t' << r.border.left
                 << ' ' << r.border.right << ' ' << r.border.top << ' ' << r.border.bottom << '\n';
        ++written;
    }
    return written;
}

}  // namespace rr
