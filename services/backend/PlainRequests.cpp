#include "services/backend/PlainRequests.h"

#include "services/backend/BackendService.h"

namespace ostrel
{

void PlainRequests::Register(BackendService& service, const ReceiptKey& receiptKey)
{
    AddReadRequests(service);
    AddWriteRequests(service);
    AddPurchaseRequests(service, receiptKey);
}

nlohmann::json PlainRequests::ValueMap(const std::map<std::string, std::string>& data)
{
    nlohmann::json map = nlohmann::json::object();
    for (const auto& [key, value] : data)
        map[key] = {{"Value", value}};
    return map;
}

} // namespace ostrel
