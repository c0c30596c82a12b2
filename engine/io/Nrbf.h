// The binary record format of the game's saved files (the save file and the sound settings): the
// same bytes a .NET binary formatter writes for one string, or for one class whose members are
// primitives and strings. The reader is strict and bounds-checked: anything else is refused with
// an error value, never read past the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrel
{

class Nrbf
{
public:
    enum class Error
    {
        None,
        Truncated,        // the data ends inside a record
        BadHeader,        // no serialisation header, or another format version
        UnexpectedRecord, // a record of another type than the shape being read
        BadLength,        // a length or count that is negative, too long, or past the data
        BadText,          // a string that is not valid UTF-8
        BadId,            // an object or library id that does not match, or a dangling reference
        UnsupportedType,  // a member type other than a primitive or a string
    };

    // A string member that holds no string.
    struct Null
    {
        bool operator==(const Null&) const = default;
    };
    using Value =
        std::variant<Null, bool, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t,
                     std::uint32_t, std::int64_t, std::uint64_t, float, double, std::string>;

    struct Member
    {
        std::string name;
        Value value;
    };

    struct Class
    {
        std::string libraryName;
        std::string className;
        std::vector<Member> members; // in the order they are written

        // The member of that name, or nothing.
        const Value* Find(std::string_view name) const;
    };

    template <class T>
    struct Result
    {
        std::optional<T> value;
        Error error = Error::None;
        std::size_t offset = 0; // where the reader stopped on an error

        bool ok() const { return value.has_value(); }
    };

    // Header, one string (UTF-8, at most 2^31 - 1 bytes), end.
    static std::vector<std::uint8_t> WriteString(std::string_view text);
    // Requires exactly that shape; bytes after the end record are ignored, as the formatter does.
    [[nodiscard]] static Result<std::string> ReadString(std::span<const std::uint8_t> bytes);

    // Header, the library, the class with its member names and types, the members' values (each
    // string as its own string record, a Null as a null record), end.
    static std::vector<std::uint8_t> WriteClass(const Class& object);
    // Requires that shape; a string member may also refer back to an earlier string by id.
    [[nodiscard]] static Result<Class> ReadClass(std::span<const std::uint8_t> bytes);

    // The 7-bit length prefix of a string, low group first, 1 to 5 bytes.
    static void AppendLength(std::vector<std::uint8_t>& out, std::uint32_t length);

    static const char* ErrorText(Error error);
    // Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
    static bool IsValidUtf8(std::string_view text);
};

} // namespace ostrel
