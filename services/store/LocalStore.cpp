#include "services/store/LocalStore.h"

#include "engine/io/Assert.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <random>
#include <utility>

namespace ostrel
{

namespace
{

constexpr std::size_t kMaxPendingBytes = 1024 * 1024;
constexpr std::size_t kMaxReceiptBytes = 16 * 1024;

std::string RandomHex(std::size_t digits)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device device;
    std::string text;
    while (text.size() < digits)
    {
        std::uint32_t bits = device();
        for (int i = 0; i < 8 && text.size() < digits; ++i, bits >>= 4)
            text.push_back(kDigits[bits & 0xF]);
    }
    return text;
}

std::int64_t SystemMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool IsShortText(const nlohmann::json& value, std::size_t maxLength)
{
    return value.is_string() && !value.get_ref<const std::string&>().empty() &&
           value.get_ref<const std::string&>().size() <= maxLength;
}

} // namespace

LocalStore::LocalStore(Settings settings)
    : m_settings(std::move(settings)), m_self(std::make_shared<LocalStore*>(this))
{
    OSTREL_REQUIRE(static_cast<bool>(m_settings.signer), "the store needs a receipt signer");
    OSTREL_REQUIRE(m_settings.confirmation != nullptr, "the store needs a way to ask the player");
    if (!m_settings.clockMs)
        m_settings.clockMs = SystemMilliseconds;
}

LocalStore::~LocalStore()
{
    *m_self = nullptr;
}

void LocalStore::Initialize(AStoreListener& listener, const std::vector<ProductDefinition>& products)
{
    m_listener = &listener;
    if (m_startFailure)
    {
        Post([this, reason = *std::exchange(m_startFailure, std::nullopt)]
             { m_listener->OnInitializeFailed(reason); });
        return;
    }
    // The store answers only for products it sells, whatever the game declares.
    m_products.clear();
    for (const ProductDefinition& definition : products)
        if (const StoreCatalog::Entry* entry = m_settings.catalog.Find(definition.id))
        {
            StoreProduct product;
            product.definition = entry->definition;
            product.metadata = entry->metadata;
            product.availableToPurchase = true;
            m_products.push_back(std::move(product));
        }
    m_pending = ReadPending();
    for (const Pending& pending : m_pending)
        if (StoreProduct* product = FindMutable(pending.productId))
        {
            product->receipt = pending.receipt;
            product->transactionID = pending.transactionID;
        }
    Post(
        [this]
        {
            m_started = true;
            m_listener->OnInitialized();
        });
    // Purchases left unconfirmed by an earlier run come back right after the start.
    for (const Pending& pending : m_pending)
        Post(
            [this, productId = pending.productId]
            {
                if (const StoreProduct* product = FindProduct(productId); product && product->hasReceipt())
                    m_listener->ProcessPurchase(*product);
            });
}

const StoreProduct* LocalStore::FindProduct(std::string_view productId) const
{
    if (!m_started)
        return nullptr;
    for (const StoreProduct& product : m_products)
        if (product.definition.id == productId)
            return &product;
    return nullptr;
}

StoreProduct* LocalStore::FindMutable(std::string_view productId)
{
    for (StoreProduct& product : m_products)
        if (product.definition.id == productId)
            return &product;
    return nullptr;
}

void LocalStore::InitiatePurchase(std::string_view productId)
{
    const StoreProduct* product = FindProduct(productId);
    if (!m_started)
        return FailPurchase(std::string(productId), kPurchasingUnavailable);
    if (product == nullptr || !product->availableToPurchase)
        return FailPurchase(std::string(productId), kProductUnavailable);
    // One purchase at a time, and never a second charge for a product whose first purchase the
    // game has not delivered yet.
    if (m_purchaseInProgress || product->hasReceipt())
        return FailPurchase(std::string(productId), kExistingPurchasePending);
    m_purchaseInProgress = true;
    m_settings.confirmation->Ask(
        *product,
        [self = std::weak_ptr<LocalStore*>(m_self), id = std::string(productId)](Answer answer)
        {
            // The answer takes effect on the store's next frame, however soon the player gives it.
            if (const auto alive = self.lock(); alive && *alive)
                (*alive)->Post([store = *alive, id, answer] { store->OnAnswer(id, answer); });
        });
}

void LocalStore::OnAnswer(const std::string& productId, Answer answer)
{
    if (!m_purchaseInProgress)
        return;
    m_purchaseInProgress = false;
    StoreProduct* product = FindMutable(productId);
    if (product == nullptr)
        return NotifyFailed(productId, kProductUnavailable);
    if (answer == Answer::Cancelled)
        return NotifyFailed(productId, kUserCancelled);
    if (answer == Answer::Failed)
        return NotifyFailed(productId, kPaymentDeclined);

    const std::string orderId = "ORD." + RandomHex(20);
    Pending pending{productId, orderId, MakeReceipt(*product, orderId)};
    std::vector<Pending> kept = m_pending;
    kept.push_back(pending);
    // The purchase only happens once it is on disk: a purchase that could be lost is not charged.
    if (!WritePending(kept))
        return NotifyFailed(productId, kPurchasingUnavailable);
    m_pending = std::move(kept);
    product->receipt = pending.receipt;
    product->transactionID = pending.transactionID;
    m_listener->ProcessPurchase(*product);
}

