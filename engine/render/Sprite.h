#pragma once
// Sprite: a picture from a file, drawn by the UI's Image and the world's SpriteRenderer. SVG files
// (vector art) are rasterised through SDL2_image at the size they are drawn, once per size step,
// and kept; other formats SDL2_image reads are decoded once at their own size.
//
// Load() reads each path once for the whole run, when the sprite is first asked about (a run that
// draws nothing, headless, decodes nothing). A file that is missing or that SDL2_image cannot read
// gives a sprite that is not valid, with one warning naming the file; whoever draws it then draws
// its own fallback shape instead (never nothing, never a crash).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Bitmap.h"

namespace engine {

class Sprite {
public:
    static std::shared_ptr<Sprite> Load(const std::filesystem::path& path);

    bool valid() const {
        ReadOnce();
        return _size.x > 0 && _size.y > 0;
    }
    const std::filesystem::path& path() const { return _path; }
    // The picture's own size (an SVG's width and height): its proportions.
    Vector2 size() const {
        ReadOnce();
        return _size;
    }
    // The largest rectangle of the picture's proportions that fits in `box`, centred on it, as
    // (left, bottom, width, height) offsets from the box's bottom-left corner.
    void FitInside(Vector2 box, Vector2& offset, Vector2& fitted) const;
    // The picture ready to draw `pixels` large on the screen: at least that many pixels along its
    // longer side, rounded up to a size step so that a growing or shrinking sprite does not
    // rasterise on every frame. Null when the sprite is not valid.
    const Bitmap* RasterFor(Vector2 pixels);
    // Pixel count of the longer side a raster for `longerSide` pixels is made at.
    static int SizeStep(float longerSide);

private:
    explicit Sprite(std::filesystem::path path) : _path(std::move(path)) {}
    // Every sprite is made by Load, never const: reading it on first use changes nothing a caller
    // can see but the time it takes.
    void ReadOnce() const {
        if (!_read) const_cast<Sprite*>(this)->Read();
    }
    void Read();

    std::filesystem::path _path;
    bool _read = false;
    std::vector<unsigned char> _bytes;  // the file, kept for rasterising SVG at new sizes
    bool _vector = false;
    Vector2 _size;
    struct Raster {
        Bitmap bitmap;
        std::uint64_t lastUsed = 0;
    };
    std::map<int, Raster> _rasters;  // by the pixel count of the longer side (0: a bitmap file's own)
    std::uint64_t _uses = 0;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
