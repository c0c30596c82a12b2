#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "services/backend/ReceiptKey.h"
#include "services/backend/Sha256.h"
#include "tests/support/Fifo.h"
#include "tests/support/TempDataDir.h"

namespace ostrel
{
namespace
{

std::string Bytes(std::size_t count, char value)
{
    return std::string(count, value);
}

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

TEST(Sha256, MatchesThePublishedVectors)
{
    struct Case
    {
        std::string message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmno"
         "pqrstn"
         "opqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {Bytes(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // 55 and 56 bytes: the last message length that fits one padded block, and the first that does not.
        {Bytes(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {Bytes(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ToHex(Sha256::Of(test.message)), test.digest) << test.message.size() << " bytes";
}

TEST(Sha256, FeedingInPiecesGivesTheSameDigest)
{
    Sha256 pieces;
    pieces.Update("abcdbcdecdefdefgefghfghighij");
    pieces.Update("");
    pieces.Update("hijkijkljklmklmnlmnomnopnopq");
    EXPECT_EQ(ToHex(pieces.Finish()), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(HmacSha256, MatchesTheRfc4231Vectors)
{
    struct Case
    {
        std::string key;
        std::string data;
        const char* mac;
    };
    const Case cases[] = {
        {Bytes(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Bytes(20, '\xaa'), Bytes(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {FromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), Bytes(50, '\xcd'),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        // Keys longer than a block are hashed first.
        {Bytes(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {Bytes(131, '\xaa'),
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs "
         "to "
         "be hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ToHex(HmacSha256(test.key, test.data)), test.mac) << test.data;
}

TEST(ReceiptKey, IsCreatedOnceKeptAndVerifiesOnlyItsOwnSignatures)
{
    testing::TempDataDir folder;
    std::string error;
    const std::optional<ReceiptKey> first = ReceiptKey::LoadOrCreate(folder.path(), error);
    ASSERT_TRUE(first) << error;
    const std::optional<ReceiptKey> again = ReceiptKey::LoadOrCreate(folder.path(), error);
    ASSERT_TRUE(again) << error;
    const std::string receipt = R"({"orderId":"GPA.1"})";
    const std::string signature = first->Sign(receipt);
    EXPECT_TRUE(again->Verify(receipt, signature));
    EXPECT_FALSE(again->Verify(R"({"orderId":"GPA.2"})", signature));
    EXPECT_FALSE(again->Verify(receipt, signature.substr(1)));

    const auto perms = std::filesystem::status(folder.path() / ReceiptKey::kFileName).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    testing::TempDataDir other;
    const std::optional<ReceiptKey> foreign = ReceiptKey::LoadOrCreate(other.path(), error);
    ASSERT_TRUE(foreign);
    EXPECT_FALSE(foreign->Verify(receipt, signature)) << "every data folder makes its own random key";
}

TEST(ReceiptKey, ADamagedKeyFileIsReportedNotReplaced)
{
    testing::TempDataDir folder;
    std::ofstream(folder.path() / ReceiptKey::kFileName) << "not a key";
    std::string error;
    EXPECT_FALSE(ReceiptKey::LoadOrCreate(folder.path(), error));
    EXPECT_NE(error.find("does not hold a receipt key"), std::string::npos);
    std::ifstream kept(folder.path() / ReceiptKey::kFileName);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "not a key");
}

TEST(ReceiptKey, AFifoAtTheKeyFileIsRefusedAtOnce)
{
    testing::TempDataDir folder;
    const std::filesystem::path fifo = folder.path() / ReceiptKey::kFileName;
    ASSERT_TRUE(testing::MakeFifo(fifo));
    std::string error;
    bool loaded = true;
    EXPECT_TRUE(testing::ReturnsWithoutBlocking(
        fifo, [&] { loaded = ReceiptKey::LoadOrCreate(folder.path(), error).has_value(); }));
    EXPECT_FALSE(loaded);
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

} // namespace
} // namespace ostrel
