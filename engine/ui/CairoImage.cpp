/*
 * Turns a cairo picture into an Image: unusable surfaces are refused first, then the pixels are
 * copied across in one call.
 */
#include "engine/ui/CairoImage.h"

#include <cairo.h>

namespace rr {

Image ImageFromCairoSurface(cairo_surface_t* surface) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return {};
    // Cairo may still hold pending drawing, which the bytes read below would lack.
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    Image out(w, h);
    if (out.Empty()) return out;
    // The stride goes along because cairo may pad rows beyond w * 4 bytes.
    CopyFromArgb32(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), 0, 0, w, h,
                   out, 0, 0);
    return out;
}

}  // namespace rr
