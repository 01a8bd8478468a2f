#pragma once
// What the drawing code needs from a back end: coloured triangles, pictures and text, in pixels
// with the origin at the top-left corner (the back end's own convention; Painter converts from
// screen points). Back ends: SdlBackend (a window, or an offscreen surface saved as PNG) and NullBackend
// (headless: draws nothing, counts what it was asked to draw).

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Bitmap.h"

namespace engine {

struct RenderVertex {
    float x = 0, y = 0;  // pixels, origin top-left
    Color color;
};

enum class TextAlignment { Left, Center, Right };

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void Clear(Color color) = 0;
    // Triangles: every three indices into `vertices` make one, filled with interpolated colours.
    // `blend` false promises that every vertex is opaque, which lets a back end skip blending.
    virtual void DrawTriangles(const RenderVertex* vertices, int vertexCount, const int* indices,
                               int indexCount, bool blend) = 0;
    // A picture on a quad: corners[0..3] in order around it, drawn as the triangles 0-1-2 and
    // 0-2-3, its colours multiplied by `tint` and blended over what is there by their alpha.
    virtual void DrawImage(const Bitmap& bitmap, const ImageVertex* corners, Color tint) = 0;
    // One line of text whose top edge is at `top`, aligned on `x` (left edge, centre or right edge).
    // `pixelSize` is the font's em size in pixels.
    virtual void DrawText(std::string_view text, float x, float top, float pixelSize, Color color,
                          TextAlignment alignment) = 0;
    // Width and line height in pixels of the text at that size.
    virtual Vector2 MeasureText(std::string_view text, float pixelSize) = 0;
    // Shows the frame (windows) or finishes it (offscreen).
    virtual void Present() = 0;
};

}  // namespace engine
