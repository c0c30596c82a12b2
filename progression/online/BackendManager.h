// The game's only client of its backend: the login and the loading that follows it, the server
// functions, the plain data writes, purchases, container unlocks and store receipts. Every answer
// reaches the game through the static events below (the account mirror and the catalog listen)
// before the caller's callback runs. One thread: answers arrive inside `Update` on the main loop.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "progression/ItemInstance.h"
#include "progression/rules/CatalogEntry.h"
#include "services/backend/ABackendTransport.h"

namespace ostrel
{

class BackendManager
{
public:
    using ItemList = std::vector<ItemInstance>;
    using TextList = std::vector<std::string>;
    // Currency code -> amount granted by a container unlock.
    using GrantedCurrencyMap = OrderedMap<std::string, std::uint32_t>;

    // Result records of the server functions; field names are the answers' JSON keys.
    struct CharacterResult
    {
        std::string CharacterId;
        std::string CharacterType;
        UserDataMap Data;
    };
    using CharacterList = std::vector<CharacterResult>;
    struct CheckInResult
    {
        UserDataMap UserDataChange;
        ItemList GrantedItemInstances;
        CharacterList NewCharacters;
    };
    struct IncreaseQuestCounterResult
    {
        UserDataMap UserDataChange;
    };
    struct ReclaimQuestRewardResult
    {
        CurrencyMap VirtualCurrency;
        CurrencyMap VirtualCurrencyChanges;
        UserDataMap UserDataChange;
        std::int32_t EarnedQuestPoints = 0;
    };
    // Also the record of "reclaimQuestProgressionRewards", "claimFreeShopReward" (with `Index`),
    // "increaseShopRVCounter", "consumeInappItem" (with `ItemInstance`) and "buyCurrencyShopItem".
    struct RewardResult
    {
        std::int32_t Index = -1;
        std::optional<ostrel::ItemInstance> ItemInstance;
        CurrencyMap VirtualCurrency;
        CurrencyMap VirtualCurrencyChanges;
        ItemList GrantedItemInstances;
        CharacterList NewCharacters;
        UserDataMap UserDataChange;
    };
    using ReclaimQuestProgressionRewardResult = RewardResult;
    using IncreaseShopRVCounterResult = RewardResult;
    using IncreaseCharacterShopRVCounterResult = RewardResult;
    using ConsumeInappItemResult = RewardResult;
    using BuyCurrencyShopItemResult = RewardResult;
    struct IncreaseLevelResult
    {
        std::string CharacterId;
        std::int32_t Level = 0;
        UserDataMap UserDataChange;
        CurrencyMap VirtualCurrency;
    };
    struct IncreaseRankResult
    {
        std::string CharacterId;
        std::int32_t Rank = 0;
        std::optional<ostrel::ItemInstance> ItemInstance;
    };
    struct ResetCharacterResult
    {
        std::string CharacterId;
        std::int32_t Level = 0;
        CurrencyMap VirtualCurrency;
    };
    struct UpgradeItemResult
    {
        std::string CharacterId;
        std::optional<ostrel::ItemInstance> ItemInstance;
        TextList DestroyedItems;
        CurrencyMap VirtualCurrency;
        UserDataMap UserDataChange;
    };
    struct TimeEarningResult
    {
        CurrencyMap VirtualCurrency;
        UserDataMap UserDataChange;
    };
    struct FinishLevelResult
    {
        CurrencyMap VirtualCurrency;
        CurrencyMap VirtualCurrencyChanges;
        ItemList GrantedItemInstances;
        CharacterList NewCharactersResult;
        UserDataMap UserDataChange;
    };
    struct ReducePackOpeningTimeResult
    {
        UserDataMap UserDataChange;
    };
    struct UnlockContainerInstanceResult
    {
        std::string UnlockedItemInstanceId;
        CurrencyMap VirtualCurrency;
        CurrencyMap VirtualCurrencyChanges;
        ItemList GrantedItemInstances;
        CharacterList NewCharactersResult;
        UserDataMap UserDataChange;
    };

    // The Google Play purchase data, inside the receipt's payload.
    struct JsonData
    {
        std::string orderId;
        std::string packageName;
        std::string productId;
        std::int64_t purchaseTime = 0;
        std::int32_t purchaseState = 0;
        std::string purchaseToken;

        static std::optional<JsonData> FromJson(std::string_view text, std::string& error);
    };
    struct PayloadData
    {
        std::string json;
        std::string signature;
        BackendManager::JsonData JsonData;

        static std::optional<PayloadData> FromJson(std::string_view text, std::string& error);
    };
    // A bought product's receipt as the in-app purchasing service gives it.
    struct GooglePurchase
    {
        std::string Store;
        std::string TransactionID;
        std::string Payload;
        BackendManager::PayloadData PayloadData;

