#pragma once
// Small building blocks shared by the sandbox scenes: toon materials, primitive objects and a
// caption line on a screen canvas.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace content::sandbox {

engine::MaterialPtr Toon(const char* name, engine::Color fill);
engine::GameObject& Primitive(engine::Scene& scene, const char* name, engine::PrimitiveMesh mesh,
                              const engine::MaterialPtr& material, engine::Vector3 at,
                              engine::Vector3 scale = {1, 1, 1});
// A one-line label across the top of the screen, on a canvas of its own.
engine::Text& Caption(const std::string& text);

}  // namespace content::sandbox
