// Reads the argument record of one backend request or server function: an object holding only
// the named fields, each checked on read. Every reader refuses (`BackendRefusal`, InvalidArgument)
// a missing field, or one of the wrong kind or out of its range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ostrel
{

class ArgumentReader
{
public:
    using Json = nlohmann::json;

    // `argument` must outlive the reader. Refuses an argument that is not an object, or that
    // holds a field outside `allowed`.
    ArgumentReader(const Json& argument, std::initializer_list<const char*> allowed);

    bool Has(const char* key) const;
    const Json& Field(const char* key) const;

    // An id: 1 to `maxLength` letters, digits or "_-.%".
    std::string Id(const char* key, std::size_t maxLength = 64) const;
    // Valid UTF-8 text of at most `maxBytes` bytes without control characters.
    std::string Text(const char* key, std::size_t maxBytes) const;
    // A whole number from `minimum` to `maximum`, both included, whichever way the JSON holds it.
    std::int64_t Int(const char* key, std::int64_t minimum, std::int64_t maximum) const;
    bool Bool(const char* key) const;
    // One of `words`, exactly.
    std::string Word(const char* key, std::initializer_list<const char*> words) const;
    // A list of 1 to `maxCount` distinct ids.
    std::vector<std::string> IdList(const char* key, std::size_t maxCount) const;
    // An object whose values are all texts of at most `maxValueBytes` bytes.
    const Json& TextMap(const char* key, std::size_t maxValueBytes) const;

    // A key quoted in a refusal text: plain keys as they are, anything else only by its length,
    // so that a player's bytes never reach a log.
    static std::string PrintableKey(const std::string& key);

private:
    const Json& m_argument;
};

} // namespace ostrel
