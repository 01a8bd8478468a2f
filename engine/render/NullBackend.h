#pragma once
// The headless back end: draws nothing, but counts what it was asked to draw so that tests can
// see a frame was produced.

#include "engine/render/RenderBackend.h"

namespace engine {

class NullBackend final : public RenderBackend {
public:
    NullBackend(int width, int height) : _width(width), _height(height) {}

    int width() const override { return _width; }
    int height() const override { return _height; }
    void Clear(Color) override { ++clears; }
    void DrawTriangles(const RenderVertex*, int, const int*, int indexCount, bool) override {
        triangles += indexCount / 3;
    }
    void DrawImage(const Bitmap&, const ImageVertex*, Color) override { ++images; }
    void DrawText(std::string_view, float, float, float, Color, TextAlignment) override { ++texts; }
    // A rough monospace estimate, enough for layout code to run headless.
    Vector2 MeasureText(std::string_view text, float pixelSize) override {
        return {float(text.size()) * pixelSize * 0.6f, pixelSize * 1.2f};
    }
    void Present() override { ++frames; }

    long clears = 0, triangles = 0, images = 0, texts = 0, frames = 0;

private:
    int _width, _height;
};

}  // namespace engine
