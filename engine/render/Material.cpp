#include "engine/render/Material.h"

#include "engine/io/Log.h"

namespace ostrel
{

namespace
{

template <typename T>
std::optional<T> Read(const std::map<std::string, MaterialValue>& values, const std::string& property)
{
    const auto found = values.find(property);
    if (found == values.end())
        return std::nullopt;
    if (const T* value = std::get_if<T>(&found->second))
        return *value;
    return std::nullopt;
}

} // namespace

Material::Material(std::string shaderName, std::vector<std::pair<std::string, MaterialValue>> declared)
    : m_shaderName(std::move(shaderName))
{
    for (auto& [property, value] : declared)
        m_values.insert_or_assign(std::move(property), value);
}

bool Material::HasProperty(const std::string& property) const
{
    return m_values.count(property) != 0;
}

std::optional<float> Material::GetFloat(const std::string& property) const
{
    return Read<float>(m_values, property);
}

std::optional<Color> Material::GetColor(const std::string& property) const
{
    return Read<Color>(m_values, property);
}

std::optional<Vec2> Material::GetVector(const std::string& property) const
{
    return Read<Vec2>(m_values, property);
}

bool Material::SetFloat(const std::string& property, float value)
{
    return Set(property, value);
}

bool Material::SetColor(const std::string& property, Color value)
{
    return Set(property, value);
}

bool Material::SetVector(const std::string& property, Vec2 value)
{
    return Set(property, value);
}

bool Material::Set(const std::string& property, MaterialValue value)
{
    const auto found = m_values.find(property);
    if (found == m_values.end() || found->second.index() != value.index())
    {
        Log::Warning("Material \"" + m_shaderName + "\" has no property " + property + " of that type");
        return false;
    }
    found->second = value;
    return true;
}

std::optional<float> MaterialPropertyBlock::GetFloat(const std::string& property) const
{
    return Read<float>(m_values, property);
}

std::optional<Color> MaterialPropertyBlock::GetColor(const std::string& property) const
{
    return Read<Color>(m_values, property);
}

std::optional<Vec2> MaterialPropertyBlock::GetVector(const std::string& property) const
{
    return Read<Vec2>(m_values, property);
}

} // namespace ostrel
