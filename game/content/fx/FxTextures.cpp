/*
 * Paints two white pictures, one through cairo and one pixel by pixel. Each is built on the first
 * call and kept in a static, so later calls return the same texture object, which lets the
 * material cache keyed by its address find it again.
 */
#include "game/content/fx/FxTextures.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Image.h"
#include "engine/ui/CairoImage.h"
#include "game/content/sprites/SpritePaint.h"

namespace rr::fxtex {

const TexturePtr& Star() {
    static TexturePtr t = [] {
        constexpr int kSize = 64;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
        cairo_t* cr = cairo_create(s);
        // A soft halo first, so a small star on screen still carries some glow around it.
        cairo_pattern_t* halo = cairo_pattern_create_radial(32, 33, 0, 32, 33, 31);
        cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, 0.45);
        // Clear at radius 31 from (32, 33), inside the 64-pixel square, so the halo shows no cut
        // edge.
        cairo_pattern_add_color_stop_rgba(halo, 1, 1, 1, 1, 0);
        cairo_set_source(cr, halo);
        cairo_paint(cr);
        cairo_pattern_destroy(halo);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        paint::Star(cr, 32, 34, 25, 11);
        paint::FillAndOutline(cr, paint::kWhite, 4.0);
        cairo_destroy(cr);
        Image img = ImageFromCairoSurface(s);
        cairo_surface_destroy(s);
        // Mip levels: the stars are drawn from a few pixels to a quarter of the screen.
        return Texture::FromImage("FxStar", img, TextureFilter::Trilinear);
    }();
    return t;
}

const TexturePtr& Band() {
    static TexturePtr t = [] {
        constexpr int kWidth = 32, kHeight = 4;
        Image img(kWidth, kHeight);
        for (int x = 0; x < kWidth; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kWidth * 2.f - 1.f;
            // The 1.1 gain flattens the top and the 0.04 offset pulls down the tail: the four
            // middle columns clamp to 255, while the outermost (u = -0.97) gets about 0.015,
            // stored as 4.
            const float a = std::clamp(std::exp(-u * u * 3.2f) * 1.1f - 0.04f, 0.f, 1.f);
            for (int y = 0; y < kHeight; ++y) {
                uint8_t* p = img.At(x, y);
                // White even where alpha is near zero, so filtering brings no dark fringe.
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(a * 255.f));
            }
        }
        return Texture::FromImage("FxBand", img, TextureFilter::Bilinear, TextureWrap::Repeat);
    }();
    return t;
}

}  // namespace rr::fxtex
