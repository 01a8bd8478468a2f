#pragma once
// Triangle filling straight into a 32-bit ARGB surface, for the offscreen back end. SDL's own
// software geometry blends each translucent triangle through a temporary surface, which makes
// particles and translucent UI slow; this fills spans in place.
//
// Coverage follows pixel centres with half-open spans, so triangles that share an edge (the fans
// every shape is made of) neither overlap nor leave gaps, and translucent shapes show no seams.
// Smooth edges come with the triangles (Painter adds a fringe whose alpha fades out, see
// EdgeCoverage), so the raster only interpolates colours; opaque pixels skip blending.

#include <SDL.h>

#include "engine/render/RenderBackend.h"

namespace engine {

class SoftwareRaster {
public:
    // `surface` must be SDL_PIXELFORMAT_ARGB8888. Colours are interpolated across each triangle;
    // with `blend` they are mixed over what is there by their alpha.
    static void FillTriangles(SDL_Surface& surface, const RenderVertex* vertices, int vertexCount,
                              const int* indices, int indexCount, bool blend);
    // A picture on the quad `corners` (triangles 0-1-2 and 0-2-3), sampled bilinearly, its colours
    // multiplied by `tint` and blended over the surface; same coverage rule as the triangles.
    // The same picture at the same place with the same tint as one of the last few is blended from
    // the samples it took then (a button's icon in every frame), pixel for pixel the same.
    static void FillImage(SDL_Surface& surface, const Bitmap& bitmap, const ImageVertex* corners, Color tint);
    // Drops those samples (for tests: the next picture is sampled afresh).
    static void ForgetImages();
    // `picture` (ARGB8888) with its top-left corner at (x, y), clipped to the surface, its colour
    // and alpha multiplied by `mod` (bytes) and blended over: the arithmetic of SDL's own blit of
    // a texture with colour and alpha modulation, pixel for pixel, without its work on the
    // transparent pixels (most of a line of text). Returns false for a picture in another format.
    static bool BlitModulated(SDL_Surface& surface, const SDL_Surface& picture, int x, int y, SDL_Color mod);
    // A coverage mask (ARGB8888, only its alpha read, as in white text) scaled by `scale` with its
    // top-left corner at (x, y), filtered bilinearly and blended over in the colour `mod`. Returns
    // false for a picture in another format.
    static bool BlitScaledMask(SDL_Surface& surface, const SDL_Surface& mask, float x, float y, float scale,
                               SDL_Color mod);
};

}  // namespace engine
