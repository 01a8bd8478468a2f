#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
struct Rgba {
    int r, g, b, a;  // 0..255
};

Rgba ToRgba(const Color& c) {
    auto q = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

inline Uint32 Pack(int r, int g, int b, int a) {
    return Uint32(a) << 24 | Uint32(r) << 16 | Uint32(g) << 8 | Uint32(b);
}

inline Uint32 BlendOver(Uint32 dst, int r, int g, int b, int a) {
    const int inv = 255 - a;
    const int dr = int(dst >> 16 & 0xFF), dg = int(dst >> 8 & 0xFF), db = int(dst & 0xFF),
              da = int(dst >> 24);
    // (x * 257 + 255) >> 16 divides by 255 with rounding close enough for 8-bit colour.
    auto mix = [](int s, int sa, int d, int dinv) { return ((s * sa + d * dinv) * 257 + 255) >> 16; };
    return Pack(mix(r, a, dr, inv), mix(g, a, dg, inv), mix(b, a, db, inv),
                a + ((da * inv * 257 + 255) >> 16));
}

void FillOne(SDL_Surface& s, const RenderVertex& v0, const RenderVertex& v1, const RenderVertex& v2,
             bool blend) {
    const float area = (v1.x - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (v1.y - v0.y);
    if (std::abs(area) < 1e-6f) return;
    const float minY = std::min({v0.y, v1.y, v2.y}), maxY = std::max({v0.y, v1.y, v2.y});
    int y0 = std::max(0, int(std::ceil(minY - 0.5f)));
    int y1 = std::min(s.h - 1, int(std::ceil(maxY - 0.5f)) - 1);
    if (y0 > y1) return;

    const Rgba c0 = ToRgba(v0.color), c1 = ToRgba(v1.color), c2 = ToRgba(v2.color);
    const bool flat = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g && c0.b == c1.b &&
                      c0.b == c2.b && c0.a == c1.a && c0.a == c2.a;
    if (flat && c0.a == 0 && blend) return;
    // Opaque pixels replace what is there whether or not the batch blends: most of a smoothed
    // shape is its opaque inside.
    if (c0.a == 255 && c1.a == 255 && c2.a == 255) blend = false;
    const Uint32 flatPixel = Pack(c0.r, c0.g, c0.b, c0.a);

    // Colours as planes over the triangle: value = at0 + dx * x + dy * y, stepped along a row.
    struct Plane {
        float at0, dx, dy;
    };
    auto plane = [&](int a0, int a1, int a2) {
        const float d1 = float(a1 - a0), d2 = float(a2 - a0);
        const float dx = (d1 * (v2.y - v0.y) - d2 * (v1.y - v0.y)) / area;
        const float dy = (d2 * (v1.x - v0.x) - d1 * (v2.x - v0.x)) / area;
        return Plane{float(a0) - dx * v0.x - dy * v0.y, dx, dy};
    };
    Plane pr{}, pg{}, pb{}, pa{};
    if (!flat) {
        pr = plane(c0.r, c1.r, c2.r);
        pg = plane(c0.g, c1.g, c2.g);
        pb = plane(c0.b, c1.b, c2.b);
        pa = plane(c0.a, c1.a, c2.a);
    }

    // Whether a span of that many pixels changes every channel by less than half a step.
    const float maxDx = std::max({std::abs(pr.dx), std::abs(pg.dx), std::abs(pb.dx), std::abs(pa.dx)});
    auto rowConstant = [maxDx](int span) { return maxDx * float(span) < 0.5f; };

    struct Side {
        float ya, yb, x, slope;
    };
    const RenderVertex* v[3] = {&v0, &v1, &v2};
    Side sides[3];
    int sideCount = 0;
    for (int e = 0; e < 3; ++e) {
        const RenderVertex& a = *v[e];
        const RenderVertex& b = *v[(e + 1) % 3];
        if (a.y == b.y) continue;
        const float slope = (b.x - a.x) / (b.y - a.y);
        sides[sideCount++] = {std::min(a.y, b.y), std::max(a.y, b.y), a.x - a.y * slope, slope};
    }

    for (int y = y0; y <= y1; ++y) {
        const float yc = float(y) + 0.5f;
        // Where the row's centre line crosses the edges that span it.
        float xl = 1e30f, xr = -1e30f;
        for (int e = 0; e < sideCount; ++e) {
            const Side& side = sides[e];
            if (side.ya <= yc && side.yb > yc) {
                const float x = side.x + yc * side.slope;
                xl = std::min(xl, x);
                xr = std::max(xr, x);
            }
        }
        if (xl > xr) continue;
        int x0 = std::max(0, int(std::ceil(xl - 0.5f)));
        int x1 = std::min(s.w - 1, int(std::ceil(xr - 0.5f)) - 1);
        if (x0 > x1) continue;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch);
        if (flat) {
            if (!blend) {
                std::fill(row + x0, row + x1 + 1, flatPixel);
            } else {
                for (int x = x0; x <= x1; ++x) row[x] = BlendOver(row[x], c0.r, c0.g, c0.b, c0.a);
            }
            continue;
        }
        const float px = float(x0) + 0.5f;
        float r = pr.at0 + pr.dx * px + pr.dy * yc, g = pg.at0 + pg.dx * px + pg.dy * yc,
              b = pb.at0 + pb.dx * px + pb.dy * yc, al = pa.at0 + pa.dx * px + pa.dy * yc;
        // Pixel centres near an edge may lie a hair outside the triangle: clamp to bytes.
        auto byte = [](float f) { return std::clamp(int(f + 0.5f), 0, 255); };
        if (rowConstant(x1 - x0 + 1)) {
            // Colour changes only from row to row (vertical gradients): one colour per row.
            const int ir = byte(r), ig = byte(g), ib = byte(b), ia = byte(al);
            if (!blend || ia == 255) {
                std::fill(row + x0, row + x1 + 1, Pack(ir, ig, ib, ia));
            } else if (ia > 0) {
                for (int x = x0; x <= x1; ++x) row[x] = BlendOver(row[x], ir, ig, ib, ia);
            }
            continue;
        }
        for (int x = x0; x <= x1; ++x) {
            const int ir = byte(r), ig = byte(g), ib = byte(b), ia = byte(al);
            row[x] = blend ? BlendOver(row[x], ir, ig, ib, ia) : Pack(ir, ig, ib, ia);
            r += pr.dx;
            g += pg.dx;
            b += pb.dx;
            al += pa.dx;
        }
    }
}
}  // namespace

void SoftwareRaster::FillTriangles(SDL_Surface& surface, const RenderVertex* vertices, int vertexCount,
                                   const int* indices, int indexCount, bool blend) {
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        FillOne(surface, vertices[a], vertices[b], vertices[c], blend);
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
}

}  // namespace engine
