#pragma once
// An 8-bit RGBA picture in memory: what the renderer uploads, the atlases pack and labels draw
// into. A plain pixel buffer, so that every layer can hold one without dragging a drawing
// library's headers along (cairo stays in the .cpp files that draw; see engine/ui/CairoImage.h).
//
// Alpha is STRAIGHT (not premultiplied): a half-transparent orange pixel stores the full orange and
// alpha 128. Premultiplied ARGB32 buffers (what cairo draws into) are native-endian 32-bit words, so
// the bytes of a pixel are B, G, R, A on a little-endian machine; every crossing between the two goes
// through the two copies below, never through a memcpy.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rr {

struct Image {
    int width = 0;
    int height = 0;
    // Rows from the top, no gap between rows: pixel (x, y) is the four bytes R, G, B, A starting at
    // 4 * (y * width + x).
    std::vector<uint8_t> pixels;

    Image() = default;
    // A fully transparent picture; a negative size gives an empty one.
    Image(int w, int h);

    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* At(int x, int y) { return pixels.data() + 4 * (static_cast<size_t>(y) * width + x); }
    const uint8_t* At(int x, int y) const { return pixels.data() + 4 * (static_cast<size_t>(y) * width + x); }
};

// Copies the w x h block at (sx, sy) of a premultiplied ARGB32 buffer into `out` at (dx, dy),
// un-premultiplying. Both blocks must lie inside their pictures.
void CopyFromArgb32(const uint8_t* data, int stride, int sx, int sy, int w, int h, Image& out, int dx,
                    int dy);

// Copies the whole of `image` premultiplied into an ARGB32 buffer of the same size whose rows are
// `stride` bytes apart.
void CopyToArgb32(const Image& image, uint8_t* data, int stride);

// Writes the picture as a PNG file (for debugging and screenshots). False when it cannot (an empty
// picture, a folder that is not there or not writable); the caller says which file failed.
[[nodiscard]] bool WritePng(const Image& image, const std::string& path);

// Pixels that may be made on first use: a sprite atlas is drawn the first time something
// needs its pixels (the renderer, when a frame first shows one of its sprites), so a headless run
// never draws one. Safe to ask from several threads; the first asker makes them.
class ImageSource {
public:
    virtual ~ImageSource() = default;
    virtual const Image& GetImage() const = 0;
};

}  // namespace rr
