// Shapes drawn offscreen have smooth edges: a pixel on an edge takes the share of the fill that
// covers it, while pixels inside keep the exact fill colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/EdgeCoverage.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

const Color kBackground = Color::FromBytes(20, 30, 40);
const Color kFill = Color::FromBytes(220, 180, 60);

// How far a pixel's colour has gone from the background towards the fill, 0..1 (by the red
// channel, where the two differ most).
float Coverage(Color c) {
    return (c.r - kBackground.r) / (kFill.r - kBackground.r);
}

class SmoothEdgesTest : public testing::Test {
protected:
    void SetUp() override {
        offscreen = SdlBackend::CreateOffscreen(200, 200);
        offscreen->Clear(kBackground);
        painter = std::make_unique<Painter>(*offscreen);
    }
    Color At(int x, int y) {
        painter->Flush();
        return offscreen->ReadPixel(x, y);
    }
    std::unique_ptr<SdlBackend> offscreen;
    std::unique_ptr<Painter> painter;
};

// A box turned by 30 degrees around (100, 100), 80 x 80.
struct TurnedBox {
    Vector2 centre{100.3f, 99.8f};
    float half = 40, angle = 30 * 3.14159265f / 180;
    Vector2 Axis(int i) const {
        float a = angle + float(i) * 3.14159265f / 2;
        return {std::cos(a), std::sin(a)};
    }
    std::vector<Vector2> Corners() const {
        std::vector<Vector2> out;
        for (int i = 0; i < 4; ++i) out.push_back(centre + (Axis(i) + Axis(i + 1)) * half);
        return out;
    }
    // Distance from a point to the nearest side, positive inside.
    float Inside(Vector2 p) const {
        float d = 1e9f;
        for (int i = 0; i < 4; ++i) d = std::min(d, half - Vector2::Dot(p - centre, Axis(i)));
        return d;
    }
};

TEST_F(SmoothEdgesTest, PixelsOnADiagonalEdgeTakeTheShareOfTheFillThatCoversThem) {
    TurnedBox box;
    auto corners = box.Corners();
    painter->FillConvex(corners, kFill);
    int checked = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const float d = box.Inside({float(x) + 0.5f, float(y) + 0.5f});
            // Near a corner two sides share a pixel; along one side the coverage is 0.5 + d.
            bool nearCorner = false;
            for (Vector2 c : corners)
                if (Vector2::Distance(c, {float(x) + 0.5f, float(y) + 0.5f}) < 3) nearCorner = true;
            if (nearCorner) continue;
            const Color c = At(x, y);
            if (d >= 1) {
                ASSERT_EQ(c, kFill) << "inside, at " << x << "," << y;
            } else if (d <= -1) {
                ASSERT_EQ(c, kBackground) << "outside, at " << x << "," << y;
            } else if (std::abs(d) < 0.35f) {
                EXPECT_NEAR(Coverage(c), 0.5f + d, 0.12f) << "on the edge, at " << x << "," << y;
                EXPECT_NEAR(c.b, kBackground.b + (kFill.b - kBackground.b) * Coverage(c), 0.02f)
                    << "every channel mixes alike";
                ++checked;
            }
        }
    EXPECT_GT(checked, 100);
}

TEST_F(SmoothEdgesTest, ARowAcrossACircleEdgeRampsFromFillToBackground) {
    const Vector2 centre{100.4f, 100.7f};
    painter->FillCircle(centre, 50, kFill);
    const int y = 100;
    std::vector<float> row;
    for (int x = 130; x < 170; ++x) row.push_back(Coverage(At(x, y)));
    EXPECT_FLOAT_EQ(row.front(), 1.0f);
    EXPECT_FLOAT_EQ(row.back(), 0.0f);
    int between = 0;
    for (size_t i = 1; i < row.size(); ++i) {
        EXPECT_LE(row[i], row[i - 1] + 1e-3f) << "no bump at x = " << 130 + i;
        if (row[i] > 0.05f && row[i] < 0.95f) ++between;
    }
    EXPECT_GE(between, 1) << "the edge pixel is partly covered";
    // The pixel whose centre is nearest the circle is about half covered.
    const float edgeX = centre.x + std::sqrt(50.0f * 50.0f - (y + 0.5f - centre.y) * (y + 0.5f - centre.y));
    const int x = int(std::floor(edgeX - 0.5f + 0.5f));
    EXPECT_NEAR(Coverage(At(x, y)), 0.5f + (edgeX - (float(x) + 0.5f)), 0.15f);
}

