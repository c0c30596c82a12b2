// The key that signs store receipts (the store stand-in) and verifies them (the backend): random,
// made on first use and kept in the data folder, never written in code.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ostrel
{

class ReceiptKey
{
public:
    static constexpr const char* kFileName = "receipt.key";

    // Reads DIR/receipt.key, creating it (owner-only, 32 random bytes as hex) when absent.
    // Nothing when the folder cannot be written, the file cannot be read or does not hold a key;
    // a damaged key is never replaced, since receipts signed with it would stop verifying silently.
    static std::optional<ReceiptKey> LoadOrCreate(const std::filesystem::path& dataFolder,
                                                  std::string& error);

    // Hexadecimal HMAC-SHA256 of `receiptJson` under this key.
    std::string Sign(std::string_view receiptJson) const;
    bool Verify(std::string_view receiptJson, std::string_view signature) const;

private:
    explicit ReceiptKey(std::string secret) : m_secret(std::move(secret)) {}

    std::string m_secret;
};

} // namespace ostrel
