/*
 * Picks the material on the first enable that finds a filled list, then keeps it through later
 * disabling and enabling.
 */
#include "game/flow/EnvironmentItemController.h"

#include "engine/random/Random.h"

void EnvironmentItemController::OnEnable() {
    if (_chosen || _materials.empty()) return;
    _chosen = true;
    // Range leaves out its upper bound: three materials give index 0, 1 or 2.
    const engine::MaterialPtr& material =
        _materials[size_t(engine::Random::Range(0, int(_materials.size())))];
    if (_base) _base->SetSharedMaterial(material);
    if (_top) _top->SetSharedMaterial(material);
}
