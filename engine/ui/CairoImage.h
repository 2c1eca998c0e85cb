#pragma once
// From cairo's image surfaces (premultiplied ARGB32) to rr::Image (straight alpha, see
// engine/core/Image.h), for the code that draws pictures with cairo.
//
// The surface type is declared here, not included: cairo.h is large and only the files that draw
// need it. The declaration is cairo's own (`typedef struct _cairo_surface cairo_surface_t`), which
// has not changed in cairo's whole history; a file that also includes <cairo.h> sees the same type.
#include "engine/core/Image.h"

typedef struct _cairo_surface cairo_surface_t;

namespace rr {

// The whole of an ARGB32 image surface as a straight-alpha Image (flushes the surface first).
// Other formats give an empty Image.
Image ImageFromCairoSurface(cairo_surface_t* surface);

}  // namespace rr
