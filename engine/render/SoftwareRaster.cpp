#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "engine/render/RowBands.h"

namespace engine {
namespace {
// Batches of at least this many triangles are filled in bands of rows at once (RowBands).
constexpr int kBandedTriangles = 200;

struct Rgba {
    int r, g, b, a;  // 0..255
};

Rgba ToRgba(const Color& c) {
    // The four channels at once (every vertex of every batch comes through here): clamped to
    // [0, 1], scaled and rounded as int(v * 255 + 0.5) would be.
    using Floats = float __attribute__((vector_size(16)));
    using Ints = int __attribute__((vector_size(16)));
    Floats v;
    std::memcpy(&v, &c, sizeof v);
    const Floats zero = {0, 0, 0, 0}, one = zero + 1.0f;
    v = v < zero ? zero : v;
    v = one < v ? one : v;
    const Ints q = __builtin_convertvector(v * 255.0f + 0.5f, Ints);
    Rgba out;
    std::memcpy(&out, &q, sizeof out);
    return out;
}
static_assert(sizeof(Color) == 4 * sizeof(float) && sizeof(Rgba) == 4 * sizeof(int));

// Fills a run of pixels with one value: long runs (a row of sky) through the C library's wide
// fill, which outpaces a loop of stores by about a third; short ones (most of a shape's rows) in
// place, where its call would cost more than it saves.
inline void FillRun(Uint32* first, int count, Uint32 pixel) {
    constexpr int kLongRun = 64;
    if constexpr (sizeof(wchar_t) == sizeof(Uint32)) {
        if (count >= kLongRun) {
            std::wmemset(reinterpret_cast<wchar_t*>(first), static_cast<wchar_t>(pixel), size_t(count));
            return;
        }
    }
    std::fill(first, first + count, pixel);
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

// BlendOver for one colour over a run of pixels, for large translucent areas of one colour such
// as a screen dimmed under a pop-up: the same numbers, worked out for several channels at once.
// Every channel comes out as add + ((k + old * inv) * 257 + 255) >> 16, with k = value * alpha and
// add = 0 for the colour channels, k = 0 and add = alpha for alpha itself. k + old * inv is at most
// 255 * 255, where that division equals (x + 1 + (x >> 8)) >> 8: it all fits 16-bit lanes.
class FlatBlend {
public:
    // Worth its set-up from about this many pixels on.
    static constexpr float kMinPixels = 8192;

    FlatBlend(int r, int g, int b, int a) {
        const Uint16 inv = Uint16(255 - a);
        // Channels in memory order of a packed pixel: blue, green, red, alpha.
        const Uint16 k[4] = {Uint16(b * a), Uint16(g * a), Uint16(r * a), 0};
        const Uint16 add[4] = {0, 0, 0, Uint16(a)};
        for (int i = 0; i < kLanes; ++i) {
            _k[i] = k[i % 4];
            _add[i] = add[i % 4];
            _inv[i] = inv;
        }
    }

    void OverRow(Uint32* row, int count) const {
#if defined(__x86_64__) && defined(__GNUC__)
        // Twice the lanes where the processor has them; the same integer arithmetic either way.
        static const bool wide = __builtin_cpu_supports("avx2");
        if (wide) return OverRowAvx2(row, count);
#endif
        OverRowWith(row, count);
    }

private:
#if defined(__x86_64__) && defined(__GNUC__)
    // Eight pixels a step with the division done as ((x + 1) * 257) >> 16, which equals
    // (x + 1 + (x >> 8)) >> 8 for every x up to 255 * 255, and the results, all bytes, packed back
    // as they are.
    __attribute__((target("avx2"))) void OverRowAvx2(Uint32* row, int count) const {
        __m256i k, inv, add;
        std::memcpy(&k, &_k, sizeof k);
        std::memcpy(&inv, &_inv, sizeof inv);
        std::memcpy(&add, &_add, sizeof add);
        const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi16(1);
        const __m256i by257 = _mm256_set1_epi16(257);
        int x = 0;
        for (; x + kPixels <= count; x += kPixels) {
            const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
            __m256i low = _mm256_unpacklo_epi8(pixels, zero), high = _mm256_unpackhi_epi8(pixels, zero);
            low = _mm256_add_epi16(_mm256_add_epi16(k, _mm256_mullo_epi16(low, inv)), one);
            high = _mm256_add_epi16(_mm256_add_epi16(k, _mm256_mullo_epi16(high, inv)), one);
            low = _mm256_add_epi16(add, _mm256_mulhi_epu16(low, by257));
            high = _mm256_add_epi16(add, _mm256_mulhi_epu16(high, by257));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), _mm256_packus_epi16(low, high));
        }
        for (; x < count; ++x) row[x] = One(row[x]);
    }
#endif
    __attribute__((always_inline)) void OverRowWith(Uint32* row, int count) const {
        int x = 0;
        for (; x + kPixels <= count; x += kPixels) {
            Bytes bytes;
            std::memcpy(&bytes, row + x, sizeof bytes);
            const Wide old = __builtin_convertvector(bytes, Wide);
            const Wide mixed = _k + old * _inv;
            const Wide out = _add + ((mixed + 1 + (mixed >> 8)) >> 8);
            bytes = __builtin_convertvector(out, Bytes);
            std::memcpy(row + x, &bytes, sizeof bytes);
        }
        for (; x < count; ++x) row[x] = One(row[x]);
    }

