// The backend's plain requests, registered on the service beside the server functions: the reads
// of an account and of the content, the data and display-name writes, the hero-story currency,
// purchases with virtual currency, container unlocks and store receipts. Each checks its whole
// argument before it changes anything, and refuses by throwing `BackendRefusal`.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace ostrel
{

class BackendService;
class ReceiptKey;

class PlainRequests
{
public:
    // The largest price or amount a request may name, in any currency (cents for store prices).
    static constexpr std::int64_t kMaxPrice = 1'000'000'000;

    // Adds every plain request to the service; once per service. `receiptKey` checks the store
    // receipts' signatures and must outlive the service.
    static void Register(BackendService& service, const ReceiptKey& receiptKey);

    // User or character data as the game reads it: key -> {"Value": text}.
    static nlohmann::json ValueMap(const std::map<std::string, std::string>& data);
};

// The request groups, each in its own file.
void AddReadRequests(BackendService& service);
void AddWriteRequests(BackendService& service);
void AddPurchaseRequests(BackendService& service, const ReceiptKey& receiptKey);

} // namespace ostrel
