#include "engine/io/Nrbf.h"

#include "engine/io/Assert.h"

#include <bit>
#include <cstring>
#include <limits>
#include <map>

namespace ostrel
{

namespace
{

enum RecordType : std::uint8_t
{
    kHeaderRecord = 0,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
};

enum BinaryType : std::uint8_t
{
    kPrimitiveMember = 0,
    kStringMember = 1,
};

// The formatter numbers objects in the order it meets them: the root object, then its library,
// then each string member.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kFirstStringId = 3;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;

// The formatter's primitive type codes, indexed by the alternative of Nrbf::Value (0 for the
// alternatives that are written as strings).
constexpr std::uint8_t kPrimitiveCodes[] = {0, 1, 10, 2, 7, 14, 8, 15, 9, 16, 11, 6, 0};
static_assert(std::size(kPrimitiveCodes) == std::variant_size_v<Nrbf::Value>);

bool IsStringAlternative(const Nrbf::Value& value)
{
    return std::holds_alternative<Nrbf::Null>(value) || std::holds_alternative<std::string>(value);
}

class Writer
{
public:
    void Byte(std::uint8_t value) { m_out.push_back(value); }

    template <class T>
    void Little(T value)
    {
        using Bits = std::conditional_t<
            sizeof(T) == 1, std::uint8_t,
            std::conditional_t<sizeof(T) == 2, std::uint16_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
        const auto bits = std::bit_cast<Bits>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            m_out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }

    void Text(std::string_view text)
    {
        OSTREL_REQUIRE(text.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()),
                       "a record string holds at most 2^31 - 1 bytes");
        Nrbf::AppendLength(m_out, static_cast<std::uint32_t>(text.size()));
        m_out.insert(m_out.end(), text.begin(), text.end());
    }

    void Header()
    {
        Byte(kHeaderRecord);
        Little(kRootId);
        Little(std::int32_t{-1});
        Little(kMajorVersion);
        Little(kMinorVersion);
    }

    std::vector<std::uint8_t> Take() { return std::move(m_out); }

private:
    std::vector<std::uint8_t> m_out;
};

class Reader
{
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool Fail(Nrbf::Error error)
    {
        if (m_error == Nrbf::Error::None)
            m_error = error;
        return false;
    }

    std::size_t remaining() const { return m_bytes.size() - m_position; }

    bool Byte(std::uint8_t& out)
    {
        if (remaining() < 1)
            return Fail(Nrbf::Error::Truncated);
        out = m_bytes[m_position++];
        return true;
    }

    template <class T>
    bool Little(T& out)
    {
        if (remaining() < sizeof(T))
            return Fail(Nrbf::Error::Truncated);
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bits |= static_cast<std::uint64_t>(m_bytes[m_position + i]) << (8 * i);
        m_position += sizeof(T);
        if constexpr (std::is_same_v<T, bool>)
        {
            out = bits != 0;
        }
        else
        {
            using Bits = std::conditional_t<
                sizeof(T) == 1, std::uint8_t,
                std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                   std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
            out = std::bit_cast<T>(static_cast<Bits>(bits));
        }
        return true;
    }

    bool Expect(std::uint8_t record)
    {
        std::uint8_t type = 0;
        if (!Byte(type))
            return false;
        if (type != record)
        {
            --m_position;
            return Fail(Nrbf::Error::UnexpectedRecord);
        }
        return true;
    }

    // A 7-bit length: at most five groups, and no more than 2^31 - 1.
    bool Length(std::uint32_t& out)
    {
        std::uint32_t value = 0;
        for (int group = 0; group < 5; ++group)
        {
            std::uint8_t byte = 0;
            if (!Byte(byte))
                return false;
            if (group == 4 && byte > 0x07)
                return Fail(Nrbf::Error::BadLength);
            value |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
            if ((byte & 0x80) == 0)
            {
                out = value;
                return true;
            }
        }
        return Fail(Nrbf::Error::BadLength);
    }

    bool Text(std::string& out)
    {
        std::uint32_t length = 0;
        if (!Length(length))
            return false;
        if (length > remaining())
            return Fail(Nrbf::Error::BadLength);
        std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_position), length);
        if (!Nrbf::IsValidUtf8(text))
            return Fail(Nrbf::Error::BadText);
        m_position += length;
        out = std::move(text);
        return true;
    }

    // The header of a single-object stream; answers its root id.
    bool Header(std::int32_t& rootId)
    {
        std::int32_t headerId = 0, major = 0, minor = 0;
        std::uint8_t type = 0;
        if (!Byte(type))
            return false;
        if (type != kHeaderRecord)
            return Fail(Nrbf::Error::BadHeader);
        if (!Little(rootId) || !Little(headerId) || !Little(major) || !Little(minor))
            return false;
        if (major != kMajorVersion || minor != kMinorVersion || rootId <= 0)
            return Fail(Nrbf::Error::BadHeader);
        return true;
    }

    template <class T>
    Nrbf::Result<T> Finish(std::optional<T> value)
    {
        if (m_error != Nrbf::Error::None)
            return {std::nullopt, m_error, m_position};
        return {std::move(value), Nrbf::Error::None, 0};
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
    Nrbf::Error m_error = Nrbf::Error::None;
};

