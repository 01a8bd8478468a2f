#pragma once
// Material: named colour and float properties that renderers read when they draw ("_Color" fill,
// "_OutlineColor" outline, "_Color1"/"_Color2" gradient ends, "_Arc2" cut arc ...).
//
// Materials are shared: several renderers may hold the same one, and a change shows on all of
// them. A renderer's material() gives it its own instance (a copy) on first use. A material is an
// engine Object, so tweens can name it as their target.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

class Material : public Object {
public:
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kOutlineColor = "_OutlineColor";
    static constexpr const char* kOutlineWidth = "_Outline";

    explicit Material(std::string name = "Material");
    // A copy is a new material (new identity) with the same properties, named "<name> (Instance)".
    Material(const Material& other);

    static std::shared_ptr<Material> Create(std::string name = "Material");
    std::shared_ptr<Material> CloneInstance() const;

    // The "_Color" property.
    Color color() const { return GetColor(kColor); }
    void SetColor(Color c) { SetColor(kColor, c); }

    // Unknown names read as white (colours) and 0 (floats), as an unset shader property does.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    bool HasColor(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    // Reads with a caller default when the property was never set.
    Color GetColorOr(std::string_view name, Color fallback) const;
    float GetFloatOr(std::string_view name, float fallback) const;

    const std::map<std::string, Color, std::less<>>& colors() const { return _colors; }
    const std::map<std::string, float, std::less<>>& floats() const { return _floats; }

private:
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
