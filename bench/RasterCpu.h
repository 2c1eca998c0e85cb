#pragma once
// The software rasteriser's own work: llvmpipe fills pixels on threads of its own ("llvmpipe-N"),
// which a frame's wall time hides behind them. Their CPU time is what the pixels cost, however
// busy the shared machine is (only counted in the kernel's ticks, so read it over many frames).
namespace rr::bench {

// CPU milliseconds used so far by this process's threads named "llvmpipe-N" (0 elsewhere).
// Reads /proc: it allocates, so call it outside what counts allocations.
double RasterThreadsCpuMs();

}  // namespace rr::bench
