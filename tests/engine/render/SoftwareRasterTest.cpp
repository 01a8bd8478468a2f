#include "engine/render/SoftwareRaster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace engine;

namespace {

// An ARGB surface whose pixels run through every value of every channel, in varied mixes.
struct Backdrop {
    static constexpr int kWidth = 301, kHeight = 260;  // rows that are no whole number of blocks
    Backdrop() : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)) {
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < kWidth; ++x) {
                const std::uint32_t v = std::uint32_t(x + y * kWidth);
                row[x] = (v * 7 & 0xFF) << 24 | (v & 0xFF) << 16 | ((v * 13 + std::uint32_t(y)) & 0xFF) << 8 | (255 - (v & 0xFF));
            }
        }
    }
    ~Backdrop() { SDL_FreeSurface(surface); }
    std::uint32_t At(int x, int y) const {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
    }
    SDL_Surface* surface;
};

// Fills the rectangle [x0, x1) x [y0, y1) with `color`, blended, as two triangles.
void FillRect(SDL_Surface& s, float x0, float y0, float x1, float y1, Color color) {
    const RenderVertex v[4] = {{x0, y0, color}, {x1, y0, color}, {x1, y1, color}, {x0, y1, color}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SoftwareRaster::FillTriangles(s, v, 4, indices, 6, true);
}

// A large translucent area of one colour (a screen dimmed under a pop-up) takes a faster way
// through the blend than small shapes do; every pixel must come out the same either way.
TEST(SoftwareRasterTest, ALargeTranslucentAreaBlendsExactlyAsSmallPiecesOfItDo) {
    for (const Color color : {Color(0, 0, 0, 0.8f), Color(0.9f, 0.4f, 0.1f, 0.35f), Color(1, 1, 1, 0.02f)}) {
        Backdrop whole, pieces;
        FillRect(*whole.surface, 0, 0, Backdrop::kWidth, Backdrop::kHeight, color);
        constexpr int kCell = 20;  // 400 pixels a cell: far too few for the fast way
        for (int y = 0; y < Backdrop::kHeight; y += kCell)
            for (int x = 0; x < Backdrop::kWidth; x += kCell)
                FillRect(*pieces.surface, float(x), float(y), float(std::min(x + kCell, Backdrop::kWidth)),
                         float(std::min(y + kCell, Backdrop::kHeight)), color);
        int differing = 0;
        for (int y = 0; y < Backdrop::kHeight; ++y)
            for (int x = 0; x < Backdrop::kWidth; ++x) differing += whole.At(x, y) != pieces.At(x, y);
        EXPECT_EQ(differing, 0) << "alpha " << color.a;
        EXPECT_NE(whole.At(5, 5), Backdrop().At(5, 5));  // it did blend
    }
}

}  // namespace
