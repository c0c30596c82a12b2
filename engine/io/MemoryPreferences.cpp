#include "engine/io/MemoryPreferences.h"

namespace ostrel
{

template <class T>
T MemoryPreferences::Get(std::string_view key, T fallback) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return fallback;
    if (const T* value = std::get_if<T>(&found->second))
        return *value;
    return fallback;
}

bool MemoryPreferences::HasKey(std::string_view key) const
{
    return m_values.find(key) != m_values.end();
}

int MemoryPreferences::GetInt(std::string_view key, int fallback) const
{
    return Get<int>(key, fallback);
}

float MemoryPreferences::GetFloat(std::string_view key, float fallback) const
{
    return Get<float>(key, fallback);
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view fallback) const
{
    return Get<std::string>(key, std::string(fallback));
}

void MemoryPreferences::SetInt(std::string_view key, int value)
{
    Put(std::string(key), value);
}

void MemoryPreferences::SetFloat(std::string_view key, float value)
{
    Put(std::string(key), value);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value)
{
    Put(std::string(key), std::string(value));
}

void MemoryPreferences::DeleteKey(std::string_view key)
{
    if (const auto found = m_values.find(key); found != m_values.end())
    {
        m_values.erase(found);
        m_changed = true;
    }
}

void MemoryPreferences::DeleteAll()
{
    if (!m_values.empty())
        m_changed = true;
    m_values.clear();
}

bool MemoryPreferences::Save()
{
    ++m_saveCount;
    m_changed = false;
    return true;
}

void MemoryPreferences::Put(std::string key, Value value)
{
    m_values.insert_or_assign(std::move(key), std::move(value));
    m_changed = true;
}

} // namespace ostrel
