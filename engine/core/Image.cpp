/*
 * Converts pixels between straight RGBA bytes and cairo's premultiplied ARGB32 words, and saves a
 * picture as PNG by way of a cairo surface. Going to cairo multiplies each colour by its alpha;
 * coming back divides it out through a table of reciprocals built once, on first use.
 */
#include "engine/core/Image.h"

#include <cairo.h>

#include <array>
#include <cstring>

namespace rr {
namespace {

// 65536 * 255 / a, so that c * 255 / a becomes a multiply and a shift in the hot loop.
const std::array<uint32_t, 256>& Reciprocals() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        // Adding a / 2 rounds to nearest. Entry 0 stays 0, and the copy below handles zero alpha
        // before looking anything up.
        for (uint32_t a = 1; a < 256; ++a) t[a] = (255u * 65536u + a / 2) / a;
        return t;
    }();
    return table;
}

}  // namespace

Image::Image(int w, int h) {
    // Width and height stay 0 here, so Empty() holds and no pixels are allocated.
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * h * 4, 0);
}

void CopyFromArgb32(const uint8_t* data, int stride, int sx, int sy, int w, int h, Image& out, int dx,
                    int dy) {
    const auto& recip = Reciprocals();
    for (int row = 0; row < h; ++row) {
        // Read whole words: the channel order inside a word does not depend on the byte order.
        const auto* src =
            reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(sy + row) * stride) + sx;
        uint8_t* dst = out.At(dx, dy + row);
        for (int col = 0; col < w; ++col, dst += 4) {
            uint32_t p = src[col];
            uint32_t a = p >> 24;
            if (a == 0) {
                // Premultiplied colour is gone at zero alpha, so there is nothing to divide back.
                std::memset(dst, 0, 4);
                continue;
            }
            uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (a != 255) {
                // With a = 128, k is 130560, and a stored 64 becomes (64 * 130560 + 32768) >> 16 =
                // 128. Even c = 255 with a = 1 fits in 32 bits.
                uint32_t k = recip[a];
                // Cairo never stores a channel above alpha, but a hand-made buffer might.
                r = (r * k + 32768) >> 16;
                g = (g * k + 32768) >> 16;
                b = (b * k + 32768) >> 16;
                if (r > 255) r = 255;
                if (g > 255) g = 255;
                if (b > 255) b = 255;
            }
            dst[0] = static_cast<uint8_t>(r);
            dst[1] = static_cast<uint8_t>(g);
            dst[2] = static_cast<uint8_t>(b);
            dst[3] = static_cast<uint8_t>(a);
        }
    }
}

void CopyToArgb32(const Image& image, uint8_t* data, int stride) {
    for (int y = 0; y < image.height; ++y) {
        auto* dst = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        const uint8_t* src = image.At(0, y);
        for (int x = 0; x < image.width; ++x, src += 4) {
            uint32_t a = src[3];
            // Adding 127 rounds to nearest: 255 at alpha 128 is stored as 128, which the reverse
            // copy turns back into 255.
            uint32_t r = (src[0] * a + 127) / 255, g = (src[1] * a + 127) / 255, b = (src[2] * a + 127) / 255;
            dst[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

bool WritePng(const Image& image, const std::string& path) {
    if (image.Empty()) return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        // Cairo requires a flush before its pixels are touched directly and a mark_dirty
        // afterwards, or it may work from stale contents.
        cairo_surface_flush(s);
        CopyToArgb32(image, cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s));
        cairo_surface_mark_dirty(s);
        ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    }
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace rr
