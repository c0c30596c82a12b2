// The backend client's private steps, shared by its files (BackendManager*.cpp): sending, the
// reader of answer objects, the loading steps, the server-function call, and the ways an answer
// reaches the game's events. Only the client's own files include it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Log.h"
#include "engine/json/JsonReader.h"
#include "progression/online/BackendManager.h"

namespace ostrel
{

struct BackendManagerAccess
{
    using M = BackendManager;
    using Json = nlohmann::json;
    using ItemList = M::ItemList;
    using TextList = M::TextList;
    using CharacterList = M::CharacterList;

    static constexpr const char* kCharactersCatalog = "Characters";
    static constexpr const char* kItemsCatalog = "Items";
    static constexpr const char* kInAppCatalog = "InAppPurchases";

    // Reads the fields of one answer object through the JSON module's reader: every refused
    // field is a problem at its path ("answer.InfoResultPayload.UserInventory"), a null field
    // reads as an absent one, and the caller refuses the whole record unless `ok()`. A nested
    // object's reader shares its parent's problems.
    class Reader
    {
    public:
        // `object` must outlive the reader.
        explicit Reader(const Json& object);
        Reader(Reader& parent, const Json& object, std::string path);
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

        bool ok() const { return !m_problems.HasErrors(); }
        // The first problem's line; empty when ok.
        std::string error() const;
        std::string Path(const char* key) const { return m_reader.Path(key); }

        // The field, or null when it is absent or null.
        const Json* Find(const char* key) { return m_reader.Member(key); }
        // A field of a kind the JSON module converts (text, flag, whole number in the type's
        // range); `fallback` when absent or refused.
        template <class T>
        T Value(const char* key, T fallback)
        {
            m_reader.Read(key, fallback);
            return fallback;
        }
        std::string Text(const char* key) { return Value(key, std::string()); }
        bool Flag(const char* key) { return Value(key, false); }
        std::int32_t Int(const char* key, std::int32_t fallback = 0) { return Value(key, fallback); }
        UserDataMap TextMap(const char* key);
        UserDataMap ValueMap(const char* key);
        CurrencyMap Currencies(const char* key);
        std::optional<ItemInstance> Item(const char* key);
        ItemList Items(const char* key);
        // Characters {"CharacterId" (required), "CharacterType", "Data": key -> text}.
        CharacterList Characters(const char* key);
        TextList Texts(const char* key);
        // The list, or an empty one when absent or refused.
        const Json& Array(const char* key);
        // A problem at this reader's object.
        void Fail(std::string error) { m_reader.Error(m_reader.path(), std::move(error)); }

    private:
        template <typename Map>
        Map ReadWith(const char* key, std::optional<Map> (*read)(const Json&, std::string&));

        JsonProblems m_ownProblems;
        JsonProblems& m_problems;
        JsonReader<Json> m_reader;
    };

    // How a server function logs a failure.
    struct FunctionSpec
    {
        const char* name;
        const char* failureWords;
        LogLevel failureLevel = LogLevel::Error;
        // "consumeInappItem": a result that cannot be read or applied is caught and logged whole.
        bool guarded = false;
        // "unlockContainer": a result-less answer logs the script error only when it carries one.
        bool scriptErrorOnlyWhenCarried = false;
    };

    // Reports to a slot through a copy: the callback may make a new call of its kind, which
    // replaces the slot while it runs.
    template <typename Callback, typename... Args>
    static void Report(const Callback& slot, const Args&... args)
    {
        if (slot)
        {
            const Callback callback = slot;
            callback(args...);
        }
    }

    static bool Contains(std::string_view text, std::string_view part)
    {
        return text.find(part) != std::string_view::npos;
    }

    // Set-up and sending (BackendManager.cpp). A transport must be set. A request refused for an
    // expired or unknown session logs in again once, with the saved player id, and is sent once
    // more with the new ticket; any other answer, or the second one, goes to `completion`.
    static void Send(const char* name, Json argument, ABackendTransport::Completion completion);
    static void LoginAgainAndResend(BackendRequest request, ABackendTransport::Completion completion,
                                    const BackendAnswer& refused);
    static std::int64_t NowSeconds();
    static void WireGame();

    // What an answer hands to the game's events.
    static void ApplyBalances(const CurrencyMap& balances);
    static void ApplyItems(const ItemList& items);
    // Also lists each hero's type in `heroTypes` when given.
    static void ApplyCharacters(const CharacterList& characters, TextList* heroTypes = nullptr);
    static void ApplyUserData(const UserDataMap& changes);

    // Loading steps (BackendManagerLoading.cpp).
    static std::function<void()> FinishStepOf(std::uint64_t loading);
    static void FailStep(std::uint64_t loading);
    static void Login(bool createAccount);
    static void OnLoginAnswer(std::uint64_t loading, const BackendAnswer& answer);
    static void ReadCatalog(const char* version, std::uint64_t loading);
    static void ReadCharacterData(const std::string& characterId, bool readOnly, std::uint64_t loading);

    // Server functions (BackendManagerFunctions.cpp): internal forms with their own completion,
    // used by the loading and by the check-in.
    static void RunCheckIn(M::BoolCallback done);
    static void RunOpenPack(const std::string& containerInstanceID, const std::string& containerID,
                            bool paying, M::OpenPackCallback done);
    static void RunConsumeInappItem(const std::string& itemInstanceId, M::RewardCallback done);
    static void RunLevelReward(const FunctionSpec spec, M::LevelRewardCallback done);
    static void RunShopReward(const FunctionSpec spec, int index, const char* successLine,
                              M::IndexRewardCallback done);
    static void RunCurrencyReward(const FunctionSpec spec, Json argument, const char* successLine,
                                  M::RewardCallback done);
    // Sends one server function and hands its read result to `onSuccess`, or logs and calls
    // `onFailure`.
    template <typename Result>
    static void CallFunction(const FunctionSpec spec, Json argument,
                             std::function<void(const Result&)> onSuccess, std::function<void()> onFailure);
    static void LogScriptError(const FunctionSpec& spec, const Json& body);
    static void LogGuarded(const FunctionSpec& spec, const std::string& message, const Json& result);
    static TextList Shuffled(TextList ids);

    // Store receipts (BackendManagerReceipts.cpp): sends one receipt; `finish` runs exactly
    // once, on a later frame, after the account mirror's events.
    static void SendReceipt(const M::StoreProduct& product, const std::string& catalog,
                            M::ReceiptCallback finish);
};

} // namespace ostrel
