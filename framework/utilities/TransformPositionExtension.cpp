/*
 * Reads the current position, lets VectorExtensions replace or add the given components, and
 * writes the whole vector back once.
 */
#include "framework/utilities/TransformPositionExtension.h"

#include "framework/utilities/VectorExtensions.h"

namespace KelvoGames {

void TransformPositionExtension::SetPosition(engine::Transform& t, Opt x, Opt y, Opt z) {
    t.SetPosition(VectorExtensions::Set(t.position(), x, y, z));
}
void TransformPositionExtension::SetLocalPosition(engine::Transform& t, Opt x, Opt y, Opt z) {
    t.SetLocalPosition(VectorExtensions::Set(t.localPosition(), x, y, z));
}
void TransformPositionExtension::AddPosition(engine::Transform& t, Opt x, Opt y, Opt z) {
    t.SetPosition(VectorExtensions::Add(t.position(), x, y, z));
}
// The sum is taken on the local position, so the offset does not follow the transform's own
// rotation.
void TransformPositionExtension::AddLocalPosition(engine::Transform& t, Opt x, Opt y, Opt z) {
    t.SetLocalPosition(VectorExtensions::Add(t.localPosition(), x, y, z));
}

}  // namespace KelvoGames