        // Reads the receipt, then its payload, then the payload's purchase data; nothing, with
        // the reason, when one of them is not JSON of that shape.
        static std::optional<GooglePurchase> FromJson(std::string_view text, std::string& error);
    };
    // What the shop hands over of a bought store product.
    struct StoreProduct
    {
        std::string productId;
        std::string receipt;
        std::string isoCurrencyCode;
        // The store's localised price as a decimal text ("4.99").
        std::string localizedPrice;
    };

    // Price in cents of a decimal price text, truncated ("4.99" -> 499, "0.995" -> 99, "1.13" ->
    // 113). Nothing for a text that is not a plain non-negative decimal or beyond 32 bits of cents.
    static std::optional<std::uint32_t> PriceInCents(std::string_view decimalPrice);
    // The same for a binary price, read as the shortest decimal that gives it back (1.13 -> 113).
    static std::optional<std::uint32_t> PriceInCents(double price);

    // Callbacks. The first argument is always the success flag; on a failure lists are empty and
    // an index is -1.
    using BoolCallback = std::function<void(bool)>;
    using ItemsCallback = std::function<void(bool, const ItemList&)>;
    using RewardCallback = std::function<void(bool, const ItemList&, const CurrencyMap&)>;
    using LevelRewardCallback =
        std::function<void(bool, const TextList&, const ItemList&, const CurrencyMap&)>;
    using OpenPackCallback = std::function<void(bool, const TextList&, const TextList&)>;
    using IndexRewardCallback = std::function<void(bool, int, const ItemList&, const CurrencyMap&)>;
    using IndexItemsCallback = std::function<void(bool, int, const ItemList&)>;
    using OpenContainerCallback = std::function<void(bool, const ItemList&, const GrantedCurrencyMap&)>;
    // How the backend answered a store receipt: granted by this report (with the fulfilled
    // items), granted to this account by an earlier report (no items), or refused, unreachable
    // or unreadable (no items).
    enum class ReceiptStatus
    {
        Granted,
        AlreadyRedeemed,
        Failed,
    };
    using ReceiptCallback = std::function<void(ReceiptStatus status, const ItemList& items)>;

    // State (read-only outside the client).
    static const std::string& playerID() { return s_state.playerID; }
    static int loadingCount() { return s_state.loadingCount; }
    static int loadingfinishedCount() { return s_state.loadingfinishedCount; }
    static bool catalogInitialized() { return s_state.catalogInitialized; }
    // True once a loading has finished with success, until the next `Initialise`.
    static bool isInitialised() { return s_state.isInitialised; }
    // UTC seconds at which the last login's token expires.
    static std::optional<std::int64_t> sessionTokenExpiration() { return s_state.sessionTokenExpiration; }

    // Events (the game's catalog and account mirror are subscribed from the first request on).
    static inline Event<bool, const std::string&> onLoadingFinished;
    // (finished, started).
    static inline Event<int, int> onLoadingProgress;
    static inline Event<const std::vector<CatalogEntry>&> onGetCharacterCatalog;
    static inline Event<const std::vector<CatalogEntry>&> onGetItemCatalog;
    static inline Event<const TitleDataMap&> onGetTitleData;
    static inline Event<const std::string&> onGetUserDisplayName;
    static inline Event<const std::string&, const UserDataMap&> onGetPlayerCharacterData;
    static inline Event<const UserDataMap&> onGetUserData;
    static inline Event<const ItemInstance&> onGetPlayerItemData;
    static inline Event<const std::string&> onReduceItemUses;
    static inline Event<const std::string&> onRemovePlayerItem;
    static inline Event<const std::string&, int> onUpdateCurrency;
    static inline Event<const std::string&, std::uint32_t> onIncreaseCurrency;
    static inline Event<const std::string&, std::uint32_t> onDecreaseCurrency;

    // Set-up. The transport and the clock are not owned and must outlive their use; without a
    // clock the running engine's UTC clock (else the system's) is read.
    static void SetTransport(ABackendTransport* transport);
    static void SetUtcClock(const AUtcClock* clock);
    // Seeds of the container unlock's shuffle; from the system's entropy when empty.
    static void SetShuffleSeedSource(std::function<std::uint64_t()> source);
    // Delivers the answers due on this frame (the main loop calls it once a frame).
    static void Update(std::uint64_t frame);
    // Back to the state of a new run: counters, flags, slots, the clock and the shuffle seeds, every
    // subscription (the game's own are made again by the next request); the transport stays.
    // Answers of requests sent before no longer move a loading. Tests call it between cases.
    static void Reset();

    // Login and loading. `Initialise` with an empty id logs in with the device id and creates
    // the account; a transport must be set.
    static void Initialise(const std::string& playerID);
    // On resume: logs in again once the token of a finished loading has expired.
    static void CheckSessionExpiration();
    static void IncreaseLoadingStarted();
    static void IncreaseLoadingFinished();

