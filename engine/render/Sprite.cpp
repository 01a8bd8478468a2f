/*
 * Reads picture files through SDL2_image on first use and hands out ARGB bitmaps ready to draw.
 * Load shares one sprite per path, and the first question about its size or validity triggers
 * Read, which decodes once at natural size. A bitmap file keeps that single raster and drops its
 * bytes, while an SVG keeps its bytes so RasterFor can decode it again for each size step. A zero
 * size marks a sprite as not valid, and both failure paths rely on it.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/SdlHandles.h"

namespace engine {
namespace {
// Rasters kept per sprite; the least recently used goes first.
constexpr size_t kMaxRasters = 6;
constexpr int kSmallestStep = 16, kLargestStep = 2048;

// Width and height only matter for an SVG, where 0, 0 means its natural size. The loaders leave
// the stream open, so it is closed here whether or not decoding worked.
SdlSurfacePtr Decode(const std::vector<unsigned char>& bytes, bool vector, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = vector ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    return SdlSurfacePtr(s);
}

bool ToBitmap(SDL_Surface& surface, Bitmap& out) {
    SdlSurfacePtr argb(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return false;
    if (SDL_MUSTLOCK(argb.get()) && SDL_LockSurface(argb.get()) != 0) return false;
    out.width = argb->w;
    out.height = argb->h;
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        // Copied row by row because the surface's pitch may include padding, while the bitmap's
        // rows are packed.
        std::copy(row, row + out.width, out.pixels.begin() + ptrdiff_t(y) * out.width);
    }
    if (SDL_MUSTLOCK(argb.get())) SDL_UnlockSurface(argb.get());
    out.id = Bitmap::NextId();
    return true;
}
}  // namespace

// Counts from 1, so 0 is not handed out at the start; the atomic keeps ids distinct across
// threads.
std::uint64_t Bitmap::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

SpritePtr Sprite::Load(const std::filesystem::path& path) {
    static std::map<std::filesystem::path, SpritePtr> loaded;
    auto it = loaded.find(path);
    if (it != loaded.end()) return it->second;
    SpritePtr sprite(new Sprite(path));
    loaded.emplace(path, sprite);
    return sprite;
}

void Sprite::Read() {
    // Set before anything can fail, so a bad file is tried and reported once only.
    _read = true;
    auto fail = [this](const std::string& why) {
        _bytes.clear();
        _size = {};
        Log::Warning("RENDER: cannot load the image " + _path.string() + " (" + why +
                     "); its fallback shape is drawn instead");
    };
    std::ifstream in(_path, std::ios::binary);
    if (!in) return fail("no such file, or it cannot be opened");
    _bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (_bytes.empty()) return fail("the file is empty");

    SDL_RWops* rw = SDL_RWFromConstMem(_bytes.data(), int(_bytes.size()));
    _vector = rw && IMG_isSVG(rw);
    if (rw) SDL_RWclose(rw);
    // Decoding at the picture's own size checks the file and gives its proportions.
    SdlSurfacePtr natural = Decode(_bytes, _vector, 0, 0);
    if (!natural || natural->w <= 0 || natural->h <= 0)
        return fail(std::string("not a picture SDL2_image can read: ") + IMG_GetError());
    _size = {float(natural->w), float(natural->h)};
    if (!_vector) {
        // A bitmap file has one size: keep it, the file's bytes are no longer needed.
        Bitmap bitmap;
        if (!ToBitmap(*natural, bitmap))
            return fail(std::string("cannot convert its pixels: ") + SDL_GetError());
        _rasters.emplace(0, Raster{std::move(bitmap), 0});
        _bytes.clear();
    }
}

void Sprite::FitInside(Vector2 box, Vector2& offset, Vector2& fitted) const {
    if (!valid() || box.x <= 0 || box.y <= 0) {
        offset = {};
        fitted = box;
        return;
    }
    // The tighter axis decides: a 200x200 picture in a 100x50 box scales by 0.25 to 50x50, at
    // offset (25, 0).
    float scale = std::min(box.x / _size.x, box.y / _size.y);
    fitted = _size * scale;
    offset = (box - fitted) * 0.5f;
}

// From 16 the steps run 18, 21, 24, 27, 31, so a side of 30 gives 31. Anything above 2048 gets
// 2048.
int Sprite::SizeStep(float longerSide) {
    // Steps an eighth apart: a raster is at most about 12 % larger than drawn.
    int step = kSmallestStep;
    while (float(step) < longerSide && step < kLargestStep) step = int(std::ceil(float(step) * 1.125f));
    return std::min(step, kLargestStep);
}

// The returned pointer lasts until its raster is evicted or a failed decode clears them all;
// adding others does not move it.
const Bitmap* Sprite::RasterFor(Vector2 pixels) {
    if (!valid()) return nullptr;
    ++_uses;
    if (!_vector) return &_rasters.begin()->second.bitmap;
    const int step = SizeStep(std::max(std::abs(pixels.x), std::abs(pixels.y)));
    if (auto it = _rasters.find(step); it != _rasters.end()) {
        it->second.lastUsed = _uses;
        return &it->second.bitmap;
    }

    const bool wide = _size.x >= _size.y;
    const float ratio = wide ? _size.y / _size.x : _size.x / _size.y;
    // A 200x100 picture at step 31 becomes 31x16; the floor of 1 keeps very thin pictures from
    // rounding to nothing.
    const int other = std::max(1, int(std::lround(float(step) * ratio)));
    SdlSurfacePtr surface = Decode(_bytes, true, wide ? step : other, wide ? other : step);
    Bitmap bitmap;
    if (!surface || !ToBitmap(*surface, bitmap)) {
        Log::Warning("RENDER: cannot rasterise the image " + _path.string() + " at " + std::to_string(step) +
                     " pixels (" + IMG_GetError() + "); its fallback shape is drawn instead");
        _size = {};  // not valid from now on, so this is said once
        _rasters.clear();
        return nullptr;
    }
    // Evicting before inserting means the new raster cannot be the one removed.
    if (_rasters.size() >= kMaxRasters)
        _rasters.erase(std::min_element(_rasters.begin(), _rasters.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        }));
    return &_rasters.emplace(step, Raster{std::move(bitmap), _uses}).first->second.bitmap;
}

}  // namespace engine
