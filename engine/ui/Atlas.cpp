#include "engine/ui/Atlas.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace rr {

// --- Atlas -----------------------------------------------------------------------------------------

bool Atlas::Add(SpriteRect rect) {
    if (rect.name.empty() || rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.w > image_.width || rect.y + rect.h > image_.height)
        return false;
    if (index_.find(rect.name) != index_.end()) return false;
    index_.emplace(rect.name, sprites_.size());
    sprites_.push_back(std::move(rect));
    return true;
}

const SpriteRect* Atlas::Find(std::string_view sprite) const {
    auto it = index_.find(sprite);
    return it == index_.end() ? nullptr : &sprites_[it->second];
}

UvRect Atlas::Uv(const SpriteRect& r) const {
    if (image_.Empty()) return {};
    float iw = 1.0f / static_cast<float>(image_.width), ih = 1.0f / static_cast<float>(image_.height);
    return {static_cast<float>(r.x) * iw, static_cast<float>(r.y) * ih, static_cast<float>(r.x + r.w) * iw,
            static_cast<float>(r.y + r.h) * ih};
}

// --- AtlasRegistry ---------------------------------------------------------------------------------

const Atlas* AtlasRegistry::Add(Atlas atlas) {
    if (FindAtlas(atlas.Name())) {
        Log::Error("atlas '", atlas.Name(), "' is already registered; the new one is dropped");
        return nullptr;
    }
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
    int written = 0;
    for (const Atlas& a : registry.Atlases()) {
        std::filesystem::path base = std::filesystem::path(dir) / a.Name();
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