    static constexpr int kPixels = 8;
    static constexpr int kLanes = kPixels * 4;
    using Bytes = Uint8 __attribute__((vector_size(kLanes)));
    using Wide = Uint16 __attribute__((vector_size(kLanes * 2)));

    Uint32 One(Uint32 dst) const {
        Uint32 out = 0;
        for (int c = 0; c < 4; ++c) {
            const Uint32 old = dst >> (8 * c) & 0xFFu;
            out |= (Uint32(_add[c]) + (((_k[c] + old * _inv[c]) * 257u + 255u) >> 16)) << (8 * c);
        }
        return out;
    }

    Wide _k, _add, _inv;
};

// int(std::ceil(f)) for f in int's range, without the library call the target may make of ceil
// (it runs twice for every row of every triangle).
inline int CeilToInt(float f) {
    const int i = int(f);
    return float(i) < f ? i + 1 : i;
}

// The rows whose pixel centres a triangle covers, within rows [first, last].
template <class Vertex>
bool RowRange(const Vertex& v0, const Vertex& v1, const Vertex& v2, int first, int last, int& y0, int& y1) {
    const float minY = std::min({v0.y, v1.y, v2.y}), maxY = std::max({v0.y, v1.y, v2.y});
    y0 = std::max(first, CeilToInt(minY - 0.5f));
    y1 = std::min(last, CeilToInt(maxY - 0.5f) - 1);
    return y0 <= y1;
}

// The columns whose pixel centres on the row at `yc` a triangle covers, within `width` columns:
// where the row's centre line crosses the edges that span it.
template <class Vertex>
bool RowSpan(const Vertex* const v[3], float yc, int width, int& x0, int& x1) {
    float xl = 1e30f, xr = -1e30f;
    for (int e = 0; e < 3; ++e) {
        // From the side's lower end, as in the triangle fill, so shared sides agree.
        const Vertex* a = v[e];
        const Vertex* b = v[(e + 1) % 3];
        if (b->y < a->y) std::swap(a, b);
        if (a->y <= yc && b->y > yc) {
            float x = a->x + (yc - a->y) * (b->x - a->x) / (b->y - a->y);
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
    }
    if (xl > xr) return false;
    x0 = std::max(0, CeilToInt(xl - 0.5f));
    x1 = std::min(width - 1, CeilToInt(xr - 0.5f) - 1);
    return x0 <= x1;
}

// The smallest row from `lo` on whose centre lies at or below `limit` (float(y) + 0.5f >= limit),
// or hi + 1 when no row up to `hi` does: the same test the rows would make one by one.
int FirstRowFrom(float limit, int lo, int hi) {
    if (!(float(lo) + 0.5f < limit)) return lo;
    if (float(hi) + 0.5f < limit) return hi + 1;
    int y = std::clamp(CeilToInt(limit - 0.5f), lo + 1, hi);
    while (float(y) + 0.5f < limit) ++y;
    while (float(y - 1) + 0.5f >= limit) --y;
    return y;
}

// The rows of a triangle and their spans. Each side is measured from its lower end, whichever
// way the triangle runs along it, so two triangles that share a side find the same crossings and
// neither leaves a gap nor covers a pixel twice (which shows as a dotted seam in a translucent
// shape). A side spans the rows whose centres lie in [ya, yb). With the corners sorted by height,
// the long side (top to bottom) spans every row that any side does, and beside it the upper short
// side above the middle corner, the lower one from there on: the rows split in two runs, each
// between two known sides, so a row costs two crossings and no tests. Thin triangles (the smooth
// fringes, a pixel wide and as long as the shape's sides) are nearly all rows.
class RowWalk {
public:
    RowWalk(const RenderVertex& v0, const RenderVertex& v1, const RenderVertex& v2) {
        const RenderVertex* top = &v0;
        const RenderVertex* mid = &v1;
        const RenderVertex* bottom = &v2;
        if (mid->y < top->y) std::swap(top, mid);
        if (bottom->y < mid->y) std::swap(mid, bottom);
        if (mid->y < top->y) std::swap(top, mid);
        _long = MakeSide(top, bottom);
        _upper = MakeSide(top, mid);
        _lower = MakeSide(mid, bottom);
        _midY = mid->y;
    }

    // Calls span(y, yc, x0, x1) for every row in [y0, y1] with pixels in [0, width).
    template <class Span>
    void Walk(int y0, int y1, int width, Span&& span) const {
        const int first = FirstRowFrom(_long.ya, y0, y1);
        const int end = FirstRowFrom(_long.yb, first, y1);
        const int split = FirstRowFrom(_midY, first, end - 1);
        Run(_upper, first, split, width, span);
        Run(_lower, split, end, width, span);
    }

private:
    struct Side {
        float ya, yb, xa, slope;
    };
    // A level side spans no row; its slope is never read.
    static Side MakeSide(const RenderVertex* a, const RenderVertex* b) {
        return Side{a->y, b->y, a->x, a->y == b->y ? 0.0f : (b->x - a->x) / (b->y - a->y)};
    }

    // Four rows at a time: each lane does the arithmetic of one row as the scalar code would,
    // so the spans are the same, without a branch per rounding.
    using Floats = float __attribute__((vector_size(16)));
    using Ints = int __attribute__((vector_size(16)));
    static Ints CeilToInts(Floats f) {
        const Ints i = __builtin_convertvector(f, Ints);
        return i - (__builtin_convertvector(i, Floats) < f);  // a true comparison is -1
    }

    template <class Span>
    void Run(const Side& shortSide, int from, int to, int width, Span& span) const {
        const Ints zero = {0, 0, 0, 0}, last = zero + (width - 1);
        for (int y = from; y < to; y += 4) {
            const Ints rows = Ints{0, 1, 2, 3} + y;
            const Floats yc = __builtin_convertvector(rows, Floats) + 0.5f;
            const Floats xLong = _long.xa + (yc - _long.ya) * _long.slope;
            const Floats xShort = shortSide.xa + (yc - shortSide.ya) * shortSide.slope;
            // std::min and std::max, lane by lane.
            const Floats xl = xShort < xLong ? xShort : xLong, xr = xLong < xShort ? xShort : xLong;
            Ints x0 = CeilToInts(xl - 0.5f), x1 = CeilToInts(xr - 0.5f) - 1;
            x0 = x0 < zero ? zero : x0;
            x1 = last < x1 ? last : x1;
            const int n = std::min(4, to - y);
            for (int k = 0; k < n; ++k)
                if (x0[k] <= x1[k]) span(y + k, yc[k], x0[k], x1[k]);
        }
    }

    Side _long, _upper, _lower;
    float _midY;
};

// A triangle of a batch as every band finds it: its corners and the surface's rows it covers,
// worked out once for the batch (with the corners' colours in bytes) rather than once per band.
struct BatchTriangle {
    int corner[3];
    int firstRow, lastRow;
};

// Out of line: its wide lanes would have every triangle's fill set up a stack frame aligned for them.
[[gnu::noinline]] void BlendFlatArea(const RowWalk& walk, int y0, int y1, SDL_Surface& s, const Rgba& c) {
    const FlatBlend table(c.r, c.g, c.b, c.a);
    auto* const pixels = static_cast<Uint8*>(s.pixels);
    walk.Walk(y0, y1, s.w, [&](int y, float, int x0, int x1) {
        table.OverRow(reinterpret_cast<Uint32*>(pixels + y * s.pitch) + x0, x1 - x0 + 1);
    });
}

// Fills rows [y0, y1] of the triangle, rows it covers.
void FillOne(SDL_Surface& s, const RenderVertex& v0, const RenderVertex& v1, const RenderVertex& v2,
             const Rgba& c0, const Rgba& c1, const Rgba& c2, bool blend, int y0, int y1) {
    const float area = (v1.x - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (v1.y - v0.y);
    if (std::abs(area) < 1e-6f) return;

    const bool flat = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g && c0.b == c1.b &&
                      c0.b == c2.b && c0.a == c1.a && c0.a == c2.a;
    if (flat && c0.a == 0 && blend) return;
    // Opaque pixels replace what is there whether or not the batch blends: most of a smoothed
    // shape is its opaque inside.
    if (c0.a == 255 && c1.a == 255 && c2.a == 255) blend = false;

    const RowWalk walk(v0, v1, v2);
    auto* const pixels = static_cast<Uint8*>(s.pixels);
    const int pitch = s.pitch;
    auto rowAt = [pixels, pitch](int y) { return reinterpret_cast<Uint32*>(pixels + y * pitch); };

    if (flat) {
        if (!blend) {
            const Uint32 pixel = Pack(c0.r, c0.g, c0.b, c0.a);
            walk.Walk(y0, y1, s.w, [&](int y, float, int x0, int x1) {
                Uint32* row = rowAt(y);
                FillRun(row + x0, x1 - x0 + 1, pixel);
            });
        } else if (std::abs(area) * 0.5f >= FlatBlend::kMinPixels) {
            BlendFlatArea(walk, y0, y1, s, c0);
        } else {
            walk.Walk(y0, y1, s.w, [&](int y, float, int x0, int x1) {
                Uint32* row = rowAt(y);
                for (int x = x0; x <= x1; ++x) row[x] = BlendOver(row[x], c0.r, c0.g, c0.b, c0.a);
            });
        }
        return;
    }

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
    const Plane pa = plane(c0.a, c1.a, c2.a);

    // Pixel centres near an edge may lie a hair outside the triangle: clamp to bytes.
    auto byte = [](float f) { return std::clamp(int(f + 0.5f), 0, 255); };

    if (c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g && c0.b == c1.b && c0.b == c2.b) {
        // One colour fading (the smooth fringe of every flat shape): the colour planes are level,
        // so only alpha is stepped. A pixel that gets no alpha keeps what is there.
        const float maxDx = std::abs(pa.dx);
        walk.Walk(y0, y1, s.w, [&](int y, float yc, int x0, int x1) {
            Uint32* row = rowAt(y);
            float al = pa.at0 + pa.dx * (float(x0) + 0.5f) + pa.dy * yc;
            if (maxDx * float(x1 - x0 + 1) < 0.5f) {
                const int ia = byte(al);
                if (!blend || ia == 255) {
                    FillRun(row + x0, x1 - x0 + 1, Pack(c0.r, c0.g, c0.b, ia));
                } else if (ia > 0) {
                    for (int x = x0; x <= x1; ++x) row[x] = BlendOver(row[x], c0.r, c0.g, c0.b, ia);
                }
                return;
            }
            for (int x = x0; x <= x1; ++x, al += pa.dx) {
                const int ia = byte(al);
                if (!blend) {
                    row[x] = Pack(c0.r, c0.g, c0.b, ia);
                } else if (ia > 0) {
                    row[x] = BlendOver(row[x], c0.r, c0.g, c0.b, ia);
                }
            }
        });
        return;
    }

    const Plane pr = plane(c0.r, c1.r, c2.r), pg = plane(c0.g, c1.g, c2.g), pb = plane(c0.b, c1.b, c2.b);
    // Whether a span of that many pixels changes every channel by less than half a step.
    const float maxDx = std::max({std::abs(pr.dx), std::abs(pg.dx), std::abs(pb.dx), std::abs(pa.dx)});
    walk.Walk(y0, y1, s.w, [&](int y, float yc, int x0, int x1) {
        Uint32* row = rowAt(y);
        const float px = float(x0) + 0.5f;
        float r = pr.at0 + pr.dx * px + pr.dy * yc, g = pg.at0 + pg.dx * px + pg.dy * yc,
              b = pb.at0 + pb.dx * px + pb.dy * yc, al = pa.at0 + pa.dx * px + pa.dy * yc;
        if (maxDx * float(x1 - x0 + 1) < 0.5f) {
            // Colour changes only from row to row (vertical gradients): one colour per row.
            const int ir = byte(r), ig = byte(g), ib = byte(b), ia = byte(al);
            if (!blend || ia == 255) {
                FillRun(row + x0, x1 - x0 + 1, Pack(ir, ig, ib, ia));
            } else if (ia > 0) {
                for (int x = x0; x <= x1; ++x) row[x] = BlendOver(row[x], ir, ig, ib, ia);
            }
            return;
        }
        for (int x = x0; x <= x1; ++x) {
            const int ir = byte(r), ig = byte(g), ib = byte(b), ia = byte(al);
            row[x] = blend ? BlendOver(row[x], ir, ig, ib, ia) : Pack(ir, ig, ib, ia);
            r += pr.dx;
            g += pg.dx;
            b += pb.dx;
            al += pa.dx;
        }
    });
}
// A texel sampled between the four nearest pixels, weighted by alpha so that transparent pixels
// lend no colour to the edge. Out: straight colour and alpha, 0..255.
void SampleBilinear(const Bitmap& bitmap, float u, float v, float& r, float& g, float& b, float& a) {
    const float tx = u * float(bitmap.width) - 0.5f, ty = v * float(bitmap.height) - 0.5f;
    const float fx = std::floor(tx), fy = std::floor(ty);
    const float ax = tx - fx, ay = ty - fy;
    const int x0 = int(fx), y0 = int(fy);
    float pr = 0, pg = 0, pb = 0, pa = 0;
    for (int k = 0; k < 4; ++k) {
        const int x = std::clamp(x0 + (k & 1), 0, bitmap.width - 1);
        const int y = std::clamp(y0 + (k >> 1), 0, bitmap.height - 1);
        const float w = ((k & 1) ? ax : 1 - ax) * ((k >> 1) ? ay : 1 - ay);
        const std::uint32_t p = bitmap.pixels[size_t(y) * size_t(bitmap.width) + size_t(x)];
        const float wa = w * float(p >> 24);
        pr += wa * float(p >> 16 & 0xFF);
        pg += wa * float(p >> 8 & 0xFF);
        pb += wa * float(p & 0xFF);
        pa += wa;
    }
    a = pa;
    const float inv = pa > 0 ? 1.0f / pa : 0.0f;
    r = pr * inv;
    g = pg * inv;
    b = pb * inv;
}

// Where a picture's samples are kept as it is filled: pixel (x, y) at samples[(y - top) * columns +
// x - left].
struct SampleBox {
    Uint32* samples = nullptr;
    int left = 0, top = 0, columns = 0;
};

// Fills the part of the triangle on rows [firstRow, lastRow], keeping each pixel's sample in `keep`
// when there is one.
void FillImageTriangle(SDL_Surface& s, const Bitmap& bitmap, const ImageVertex& v0, const ImageVertex& v1,
                       const ImageVertex& v2, Color tint, int firstRow, int lastRow, const SampleBox& keep) {
    const float area = (v1.x - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (v1.y - v0.y);
    if (std::abs(area) < 1e-6f) return;
    int y0, y1;
    if (!RowRange(v0, v1, v2, firstRow, lastRow, y0, y1)) return;
    const ImageVertex* v[3] = {&v0, &v1, &v2};
    const float tr = std::clamp(tint.r, 0.0f, 1.0f), tg = std::clamp(tint.g, 0.0f, 1.0f),
                tb = std::clamp(tint.b, 0.0f, 1.0f), ta = std::clamp(tint.a, 0.0f, 1.0f);
    for (int y = y0; y <= y1; ++y) {
        const float yc = float(y) + 0.5f;
        int x0, x1;
        if (!RowSpan(v, yc, s.w, x0, x1)) continue;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch);
        for (int x = x0; x <= x1; ++x) {
            const float px = float(x) + 0.5f;
            const float w1 = ((px - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (yc - v0.y)) / area;
            const float w2 = ((v1.x - v0.x) * (yc - v0.y) - (px - v0.x) * (v1.y - v0.y)) / area;
            const float w0 = 1 - w1 - w2;
            float r, g, b, a;
            SampleBilinear(bitmap, v0.u * w0 + v1.u * w1 + v2.u * w2, v0.v * w0 + v1.v * w1 + v2.v * w2, r, g,
                           b, a);
            const int al = int(a * ta + 0.5f);
            if (al <= 0) continue;
            const int ir = int(r * tr + 0.5f), ig = int(g * tg + 0.5f), ib = int(b * tb + 0.5f);
            row[x] = BlendOver(row[x], ir, ig, ib, al);
            if (keep.samples)
                keep.samples[(y - keep.top) * keep.columns + x - keep.left] = Pack(ir, ig, ib, al);
        }
    }
}

// What a picture drawn on the surface came to, pixel by pixel: the colour and alpha (in bytes) that
// each pixel took in, 0 where it took nothing. The same picture at the same place (a button's icon,
// every frame) is blended from these again, over whatever is below it now, as if sampled afresh.
struct ImageSamples {
    std::uint64_t bitmap = 0;
    ImageVertex corners[4];
    Color tint;
    int surfaceWidth = 0, surfaceHeight = 0;
    int rows = 0;  // from box.top on
    SampleBox box;
    std::vector<Uint32> samples;
    long lastUsed = 0;

    bool IsOf(const Bitmap& b, const ImageVertex* c, Color t, const SDL_Surface& s) const {
        if (b.id != bitmap || !(t == tint) || s.w != surfaceWidth || s.h != surfaceHeight) return false;
        for (int i = 0; i < 4; ++i)
            if (c[i].x != corners[i].x || c[i].y != corners[i].y || c[i].u != corners[i].u ||
                c[i].v != corners[i].v)
                return false;
        return true;
    }
};

// Pictures drawn lately, a few of them, of at most so many pixels each.
constexpr int kKeptImages = 8;
constexpr int kLargestKeptImage = 256 * 256;
thread_local std::array<ImageSamples, kKeptImages> keptImages;
thread_local long imagesDrawn = 0;
}  // namespace

void SoftwareRaster::FillImage(SDL_Surface& surface, const Bitmap& bitmap, const ImageVertex* corners,
                               Color tint) {
    if (bitmap.width <= 0 || bitmap.height <= 0 || tint.a <= 0) return;
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return;
    int y0, y1;
    if (!RowRange(corners[0], corners[1], corners[2], 0, surface.h - 1, y0, y1)) y0 = surface.h, y1 = -1;
    int y2, y3;
    if (RowRange(corners[0], corners[2], corners[3], 0, surface.h - 1, y2, y3)) {
        y0 = std::min(y0, y2);
        y1 = std::max(y1, y3);
    }
    ++imagesDrawn;
    std::array<ImageSamples, kKeptImages>& kept = keptImages;
    ImageSamples* same = nullptr;
    for (ImageSamples& k : kept)
        if (k.IsOf(bitmap, corners, tint, surface)) same = &k;
    auto* const pixels = static_cast<Uint8*>(surface.pixels);
    if (same) {
        same->lastUsed = imagesDrawn;
        const ImageSamples& k = *same;
        auto blend = [&](int first, int last) {
            for (int y = k.box.top + first; y <= k.box.top + last; ++y) {
                const Uint32* from = k.samples.data() + size_t(y - k.box.top) * size_t(k.box.columns);
                auto* row = reinterpret_cast<Uint32*>(pixels + y * surface.pitch) + k.box.left;
                for (int x = 0; x < k.box.columns; ++x)
                    if (const Uint32 p = from[x])
                        row[x] = BlendOver(row[x], int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF),
                                           int(p >> 24));
            }
        };
        if (k.rows > 0) RowBands::Shared().Run(k.rows, blend);
        if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
        return;
    }
    // Kept in place of the picture drawn longest ago, when it is small enough to keep.
    float minX = corners[0].x, maxX = corners[0].x;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
    }
    const int left = std::max(0, CeilToInt(minX - 0.5f));
    const int right = std::min(surface.w - 1, CeilToInt(maxX - 0.5f) - 1);
    SampleBox keep;
    if (y0 <= y1 && left <= right && (right - left + 1) * (y1 - y0 + 1) <= kLargestKeptImage) {
        ImageSamples& k = *std::min_element(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
            return a.lastUsed < b.lastUsed;
        });
        k.bitmap = bitmap.id;
        std::copy(corners, corners + 4, k.corners);
        k.tint = tint;
        k.surfaceWidth = surface.w;
        k.surfaceHeight = surface.h;
        k.rows = y1 - y0 + 1;
        k.box = SampleBox{nullptr, left, y0, right - left + 1};
        k.samples.assign(size_t(k.box.columns) * size_t(k.rows), 0);
        k.box.samples = k.samples.data();
        k.lastUsed = imagesDrawn;
        keep = k.box;
    }
    // Every pixel samples the picture on its own, at some cost: worth bands of the picture's rows
    // however small it is.
    auto fill = [&](int first, int last) {
        const int from = y0 + first, to = y0 + last;
        FillImageTriangle(surface, bitmap, corners[0], corners[1], corners[2], tint, from, to, keep);
        FillImageTriangle(surface, bitmap, corners[0], corners[2], corners[3], tint, from, to, keep);
    };
    if (y0 <= y1) RowBands::Shared().Run(y1 - y0 + 1, fill);
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
}

