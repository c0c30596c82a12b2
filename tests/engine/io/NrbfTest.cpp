#include "engine/io/Nrbf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace ostrel
{
namespace
{

using Bytes = std::vector<std::uint8_t>;

// Builds a byte string from pieces: numbers are single bytes, texts are their bytes.
struct B
{
    Bytes bytes;
    B() = default;
    B(std::initializer_list<int> values)
    {
        for (int v : values)
            bytes.push_back(static_cast<std::uint8_t>(v));
    }
    B& operator+=(const B& other)
    {
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
        return *this;
    }
    static B Text(std::string_view text)
    {
        B b;
        b.bytes.assign(text.begin(), text.end());
        return b;
    }
    static B Int(std::int32_t value)
    {
        const auto u = static_cast<std::uint32_t>(value);
        return {int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF), int(u >> 24)};
    }
    // A string with a one-byte length.
    static B Short(std::string_view text)
    {
        B b{int(text.size())};
        b += Text(text);
        return b;
    }
};

B operator+(B a, const B& b)
{
    a += b;
    return a;
}

const B kHeader = B{0} + B::Int(1) + B::Int(-1) + B::Int(1) + B::Int(0);

TEST(Nrbf, StringIsWrittenAsTheFormatterWritesIt)
{
    const Bytes expected = (kHeader + B{6} + B::Int(1) + B::Short("abc") + B{11}).bytes;
    EXPECT_EQ(Nrbf::WriteString("abc"), expected);
}

TEST(Nrbf, LengthPrefixUsesSevenBitGroups)
{
    struct Case
    {
        std::uint32_t length;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {294, {0xA6, 0x02}},
        {300, {0xAC, 0x02}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {2097152, {0x80, 0x80, 0x80, 0x01}},
        {2147483647, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
    };
    for (const Case& c : cases)
    {
        Bytes out;
        Nrbf::AppendLength(out, c.length);
        EXPECT_EQ(out, c.bytes) << c.length;
    }
}

TEST(Nrbf, StringsRoundTripAcrossLengthBoundariesAndCountBytes)
{
    for (std::size_t length : {0u, 127u, 128u, 16383u, 16384u})
    {
        const std::string text(length, 'x');
        const auto read = Nrbf::ReadString(Nrbf::WriteString(text));
        ASSERT_TRUE(read.ok()) << length;
        EXPECT_EQ(*read.value, text);
    }
    // 64 two-byte letters are 128 bytes: the length takes two bytes although there are 64 letters.
    std::string wide;
    for (int i = 0; i < 64; ++i)
        wide += "\xC3\xA9";
    const Bytes written = Nrbf::WriteString(wide);
    EXPECT_EQ(written[22], 0x80);
    EXPECT_EQ(written[23], 0x01);
    EXPECT_EQ(*Nrbf::ReadString(written).value, wide);

    // Like the formatter, the reader stops at the end record and leaves what follows alone.
    Bytes trailing = Nrbf::WriteString("kept");
    trailing.push_back(0x42);
    EXPECT_EQ(*Nrbf::ReadString(trailing).value, "kept");
}

TEST(Nrbf, StringReaderRefusesEverythingElse)
{
    const B body = B{6} + B::Int(1);
    struct Case
    {
        const char* what;
        B bytes;
        Nrbf::Error error;
    };
    const Case cases[] = {
        {"empty", B{}, Nrbf::Error::Truncated},
        {"header only", kHeader, Nrbf::Error::Truncated},
        {"no header", body + B::Short("a") + B{11}, Nrbf::Error::BadHeader},
        {"version 2", B{0} + B::Int(1) + B::Int(-1) + B::Int(2) + B::Int(0) + body + B::Short("a") + B{11},
         Nrbf::Error::BadHeader},
        {"a serialised number", kHeader + B{4} + B::Int(1), Nrbf::Error::UnexpectedRecord},
        {"null object", kHeader + B{10} + B{11}, Nrbf::Error::UnexpectedRecord},
        {"library first", kHeader + B{12} + B::Int(2) + B::Short("L") + B{11}, Nrbf::Error::UnexpectedRecord},
        {"other id", kHeader + B{6} + B::Int(2) + B::Short("a") + B{11}, Nrbf::Error::BadId},
        {"length past the end", kHeader + body + B{5} + B::Text("abc") + B{11}, Nrbf::Error::BadLength},
        {"six length bytes", kHeader + body + B{0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, Nrbf::Error::BadLength},
        {"length past 2^31-1", kHeader + body + B{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, Nrbf::Error::BadLength},
        {"cut inside the length", kHeader + body + B{0x80}, Nrbf::Error::Truncated},
        {"invalid UTF-8", kHeader + body + B{2, 0xC3, 0x28} + B{11}, Nrbf::Error::BadText},
        {"overlong slash", kHeader + body + B{2, 0xC0, 0xAF} + B{11}, Nrbf::Error::BadText},
        {"surrogate", kHeader + body + B{3, 0xED, 0xA0, 0x80} + B{11}, Nrbf::Error::BadText},
        {"no end", kHeader + body + B::Short("a"), Nrbf::Error::Truncated},
        {"wrong end", kHeader + body + B::Short("a") + B{10}, Nrbf::Error::UnexpectedRecord},
    };
    for (const Case& c : cases)
    {
        const auto read = Nrbf::ReadString(c.bytes.bytes);
        EXPECT_FALSE(read.ok()) << c.what;
        EXPECT_EQ(read.error, c.error) << c.what;
    }
}

Nrbf::Class SoundLikeClass()
{
    return {"Ostrelfane", "SoundSettings", {{"On", true}, {"Volume", 1.0f}, {"Name", std::string("Master")}}};
}

TEST(Nrbf, ClassIsWrittenAsTheFormatterWritesIt)
{
    const B expected = kHeader + B{12} + B::Int(2) + B::Short("Ostrelfane") + B{5} + B::Int(1) +
                       B::Short("SoundSettings") + B::Int(3) + B::Short("On") + B::Short("Volume") +
                       B::Short("Name") + B{0, 0, 1} + B{1, 11} + B::Int(2) + B{1} +
                       B{0x00, 0x00, 0x80, 0x3F} + B{6} + B::Int(3) + B::Short("Master") + B{11};
    EXPECT_EQ(Nrbf::WriteClass(SoundLikeClass()), expected.bytes);
}

TEST(Nrbf, ClassRoundTripsEveryPrimitiveAndNullStrings)
{
    Nrbf::Class object{"Ostrelfane",
                       "Everything",
                       {{"b", false},
                        {"i8", std::int8_t{-8}},
                        {"u8", std::uint8_t{200}},
                        {"i16", std::int16_t{-300}},
                        {"u16", std::uint16_t{60000}},
                        {"i32", std::int32_t{-70000}},
                        {"u32", std::uint32_t{4000000000u}},
                        {"i64", std::int64_t{-5000000000}},
                        {"u64", std::uint64_t{18000000000000000000u}},
                        {"f", -80.0f},
                        {"d", 0.1},
                        {"s1", std::string("MasterVolume")},
                        {"none", Nrbf::Null{}},
                        {"s2", std::string("")}}};
    const auto read = Nrbf::ReadClass(Nrbf::WriteClass(object));
    ASSERT_TRUE(read.ok()) << Nrbf::ErrorText(read.error);
    EXPECT_EQ(read.value->libraryName, "Ostrelfane");
    EXPECT_EQ(read.value->className, "Everything");
    ASSERT_EQ(read.value->members.size(), object.members.size());
    for (std::size_t i = 0; i < object.members.size(); ++i)
    {
        EXPECT_EQ(read.value->members[i].name, object.members[i].name);
        EXPECT_EQ(read.value->members[i].value, object.members[i].value) << object.members[i].name;
    }
    EXPECT_EQ(*read.value->Find("f"), Nrbf::Value(-80.0f));
    EXPECT_EQ(read.value->Find("absent"), nullptr);
}

// A class record up to its member count; tests append names, types and values.
B ClassPrefix(std::int32_t memberCount)
{
    return kHeader + B{12} + B::Int(2) + B::Short("Ostrelfane") + B{5} + B::Int(1) +
           B::Short("SoundSettings") + B::Int(memberCount);
}

TEST(Nrbf, ClassReaderRefusesWhatIsNotAPlainClass)
{
    const B names = B::Short("A") + B::Short("B");
    const B twoStrings = ClassPrefix(2) + names + B{1, 1} + B::Int(2);
    struct Case
    {
        const char* what;
        B bytes;
        Nrbf::Error error;
    };
    const Case cases[] = {
        {"a string", B(kHeader + B{6} + B::Int(1) + B::Short("x") + B{11}), Nrbf::Error::UnexpectedRecord},
        {"negative count", ClassPrefix(-1), Nrbf::Error::BadLength},
        {"count past the data", ClassPrefix(1000000) + names, Nrbf::Error::BadLength},
        {"class member", ClassPrefix(2) + names + B{4, 1} + B::Short("T") + B::Int(2),
         Nrbf::Error::UnsupportedType},
        {"decimal primitive", ClassPrefix(2) + names + B{0, 1} + B{5} + B::Int(2),
         Nrbf::Error::UnsupportedType},
        {"other library", ClassPrefix(2) + names + B{1, 1} + B::Int(7), Nrbf::Error::BadId},
        {"dangling reference", twoStrings + B{9} + B::Int(3), Nrbf::Error::BadId},
        {"reference to the library", twoStrings + B{9} + B::Int(2), Nrbf::Error::BadId},
        {"string id reused",
         twoStrings + B{6} + B::Int(3) + B::Short("x") + B{6} + B::Int(3) + B::Short("y") + B{11},
         Nrbf::Error::BadId},
        {"string id of the library", twoStrings + B{6} + B::Int(2) + B::Short("x"), Nrbf::Error::BadId},
        {"number where a string is", twoStrings + B{8}, Nrbf::Error::UnexpectedRecord},
        {"cut in a value", ClassPrefix(1) + B::Short("A") + B{0, 8} + B::Int(2) + B{1, 2},
         Nrbf::Error::Truncated},
    };
    for (const Case& c : cases)
    {
        const auto read = Nrbf::ReadClass(c.bytes.bytes);
        EXPECT_FALSE(read.ok()) << c.what;
        EXPECT_EQ(read.error, c.error) << c.what;
    }

    const B backReference = twoStrings + B{6} + B::Int(3) + B::Short("same") + B{9} + B::Int(3) + B{11};
    const auto shared = Nrbf::ReadClass(backReference.bytes);
    ASSERT_TRUE(shared.ok());
    EXPECT_EQ(*shared.value->Find("B"), Nrbf::Value(std::string("same")));
}

TEST(Nrbf, ReadersSurviveRandomAndMutatedData)
{
    std::mt19937 random(20261229);
    const Bytes seeds[] = {Nrbf::WriteString("{\"a\":1}"), Nrbf::WriteClass(SoundLikeClass())};
    int accepted = 0;
    for (int round = 0; round < 20000; ++round)
    {
        Bytes data = seeds[round % 2];
        switch (random() % 3)
        {
        case 0:
            data[random() % data.size()] = static_cast<std::uint8_t>(random());
            break;
        case 1:
            data.resize(random() % data.size());
            break;
        default:
            data.resize(random() % 64);
            for (auto& byte : data)
                byte = static_cast<std::uint8_t>(random());
            break;
        }
        accepted += Nrbf::ReadString(data).ok() ? 1 : 0;
        accepted += Nrbf::ReadClass(data).ok() ? 1 : 0;
    }
    EXPECT_LT(accepted, 20000);
}

} // namespace
} // namespace ostrel
