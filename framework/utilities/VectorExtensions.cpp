/*
 * Builds changed copies of vectors: arguments come by value, so the caller's vector stays as it
 * was. The per-axis clamps go through ClampComponent, and the two length clamps share one template
 * for two and three dimensions.
 */
#include "framework/utilities/VectorExtensions.h"

namespace KelvoGames {

using engine::Vector2;
using engine::Vector3;

Vector3 VectorExtensions::Set(Vector3 v, Opt x, Opt y, Opt z) {
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}
Vector2 VectorExtensions::Set(Vector2 v, Opt x, Opt y) {
    return {x.value_or(v.x), y.value_or(v.y)};
}

Vector3 VectorExtensions::Add(Vector3 v, Opt x, Opt y, Opt z) {
    return {v.x + x.value_or(0), v.y + y.value_or(0), v.z + z.value_or(0)};
}
Vector2 VectorExtensions::Add(Vector2 v, Opt x, Opt y) {
    return {v.x + x.value_or(0), v.y + y.value_or(0)};
}

float VectorExtensions::ClampComponent(float value, Opt min, Opt max) {
    // The minimum is tested first and wins if the bounds cross: with min 5 and max 2, a value of 3
    // gives 5.
    if (min && value < *min) return *min;
    if (max && value > *max) return *max;
    return value;
}

Vector3 VectorExtensions::ClampX(Vector3 v, Opt min, Opt max) {
    return {ClampComponent(v.x, min, max), v.y, v.z};
}
Vector3 VectorExtensions::ClampY(Vector3 v, Opt min, Opt max) {
    return {v.x, ClampComponent(v.y, min, max), v.z};
}
Vector3 VectorExtensions::ClampZ(Vector3 v, Opt min, Opt max) {
    return {v.x, v.y, ClampComponent(v.z, min, max)};
}

Vector3 VectorExtensions::Clamp(Vector3 v, Opt minX, Opt maxX, Opt minY, Opt maxY, Opt minZ, Opt maxZ) {
    // Each step touches one axis, so their order has no effect.
    return ClampZ(ClampY(ClampX(v, minX, maxX), minY, maxY), minZ, maxZ);
}
Vector2 VectorExtensions::Clamp(Vector2 v, Opt minX, Opt maxX, Opt minY, Opt maxY) {
    return {ClampComponent(v.x, minX, maxX), ClampComponent(v.y, minY, maxY)};
}

namespace {
template <class V>
V ClampLength(V v, float min, float max) {
    // Comparing squares spares the root for a vector already in range, but needs bounds of 0 or
    // more: -3 would test like 3.
    const float squared = v.sqrMagnitude();
    // normalized() is the zero vector at a length of 0.00001 or less.
    if (squared > max * max) return v.normalized() * max;
    // With min 2, (0.6, 0.8) of length 1 becomes (1.2, 1.6).
    if (squared < min * min) return v.normalized() * min;
    return v;
}
}  // namespace

Vector3 VectorExtensions::ClampMagnitude(Vector3 v, float min, float max) {
    return ClampLength(v, min, max);
}
Vector2 VectorExtensions::ClampMagnitude(Vector2 v, float min, float max) {
    return ClampLength(v, min, max);
}

}  // namespace KelvoGames
