/*
 * Keeps the list of enabled renderers that the render system walks, and tracks whether each
 * renderer's material is its own or shared. OnEnable and OnDisable maintain the list, while the
 * setters, material() and the copy constructor maintain the ownership flag. That flag is true only
 * while a material is set.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/EnabledSet.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/JoinRenderSystem.h"

namespace engine {
namespace {
EnabledSet<Renderer>& List() {
    static EnabledSet<Renderer> list;
    return list;
}
}  // namespace

// Cloning an owned material keeps later changes to the copy from reaching the original.
Renderer::Renderer(const Renderer& other) : Behaviour(other), sortingOrder(other.sortingOrder) {
    if (other._ownsMaterial && other._material) {
        _material = other._material->CloneInstance();
        _ownsMaterial = true;
    } else {
        _material = other._material;
    }
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
    _material = std::move(material);
    _ownsMaterial = false;
}

// Unlike SetSharedMaterial, this marks the material as owned without cloning it, so material()
// will hand out this very object. Null clears ownership.
void Renderer::SetMaterial(MaterialPtr material) {
    _material = std::move(material);
    _ownsMaterial = _material != nullptr;
}

Material& Renderer::material() {
    if (!_ownsMaterial) {
        _material = _material ? _material->CloneInstance() : Material::Create(GetName() + " (Instance)");
        _ownsMaterial = true;
    }
    return *_material;
}

Color Renderer::MaterialColor(const char* name, Color fallback) const {
    return _material ? _material->GetColorOr(name, fallback) : fallback;
}

float Renderer::MaterialFloat(const char* name, float fallback) const {
    return _material ? _material->GetFloatOr(name, fallback) : fallback;
}

float Renderer::SortDepth(const Camera& camera) const {
    return camera.WorldToCameraSpace(transform().position()).z;
}

// Joining here registers the render system with the frame loop once a renderer is first enabled.
void Renderer::OnEnable() {
    JoinRenderSystem();
    List().Add(this);
}

void Renderer::OnDisable() {
    List().Remove(this);
}

void Renderer::OnDestroy() {
    OnDisable();
}

const std::vector<Ref<Renderer>>& Renderer::Enabled() {
    return List().entries();
}
void Renderer::ForgetAll() {
    List().Clear();
}

}  // namespace engine