template <std::size_t Index = 1>
bool ReadPrimitive(Reader& reader, std::uint8_t code, Nrbf::Value& out)
{
    if constexpr (Index == std::variant_size_v<Nrbf::Value>)
    {
        return reader.Fail(Nrbf::Error::UnsupportedType);
    }
    else
    {
        using T = std::variant_alternative_t<Index, Nrbf::Value>;
        if constexpr (!std::is_same_v<T, std::string>)
        {
            if (kPrimitiveCodes[Index] == code)
            {
                T value{};
                if (!reader.Little(value))
                    return false;
                out = value;
                return true;
            }
        }
        return ReadPrimitive<Index + 1>(reader, code, out);
    }
}

bool IsSupportedPrimitive(std::uint8_t code)
{
    for (std::size_t i = 0; i < std::size(kPrimitiveCodes); ++i)
        if (code != 0 && kPrimitiveCodes[i] == code)
            return true;
    return false;
}

// `strings` holds the strings read so far by id, with the root and library ids already taken.
bool ReadStringMember(Reader& reader, std::map<std::int32_t, std::optional<std::string>>& strings,
                      Nrbf::Value& out)
{
    std::uint8_t type = 0;
    if (!reader.Byte(type))
        return false;
    if (type == kObjectNull)
    {
        out = Nrbf::Null{};
        return true;
    }
    std::int32_t id = 0;
    if (type == kMemberReference)
    {
        if (!reader.Little(id))
            return false;
        const auto found = strings.find(id);
        if (found == strings.end() || !found->second)
            return reader.Fail(Nrbf::Error::BadId);
        out = *found->second;
        return true;
    }
    if (type != kBinaryObjectString)
        return reader.Fail(Nrbf::Error::UnexpectedRecord);
    std::string text;
    if (!reader.Little(id) || !reader.Text(text))
        return false;
    if (id <= 0 || strings.count(id) != 0)
        return reader.Fail(Nrbf::Error::BadId);
    out = text;
    strings.emplace(id, std::move(text));
    return true;
}

} // namespace

const Nrbf::Value* Nrbf::Class::Find(std::string_view name) const
{
    for (const Member& member : members)
        if (member.name == name)
            return &member.value;
    return nullptr;
}

void Nrbf::AppendLength(std::vector<std::uint8_t>& out, std::uint32_t length)
{
    OSTREL_REQUIRE(length <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()),
                   "a record string holds at most 2^31 - 1 bytes");
    while (length >= 0x80)
    {
        out.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(length));
}

std::vector<std::uint8_t> Nrbf::WriteString(std::string_view text)
{
    Writer writer;
    writer.Header();
    writer.Byte(kBinaryObjectString);
    writer.Little(kRootId);
    writer.Text(text);
    writer.Byte(kMessageEnd);
    return writer.Take();
}

Nrbf::Result<std::string> Nrbf::ReadString(std::span<const std::uint8_t> bytes)
{
    Reader reader(bytes);
    std::int32_t rootId = 0, objectId = 0;
    std::string text;
    if (reader.Header(rootId) && reader.Expect(kBinaryObjectString) && reader.Little(objectId))
    {
        if (objectId != rootId)
            reader.Fail(Error::BadId);
        else if (reader.Text(text))
            reader.Expect(kMessageEnd);
    }
    return reader.Finish(std::optional<std::string>(std::move(text)));
}

std::vector<std::uint8_t> Nrbf::WriteClass(const Class& object)
{
    OSTREL_REQUIRE(object.members.size() <=
                       static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()),
                   "too many members for one class record");
    Writer writer;
    writer.Header();
    writer.Byte(kBinaryLibrary);
    writer.Little(kLibraryId);
    writer.Text(object.libraryName);

    writer.Byte(kClassWithMembersAndTypes);
    writer.Little(kRootId);
    writer.Text(object.className);
    writer.Little(static_cast<std::int32_t>(object.members.size()));
    for (const Member& member : object.members)
        writer.Text(member.name);
    for (const Member& member : object.members)
        writer.Byte(IsStringAlternative(member.value) ? kStringMember : kPrimitiveMember);
    for (const Member& member : object.members)
        if (!IsStringAlternative(member.value))
            writer.Byte(kPrimitiveCodes[member.value.index()]);
    writer.Little(kLibraryId);

    std::int32_t nextStringId = kFirstStringId;
    for (const Member& member : object.members)
    {
        std::visit(
            [&](const auto& value)
            {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, Null>)
                {
                    writer.Byte(kObjectNull);
                }
                else if constexpr (std::is_same_v<T, std::string>)
                {
                    writer.Byte(kBinaryObjectString);
                    writer.Little(nextStringId++);
                    writer.Text(value);
                }
                else if constexpr (std::is_same_v<T, bool>)
                {
                    writer.Byte(value ? 1 : 0);
                }
                else
                {
                    writer.Little(value);
                }
            },
            member.value);
    }
    writer.Byte(kMessageEnd);
    return writer.Take();
}

