#include "engine/render/SoftwareRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "engine/render/RowBands.h"

using namespace engine;

namespace {

// An ARGB surface whose pixels run through every value of every channel, in varied mixes.
struct Backdrop {
    static constexpr int kWidth = 301, kHeight = 260;  // rows that are no whole number of blocks
    Backdrop() : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)) {
        for (int y = 0; y < kHeight; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < kWidth; ++x) {
                const std::uint32_t v = std::uint32_t(x + y * kWidth);
                row[x] = (v * 7 & 0xFF) << 24 | (v & 0xFF) << 16 | ((v * 13 + std::uint32_t(y)) & 0xFF) << 8 |
                         (255 - (v & 0xFF));
            }
        }
    }
    ~Backdrop() { SDL_FreeSurface(surface); }
    int Differing(const Backdrop& other) const {
        int differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) differing += At(x, y) != other.At(x, y);
        return differing;
    }
    std::uint32_t At(int x, int y) const {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch)[x];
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

// A batch large enough to be filled in bands of rows by several threads: every pixel must come
// out as one thread fills it, where bands meet too. Thin slivers (one colour fading, like smooth
// fringes), gradients, opaque and translucent shapes, some reaching past the edges.
TEST(SoftwareRasterTest, ABatchFilledInBandsByThreadsMatchesOneThreadPixelForPixel) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-20.0f, float(Backdrop::kWidth) + 20.0f),
        down(-20.0f, float(Backdrop::kHeight) + 20.0f), unit(0.0f, 1.0f), near(-3.0f, 3.0f);
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    for (int t = 0; t < 600; ++t) {
        const int kind = t % 4;
        const Color color(unit(random), unit(random), unit(random), kind == 0 ? 1.0f : unit(random));
        const float x = across(random), y = down(random);
        const int first = int(vertices.size());
        if (kind == 1) {
            // A sliver a pixel wide and tall, fading out across it.
            const float length = 40.0f * unit(random);
            vertices.push_back({x, y, color});
            vertices.push_back({x + near(random), y + length, color});
            vertices.push_back({x + 1.0f, y + near(random), color.WithAlpha(0)});
        } else {
            for (int k = 0; k < 3; ++k) {
                const Color c =
                    kind == 2 ? Color(unit(random), unit(random), unit(random), unit(random)) : color;
                vertices.push_back({x + 60.0f * near(random), y + 60.0f * near(random), c});
            }
        }
        indices.insert(indices.end(), {first, first + 1, first + 2});
    }
    Backdrop banded, single;
    RowBands& bands = RowBands::Shared();
    const int threads = bands.threads();
    bands.SetThreads(RowBands::kMaxThreads);
    SoftwareRaster::FillTriangles(*banded.surface, vertices.data(), int(vertices.size()), indices.data(),
                                  int(indices.size()), true);
    bands.SetThreads(1);
    SoftwareRaster::FillTriangles(*single.surface, vertices.data(), int(vertices.size()), indices.data(),
                                  int(indices.size()), true);
    bands.SetThreads(threads);
    EXPECT_EQ(banded.Differing(single), 0);
    EXPECT_GT(Backdrop().Differing(single), Backdrop::kWidth * Backdrop::kHeight / 2);  // it did draw
}

// Text is blended straight into the surface with SDL's arithmetic for a blit with colour and
// alpha modulation: the same bytes as SDL's own blit, clipped the same way at every edge.
TEST(SoftwareRasterTest, AModulatedBlitMatchesSdlsOwnIncludingClipping) {
    // A picture like a line of text: white, its alpha running through every value, much of it 0.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 70, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            const std::uint32_t alpha = (x + y) % 3 == 0 ? 0 : std::uint32_t(x * 37 + y * 11) & 0xFF;
            reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch)[x] =
                alpha << 24 | 0xFFFFFF;
        }
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    const SDL_Color mods[] = {{255, 210, 40, 255}, {255, 255, 255, 128}, {90, 20, 200, 7}, {0, 0, 0, 255}};
    const SDL_Point places[] = {
        {10, 10}, {-30, -15}, {Backdrop::kWidth - 20, Backdrop::kHeight - 9}, {-69, 5}};
    for (const SDL_Color& mod : mods)
        for (const SDL_Point& at : places) {
            Backdrop ours, sdl;
            ASSERT_TRUE(SoftwareRaster::BlitModulated(*ours.surface, *picture, at.x, at.y, mod));
            SDL_SetSurfaceColorMod(picture, mod.r, mod.g, mod.b);
            SDL_SetSurfaceAlphaMod(picture, mod.a);
            SDL_Rect to{at.x, at.y, picture->w, picture->h};
            SDL_BlitSurface(picture, nullptr, sdl.surface, &to);
            EXPECT_EQ(ours.Differing(sdl), 0)
                << "mod " << int(mod.r) << "," << int(mod.g) << "," << int(mod.b) << "," << int(mod.a)
                << " at " << at.x << "," << at.y;
            EXPECT_GT(ours.Differing(Backdrop()), 0);  // it did blend
        }
    SDL_FreeSurface(picture);
}

}  // namespace

// A picture drawn again where it was (a button's icon, every frame) is blended from the samples it
// took the first time: over another background, every pixel as when sampled afresh; moved by a
// hair or tinted otherwise, it is sampled afresh.
TEST(SoftwareRasterTest, APictureDrawnAgainWhereItWasBlendsAsWhenSampledAfresh) {
    Bitmap bitmap;
    bitmap.width = 13;
    bitmap.height = 11;
    bitmap.id = Bitmap::NextId();
    for (int i = 0; i < bitmap.width * bitmap.height; ++i) {
        const std::uint32_t v = std::uint32_t(i) * 37u;
        bitmap.pixels.push_back((v * 5 & 0xFF) << 24 | (v & 0xFF) << 16 | (v * 3 & 0xFF) << 8 |
                                (255 - (v & 0xFF)));
    }
    // Turned a little, at fractions of a pixel, tinted and translucent.
    ImageVertex corners[4] = {
        {40.3f, 30.7f, 0, 0}, {120.6f, 45.2f, 1, 0}, {105.1f, 130.9f, 1, 1}, {25.8f, 115.4f, 0, 1}};
    const Color tint(0.9f, 0.7f, 1, 0.8f);
    auto draw = [&](Backdrop& onto, bool fresh, const ImageVertex* at, Color with) {
        if (fresh) SoftwareRaster::ForgetImages();
        SoftwareRaster::FillImage(*onto.surface, bitmap, at, with);
    };
    {
        Backdrop first, again, afresh;
        FillRect(*first.surface, 0, 0, Backdrop::kWidth, Backdrop::kHeight, Color(0.1f, 0.2f, 0.3f, 1));
        draw(first, true, corners, tint);
        draw(again, false, corners, tint);
        draw(afresh, true, corners, tint);
        EXPECT_EQ(again.Differing(afresh), 0);
        EXPECT_GT(again.Differing(Backdrop()), 1000) << "the picture is drawn";
    }
    ImageVertex moved[4];
    std::copy(corners, corners + 4, moved);
    for (ImageVertex& c : moved) c.x += 0.3f;
    for (auto [at, with] : {std::pair{moved, tint}, {corners, Color(0.9f, 0.7f, 1, 0.5f)}}) {
        Backdrop first, again, afresh;
        draw(first, true, corners, tint);
        draw(again, false, at, with);
        draw(afresh, true, at, with);
        EXPECT_EQ(again.Differing(afresh), 0);
    }
}
