#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The X-ray highlight objects that make up one body part's bone.
using Bone = std::vector<engine::Ref<engine::GameObject>>;
