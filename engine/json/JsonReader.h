// Reads the members of one JSON object, over either nlohmann::json or nlohmann::ordered_json, for
// content, settings, saved data, title data and catalogs. Every refusal goes to the load's
// JsonProblems with the member's path; a refused member leaves its field as it was.
#pragma once

#include "engine/json/JsonEnumNames.h"
#include "engine/json/JsonProblems.h"
#include "engine/json/JsonValue.h"

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

template <class Json>
class JsonReader
{
public:
    // `object` and `problems` must outlive the reader; `path` names the object in problem paths
    // ("config.ads"). A value that is not an object fails every read with one problem.
    JsonReader(const Json& object, std::string path, JsonProblems& problems, JsonOptions options = {})
        : m_object(object), m_path(std::move(path)), m_problems(problems), m_options(options)
    {
    }

    // A missing member leaves `out` as it was and is fine; a present one must convert. False only
    // when the member was refused.
    template <class T>
    bool Read(std::string_view key, T& out)
    {
        return ReadMember(key, out, false);
    }
    // A missing member is a problem too.
    template <class T>
    bool Require(std::string_view key, T& out)
    {
        return ReadMember(key, out, true);
    }
    // A number member kept only when it lies in [minimum, maximum]; missing is fine.
    template <class T>
    bool ReadInRange(std::string_view key, T& out, T minimum, T maximum);
    // An enum member by its name in `names` (and, with options.enumNumbers, by its number within
    // the table's range); missing is fine.
    template <class Enum, std::size_t N>
    bool ReadEnum(std::string_view key, Enum& out, const JsonEnumNames<Enum, N>& names);

    // The member, or nullptr when it is absent (or null, with options.nullIsMissing) or this is no
    // object. Marks `key` as known for ReportUnknownKeys.
    const Json* Member(std::string_view key);
    // Reports "expected an object" once when the value is not an object; false then.
    bool CheckObject();
    // Reports every member that no read asked for, so that a misspelt key never silently keeps
    // its default.
    void ReportUnknownKeys();
    // Reports every member of `object` whose key is not in `known`; nothing for a non-object.
    static void ReportUnknownKeys(const Json& object, std::initializer_list<std::string_view> known,
                                  const std::string& path, JsonProblems& problems);

    // The path of one member in problem texts.
    std::string Path(std::string_view key) const;
    void Error(std::string path, std::string text)
    {
        m_failed = true;
        m_problems.Error(std::move(path), std::move(text));
    }
    void Warning(std::string path, std::string text) { m_problems.Warning(std::move(path), std::move(text)); }
    // True while no error was reported through this reader.
    bool ok() const { return !m_failed; }

    const Json& object() const { return m_object; }
    const std::string& path() const { return m_path; }
    const JsonOptions& options() const { return m_options; }
    JsonProblems& problems() { return m_problems; }

private:
    template <class T>
    bool ReadMember(std::string_view key, T& out, bool required);

    const Json& m_object;
    std::string m_path;
    JsonProblems& m_problems;
    JsonOptions m_options;
    std::vector<std::string> m_known;
    bool m_objectChecked = false;
    bool m_failed = false;
};

template <class Json>
bool JsonReader<Json>::CheckObject()
{
    if (m_object.is_object())
        return true;
    if (!m_objectChecked)
        Error(m_path, "expected an object");
    m_objectChecked = true;
    return false;
}

template <class Json>
const Json* JsonReader<Json>::Member(std::string_view key)
{
    m_known.emplace_back(key);
    if (!CheckObject())
        return nullptr;
    const auto found = m_object.find(std::string(key));
    if (found == m_object.end() || (m_options.nullIsMissing && found->is_null()))
        return nullptr;
    return &*found;
}

template <class Json>
std::string JsonReader<Json>::Path(std::string_view key) const
{
    if (m_options.quotedKeys)
        return m_path + " \"" + std::string(key) + "\"";
    return m_path + "." + std::string(key);
}

template <class Json>
template <class T>
bool JsonReader<Json>::ReadMember(std::string_view key, T& out, bool required)
{
    if (!CheckObject())
        return false;
    const Json* member = Member(key);
    if (!member)
    {
        if (!required)
            return true;
        Error(Path(key), "missing");
        return false;
    }
    if (JsonValue::Get(*member, out, m_options))
        return true;
    Error(Path(key), std::string("expected ") + JsonValue::Expected<T>());
    return false;
}

template <class Json>
template <class T>
bool JsonReader<Json>::ReadInRange(std::string_view key, T& out, T minimum, T maximum)
{
    if (!CheckObject())
        return false;
    T value = out;
    if (!Member(key))
        return true;
    if (!ReadMember(key, value, false))
        return false;
    if (value < minimum || value > maximum)
    {
        std::ostringstream range;
        range << "expected a value from " << minimum << " to " << maximum;
        Error(Path(key), range.str());
        return false;
    }
    out = value;
    return true;
}

template <class Json>
template <class Enum, std::size_t N>
bool JsonReader<Json>::ReadEnum(std::string_view key, Enum& out, const JsonEnumNames<Enum, N>& names)
{
    const Json* member = Member(key);
    if (!member)
        return m_object.is_object();
    const auto named =
        member->is_string() ? names.Find(member->template get_ref<const std::string&>()) : std::nullopt;
    if (named)
    {
        out = *named;
        return true;
    }
    if (m_options.enumNumbers)
    {
        std::int32_t number = 0;
        const auto numbered =
            JsonValue::Get(*member, number, m_options) ? names.FromNumber(number) : std::nullopt;
        if (numbered)
        {
            out = *numbered;
            return true;
        }
        Error(Path(key), "expected one of " + names.List() + " or a number from " +
                             std::to_string(names.first()) + " to " + std::to_string(names.last()));
        return false;
    }
    Error(Path(key), "expected one of " + names.List());
    return false;
}

template <class Json>
void JsonReader<Json>::ReportUnknownKeys()
{
    if (!m_object.is_object())
        return;
    for (const auto& [key, value] : m_object.items())
        if (std::find(m_known.begin(), m_known.end(), key) == m_known.end())
            Error(Path(key), "unknown key");
}

template <class Json>
void JsonReader<Json>::ReportUnknownKeys(const Json& object, std::initializer_list<std::string_view> known,
                                         const std::string& path, JsonProblems& problems)
{
    if (!object.is_object())
        return;
    for (const auto& [key, value] : object.items())
        if (std::find(known.begin(), known.end(), key) == known.end())
            problems.Error(path + "." + key, "unknown key");
}

} // namespace ostrel
