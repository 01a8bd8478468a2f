#pragma once
// A picture in memory, ready to draw: 32-bit pixels 0xAARRGGBB (straight alpha), rows from the
// top. Each bitmap has its own id, so a back end can keep a texture of it without comparing
// pixels (an address may be reused after a bitmap is freed; an id never is).

#include <cstdint>
#include <vector>

namespace engine {

struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // width * height
    std::uint64_t id = 0;

    static std::uint64_t NextId();
};

// A corner of a picture drawn on the screen: where it lands (pixels, origin top-left, like
// RenderVertex) and which point of the picture it shows (0..1 from its top-left corner).
struct ImageVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
};

}  // namespace engine
