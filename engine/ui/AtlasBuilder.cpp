#include "engine/ui/AtlasBuilder.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "engine/core/Log.h"

namespace rr {

// --- Packing ---------------------------------------------------------------------------------------

namespace {

struct Shelf {
    int y, h, used;
};

// Places the cells of `order` on one page of side `side`; returns those that did not fit, in order.
std::vector<int> PackPage(const std::vector<PackSize>& cells, const std::vector<int>& order, int side,
                          int pad, int page, std::vector<PackPlacement>& out) {
    std::vector<Shelf> shelves;
    std::vector<int> rest;
    int bottom = 0;
    for (int i : order) {
        int ow = cells[i].w + 2 * pad, oh = cells[i].h + 2 * pad;
        Shelf* best = nullptr;
        for (Shelf& s : shelves)  // the lowest shelf that takes it wastes the least height
            if (s.h >= oh && s.used + ow <= side && (!best || s.h < best->h)) best = &s;
        if (!best && ow <= side && bottom + oh <= side) {
            shelves.push_back({bottom, oh, 0});
            bottom += oh;
            best = &shelves.back();
        }
        if (!best) {
            rest.push_back(i);
            continue;
        }
        out[i] = {page, best->used + pad, best->y + pad};
        best->used += ow;
    }
    return rest;
}

}  // namespace

PackResult PackCells(const std::vector<PackSize>& cells, int maxSize, int padding, int minSize) {
    PackResult result;
    result.placements.assign(cells.size(), PackPlacement{});
    if (padding < 0) padding = 0;
    int side = 1;  // the largest power of two not above maxSize
    while (side * 2 <= maxSize) side *= 2;
    maxSize = side;
    int lo = 1;  // the smallest power of two not below minSize, within maxSize
    while (lo < minSize && lo < maxSize) lo *= 2;
    minSize = lo;

    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const PackSize& c = cells[i];
        if (c.w > 0 && c.h > 0 && c.w + 2 * padding <= maxSize && c.h + 2 * padding <= maxSize)
            order.push_back(i);
    }
    // Tallest first keeps shelves full; ties broken by width, then input order, so the layout is stable.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (cells[a].h != cells[b].h) return cells[a].h > cells[b].h;
        if (cells[a].w != cells[b].w) return cells[a].w > cells[b].w;
        return a < b;
    });

    std::vector<PackPlacement> scratch(cells.size());
    while (!order.empty()) {
        int page = static_cast<int>(result.pageSizes.size());
        long long area = 0;
        for (int i : order)
            area += static_cast<long long>(cells[i].w + 2 * padding) * (cells[i].h + 2 * padding);
        // The smallest page that takes every remaining cell; failing that, a full page and go on.
        int chosen = maxSize;
        for (int s = minSize; s < maxSize; s *= 2) {
            if (static_cast<long long>(s) * s < area) continue;
            if (PackPage(cells, order, s, padding, page, scratch).empty()) {
                chosen = s;
                break;
            }
        }
        std::vector<int> rest = PackPage(cells, order, chosen, padding, page, result.placements);
        result.pageSizes.push_back(chosen);
        order = std::move(rest);
    }
    return result;
}

// --- Building --------------------------------------------------------------------------------------

namespace {

// Repeats the cell's outermost pixels into its padding (premultiplied words: a plain copy is right).
void Extrude(uint8_t* data, int stride, int x, int y, int w, int h, int pad) {
    auto row = [&](int r) { return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(r) * stride); };
    for (int r = y; r < y + h; ++r) {
        uint32_t* p = row(r);
        for (int k = 1; k <= pad; ++k) {
            p[x - k] = p[x];
            p[x + w - 1 + k] = p[x + w - 1];
        }
    }
    size_t bytes = static_cast<size_t>(w + 2 * pad) * 4;
    for (int k = 1; k <= pad; ++k) {
        std::memcpy(row(y - k) + x - pad, row(y) + x - pad, bytes);
        std::memcpy(row(y + h - 1 + k) + x - pad, row(y + h - 1) + x - pad, bytes);
    }
}

// Gives every fully transparent pixel of the block the alpha-weighted colour of its visible
// neighbours inside the block (alpha stays 0). Straight-alpha bilinear filtering mixes colours
// before alpha, so without this an antialiased edge fades through black.
void BleedColour(Image& img, int x0, int y0, int x1, int y1) {
    const int w = x1 - x0;
    // Per row, whether a pixel or its left or right neighbour is visible: most pixels of a block
    // are far from any edge, and this lets them be skipped with one look at three bytes.
    std::vector<uint8_t> rows(static_cast<size_t>(w) * 3);
    auto spread = [&](int y, uint8_t* out) {
        const uint8_t* p = img.At(x0, y);
        for (int i = 0; i < w; ++i) {
            uint8_t v = p[4 * i + 3];
            if (i > 0) v |= p[4 * (i - 1) + 3];
            if (i + 1 < w) v |= p[4 * (i + 1) + 3];
            out[i] = v;
        }
    };
    uint8_t* prev = rows.data();
    uint8_t* cur = prev + w;
    uint8_t* next = cur + w;
    std::fill(prev, prev + w, 0);
    spread(y0, cur);
    for (int y = y0; y < y1; ++y) {
        if (y + 1 < y1)
            spread(y + 1, next);
        else
            std::fill(next, next + w, 0);
        uint8_t* row = img.At(x0, y);
        for (int i = 0; i < w; ++i) {
            uint8_t* p = row + 4 * i;
            if (p[3] != 0 || (prev[i] | cur[i] | next[i]) == 0) continue;
            unsigned r = 0, g = 0, b = 0, wsum = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                int ny = y + dy;
                if (ny < y0 || ny >= y1) continue;
                const uint8_t* q = img.At(x0, ny);
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = i + dx;
                    if (nx < 0 || nx >= w) continue;
                    const uint8_t* n = q + 4 * nx;
                    if (n[3] == 0) continue;  // never a pixel written in this pass
                    r += n[0] * n[3];
                    g += n[1] * n[3];
                    b += n[2] * n[3];
                    wsum += n[3];
                }
            }
            p[0] = static_cast<uint8_t>(r / wsum);
            p[1] = static_cast<uint8_t>(g / wsum);
            p[2] = static_cast<uint8_t>(b / wsum);
        }
        std::swap(prev, cur);
        std::swap(cur, next);
    }
}

}  // namespace

