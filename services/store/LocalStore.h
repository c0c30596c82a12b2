// The store stand-in: it sells the catalog's products once the player confirms (a dialog in the
// window, a scripted answer headless), writes signed receipts, and keeps every purchase not yet
// confirmed by the game in the data folder, so that it is delivered again at the next start.
#pragma once

#include "services/store/AStoreService.h"
#include "services/store/StoreCatalog.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostrel
{

class LocalStore final : public AStoreService
{
public:
    // The player's answer to "buy this product?".
    enum class Answer
    {
        Bought,
        Cancelled,
        Failed,
    };

    // Asks the player; `answer` is called exactly once, at once or on a later frame. Calling it
    // after the store is gone does nothing.
    class APurchaseConfirmation
    {
    public:
        virtual ~APurchaseConfirmation() = default;
        virtual void Ask(const StoreProduct& product, std::function<void(Answer)> answer) = 0;
    };

    // Signs a receipt's purchase data; the signature is the text the backend verifies.
    using Signer = std::function<std::string(std::string_view purchaseData)>;

    static constexpr const char* kPendingFileName = "store-pending.json";
    // Failure reasons of OnPurchaseFailed.
    static constexpr const char* kUserCancelled = "UserCancelled";
    static constexpr const char* kPaymentDeclined = "PaymentDeclined";
    static constexpr const char* kProductUnavailable = "ProductUnavailable";
    static constexpr const char* kExistingPurchasePending = "ExistingPurchasePending";
    static constexpr const char* kPurchasingUnavailable = "PurchasingUnavailable";

    struct Settings
    {
        StoreCatalog catalog;
        // Holds the pending purchases; must exist.
        std::filesystem::path dataFolder;
        // Required.
        Signer signer;
        // Required; not owned, must outlive the store.
        APurchaseConfirmation* confirmation = nullptr;
        // UTC milliseconds written as the purchase time; the system clock when empty.
        std::function<std::int64_t()> clockMs;
    };

    explicit LocalStore(Settings settings);
    ~LocalStore() override;
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    // The next start reports OnInitializeFailed with `reason` instead of starting.
    void FailNextStart(std::string reason) { m_startFailure = std::move(reason); }
    // Purchases bought and not confirmed yet (as kept in the data folder).
    std::size_t pendingCount() const { return m_pending.size(); }

    void Initialize(AStoreListener& listener, const std::vector<ProductDefinition>& products) override;
    const StoreProduct* FindProduct(std::string_view productId) const override;
    void InitiatePurchase(std::string_view productId) override;
    bool ConfirmPendingPurchase(std::string_view productId) override;
    void Update() override;

private:
    struct Pending
    {
        std::string productId;
        std::string transactionID;
        std::string receipt;
    };

    StoreProduct* FindMutable(std::string_view productId);
    void Post(std::function<void()> notification);
    // Reports the failure on the next frame.
    void FailPurchase(std::string productId, std::string reason);
    void NotifyFailed(const std::string& productId, const std::string& reason);
    void OnAnswer(const std::string& productId, Answer answer);
    std::string MakeReceipt(const StoreProduct& product, const std::string& orderId) const;
    std::vector<Pending> ReadPending() const;
    bool WritePending(const std::vector<Pending>& pending) const;

    Settings m_settings;
    std::optional<std::string> m_startFailure;
    AStoreListener* m_listener = nullptr;
    bool m_started = false;
    bool m_purchaseInProgress = false;
    std::vector<StoreProduct> m_products;
    std::vector<Pending> m_pending;
    std::deque<std::function<void()>> m_notifications;
    // Lets an answer that comes after the store is gone see that it is gone.
    std::shared_ptr<LocalStore*> m_self;
};

// The headless player: answers each question with the next scripted answer, Bought when the
// script is empty, and counts the questions.
class ScriptedPurchaseConfirmation final : public LocalStore::APurchaseConfirmation
{
public:
    void Push(LocalStore::Answer answer) { m_script.push_back(answer); }
    void Ask(const StoreProduct& product, std::function<void(LocalStore::Answer)> answer) override;
    int askedCount() const { return m_askedCount; }

private:
    std::deque<LocalStore::Answer> m_script;
    int m_askedCount = 0;
};

} // namespace ostrel