    // Server functions: each keeps one pending callback per kind, replaced by the next call of
    // that kind; the answer reports to whatever the slot holds when it arrives.
    static void CheckIn(BoolCallback callback);
    static void DeleteAccount(BoolCallback callback);
    static void IncreaseQuestCounter(int questIndex, BoolCallback callback);
    static void ReclaimQuestRewards(const std::string& questType, RewardCallback callback);
    static void ReclaimQuestProgressionRewards(const std::string& questType, RewardCallback callback);
    // Level and rank share one slot.
    static void IncreaseCharacterLevel(const std::string& characterID, const std::string& characterName,
                                       int targetLevel, BoolCallback callback);
    static void IncreaseCharacterRank(const std::string& characterId, const std::string& characterName,
                                      BoolCallback callback);
    static void ResetCharacter(const std::string& characterID, BoolCallback callback);
    static void UpgradeItem(const std::string& itemID, const TextList& itemsTodestroy, BoolCallback callback);
    static void GetTimeEarning(int multiplier, BoolCallback callback);
    static void FinishLevel(LevelRewardCallback callback);
    static void DoubleLevelReward(LevelRewardCallback callback);
    static void ReducePackOpeningTime(const std::string& packType, BoolCallback callback);
    static void OpenPack(const std::string& containerInstanceID, const std::string& containerID, bool paying,
                         OpenPackCallback callback);
    static void IncreaseShopRVCounter(int index, IndexRewardCallback callback);
    static void IncreaseCharacterShopRVCounter(int index, IndexItemsCallback callback);
    static void ClaimFreeShopReward(int index, IndexRewardCallback callback);
    static void ConsumeInappItem(const std::string& itemInstanceId, RewardCallback callback);
    static void BuyCurrencyShopItem(int index, RewardCallback callback);

    // Plain operations. `UpdateDisplayName` has no callback; `OpenContainer` keeps its callback
    // with the call; `PurchaseItem` and `ValidateGooglePlayPurchase` share one slot.
    static void UpdateUserData(const std::map<std::string, std::string>& dataToUpdate, BoolCallback callback);
    static void UpdateCharacterData(const std::string& characterID,
                                    const std::map<std::string, std::string>& data, BoolCallback callback);
    static void UpdateDisplayName(const std::string& newName);
    static void AddCurrency(const std::string& currencyName, int value, BoolCallback callback);
    static void PurchaseItem(const std::string& catalog, const std::string& itemID,
                             const std::string& currency, int price, ItemsCallback callback);
    static void OpenContainer(const std::string& containerInstanceID, OpenContainerCallback callback);
    // Reports true with the items only when this report granted them; false with no list when
    // it failed, and when the backend had already granted the order to this account.
    static void ValidateGooglePlayPurchase(const StoreProduct& product, const std::string& catalog,
                                           ItemsCallback callback);
    // The same report, for the caller that confirms the purchase to the store: the callback stays
    // with the call (a virtual-currency purchase cannot take it over) and tells an order this
    // account already holds (its confirmation was lost; nothing is granted again) from a failure.
    static void ReportGooglePlayPurchase(const StoreProduct& product, const std::string& catalog,
                                         ReceiptCallback callback);

private:
    friend struct BackendManagerAccess;

    // Everything a run changes. `Reset` assigns a new record, so that a field added here is reset
    // with the others; only the generation carries over, one higher.
    struct State
    {
        std::string playerID;
        int loadingCount = 0;
        int loadingfinishedCount = 0;
        bool catalogInitialized = false;
        bool isInitialised = false;
        std::optional<std::int64_t> sessionTokenExpiration;
        // Not owned; when null the running engine's UTC clock, else the system's, is read.
        const AUtcClock* clock = nullptr;
        std::function<std::uint64_t()> shuffleSeeds;
        std::string sessionTicket;
        // Each `Initialise` starts a new loading; answers of an older one no longer move the counter.
        std::uint64_t generation = 0;
        // A step of the running loading failed: its completion raises nothing.
        bool loadingFailed = false;
        // The game's catalog and account mirror are subscribed to the events.
        bool wired = false;
        // Local refusals (an unreadable receipt) answer on the next frame, as the backend would.
        std::deque<std::function<void()>> deferred;

        // The pending callback of each kind of call.
        BoolCallback onCheckInDone, onDeleteAccountDone, onIncreaseQuestCounter, onIncreaseCharacterLevel,
            onResetCharacter, onUpgradeItem, onGetTimeEarningDone, onReducePackOpeningTime, onUpdateUserData,
            onUpdateCharacterData, onModifyUserVirtualCurrency;
        RewardCallback onReclaimQuestReward, onReclaimQuestProgressionReward, onConsumeInappItem,
            onCurrencyShopItemBought;
        LevelRewardCallback onLevelFinishDone, onDoubleLevelRewardDone;
        OpenPackCallback onOpenPackDone;
        IndexRewardCallback onIncreaseShopRVCounter, onFreeShopRewardClaimed;
        IndexItemsCallback onIncreaseCharacterShopRVCounter;
        ItemsCallback onPurchaseItem;
    };

    // Not owned; set once by the game (or a test) and kept by `Reset`.
    static inline ABackendTransport* s_transport = nullptr;
    static State s_state;
};

} // namespace ostrel
