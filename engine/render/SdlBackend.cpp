#include "engine/render/SdlBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SoftwareRaster.h"

namespace engine {
namespace {
// Clamped before the conversion because a byte would wrap: 1.2 would become 306 and end up as 50.
Uint8 ToByte(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Text and picture textures not drawn for this many frames are freed.
constexpr long kTextCacheFrames = 120;
// A shrinking text is drawn from a rendering at most this much larger (bilinear filtering keeps a
// picture shrunk by up to a fifth as sharp as rendered). Half a second at one size, and it is
// rendered at that size.
constexpr float kMaxTextShrink = 1.25f;
constexpr long kSettleFrames = 30;
constexpr int kLargestFont = 512;
}  // namespace

// Each failure throws, and the unique_ptr then runs the destructor, which undoes just the steps
// that had succeeded.
std::unique_ptr<SdlBackend> SdlBackend::OpenWindow(const WindowOptions& options) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    // Touch screens send real touch events; do not let SDL turn them into mouse events as well,
    // the input layer maps the first finger onto mouse button 0 itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw SdlBackendError(std::string("no display available (") + SDL_GetError() + ")");
    b->_videoInitialised = true;
    // With no display SDL falls back to its offscreen or dummy driver, which opens a "window"
    // nobody can see; only use those when asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested))
        throw SdlBackendError("no display available (DISPLAY is not set or cannot be opened)");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    b->_window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags));
    if (!b->_window) throw SdlBackendError(std::string("cannot open a window (") + SDL_GetError() + ")");
    // Failure is not fatal yet. The choices are tried in turn: an accelerated renderer, the
    // window's own surface, then SDL's software renderer for the window.
    b->_renderer.reset(SDL_CreateRenderer(b->_window.get(), -1, SDL_RENDERER_ACCELERATED));
    b->_accelerated = b->_renderer != nullptr;
    if (!b->_renderer && !b->AttachWindowSurface())
        b->_renderer.reset(SDL_CreateRenderer(b->_window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!b->_renderer)
        throw SdlBackendError(std::string("cannot create a renderer (") + SDL_GetError() + ")");
    SDL_SetRenderDrawBlendMode(b->_renderer.get(), SDL_BLENDMODE_BLEND);
    // The size is read back from the renderer because a high-density display can give the window
    // more pixels than the units asked for.
    b->RefreshSize();
    b->InitText();
    return b;
}

// The software renderer draws into a surface in memory, which ReadPixel and SavePng then read. The
// video subsystem is not started here, so no display is needed.
std::unique_ptr<SdlBackend> SdlBackend::CreateOffscreen(int width, int height) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    width = std::max(width, 1);
    height = std::max(height, 1);
    b->_surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!b->_surface)
        throw SdlBackendError(std::string("cannot create an offscreen surface (") + SDL_GetError() + ")");
    b->_renderer.reset(SDL_CreateSoftwareRenderer(b->_surface.get()));
    if (!b->_renderer)
        throw SdlBackendError(std::string("cannot create a software renderer (") + SDL_GetError() + ")");
    SDL_SetRenderDrawBlendMode(b->_renderer.get(), SDL_BLENDMODE_BLEND);
    b->_width = width;
    b->_height = height;
    b->InitText();
    return b;
}

