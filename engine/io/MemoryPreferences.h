// The in-memory preferences store: the twin tests use, and the values behind the file store.
#pragma once

#include "engine/io/APreferences.h"

#include <map>
#include <string>
#include <variant>

namespace ostrel
{

class MemoryPreferences : public APreferences
{
public:
    using Value = std::variant<int, float, std::string>;

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Keeps nothing past the object; counts the calls for tests.
    bool Save() override;

    int saveCount() const { return m_saveCount; }

protected:
    const std::map<std::string, Value, std::less<>>& values() const { return m_values; }
    // Changes since the last successful save (or since construction).
    bool changed() const { return m_changed; }
    void MarkSaved() { m_changed = false; }
    void Put(std::string key, Value value);

private:
    template <class T>
    T Get(std::string_view key, T fallback) const;

    std::map<std::string, Value, std::less<>> m_values;
    bool m_changed = false;
    int m_saveCount = 0;
};

} // namespace ostrel