Nrbf::Result<Nrbf::Class> Nrbf::ReadClass(std::span<const std::uint8_t> bytes)
{
    Reader reader(bytes);
    Class object;
    std::int32_t rootId = 0, libraryId = 0, objectId = 0, memberCount = 0, classLibraryId = 0;
    auto read = [&]() -> bool
    {
        if (!reader.Header(rootId) || !reader.Expect(kBinaryLibrary) || !reader.Little(libraryId) ||
            !reader.Text(object.libraryName))
            return false;
        if (libraryId <= 0 || libraryId == rootId)
            return reader.Fail(Error::BadId);
        if (!reader.Expect(kClassWithMembersAndTypes) || !reader.Little(objectId))
            return false;
        if (objectId != rootId)
            return reader.Fail(Error::BadId);
        if (!reader.Text(object.className) || !reader.Little(memberCount))
            return false;
        // Every member takes at least one byte for its name, so a count past the data is a lie.
        if (memberCount < 0 || static_cast<std::size_t>(memberCount) > reader.remaining())
            return reader.Fail(Error::BadLength);
        object.members.resize(static_cast<std::size_t>(memberCount));
        for (Member& member : object.members)
            if (!reader.Text(member.name))
                return false;
        std::vector<std::uint8_t> binaryTypes(object.members.size());
        for (std::uint8_t& type : binaryTypes)
        {
            if (!reader.Byte(type))
                return false;
            if (type != kPrimitiveMember && type != kStringMember)
                return reader.Fail(Error::UnsupportedType);
        }
        std::vector<std::uint8_t> primitiveCodes(object.members.size(), 0);
        for (std::size_t i = 0; i < binaryTypes.size(); ++i)
        {
            if (binaryTypes[i] != kPrimitiveMember)
                continue;
            if (!reader.Byte(primitiveCodes[i]))
                return false;
            if (!IsSupportedPrimitive(primitiveCodes[i]))
                return reader.Fail(Error::UnsupportedType);
        }
        if (!reader.Little(classLibraryId))
            return false;
        if (classLibraryId != libraryId)
            return reader.Fail(Error::BadId);

        std::map<std::int32_t, std::optional<std::string>> strings{{rootId, std::nullopt},
                                                                   {libraryId, std::nullopt}};
        for (std::size_t i = 0; i < object.members.size(); ++i)
        {
            Value& value = object.members[i].value;
            const bool good = binaryTypes[i] == kStringMember
                                  ? ReadStringMember(reader, strings, value)
                                  : ReadPrimitive(reader, primitiveCodes[i], value);
            if (!good)
                return false;
        }
        return reader.Expect(kMessageEnd);
    };
    read();
    return reader.Finish(std::optional<Class>(std::move(object)));
}

const char* Nrbf::ErrorText(Error error)
{
    switch (error)
    {
    case Error::None:
        return "no error";
    case Error::Truncated:
        return "data ends inside a record";
    case Error::BadHeader:
        return "no serialisation header of version 1.0";
    case Error::UnexpectedRecord:
        return "unexpected record type";
    case Error::BadLength:
        return "length or count past the data";
    case Error::BadText:
        return "string is not valid UTF-8";
    case Error::BadId:
        return "object id does not match";
    case Error::UnsupportedType:
        return "unsupported member type";
    }
    return "unknown error";
}

bool Nrbf::IsValidUtf8(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size)
    {
        const unsigned char lead = bytes[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        std::uint32_t minimum = 0;
        std::uint32_t code = 0;
        if ((lead & 0xE0) == 0xC0)
        {
            extra = 1;
            minimum = 0x80;
            code = lead & 0x1F;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            extra = 2;
            minimum = 0x800;
            code = lead & 0x0F;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            extra = 3;
            minimum = 0x10000;
            code = lead & 0x07;
        }
        else
        {
            return false;
        }
        if (size - i <= extra)
            return false;
        for (std::size_t k = 1; k <= extra; ++k)
        {
            const unsigned char next = bytes[i + k];
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

} // namespace ostrel