SdlBackend::~SdlBackend() {
    // Textures and fonts go before the renderer and TTF they belong to.
    _texts.clear();
    _images.clear();
    _fonts.clear();
    // The renderer goes before the surface or window it draws on.
    _renderer.reset();
    _surface.reset();
    _window.reset();
    if (_ttfInitialised) TTF_Quit();
    if (_videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::InitText() {
    _fontPath = FontLibrary::Resolve();
    // Every size is a font of its own (a text that grows opens a new one every few frames): read
    // from memory, opening one costs a fifth of reading the file again.
    if (std::ifstream file{_fontPath, std::ios::binary}) {
        _fontData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (!file.good() && !file.eof()) _fontData.clear();
    }
    if (TTF_Init() != 0) throw SdlBackendError(std::string("cannot start SDL_ttf (") + TTF_GetError() + ")");
    _ttfInitialised = true;
    // Open one size now so an unreadable font file is reported at start-up.
    if (!FontFor(24))
        throw FontNotFoundError("RENDER: cannot open the font " + _fontPath.string() + " (" + TTF_GetError() +
                                ")");
}

// Puts a software renderer on the window's surface. When it returns false no member has changed,
// so the caller can fall back to another renderer.
bool SdlBackend::AttachWindowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(_window.get());
    // The raster writes ARGB words; a surface without alpha ignores the top byte.
    if (!surface || (surface->format->format != SDL_PIXELFORMAT_ARGB8888 &&
                     surface->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(surface));
    if (!renderer) return false;
    // Textures of the renderer that goes.
    _texts.clear();
    _images.clear();
    _renderer = std::move(renderer);
    _windowSurface = surface;
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
    return true;
}

// Brings the size up to date after the window may have changed; an offscreen surface keeps the
// size it was created with.
void SdlBackend::RefreshSize() {
    if (_surface) return;
    // SDL invalidates a window's surface when the window is resized, so the surface is fetched
    // again and a new renderer built on it. If that fails, drawing moves to SDL's software
    // renderer for the window.
    if (_windowSurface && !AttachWindowSurface()) {
        _windowSurface = nullptr;
        _texts.clear();
        _images.clear();
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!_renderer)
            throw SdlBackendError(std::string("cannot create a renderer (") + SDL_GetError() + ")");
        SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
    _width = std::max(w, 1);
    _height = std::max(h, 1);
}

void SdlBackend::Clear(Color c) {
    SDL_SetRenderDrawColor(_renderer.get(), ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderClear(_renderer.get());
}

void SdlBackend::DrawTriangles(const RenderVertex* vertices, int vertexCount, const int* indices,
                               int indexCount, bool blend) {
    if (vertexCount <= 0 || indexCount < 3) return;
    if (SDL_Surface* target = RasterTarget()) {
        // Fill the surface directly, after whatever SDL still has queued for it.
        SDL_RenderFlush(_renderer.get());
        SoftwareRaster::FillTriangles(*target, vertices, vertexCount, indices, indexCount, blend);
        return;
    }
    // The member buffer keeps its capacity between batches, which saves an allocation per call.
    _scratch.resize(size_t(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const RenderVertex& v = vertices[i];
        _scratch[size_t(i)] =
            SDL_Vertex{SDL_FPoint{v.x, v.y},
                       SDL_Color{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                       SDL_FPoint{0, 0}};
    }
    // Blending costs the software renderer about as much as filling; opaque batches skip it.
    SDL_SetRenderDrawBlendMode(_renderer.get(), blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(_renderer.get(), nullptr, _scratch.data(), vertexCount, indices, indexCount);
}

// Pixels are uploaded once per bitmap id. Pixels changed under the same id do not show while the
// entry is cached, so new content needs a new id.
SDL_Texture* SdlBackend::TextureFor(const Bitmap& bitmap) {
    auto it = _images.find(bitmap.id);
    if (it == _images.end()) {
        ImageEntry entry;
        entry.texture.reset(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height));
        if (!entry.texture) return nullptr;
        // The row length is in bytes, four per pixel with no padding: a width of 64 gives 256.
        SDL_UpdateTexture(entry.texture.get(), nullptr, bitmap.pixels.data(), bitmap.width * 4);
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        it = _images.emplace(bitmap.id, std::move(entry)).first;
    }
    // Stamped on hits as well as on creation, which keeps a picture in use from being dropped by
    // Present.
    it->second.lastUsed = _frame;
    return it->second.texture.get();
}

void SdlBackend::DrawImage(const Bitmap& bitmap, const ImageVertex* corners, Color tint) {
    if (bitmap.width <= 0 || bitmap.height <= 0 || tint.a <= 0) return;
    if (SDL_Surface* target = RasterTarget()) {
        SDL_RenderFlush(_renderer.get());
        SoftwareRaster::FillImage(*target, bitmap, corners, tint);
        return;
    }
    SDL_Texture* texture = TextureFor(bitmap);
    if (!texture) return;
    // The same colour goes on all four corners, and SDL multiplies it with the texture to give the
    // tint.
    const SDL_Color color{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i)
        quad[i] =
            SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y}, color, SDL_FPoint{corners[i].u, corners[i].v}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer.get(), texture, quad, 4, indices, 6);
}

TTF_Font* SdlBackend::FontFor(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, kLargestFont);
    auto it = _fonts.find(pixelSize);
    if (it != _fonts.end()) return it->second.get();
    TtfFontPtr font(
        _fontData.empty()
            ? TTF_OpenFont(_fontPath.string().c_str(), pixelSize)
            : TTF_OpenFontRW(SDL_RWFromConstMem(_fontData.data(), int(_fontData.size())), 1, pixelSize));
    if (!font) return nullptr;
    TTF_Font* raw = font.get();
    _fonts.emplace(pixelSize, std::move(font));
    return raw;
}

SdlBackend::TextEntry* SdlBackend::TextureFor(std::string_view text, int pixelSize) {
    auto key = std::pair<std::string, int>(std::string(text), pixelSize);
    auto it = _texts.find(key);
    if (it != _texts.end()) {
        it->second.lastUsed = _frame;
        return &it->second;
    }
    TTF_Font* font = FontFor(pixelSize);
    if (!font) return nullptr;
    // Rendered white and tinted per draw, so one texture serves every colour and fade.
    SdlSurfacePtr surface(TTF_RenderUTF8_Blended(font, key.first.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surface) return nullptr;
    TextEntry entry;
    entry.texture.reset(SDL_CreateTextureFromSurface(_renderer.get(), surface.get()));
    if (!entry.texture) return nullptr;
    entry.width = surface->w;
    entry.height = surface->h;
    entry.lastUsed = _frame;
    if (RasterTarget()) entry.surface = std::move(surface);
    return &_texts.emplace(std::move(key), std::move(entry)).first->second;
}

int SdlBackend::ScaledFromSize(const std::string& text, int pixelSize) const {
    // A text drawn in the last frame at a larger size and not yet in this one is shrinking (the
    // same words drawn twice at two sizes are not). A growing one is rendered at each size: drawn
    // from a larger rendering, a large title would cost more in filtering than its few sizes do.
    int within = 0;
    for (auto it = _texts.lower_bound(std::pair<std::string, int>(text, INT_MIN));
         it != _texts.end() && it->first.first == text; ++it) {
        const int size = it->first.second;
        if (it->second.scaledFrom != 0 || it->second.lastUsed != _frame - 1 || size <= pixelSize) continue;
        if (float(size) <= float(pixelSize) * kMaxTextShrink && (within == 0 || size < within)) within = size;
    }
    return within;
}

SdlBackend::TextEntry* SdlBackend::RenderingFor(std::string_view text, float pixelSize, float& scale) {
    scale = 1;
    const int size = int(std::lround(pixelSize));
    auto key = std::pair<std::string, int>(std::string(text), size);
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        const int from = ScaledFromSize(key.first, size);
        if (from == 0 || from == size) return TextureFor(text, size);
        TextEntry standIn;
        standIn.scaledFrom = from;
        standIn.firstShown = _frame;
        it = _texts.emplace(key, std::move(standIn)).first;
    }
    TextEntry& entry = it->second;
    entry.lastUsed = _frame;
    if (entry.scaledFrom == 0) return &entry;
    // A size held this long has stopped changing: it gets its own, sharper rendering.
    if (_frame - entry.firstShown > kSettleFrames) {
        _texts.erase(it);
        return TextureFor(text, size);
    }
    TextEntry* source = TextureFor(text, entry.scaledFrom);
    if (source) scale = pixelSize / float(entry.scaledFrom);
    return source;
}

void SdlBackend::DrawScaled(TextEntry& entry, float left, float top, float scale, SDL_Color mod) {
    if (SDL_Surface* target = RasterTarget(); target && entry.surface) {
        SDL_RenderFlush(_renderer.get());
        if (SoftwareRaster::BlitScaledMask(*target, *entry.surface, left, top, scale, mod)) return;
    }
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(entry.texture.get(), mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(entry.texture.get(), mod.a);
    SDL_FRect dst{left, top, float(entry.width) * scale, float(entry.height) * scale};
    SDL_RenderCopyF(_renderer.get(), entry.texture.get(), nullptr, &dst);
    // Drawn at its own size the text stays unfiltered, also at a fractional position; the mode is
    // read when the queued copies are drawn.
    SDL_RenderFlush(_renderer.get());
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeNearest);
}

void SdlBackend::DrawText(std::string_view text, float x, float top, float pixelSize, Color color,
                          TextAlignment alignment) {
    if (text.empty() || color.a <= 0 || pixelSize < 1) return;
    // A shrinking text would open a font size every few frames, each costing a fifth of a frame's
    // drawing; it is drawn scaled from one rendering instead (and more smoothly: by the fraction
    // of a pixel, not a pixel at a time) until its size settles.
    float scale = 1;
    TextEntry* entry = RenderingFor(text, pixelSize, scale);
    if (!entry) return;
    const float width = float(entry->width) * scale;
    float left = x;
    if (alignment == TextAlignment::Center) left -= width * 0.5f;
    if (alignment == TextAlignment::Right) left -= width;
    const SDL_Color mod{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    if (scale != 1) {
        DrawScaled(*entry, left, top, scale, mod);
        return;
    }
    // Tinted or translucent text on a raster target is blended here, where transparent pixels
    // cost nothing (SDL's modulating blit works through each of them); SDL places a copy at the
    // whole pixel toward zero. Plain white text takes SDL's own fast blit.
    SDL_Surface* target = RasterTarget();
    if (target && entry->surface && (mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255)) {
        SDL_RenderFlush(_renderer.get());
        if (SoftwareRaster::BlitModulated(*target, *entry->surface, int(left), int(top), mod)) return;
    }
    SDL_SetTextureColorMod(entry->texture.get(), mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(entry->texture.get(), mod.a);
    SDL_FRect dst{left, top, float(entry->width), float(entry->height)};
    SDL_RenderCopyF(_renderer.get(), entry->texture.get(), nullptr, &dst);
}

// Rounds the size as DrawText does, so the measure fits what is drawn. Empty text has zero width
// but still a full line height.
Vector2 SdlBackend::MeasureText(std::string_view text, float pixelSize) {
    TTF_Font* font = FontFor(int(std::lround(pixelSize)));
    if (!font) return {};
    int w = 0, h = TTF_FontHeight(font);
    if (!text.empty()) TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
    return {float(w), float(h)};
}

void SdlBackend::Present() {
    // An offscreen frame only needs its queued drawing finished. A window surface must also be
    // copied to the window, and a window renderer presents itself.
    if (_surface) {
        SDL_RenderFlush(_renderer.get());
    } else if (_windowSurface) {
        SDL_RenderFlush(_renderer.get());
        SDL_UpdateWindowSurface(_window.get());
    } else {
        SDL_RenderPresent(_renderer.get());
    }
    ++_frame;
    // Something last drawn in frame 10 survives while the counter is at most 130 and goes when it
    // reaches 131.
    std::erase_if(_texts, [this](const auto& kv) { return _frame - kv.second.lastUsed > kTextCacheFrames; });
    std::erase_if(_images, [this](const auto& kv) { return _frame - kv.second.lastUsed > kTextCacheFrames; });
}

// Takes screen coordinates with the origin at the bottom-left. Without an offscreen surface, or
// outside it, the result is the clear colour.
Color SdlBackend::ReadPixel(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return Color::clear();
    SDL_RenderFlush(_renderer.get());
    // Surface rows run from the top: with a height of 960, y 0 is row 959.
    int row = _height - 1 - y;
    const auto* pixels = static_cast<const Uint8*>(_surface->pixels);
    // Rows are stepped by the pitch in bytes, since a surface may pad its rows beyond four bytes
    // per pixel.
    Uint32 p = *reinterpret_cast<const Uint32*>(pixels + row * _surface->pitch + x * 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, _surface->format, &r, &g, &b, &a);
    return Color::FromBytes(r, g, b, a);
}

bool SdlBackend::SavePng(const std::filesystem::path& path) const {
    if (!_surface) {
        Log::Error("RENDER: only an offscreen frame can be saved as PNG");
        return false;
    }
    // Drawing still in SDL's queue would be missing from the file.
    SDL_RenderFlush(_renderer.get());
    if (IMG_SavePNG(_surface.get(), path.string().c_str()) != 0) {
        Log::Error("RENDER: cannot write the screenshot " + path.string() + " (" + IMG_GetError() + ")");
        return false;
    }
    return true;
}

}  // namespace engine