void SoftwareRaster::ForgetImages() {
    for (ImageSamples& k : keptImages) k = ImageSamples{};
}

bool SoftwareRaster::BlitModulated(SDL_Surface& surface, const SDL_Surface& picture, int x, int y,
                                   SDL_Color mod) {
    if (picture.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    // Clipped as SDL clips a blit: to the surface, the picture's offset moving along.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + picture.w, surface.w), y1 = std::min(y + picture.h, surface.h);
    if (x0 >= x1 || y0 >= y1) return true;
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return true;
    const Uint32 mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
    const bool modColor = mr != 255 || mg != 255 || mb != 255, modAlpha = ma != 255;
    auto blit = [&](int first, int last) {
        for (int row = y0 + first; row <= y0 + last; ++row) {
            const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture.pixels) +
                                                              (row - y) * picture.pitch) +
                              (x0 - x);
            auto* dst =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + row * surface.pitch) + x0;
            for (int i = 0; i < x1 - x0; ++i) {
                const Uint32 s = src[i];
                Uint32 sa = s >> 24;
                // No alpha leaves every channel as it was: (255 * d) / 255 = d.
                if (sa == 0) continue;
                Uint32 sr = s >> 16 & 0xFF, sg = s >> 8 & 0xFF, sb = s & 0xFF;
                if (modColor) {
                    sr = sr * mr / 255;
                    sg = sg * mg / 255;
                    sb = sb * mb / 255;
                }
                if (modAlpha) sa = sa * ma / 255;
                if (sa < 255) {
                    sr = sr * sa / 255;
                    sg = sg * sa / 255;
                    sb = sb * sa / 255;
                }
                const Uint32 d = dst[i], inv = 255 - sa;
                dst[i] = (sa + inv * (d >> 24) / 255) << 24 | (sr + inv * (d >> 16 & 0xFF) / 255) << 16 |
                         (sg + inv * (d >> 8 & 0xFF) / 255) << 8 | (sb + inv * (d & 0xFF) / 255);
            }
        }
    };
    RowBands::Shared().Run(y1 - y0, blit);
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return true;
}

