/*
 * Keeps a material's properties in two maps by name, one for colours and one for floats, so the
 * same name may exist in both. Reads go through the "Or" variants and leave the maps unchanged; a
 * property comes into being when it is first set.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name) : Object(std::move(name)) {}

Material::Material(const Material& other) : Object(other), _colors(other._colors), _floats(other._floats) {
    // The suffix is added once: a copy of "Skin (Instance)" keeps that name.
    if (GetName().find("(Instance)") == std::string::npos) SetName(GetName() + " (Instance)");
}

std::shared_ptr<Material> Material::Create(std::string name) {
    return std::make_shared<Material>(std::move(name));
}

std::shared_ptr<Material> Material::CloneInstance() const {
    return std::make_shared<Material>(*this);
}

Color Material::GetColor(std::string_view name) const {
    return GetColorOr(name, Color::white());
}

Color Material::GetColorOr(std::string_view name, Color fallback) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? fallback : it->second;
}

void Material::SetColor(std::string_view name, Color value) {
    // The maps compare string views directly, so overwriting a property builds no string; one is
    // made just for a new key.
    auto it = _colors.find(name);
    if (it == _colors.end())
        _colors.emplace(std::string(name), value);
    else
        it->second = value;
}

float Material::GetFloat(std::string_view name) const {
    return GetFloatOr(name, 0.0f);
}

float Material::GetFloatOr(std::string_view name, float fallback) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
    auto it = _floats.find(name);
    if (it == _floats.end())
        _floats.emplace(std::string(name), value);
    else
        it->second = value;
}

// Tells a colour set to white from one never set, which GetColor reads alike.
bool Material::HasColor(std::string_view name) const {
    return _colors.find(name) != _colors.end();
}
bool Material::HasFloat(std::string_view name) const {
    return _floats.find(name) != _floats.end();
}

}  // namespace engine
