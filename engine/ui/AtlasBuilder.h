#pragma once
// Drawing atlases: cells that code paints with cairo, packed into as few square pages as it takes.
// See Atlas.h for what a finished atlas holds (padding, extruded edges, bled colours).
//
// The cairo context type is declared here, not included: only the painters need cairo.h. The
// declaration is cairo's own (`typedef struct _cairo cairo_t`), unchanged in cairo's whole history;
// a painter that includes <cairo.h> sees the same type.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/ui/Atlas.h"

typedef struct _cairo cairo_t;

namespace rr {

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

}  // namespace rr
