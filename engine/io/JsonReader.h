// Checked reads of JSON values for content, settings and saved data: a value of the wrong kind or
// out of range is refused, never converted, and an object reader names the key that failed.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ostrel
{

class JsonReader
{
public:
    // Converts `value` into `out` when it has the right kind and fits: booleans only from true or
    // false, integers only from integer numbers within the type's range, floats from any number
    // that is finite in the type, texts only from strings, lists only when every element converts.
    // On false `out` is left as it was.
    template <class Json, class T>
    static bool Get(const Json& value, T& out);

    // Parses a whole text; nothing on a syntax error, with the parser's message in `error`.
    template <class Json = nlohmann::json>
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

    // Reads the members of one object, which must outlive the reader; `path` names the object in
    // error texts ("config.ads"). A value that is not an object fails every read with one error.
    JsonReader(const nlohmann::json& object, std::string path);

    // A missing member leaves `out` as it was and is fine; a present one must convert.
    template <class T>
    bool Read(std::string_view key, T& out);
    // A missing member is an error too.
    template <class T>
    bool Require(std::string_view key, T& out);

    bool ok() const { return m_errors.empty(); }
    // One text per failure: "<path>.<key>: <what was wrong>".
    const std::vector<std::string>& errors() const { return m_errors; }

private:
    template <class T>
    bool ReadMember(std::string_view key, T& out, bool required);
    template <class T>
    static const char* Expected();

    const nlohmann::json& m_object;
    std::string m_path;
    std::vector<std::string> m_errors;
};

template <class Json, class T>
bool JsonReader::Get(const Json& value, T& out)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        if (!value.is_boolean())
            return false;
        out = value.template get<bool>();
        return true;
    }
    else if constexpr (std::is_integral_v<T>)
    {
        if (value.is_number_unsigned())
        {
            const auto number = value.template get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                return false;
            out = static_cast<T>(number);
            return true;
        }
        if (value.is_number_integer())
        {
            const auto number = value.template get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>)
            {
                if (number < 0 || static_cast<std::uint64_t>(number) >
                                      static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                    return false;
            }
            else if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
            {
                return false;
            }
            out = static_cast<T>(number);
            return true;
        }
        return false;
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        if (!value.is_number())
            return false;
        const double number = value.template get<double>();
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<T>::max())
            return false;
        out = static_cast<T>(number);
        return true;
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        if (!value.is_string())
            return false;
        out = value.template get<std::string>();
        return true;
    }
    else
    {
        static_assert(std::is_same_v<T, std::vector<typename T::value_type>>, "unsupported JSON read");
        if (!value.is_array())
            return false;
        T list;
        list.reserve(value.size());
        for (const auto& element : value)
        {
            typename T::value_type item{};
            if (!Get(element, item))
                return false;
            list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    }
}

template <class Json>
std::optional<Json> JsonReader::Parse(std::string_view text, std::string* error)
{
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded())
    {
        if (error)
            *error = "not valid JSON";
        return std::nullopt;
    }
    return parsed;
}

template <class T>
bool JsonReader::Read(std::string_view key, T& out)
{
    return ReadMember(key, out, false);
}

template <class T>
bool JsonReader::Require(std::string_view key, T& out)
{
    return ReadMember(key, out, true);
}

template <class T>
bool JsonReader::ReadMember(std::string_view key, T& out, bool required)
{
    if (!m_object.is_object())
    {
        if (m_errors.empty())
            m_errors.push_back(m_path + ": expected an object");
        return false;
    }
    const auto member = m_object.find(std::string(key));
    if (member == m_object.end())
    {
        if (!required)
            return true;
        m_errors.push_back(m_path + "." + std::string(key) + ": missing");
        return false;
    }
    if (Get(*member, out))
        return true;
    m_errors.push_back(m_path + "." + std::string(key) + ": expected " + Expected<T>());
    return false;
}

template <class T>
const char* JsonReader::Expected()
{
    if constexpr (std::is_same_v<T, bool>)
        return "true or false";
    else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>)
        return "a whole number from 0 within range";
    else if constexpr (std::is_integral_v<T>)
        return "a whole number within range";
    else if constexpr (std::is_floating_point_v<T>)
        return "a finite number";
    else if constexpr (std::is_same_v<T, std::string>)
        return "a string";
    else
        return "a list of the right kind of values";
}

} // namespace ostrel