bool LocalStore::ConfirmPendingPurchase(std::string_view productId)
{
    const auto found = std::find_if(m_pending.begin(), m_pending.end(),
                                    [&](const Pending& pending) { return pending.productId == productId; });
    if (found == m_pending.end())
        return false;
    std::vector<Pending> kept = m_pending;
    kept.erase(kept.begin() + (found - m_pending.begin()));
    // A confirmation that cannot be kept leaves the purchase pending: delivering it again is safe,
    // forgetting it is not.
    if (!WritePending(kept))
        return false;
    m_pending = std::move(kept);
    if (StoreProduct* product = FindMutable(productId))
    {
        product->receipt.clear();
        product->transactionID.clear();
    }
    return true;
}

void LocalStore::Update()
{
    std::deque<std::function<void()>> due;
    due.swap(m_notifications);
    for (auto& notification : due)
        notification();
}

void LocalStore::Post(std::function<void()> notification)
{
    m_notifications.push_back(std::move(notification));
}

void LocalStore::FailPurchase(std::string productId, std::string reason)
{
    Post([this, productId = std::move(productId), reason = std::move(reason)]
         { NotifyFailed(productId, reason); });
}

void LocalStore::NotifyFailed(const std::string& productId, const std::string& reason)
{
    if (m_listener == nullptr)
        return;
    if (const StoreProduct* product = FindProduct(productId))
        return m_listener->OnPurchaseFailed(*product, reason);
    StoreProduct unknown;
    unknown.definition.id = productId;
    m_listener->OnPurchaseFailed(unknown, reason);
}

std::string LocalStore::MakeReceipt(const StoreProduct& product, const std::string& orderId) const
{
    const std::string purchaseData = nlohmann::json{
        {"orderId", orderId},
        {"packageName", m_settings.catalog.packageName()},
        {"productId", product.definition.id},
        {"purchaseTime", m_settings.clockMs()},
        {"purchaseState", 0},
        {"purchaseToken", RandomHex(48)}}.dump();
    const std::string payload =
        nlohmann::json{{"json", purchaseData}, {"signature", m_settings.signer(purchaseData)}}.dump();
    return nlohmann::json{{"Store", "GooglePlay"}, {"TransactionID", orderId}, {"Payload", payload}}.dump();
}

std::vector<LocalStore::Pending> LocalStore::ReadPending() const
{
    const std::filesystem::path path = m_settings.dataFolder / kPendingFileName;
    if (!Files::Exists(path))
        return {};
    std::string error;
    const std::optional<std::string> text = JsonText::ReadText(path, kMaxPendingBytes, error);
    const nlohmann::json json = text ? JsonText::Parse(*text).value_or(nlohmann::json()) : nlohmann::json();
    if (!json.is_object() || !json.contains("pending") || !json["pending"].is_array())
    {
        Log::Error("[A] Store: the pending purchases in " + path.string() + " cannot be read");
        return {};
    }
    std::vector<Pending> pending;
    for (const nlohmann::json& entry : json["pending"])
    {
        if (!entry.is_object() || !entry.contains("productId") || !entry.contains("transactionID") ||
            !entry.contains("receipt") || !IsShortText(entry["productId"], 128) ||
            !IsShortText(entry["transactionID"], 128) || !IsShortText(entry["receipt"], kMaxReceiptBytes))
        {
            Log::Error("[A] Store: a pending purchase in " + path.string() + " cannot be read");
            continue;
        }
        pending.push_back({entry["productId"].get<std::string>(), entry["transactionID"].get<std::string>(),
                           entry["receipt"].get<std::string>()});
    }
    return pending;
}

bool LocalStore::WritePending(const std::vector<Pending>& pending) const
{
    nlohmann::json list = nlohmann::json::array();
    for (const Pending& entry : pending)
        list.push_back({{"productId", entry.productId},
                        {"transactionID", entry.transactionID},
                        {"receipt", entry.receipt}});
    return Files::WriteAtomic(m_settings.dataFolder / kPendingFileName,
                              nlohmann::json{{"pending", list}}.dump()) == Files::Error::None;
}

void ScriptedPurchaseConfirmation::Ask(const StoreProduct& product,
                                       std::function<void(LocalStore::Answer)> answer)
{
    (void)product;
    ++m_askedCount;
    LocalStore::Answer next = LocalStore::Answer::Bought;
    if (!m_script.empty())
    {
        next = m_script.front();
        m_script.pop_front();
    }
    answer(next);
}

} // namespace ostrel