TEST_F(SmoothEdgesTest, BandsAreSmoothOnBothSidesAndThinOnesFadeInsteadOfVanishing) {
    struct Case {
        float width;
        float peakMin, peakMax;  // coverage of the band's centre row
    } cases[] = {{8, 1, 1}, {0.5f, 0.3f, 0.7f}};
    for (const Case& k : cases) {
        offscreen->Clear(kBackground);
        const Vector2 points[] = {{20, 100.5f}, {100, 100.5f}, {180, 100.5f}};
        const float widths[] = {k.width, k.width, k.width};
        const Color colors[] = {kFill, kFill, kFill};
        painter->FillStrip(points, widths, colors);
        const float peak = Coverage(At(100, 100));
        EXPECT_GE(peak, k.peakMin - 1e-3f) << k.width;
        EXPECT_LE(peak, k.peakMax + 1e-3f) << k.width;
        // Off the centre by half the width: the band's edge runs through that pixel's centre.
        if (k.width >= 2) {
            const int half = int(k.width / 2);
            EXPECT_NEAR(Coverage(At(100, 100 + half)), 0.5f, 0.1f);
            EXPECT_NEAR(Coverage(At(100, 100 - half)), 0.5f, 0.1f);
        }
        EXPECT_EQ(At(100, 100 + int(k.width) + 2), kBackground) << "nothing bleeds beyond";
    }
}

TEST_F(SmoothEdgesTest, EdgesOnPixelBoundariesStayCrisp) {
    const Vector2 box[] = {{40, 40}, {160, 40}, {160, 120}, {40, 120}};
    painter->FillConvex(box, kFill);
    EXPECT_EQ(At(40, 80), kFill);
    EXPECT_EQ(At(39, 80), kBackground);
    EXPECT_EQ(At(159, 119), kFill);
    EXPECT_EQ(At(160, 120), kBackground);
}

TEST_F(SmoothEdgesTest, GradientsFollowThePixelCentresInsideTheirSmoothEdges) {
    const Color low = Color::FromBytes(10, 200, 40), high = Color::FromBytes(250, 20, 140);
    struct Case {
        bool vertical;
    } cases[] = {{true}, {false}};
    for (const Case& k : cases) {
        offscreen->Clear(kBackground);
        const Vector2 box[] = {{40, 40}, {160, 40}, {160, 160}, {40, 160}};
        // Low at the bottom (vertical) or at the left (horizontal).
        const Color colors[] = {low, k.vertical ? low : high, high, k.vertical ? high : low};
        painter->FillConvex(box, colors);
        for (int i = 45; i < 155; i += 9) {
            const int x = k.vertical ? 100 : i, y = k.vertical ? i : 100;
            const float t = (float(i) + 0.5f - 40) / 120;
            const Color want = Color::Lerp(low, high, t), got = At(x, y);
            EXPECT_NEAR(got.r, want.r, 1.5f / 255) << i << (k.vertical ? " up" : " across");
            EXPECT_NEAR(got.g, want.g, 1.5f / 255) << i;
            EXPECT_NEAR(got.b, want.b, 1.5f / 255) << i;
            EXPECT_EQ(got.a, 1.0f);
        }
    }
}

TEST_F(SmoothEdgesTest, ShapesWithoutAreaLeaveNoTrace) {
    // An empty bar: a box of no width, as a fill at zero shows it.
    const Vector2 box[] = {{60.5f, 40}, {60.5f, 40}, {60.5f, 120}, {60.5f, 120}};
    painter->FillConvex(box, kFill);
    const Vector2 points[] = {{20, 150.5f}, {180, 150.5f}};
    const float widths[] = {0, 0};
    const Color colors[] = {kFill, kFill};
    painter->FillStrip(points, widths, colors);
    for (int x = 58; x <= 62; ++x) EXPECT_EQ(At(x, 80), kBackground) << x;
    for (int y = 148; y <= 152; ++y) EXPECT_EQ(At(100, y), kBackground) << y;
}

// Shapes made of several pieces smooth only their outline, not where the pieces meet.
class SmoothSpriteTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        auto backend = SdlBackend::CreateOffscreen(540, 960);
        offscreen = backend.get();
        RenderSystem::Get().SetBackend(std::move(backend));
    }
    SdlBackend* offscreen = nullptr;
};