bool SoftwareRaster::BlitScaledMask(SDL_Surface& surface, const SDL_Surface& mask, float x, float y,
                                    float scale, SDL_Color mod) {
    if (mask.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    if (scale <= 0 || mask.w <= 0 || mask.h <= 0 || mod.a == 0) return true;
    // Pixels whose centres fall on the scaled mask, clipped to the surface.
    const float right = x + float(mask.w) * scale, bottom = y + float(mask.h) * scale;
    const int x0 = std::max(int(std::ceil(x - 0.5f)), 0),
              x1 = std::min(int(std::ceil(right - 0.5f)), surface.w);
    const int y0 = std::max(int(std::ceil(y - 0.5f)), 0),
              y1 = std::min(int(std::ceil(bottom - 0.5f)), surface.h);
    if (x0 >= x1 || y0 >= y1) return true;
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return true;
    // Source positions in 16.16 fixed point, the filter's weights in 8 bits; outside the mask is
    // transparent.
    const float inv = 1.0f / scale;
    const int step = int(std::lround(inv * 65536.0f));
    const int u0 = int(std::lround(((float(x0) + 0.5f - x) * inv - 0.5f) * 65536.0f));
    const auto alphaAt = [&](int u, int v) -> int {
        if (u < 0 || v < 0 || u >= mask.w || v >= mask.h) return 0;
        return int(
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mask.pixels) + v * mask.pitch)[u] >>
            24);
    };
    const int ma = mod.a;
    auto blit = [&](int first, int last) {
        for (int row = y0 + first; row <= y0 + last; ++row) {
            const int v16 = int(std::lround(((float(row) + 0.5f - y) * inv - 0.5f) * 65536.0f));
            const int v = v16 >> 16, fy = (v16 >> 8) & 0xFF;
            auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + row * surface.pitch);
            int u16 = u0;
            for (int px = x0; px < x1; ++px, u16 += step) {
                const int u = u16 >> 16, fx = (u16 >> 8) & 0xFF;
                const int top = alphaAt(u, v) * (256 - fx) + alphaAt(u + 1, v) * fx;
                const int low = alphaAt(u, v + 1) * (256 - fx) + alphaAt(u + 1, v + 1) * fx;
                const int a = (top * (256 - fy) + low * fy + (1 << 15)) >> 16;
                if (a == 0) continue;
                const int al = (a * ma * 257 + 255) >> 16;
                if (al > 0) dst[px] = BlendOver(dst[px], mod.r, mod.g, mod.b, al);
            }
        }
    };
    RowBands::Shared().Run(y1 - y0, blit);
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return true;
}

