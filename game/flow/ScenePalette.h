#pragma once
#include "engine/math/Color.h"

// The colours of an arena's backdrop, far to near: the sky from its top down to the horizon, a pale
// far range of hills and a nearer, darker skyline (rolling hills, or a row of buildings when `city`).
struct ScenePalette {
    engine::Color skyTop = engine::Color::FromBytes(86, 154, 222);
    engine::Color skyBottom = engine::Color::FromBytes(196, 228, 244);
    engine::Color farHills = engine::Color::FromBytes(150, 196, 214);
    engine::Color nearSkyline = engine::Color::FromBytes(104, 160, 150);
    bool city = false;
};
