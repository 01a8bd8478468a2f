/*
 * Checks pure vector helpers that set, add to, extract or clamp components in two and three
 * dimensions. Missing arguments mean "leave this component" when setting or adding and "no limit
 * on this side" when clamping, which is different from passing zero.
 */
#include <gtest/gtest.h>

#include "framework/utilities/VectorExtensions.h"

using engine::Vector2;
using engine::Vector3;
using V = KelvoGames::VectorExtensions;

namespace {

// Compares each component with a tolerance of 4 float steps, so scaled results may round while a
// failure still names the component.
void ExpectVector(Vector3 actual, Vector3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST(VectorExtensionsTest, SetAndAddTouchOnlyTheGivenComponents) {
    const Vector3 v{1, 2, 3};
    ExpectVector(V::Set(v, {}, 5.0f), {1, 5, 3});
    ExpectVector(V::SetXZ(v, 7, 9), {7, 2, 9});
    ExpectVector(V::SetZ(v, 0), {1, 2, 0});
    ExpectVector(V::Add(v, 1.0f, {}, -3.0f), {2, 2, 0});
    ExpectVector(V::AddY(v, 0.5f), {1, 2.5f, 3});
    const Vector2 flat = V::Set(Vector2{1, 2}, {}, 4.0f);
    EXPECT_EQ(flat, (Vector2{1, 4}));
    EXPECT_EQ(V::AddX(Vector2{1, 2}, 2), (Vector2{3, 2}));
    // The plane getters keep a 3D vector and zero the dropped component, while xzVector2 moves z
    // into y.
    ExpectVector(V::GetXY(v), {1, 2, 0});
    ExpectVector(V::GetXZ(v), {1, 0, 3});
    ExpectVector(V::GetYZ(v), {0, 2, 3});
    EXPECT_EQ(V::xzVector2(v), (Vector2{1, 3}));
}

TEST(VectorExtensionsTest, ClampWithMissingBoundsIsUnboundedOnThatSide) {
    const Vector3 big{1000, -1000, 5};
    ExpectVector(V::ClampX(big, 0.0f), big);
    ExpectVector(V::ClampX(Vector3{-4, 0, 0}, 0.0f), {0, 0, 0});
    ExpectVector(V::ClampY(big, {}, 10.0f), big);
    ExpectVector(V::ClampY(big, -10.0f), {1000, -10, 5});
    // Limits come as a minimum and maximum for each axis in turn: x up to 100, y from 0, z between
    // 6 and 8.
    ExpectVector(V::Clamp(big, {}, 100.0f, 0.0f, {}, 6.0f, 8.0f), {100, 0, 6});
    EXPECT_EQ(V::Clamp(Vector2{-3, 30}, -1.0f, 1.0f, {}, 20.0f), (Vector2{-1, 20}));
}

TEST(VectorExtensionsTest, ClampMagnitudeKeepsTheDirection) {
    struct Case {
        Vector3 v;
        float min, max;
        Vector3 expected;
    };
    // The first vector has length 50 and is scaled by 10 ÷ 50; the second has length 0.5 and is
    // scaled by 2 ÷ 0.5 = 4. Without a usable direction the minimum gives way and the result is
    // zero.
    const Case cases[] = {
        {{30, 40, 0}, 0, 10, {6, 8, 0}},       {{0, 0.3f, 0.4f}, 2, 10, {0, 1.2f, 1.6f}},
        {{0, 3, 4}, 2, 10, {0, 3, 4}},         {{0, 0, 0}, 1, 10, {0, 0, 0}},  // no direction to scale
        {{0, 0.000005f, 0}, 1, 10, {0, 0, 0}},                                 // too short to have one
    };
    for (const Case& c : cases) ExpectVector(V::ClampMagnitude(c.v, c.min, c.max), c.expected);
    EXPECT_EQ(V::ClampMagnitude(Vector2{0, -5}, 0, 1), (Vector2{0, -1}));
}

}  // namespace
