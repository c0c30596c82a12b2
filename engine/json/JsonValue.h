// Checked conversions of one JSON value, over either nlohmann::json or nlohmann::ordered_json: a
// value of the wrong kind or out of range is refused, never converted. What differs between the
// game's sources is chosen by JsonOptions at the call site.
#pragma once

#include "engine/json/NumberText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace ostrel
{

struct JsonOptions
{
    // Numbers and flags may also come as text ("12", "0.5", "True"), as title data and catalog
    // custom data write them; see NumberText. Whole numbers as text stay within 32 bits.
    bool textNumbers = false;
    // An enum may also come as its number within its name table's range (and, with textNumbers,
    // as that number written as text).
    bool enumNumbers = false;
    // A member written as null reads as an absent one.
    bool nullIsMissing = false;
    // Member paths name the key in quotes after the record ("character 3 \"energy\"") rather than
    // as a dotted path ("config.ads.banner"): for readers whose path names a record, not a file.
    bool quotedKeys = false;
};

class JsonValue
{
public:
    // Converts `value` into `out` when it has the right kind and fits: booleans only from true or
    // false, integers only from integer numbers within the type's range, floats from any number
    // that is finite in the type, texts only from strings, lists only when every element converts
    // (with options.textNumbers, also numbers and flags written as text). On false `out` is left
    // as it was.
    template <class Json, class T>
    static bool Get(const Json& value, T& out, const JsonOptions& options = {});

    // What Get<T> expects, for error texts ("a finite number").
    template <class T>
    static const char* Expected();

private:
    template <class Json, class T>
    static bool GetInteger(const Json& value, T& out, const JsonOptions& options);
    template <class T>
    static bool IntegerFromText(const std::string& text, T& out);
};

template <class Json, class T>
bool JsonValue::Get(const Json& value, T& out, const JsonOptions& options)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        if (value.is_boolean())
        {
            out = value.template get<bool>();
            return true;
        }
        return options.textNumbers && value.is_string() &&
               NumberText::ParseFlag(value.template get_ref<const std::string&>(), out);
    }
    else if constexpr (std::is_integral_v<T>)
    {
        return GetInteger(value, out, options);
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        if (value.is_string() && options.textNumbers)
        {
            float number = 0.0f;
            if (!NumberText::ParseFloat(value.template get_ref<const std::string&>(), number))
                return false;
            out = static_cast<T>(number);
            return true;
        }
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
            if (!Get(element, item, options))
                return false;
            list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    }
}

template <class Json, class T>
bool JsonValue::GetInteger(const Json& value, T& out, const JsonOptions& options)
{
    if (value.is_number_unsigned())
    {
        const auto number = value.template get<std::uint64_t>();
        if (!std::in_range<T>(number))
            return false;
        out = static_cast<T>(number);
        return true;
    }
    if (value.is_number_integer())
    {
        const auto number = value.template get<std::int64_t>();
        if (!std::in_range<T>(number))
            return false;
        out = static_cast<T>(number);
        return true;
    }
    return options.textNumbers && value.is_string() &&
           IntegerFromText(value.template get_ref<const std::string&>(), out);
}

template <class T>
bool JsonValue::IntegerFromText(const std::string& text, T& out)
{
    if constexpr (std::is_unsigned_v<T>)
    {
        std::uint32_t number = 0;
        if (!NumberText::ParseUInt(text, number) || !std::in_range<T>(number))
            return false;
        out = static_cast<T>(number);
    }
    else
    {
        std::int32_t number = 0;
        if (!NumberText::ParseInt(text, number) || !std::in_range<T>(number))
            return false;
        out = static_cast<T>(number);
    }
    return true;
}

template <class T>
const char* JsonValue::Expected()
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
