// Materials: a shader name and the named properties it declares, with their values. A
// renderer shares a material until it asks for its own copy; a property block overrides values
// for one renderer without touching the material. Our flat art reads "_Opacity" as an alpha
// multiplier; other properties are kept for the game to read.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ostrel
{

using MaterialValue = std::variant<float, Color, Vec2>;

class Material
{
public:
    // `declared` lists the properties with their default values; their types are fixed.
    Material(std::string shaderName, std::vector<std::pair<std::string, MaterialValue>> declared = {});

    const std::string& shaderName() const { return m_shaderName; }
    std::string name;

    bool HasProperty(const std::string& property) const;
    // Nothing when the property is not declared or has another type.
    std::optional<float> GetFloat(const std::string& property) const;
    std::optional<Color> GetColor(const std::string& property) const;
    std::optional<Vec2> GetVector(const std::string& property) const;
    // Refused (false, with a warning) when the property is not declared or has another type.
    bool SetFloat(const std::string& property, float value);
    bool SetColor(const std::string& property, Color value);
    bool SetVector(const std::string& property, Vec2 value);

    const std::map<std::string, MaterialValue>& properties() const { return m_values; }

private:
    bool Set(const std::string& property, MaterialValue value);

    std::string m_shaderName;
    std::map<std::string, MaterialValue> m_values;
};

// Values for one renderer that win over its material's.
class MaterialPropertyBlock
{
public:
    void SetFloat(const std::string& property, float value) { m_values[property] = value; }
    void SetColor(const std::string& property, Color value) { m_values[property] = value; }
    void SetVector(const std::string& property, Vec2 value) { m_values[property] = value; }
    std::optional<float> GetFloat(const std::string& property) const;
    std::optional<Color> GetColor(const std::string& property) const;
    std::optional<Vec2> GetVector(const std::string& property) const;
    bool HasProperty(const std::string& property) const { return m_values.count(property) != 0; }
    bool isEmpty() const { return m_values.empty(); }
    void Clear() { m_values.clear(); }

private:
    std::map<std::string, MaterialValue> m_values;
};

} // namespace ostrel
