// The preferences store: small named values the game keeps between runs (consent answer, sound
// and vibration switches, auto-play). A key holds one int, float or string at a time.
#pragma once

#include <string>
#include <string_view>

namespace ostrel
{

class APreferences
{
public:
    virtual ~APreferences() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // The stored value, or `fallback` when the key is missing or holds another kind of value.
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    // Replaces whatever the key held, of any kind.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Makes the values last past the run; false (and an error line) when they could not be kept.
    virtual bool Save() = 0;
};

} // namespace ostrel
