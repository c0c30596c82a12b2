#include "progression/online/BackendManager.h"

#include "engine/core/Engine.h"
#include "engine/io/Assert.h"
#include "progression/CatalogManager.h"
#include "progression/online/BackendManagerAccess.h"
#include "progression/online/PlayerProfileBackend.h"

// The client's set-up, its sending, the reader of answer objects and what an answer hands to the
// game's events. The loading, the server functions, the plain writes and the store receipts each
// have their file (BackendManager<Job>.cpp).

namespace ostrel
{
namespace
{
using A = BackendManagerAccess;
} // namespace

BackendManager::State BackendManager::s_state;

void BackendManager::SetTransport(ABackendTransport* transport)
{
    s_transport = transport;
}

void BackendManager::SetUtcClock(const AUtcClock* clock)
{
    s_state.clock = clock;
}

void BackendManager::SetShuffleSeedSource(std::function<std::uint64_t()> source)
{
    s_state.shuffleSeeds = std::move(source);
}

void BackendManager::Update(std::uint64_t frame)
{
    std::deque<std::function<void()>> due;
    due.swap(s_state.deferred);
    for (const auto& run : due)
        run();
    if (s_transport != nullptr)
        s_transport->Update(frame);
}

void BackendManager::Reset()
{
    const std::uint64_t generation = s_state.generation + 1;
    s_state = State{};
    s_state.generation = generation;
    onLoadingFinished.Clear();
    onLoadingProgress.Clear();
    onGetCharacterCatalog.Clear();
    onGetItemCatalog.Clear();
    onGetTitleData.Clear();
    onGetUserDisplayName.Clear();
    onGetPlayerCharacterData.Clear();
    onGetUserData.Clear();
    onGetPlayerItemData.Clear();
    onReduceItemUses.Clear();
    onRemovePlayerItem.Clear();
    onUpdateCurrency.Clear();
    onIncreaseCurrency.Clear();
    onDecreaseCurrency.Clear();
}

void BackendManagerAccess::WireGame()
{
    if (M::s_state.wired)
        return;
    M::s_state.wired = true;
    // The catalog exists per scene: each answer goes to the one that exists when it arrives.
    M::onGetCharacterCatalog.Add(
        [](const std::vector<CatalogEntry>& entries)
        {
            if (CatalogManager* catalog = CatalogManager::Instance())
                catalog->OnGetCharacterCatalog(entries);
        });
    M::onGetItemCatalog.Add(
        [](const std::vector<CatalogEntry>& entries)
        {
            if (CatalogManager* catalog = CatalogManager::Instance())
                catalog->OnGetItemCatalog(entries);
        });
    M::onGetTitleData.Add(
        [](const TitleDataMap& titleData)
        {
            if (CatalogManager* catalog = CatalogManager::Instance())
                catalog->OnGetTitleData(titleData);
        });
    PlayerProfileBackend::Connect();
}

void BackendManagerAccess::Send(const char* name, Json argument, ABackendTransport::Completion completion)
{
    OSTREL_REQUIRE(M::s_transport != nullptr,
                   "the backend client needs a transport before its first request");
    WireGame();
    M::s_transport->Send(BackendRequest{name, std::move(argument), M::s_state.sessionTicket},
                         std::move(completion));
}

std::int64_t BackendManagerAccess::NowSeconds()
{
    if (M::s_state.clock != nullptr)
        return M::s_state.clock->NowSeconds();
    if (Engine::Exists())
        return Engine::Current().utcClock().NowSeconds();
    return SystemUtcClock().NowSeconds();
}

void BackendManagerAccess::ApplyBalances(const CurrencyMap& balances)
{
    for (const auto& [code, balance] : balances)
        M::onUpdateCurrency.Invoke(code, balance);
}

void BackendManagerAccess::ApplyItems(const ItemList& items)
{
    for (const ItemInstance& item : items)
        M::onGetPlayerItemData.Invoke(item);
}

void BackendManagerAccess::ApplyCharacters(const CharacterList& characters, TextList* heroTypes)
{
    for (const M::CharacterResult& character : characters)
    {
        UserDataMap data = character.Data;
        data["characterType"] = UserDataRecord{character.CharacterType};
        M::onGetPlayerCharacterData.Invoke(character.CharacterId, data);
        if (heroTypes != nullptr)
            heroTypes->push_back(character.CharacterType);
    }
}

void BackendManagerAccess::ApplyUserData(const UserDataMap& changes)
{
    M::onGetUserData.Invoke(changes);
}

// ---- Reading answers ------------------------------------------------------------------------

BackendManagerAccess::Reader::Reader(const Json& object) : m_object(object)
{
    if (!object.is_object())
        Fail("the answer is not an object");
}

template <typename Map>
Map BackendManagerAccess::Reader::ReadWith(const char* key,
                                           std::optional<Map> (*read)(const Json&, std::string&))
{
    const Json* value = Find(key);
    if (value == nullptr)
        return {};
    std::string error;
    auto map = read(*value, error);
    if (!map)
        return Fail(std::string("\"") + key + "\": " + error), Map();
    return std::move(*map);
}

const nlohmann::json* BackendManagerAccess::Reader::Find(const char* key) const
{
    if (!ok())
        return nullptr;
    const auto found = m_object.find(key);
    return found == m_object.end() || found->is_null() ? nullptr : &*found;
}

std::string BackendManagerAccess::Reader::Text(const char* key)
{
    const Json* value = Find(key);
    if (value == nullptr)
        return {};
    if (!value->is_string())
        return Fail(std::string("\"") + key + "\" is not a text"), std::string();
    return value->get<std::string>();
}

bool BackendManagerAccess::Reader::Flag(const char* key)
{
    const Json* value = Find(key);
    if (value == nullptr)
        return false;
    if (!value->is_boolean())
        return Fail(std::string("\"") + key + "\" is not a flag"), false;
    return value->get<bool>();
}

std::int32_t BackendManagerAccess::Reader::Int(const char* key, std::int32_t fallback)
{
    const Json* value = Find(key);
    if (value == nullptr)
        return fallback;
    const bool inRange = value->is_number_integer() &&
                         (value->is_number_unsigned()
                              ? value->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                              : value->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                    value->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
    if (!inRange)
        return Fail(std::string("\"") + key + "\" is not a whole number"), fallback;
    return static_cast<std::int32_t>(value->get<std::int64_t>());
}

UserDataMap BackendManagerAccess::Reader::TextMap(const char* key)
{
    return ReadWith(key, TextMapFromJson);
}

UserDataMap BackendManagerAccess::Reader::ValueMap(const char* key)
{
    return ReadWith(key, UserDataMapFromJson);
}

CurrencyMap BackendManagerAccess::Reader::Currencies(const char* key)
{
    return ReadWith(key, CurrencyMapFromJson);
}

std::optional<ItemInstance> BackendManagerAccess::Reader::Item(const char* key)
{
    const Json* value = Find(key);
    if (value == nullptr)
        return std::nullopt;
    std::string error;
    auto item = ItemInstance::FromJson(*value, error);
    if (!item)
        Fail(std::string("\"") + key + "\": " + error);
    return item;
}

BackendManagerAccess::ItemList BackendManagerAccess::Reader::Items(const char* key)
{
    ItemList items;
    for (const Json& entry : Array(key))
    {
        std::string error;
        auto item = ItemInstance::FromJson(entry, error);
        if (!item)
            return Fail(std::string("\"") + key + "\": " + error), ItemList();
        items.push_back(std::move(*item));
    }
    return items;
}

BackendManagerAccess::CharacterList BackendManagerAccess::Reader::Characters(const char* key)
{
    CharacterList characters;
    for (const Json& entry : Array(key))
    {
        Reader reader(entry);
        BackendManager::CharacterResult character{reader.Text("CharacterId"), reader.Text("CharacterType"),
                                                  reader.TextMap("Data")};
        if (!reader.ok() || character.CharacterId.empty())
            return Fail(std::string("\"") + key + "\": a character " +
                        (reader.ok() ? "lacks \"CharacterId\"" : reader.error())),
                   CharacterList();
        characters.push_back(std::move(character));
    }
    return characters;
}

BackendManagerAccess::TextList BackendManagerAccess::Reader::Texts(const char* key)
{
    TextList texts;
    for (const Json& entry : Array(key))
    {
        if (!entry.is_string())
            return Fail(std::string("\"") + key + "\" holds a value that is not a text"), TextList();
        texts.push_back(entry.get<std::string>());
    }
    return texts;
}

const nlohmann::json& BackendManagerAccess::Reader::Array(const char* key)
{
    static const Json kEmpty = Json::array();
    const Json* value = Find(key);
    if (value == nullptr)
        return kEmpty;
    if (!value->is_array())
        return Fail(std::string("\"") + key + "\" is not a list"), kEmpty;
    return *value;
}

void BackendManagerAccess::Reader::Fail(std::string error)
{
    if (m_error.empty())
        m_error = std::move(error);
}

} // namespace ostrel
