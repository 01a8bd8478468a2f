#pragma once
// The SDL2 back end. One class for both targets, so a screenshot is drawn by the same code as the
// window:
// - OpenWindow: a resizable window with the accelerated renderer when the machine has one;
//   otherwise its shapes are filled straight into the window's own surface, as offscreen (SDL's
//   software renderer blends every translucent triangle, and every smooth edge is one, through a
//   temporary surface).
// - CreateOffscreen: a 32-bit surface drawn by SDL's software renderer, readable pixel by pixel
//   and savable as PNG.
// Both get the same triangles, smooth edges included (Painter builds them as geometry), so a
// window's shapes are as smooth as a screenshot's; the offscreen one fills them with SoftwareRaster.
// Text goes through SDL2_ttf with the font from FontLibrary, opened when the back end is created
// (a missing font throws FontNotFoundError there, not in the middle of a frame). A shrinking text
// is drawn scaled from one rendering until its size settles, rather than opening a font size at
// every pixel it loses.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class SdlBackendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SdlBackend final : public RenderBackend {
public:
    struct WindowOptions {
        std::string title = "Ragdoll Duel";
        int width = 540;
        int height = 960;
        bool fullscreen = false;
    };

    // Throws SdlBackendError when no window can be opened (no display), FontNotFoundError when
    // there is no font.
    static std::unique_ptr<SdlBackend> OpenWindow(const WindowOptions& options);
    static std::unique_ptr<SdlBackend> CreateOffscreen(int width, int height);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    int width() const override { return _width; }
    int height() const override { return _height; }
    void Clear(Color color) override;
    void DrawTriangles(const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                       bool blend) override;
    void DrawImage(const Bitmap& bitmap, const ImageVertex* corners, Color tint) override;
    void DrawText(std::string_view text, float x, float top, float pixelSize, Color color,
                  TextAlignment alignment) override;
    Vector2 MeasureText(std::string_view text, float pixelSize) override;
    void Present() override;

    // How many font sizes have been opened (for tests).
    int fontSizesOpened() const { return int(_fonts.size()); }
    bool IsOffscreen() const { return _surface != nullptr; }
    bool IsAccelerated() const { return _accelerated; }
    SDL_Window* window() const { return _window.get(); }
    // The drawable size changed (window resized): picks up the new size.
    void RefreshSize();

    // Offscreen only. A pixel in screen convention (origin bottom-left).
    Color ReadPixel(int x, int y) const;
    // Offscreen only. Returns false (and logs) when the file cannot be written.
    bool SavePng(const std::filesystem::path& path) const;

private:
    SdlBackend() = default;
    void InitText();
    TTF_Font* FontFor(int pixelSize);
    struct TextEntry {
        SdlTexturePtr texture;
        SdlSurfacePtr surface;  // the same white text, for drawing straight into a raster target
        int width = 0, height = 0;
        long lastUsed = 0;
        // A size drawn scaled from the same text's rendering at `scaledFrom` (0: drawn as
        // rendered), since the frame `firstShown`.
        int scaledFrom = 0;
        long firstShown = 0;
    };
    TextEntry* TextureFor(std::string_view text, int pixelSize);
    // What draws `text` at `pixelSize`, and the scale it is drawn at (1 unless the text is
    // shrinking: see DrawText).
    TextEntry* RenderingFor(std::string_view text, float pixelSize, float& scale);
    // The size of the rendering a shrinking text is drawn from at `pixelSize`; 0 when it is to be
    // rendered at that size.
    int ScaledFromSize(const std::string& text, int pixelSize) const;
    void DrawScaled(TextEntry& entry, float left, float top, float scale, SDL_Color mod);
    struct ImageEntry {
        SdlTexturePtr texture;
        long lastUsed = 0;
    };
    SDL_Texture* TextureFor(const Bitmap& bitmap);
    // A window without an accelerated renderer: draws on the window's surface (again after a
    // resize, which replaces that surface). False when there is none in a format the raster fills.
    bool AttachWindowSurface();
    SDL_Surface* RasterTarget() const { return _surface ? _surface.get() : _windowSurface; }

    SdlWindowPtr _window;
    SdlSurfacePtr _surface;
    SdlRendererPtr _renderer;
    SDL_Surface* _windowSurface = nullptr;  // owned by the window
    bool _accelerated = false;
    bool _ttfInitialised = false;
    bool _videoInitialised = false;
    int _width = 0, _height = 0;
    std::filesystem::path _fontPath;
    std::vector<char> _fontData;  // the font file, kept for every size opened from it
    std::map<int, TtfFontPtr> _fonts;
    std::map<std::pair<std::string, int>, TextEntry, std::less<>> _texts;
    std::map<std::uint64_t, ImageEntry> _images;  // by Bitmap::id
    std::vector<SDL_Vertex> _scratch;
    long _frame = 0;
};

}  // namespace engine
