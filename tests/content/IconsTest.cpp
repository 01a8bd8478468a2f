#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/Icons.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// How many of the raster's opaque pixels are within a few steps of the colour 0xRRGGBB.
int PixelsOf(const Bitmap& bitmap, std::uint32_t rgb) {
    int count = 0;
    for (std::uint32_t p : bitmap.pixels) {
        if ((p >> 24) < 250) continue;
        auto near = [&](int shift) {
            return std::abs(int(p >> shift & 0xFF) - int(rgb >> shift & 0xFF)) <= 6;
        };
        if (near(16) && near(8) && near(0)) ++count;
    }
    return count;
}

// Every icon the game shows, with colours it is drawn in: each must cover a good part of it.
TEST(IconsTest, EveryShippedIconLoadsAndRendersItsColours) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> colours;
    };
    const Case cases[] = {
        {"vibration-on", {0xFFFFFF}},
        {"vibration-off", {0xFFFFFF}},
        {"replay", {0xFFFFFF}},
        {"hand", {0xFFFFFF, 0x333A4D}},
        {"warning", {0xDB1F1A, 0xFFD61A, 0x29140F}},
        {"crown", {0xFFD21A, 0xA86F00}},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SpritePtr icon = content::Icon(c.name);
        ASSERT_TRUE(icon->valid()) << c.name;
        const Bitmap* raster = icon->RasterFor({96, 96});
        ASSERT_NE(raster, nullptr) << c.name;
        const int area = raster->width * raster->height;
        for (std::uint32_t colour : c.colours)
            EXPECT_GT(PixelsOf(*raster, colour), area / 100)
                << c.name << " shows too little of " << std::hex << colour;
        int transparent = 0;
        for (std::uint32_t p : raster->pixels) transparent += (p >> 24) == 0;
        EXPECT_GT(transparent, area / 20) << c.name << ": an icon, not a filled box";
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
