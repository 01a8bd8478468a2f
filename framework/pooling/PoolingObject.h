#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "framework/pooling/PoolObject.h"

namespace KelvoGames::Pooling {

// One pool that PoolManager makes at its creation. The pool is named after the template object;
// `name` only labels the entry.
struct PoolingObject {
    std::string name;
    int count = 0;
    engine::Ref<PoolObject> templateObject;
};

}  // namespace KelvoGames::Pooling