AtlasBuilder::AtlasBuilder(std::string name, int maxSize, int padding)
    : name_(std::move(name)), maxSize_(maxSize), padding_(std::max(0, padding)) {}

void AtlasBuilder::Add(std::string sprite, int w, int h, CellPainter paint, SpriteBorder border, Vec2 pivot) {
    cells_.push_back({std::move(sprite), w, h, std::move(paint), border, pivot});
}

namespace {

// One cell where the packer put it, with its own copy of the painter: a laid-out page is drawn
// long after the builder that listed the cells has gone.
struct PlacedCell {
    int x, y, w, h;
    CellPainter paint;
};

Image DrawPage(const std::string& atlas, int side, int pad, const std::vector<PlacedCell>& cells) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(surface);
    // Curves flattened to within a third of a pixel: indistinguishable at sprite sizes, and it
    // halves the segments cairo has to rasterise.
    cairo_set_tolerance(cr, 0.3);
    for (const PlacedCell& c : cells) {
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rectangle(cr, 0, 0, c.w, c.h);
        cairo_clip(cr);
        cairo_new_path(cr);
        c.paint(cr, c.w, c.h);
        cairo_restore(cr);
    }
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        Log::Error("atlas '", atlas, "': drawing failed: ", cairo_status_to_string(cairo_status(cr)));
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);

    Image image(side, side);
    for (const PlacedCell& c : cells) {
        Extrude(data, stride, c.x, c.y, c.w, c.h, pad);
        CopyFromArgb32(data, stride, c.x - pad, c.y - pad, c.w + 2 * pad, c.h + 2 * pad, image, c.x - pad,
                       c.y - pad);
        BleedColour(image, c.x - pad, c.y - pad, c.x + c.w + pad, c.y + c.h + pad);
    }
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace

std::vector<Atlas> AtlasBuilder::Layout() const {
    std::vector<const Cell*> cells;
    std::unordered_set<std::string_view> names;
    for (const Cell& c : cells_) {
        if (c.name.empty() || !c.paint || c.w <= 0 || c.h <= 0) {
            Log::Error("atlas '", name_, "': sprite '", c.name, "' has no size or no painter; left out");
            continue;
        }
        if (!names.insert(c.name).second) {
            Log::Error("atlas '", name_, "': sprite '", c.name, "' is added twice; the second is left out");
            continue;
        }
        cells.push_back(&c);
    }
    std::vector<PackSize> sizes;
    sizes.reserve(cells.size());
    for (const Cell* c : cells) sizes.push_back({c->w, c->h});
    PackResult packed = PackCells(sizes, maxSize_, padding_);

    std::vector<Atlas> pages;
    for (size_t page = 0; page < packed.pageSizes.size(); ++page) {
        const int side = packed.pageSizes[page];
        std::vector<size_t> onPage;
        std::vector<PlacedCell> placed;
        for (size_t i = 0; i < cells.size(); ++i) {
            const PackPlacement& at = packed.placements[i];
            if (at.page != static_cast<int>(page)) continue;
            onPage.push_back(i);
            placed.push_back({at.x, at.y, cells[i]->w, cells[i]->h, cells[i]->paint});
        }
        std::string pageName = page == 0 ? name_ : name_ + "_" + std::to_string(page);
        Atlas atlas(pageName, side, side, [pageName, side, pad = padding_, placed = std::move(placed)] {
            return DrawPage(pageName, side, pad, placed);
        });
        for (size_t i : onPage) {
            const PackPlacement& at = packed.placements[i];
            // Names are unique and places inside the page by now; a refusal is a packing fault.
            if (!atlas.Add({cells[i]->name, at.x, at.y, cells[i]->w, cells[i]->h, cells[i]->border,
                            cells[i]->pivot}))
                Log::Error("atlas '", atlas.Name(), "': sprite '", cells[i]->name,
                           "' was packed outside its page; left out");
        }
        pages.push_back(std::move(atlas));
    }
    for (size_t i = 0; i < cells.size(); ++i)
        if (packed.placements[i].page < 0)
            Log::Error("atlas '", name_, "': sprite '", cells[i]->name, "' (", cells[i]->w, "x", cells[i]->h,
                       ") does not fit a ", maxSize_, " page; left out");
    return pages;
}

std::vector<Atlas> AtlasBuilder::Build() const {
    std::vector<Atlas> pages = Layout();
    for (const Atlas& page : pages) page.GetImage();
    return pages;
}

}  // namespace rr