TEST_F(SmoothSpriteTest, AnArrowAndAWholeRingShowNoSeamWhereTheirPiecesMeet) {
    SpriteRenderer* sprite = nullptr;
    LoadScene("pieces", [&](Scene&) {
        Camera::CreateMain().backgroundColor = Color::black();
        sprite = &GameObject::Create("arrow").AddComponent<SpriteRenderer>();
        sprite->shape = SpriteShape::Arrow;
        sprite->pivot = {0.5f, 0};
        sprite->size = {2, 6};
        sprite->color = Color::white();
    });
    Step();
    Camera* camera = Camera::main();
    // Up the arrow's middle, from the tail over the neck (y = 6 - 2 = 4) to the head.
    const Vector3 tail = camera->WorldToScreenPoint({0, 0.3f, 0});
    const Vector3 head = camera->WorldToScreenPoint({0, 5, 0});
    for (int y = int(tail.y); y <= int(head.y); ++y)
        ASSERT_EQ(offscreen->ReadPixel(int(tail.x), y), Color::white()) << "row " << y;

    // A ring with nothing cut closes at its top, where its first and last steps meet.
    sprite->shape = SpriteShape::Ring;
    sprite->pivot = {0.5f, 0.5f};
    sprite->size = {6, 6};
    // Half a pixel to the side, so that the meeting line runs through pixel centres.
    const float pixel =
        1 / (camera->WorldToScreenPoint({1, 0, 0}).x - camera->WorldToScreenPoint({0, 0, 0}).x);
    const float x0 = camera->WorldToScreenPoint({0, 0, 0}).x;
    sprite->transform().SetPosition({(std::floor(x0) + 0.5f - x0) * pixel, 0, 0});
    Step();
    const Vector3 centre = camera->WorldToScreenPoint(sprite->transform().position());
    const Vector3 outer = camera->WorldToScreenPoint(sprite->transform().position() + Vector3(0, 3, 0));
    const float band = (outer.y - centre.y) * sprite->ringThickness;
    for (int dx = -3; dx <= 3; ++dx)
        EXPECT_EQ(offscreen->ReadPixel(int(centre.x) + dx, int(outer.y - band * 0.5f)), Color::white())
            << "column " << dx;
}

}  // namespace

namespace {

// A translucent pill: its end arcs meet at the middle of each end, so its outline repeats a point.
TEST_F(SmoothEdgesTest, APillWhoseArcsMeetHasNoSeamAcrossIt) {
    std::vector<Vector2> outline;
    const Vector2 centre{100, 100}, half{80, 12};
    for (int end = 0; end < 2; ++end)
        for (int i = 0; i <= 6; ++i) {
            const float a = (float(end) * 180 - 90 + 180 * float(i) / 6) * 3.14159265f / 180;
            const float x = (end == 0 ? half.x - half.y : -half.x + half.y) + std::cos(a) * half.y;
            outline.push_back(centre + Vector2(x, std::sin(a) * half.y));
            // The point where one quarter arc ends and the next starts, given twice.
            if (i == 3) outline.push_back(outline.back());
        }
    painter->FillConvex(outline, Color(kFill.r, kFill.g, kFill.b, 0.5f));
    const Color inside = At(100, 100);
    for (int y = 92; y <= 108; ++y)
        for (int x = 30; x <= 170; ++x) EXPECT_EQ(At(x, y), inside) << x << ", " << y;
}

}  // namespace

// A convex fan's outline is known from its order; smoothing it that way gives the very geometry
// of the general search for edges no two triangles share: a triangle, a square, a circle, a
// sliver thinner than a pixel and a polygon with points in a line.
TEST(EdgeCoverageTest, AFanSmoothsAsTheGeneralSearchForItsOutlineDoes) {
    std::vector<std::vector<Vector2>> fans = {
        {{0, 0}, {40, 0}, {10, 30}},
        {{10, 10}, {50, 10}, {50, 50}, {10, 50}},
        {},
        {{0, 0}, {80, 0.3f}, {80, 0.6f}},
        {{0, 0}, {20, 0}, {40, 0}, {40, 20}, {20, 25}, {0, 20}},
    };
    for (int i = 0; i < 24; ++i)
        fans[2].push_back({60 + 25 * std::cos(float(i) * 0.2618f), 60 + 25 * std::sin(float(i) * 0.2618f)});
    for (const auto& points : fans) {
        auto build = [&](bool fan) {
            std::vector<RenderVertex> vertices{{1, 2, kFill}};  // a vertex before the shape
            std::vector<int> indices{0, 0, 0};
            const int first = int(vertices.size());
            for (Vector2 p : points) vertices.push_back({p.x, p.y, kFill});
            for (int k = 1; k + 1 < int(points.size()); ++k)
                indices.insert(indices.end(), {first, first + k, first + k + 1});
            EdgeCoverage edges;
            if (fan)
                edges.SmoothFan(vertices, indices, first, 3);
            else
                edges.Smooth(vertices, indices, first, 3);
            return std::pair{vertices, indices};
        };
        const auto [generalVertices, generalIndices] = build(false);
        const auto [fanVertices, fanIndices] = build(true);
        EXPECT_EQ(fanIndices, generalIndices) << points.size() << " points";
        ASSERT_EQ(fanVertices.size(), generalVertices.size()) << points.size() << " points";
        for (size_t v = 0; v < fanVertices.size(); ++v) {
            EXPECT_EQ(fanVertices[v].x, generalVertices[v].x) << points.size() << " points, vertex " << v;
            EXPECT_EQ(fanVertices[v].y, generalVertices[v].y) << points.size() << " points, vertex " << v;
            EXPECT_EQ(fanVertices[v].color.a, generalVertices[v].color.a)
                << points.size() << " points, vertex " << v;
        }
    }
}
