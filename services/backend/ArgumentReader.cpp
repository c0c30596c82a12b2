#include "services/backend/ArgumentReader.h"

#include <algorithm>
#include <set>

#include "services/backend/BackendAccount.h"
#include "services/backend/BackendContent.h"
#include "services/backend/ServerHelpers.h"

namespace ostrel
{
namespace
{

std::string Quoted(const char* key)
{
    return std::string("\"") + key + "\"";
}

// Non-negative numbers read from text are held unsigned, negative ones signed: both bounds are
// compared in the kind the number has, so neither is skipped.
bool FitsBetween(const nlohmann::json& value, std::int64_t minimum, std::int64_t maximum)
{
    if (value.is_number_unsigned())
    {
        const std::uint64_t number = value.get<std::uint64_t>();
        return maximum >= 0 && number <= static_cast<std::uint64_t>(maximum) &&
               (minimum <= 0 || number >= static_cast<std::uint64_t>(minimum));
    }
    if (!value.is_number_integer())
        return false;
    const std::int64_t number = value.get<std::int64_t>();
    return number >= minimum && number <= maximum;
}

} // namespace

ArgumentReader::ArgumentReader(const Json& argument, std::initializer_list<const char*> allowed)
    : m_argument(argument)
{
    if (!argument.is_object())
        BackendRefusal::Invalid("the argument is not an object");
    for (const auto& [key, value] : argument.items())
        if (std::none_of(allowed.begin(), allowed.end(), [&key](const char* name) { return key == name; }))
            BackendRefusal::Invalid("unknown field \"" + PrintableKey(key) + "\"");
}

bool ArgumentReader::Has(const char* key) const
{
    return m_argument.contains(key);
}

const nlohmann::json& ArgumentReader::Field(const char* key) const
{
    const auto found = m_argument.find(key);
    if (found == m_argument.end())
        BackendRefusal::Invalid(Quoted(key) + " is missing");
    return *found;
}

std::string ArgumentReader::Id(const char* key, std::size_t maxLength) const
{
    const Json& value = Field(key);
    if (!value.is_string() || !IsPlainId(value.get_ref<const std::string&>(), maxLength))
        BackendRefusal::Invalid(Quoted(key) + " must be 1 to " + std::to_string(maxLength) +
                                " letters, digits or \"_-.%\"");
    return value.get<std::string>();
}

std::string ArgumentReader::Text(const char* key, std::size_t maxBytes) const
{
    const Json& value = Field(key);
    if (!value.is_string() || value.get_ref<const std::string&>().size() > maxBytes ||
        !ServerHelpers::CleanTextLength(value.get_ref<const std::string&>()))
        BackendRefusal::Invalid(Quoted(key) + " must be text of at most " + std::to_string(maxBytes) +
                                " bytes without control characters");
    return value.get<std::string>();
}

std::int64_t ArgumentReader::Int(const char* key, std::int64_t minimum, std::int64_t maximum) const
{
    const Json& value = Field(key);
    if (!FitsBetween(value, minimum, maximum))
        BackendRefusal::Invalid(Quoted(key) + " must be a whole number from " + std::to_string(minimum) +
                                " to " + std::to_string(maximum));
    return value.get<std::int64_t>();
}

bool ArgumentReader::Bool(const char* key) const
{
    const Json& value = Field(key);
    if (!value.is_boolean())
        BackendRefusal::Invalid(Quoted(key) + " must be true or false");
    return value.get<bool>();
}

std::string ArgumentReader::Word(const char* key, std::initializer_list<const char*> words) const
{
    const Json& value = Field(key);
    if (value.is_string())
        for (const char* word : words)
            if (value.get_ref<const std::string&>() == word)
                return word;
    std::string list;
    for (const char* word : words)
        list += (list.empty() ? "\"" : ", \"") + std::string(word) + "\"";
    BackendRefusal::Invalid(Quoted(key) + " must be one of " + list);
}

std::vector<std::string> ArgumentReader::IdList(const char* key, std::size_t maxCount) const
{
    const Json& value = Field(key);
    if (!value.is_array() || value.empty() || value.size() > maxCount)
        BackendRefusal::Invalid(Quoted(key) + " must be a list of 1 to " + std::to_string(maxCount) + " ids");
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (const Json& id : value)
    {
        if (!id.is_string() || !IsPlainId(id.get_ref<const std::string&>()))
            BackendRefusal::Invalid(Quoted(key) + " must hold ids of 1 to 64 letters, digits or \"_-.%\"");
        if (!seen.insert(id.get<std::string>()).second)
            BackendRefusal::Invalid(Quoted(key) + " names an id twice");
        ids.push_back(id.get<std::string>());
    }
    return ids;
}

const nlohmann::json& ArgumentReader::TextMap(const char* key, std::size_t maxValueBytes) const
{
    const Json& value = Field(key);
    if (!value.is_object())
        BackendRefusal::Invalid(Quoted(key) + " must be an object of texts");
    for (const auto& [name, text] : value.items())
        if (!text.is_string() || text.get_ref<const std::string&>().size() > maxValueBytes)
            BackendRefusal::Invalid(Quoted(key) + ": the value of \"" + PrintableKey(name) +
                                    "\" must be text of at most " + std::to_string(maxValueBytes) + " bytes");
    return value;
}

std::string ArgumentReader::PrintableKey(const std::string& key)
{
    return IsPlainId(key) ? key : "(" + std::to_string(key.size()) + " bytes)";
}

} // namespace ostrel