void SoftwareRaster::FillTriangles(SDL_Surface& surface, const RenderVertex* vertices, int vertexCount,
                                   const int* indices, int indexCount, bool blend) {
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return;
    // Kept from batch to batch; each drawing thread has its own.
    thread_local std::vector<Rgba> keptColors;
    thread_local std::vector<BatchTriangle> keptTriangles;
    // The band workers read the drawing thread's lists, not their own.
    std::vector<Rgba>& colors = keptColors;
    std::vector<BatchTriangle>& triangles = keptTriangles;
    colors.resize(size_t(std::max(vertexCount, 0)));
    for (int i = 0; i < vertexCount; ++i) colors[size_t(i)] = ToRgba(vertices[i].color);
    triangles.clear();
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        BatchTriangle t{{a, b, c}, 0, 0};
        if (RowRange(vertices[a], vertices[b], vertices[c], 0, surface.h - 1, t.firstRow, t.lastRow))
            triangles.push_back(t);
    }
    auto fill = [&](int firstRow, int lastRow) {
        for (const BatchTriangle& t : triangles) {
            const int y0 = std::max(t.firstRow, firstRow), y1 = std::min(t.lastRow, lastRow);
            if (y0 > y1) continue;
            const int a = t.corner[0], b = t.corner[1], c = t.corner[2];
            FillOne(surface, vertices[a], vertices[b], vertices[c], colors[size_t(a)], colors[size_t(b)],
                    colors[size_t(c)], blend, y0, y1);
        }
    };
    // A batch of a few shapes is over before the bands would have started.
    if (indexCount >= 3 * kBandedTriangles) {
        RowBands::Shared().Run(surface.h, fill);
    } else {
        fill(0, surface.h - 1);
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
}

}  // namespace engine
