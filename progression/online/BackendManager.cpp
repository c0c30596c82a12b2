/*
 * Carries requests to the transport, turns JSON answers into typed records and raises the static
 * events with them. Send adds the current session ticket and, except for a login, wraps the
 * completion so that an authentication refusal passes through LoginAgainAndResend before the
 * caller hears of it. The Reader methods note refused fields as problems and return empty values,
 * so a caller has to ask ok() before it gives a record to the Apply functions. Shared state sits
 * in s_state, whose generation number tells an answer of the current run from one of an older run.
 */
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

BackendManager::State BackendManager::s_state;

void BackendManager::SetTransport(ABackendTransport* transport)
{
    // Null is accepted here: Update then delivers nothing from a transport, while Send requires
    // one.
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
    // The queue is emptied before its entries run. An entry that defers more work adds to the new
    // queue, so the loop's iterators stay valid and the added work waits for the next Update.
    due.swap(s_state.deferred);
    for (const auto& run : due)
        run();
    if (s_transport != nullptr)
        s_transport->Update(frame);
}

void BackendManager::Reset()
{
    // Taken before the assignment below wipes it. With generation 4 the new run gets 5, so a
    // request sent under 4 no longer matches when its answer arrives and cannot start a new login.
    const std::uint64_t generation = s_state.generation + 1;
    s_state = State{};
    s_state.generation = generation;
    // The events are static members outside State, so each needs its own Clear. The new State also
    // has wired at false: a subscription left here would be doubled when the next request calls
    // WireGame.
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
    // Send calls this for each request; the flag keeps the subscriptions to one set, as a second
    // set would deliver each answer twice.
    if (M::s_state.wired)
        return;
    M::s_state.wired = true;
    // The catalog exists per scene: each answer goes to the one that exists when it arrives.
    M::onGetCharacterCatalog.Add(
        [](const std::vector<CatalogEntry>& entries)
        {
            // Looked up at the time of the answer, never captured, because a scene change may
            // replace the catalog. With no catalog present the answer is dropped.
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
    BackendRequest request{name, std::move(argument), M::s_state.sessionTicket};
    // A login goes out without the wrapper below; otherwise a login refused for authentication
    // would set off another login.
    if (request.name == BackendRequestName::LoginWithCustomId)
    {
        M::s_transport->Send(std::move(request), std::move(completion));
        return;
    }
    const std::uint64_t generation = M::s_state.generation;
    // The request is passed as a copy because the lambda keeps its own for a resend; moving it
    // here could leave the captured one empty.
    M::s_transport->Send(
        request,
        [request, completion = std::move(completion), generation](const BackendAnswer& answer) mutable
        {
            // An account keeps a few sessions, and a session expires: a running game whose ticket
            // was pushed out logs in again rather than failing every request from then on.
            const bool sessionRefused =
                !answer.IsSuccess() && answer.Error().code == BackendError::Code::Authentication;
            // Logging in again needs the same generation, a transport and a saved player id. If
            // one is missing, the caller gets the refusal itself.
            if (!sessionRefused || generation != M::s_state.generation || M::s_transport == nullptr ||
                M::s_state.playerID.empty())
            {
                completion(answer);
                return;
            }
            LoginAgainAndResend(std::move(request), std::move(completion), answer);
        });
}

void BackendManagerAccess::LoginAgainAndResend(BackendRequest request,
                                               ABackendTransport::Completion completion,
                                               const BackendAnswer& refused)
{
    Log::Info("[A] Backend: the session is no longer known; logging in again");
    // CreateAccount is false so that an unknown id fails here instead of opening a new, empty
    // account in the middle of a game.
    M::s_transport->Send(BackendRequest{BackendRequestName::LoginWithCustomId,
                                        {{"CustomId", M::s_state.playerID}, {"CreateAccount", false}},
                                        ""},
                         [request = std::move(request), completion = std::move(completion),
                          refused](const BackendAnswer& login) mutable
                         {
                             // A failed login becomes a null Json. The is_object test that follows
                             // matters because value() throws on anything but an object.
                             const Json body = login.IsSuccess() ? login.Result() : Json();
                             const Json ticket =
                                 body.is_object() ? body.value("SessionTicket", Json()) : Json();
                             if (!ticket.is_string() || ticket.get_ref<const std::string&>().empty() ||
                                 M::s_transport == nullptr)
                             {
                                 // The caller receives the refusal of its own request, not the
                                 // login's error.
                                 completion(refused);
                                 return;
                             }
                             M::s_state.sessionTicket = ticket.get<std::string>();
                             request.sessionTicket = M::s_state.sessionTicket;
                             // The completion goes to the transport unwrapped, so a second refusal
                             // reaches the caller and cannot loop.
                             M::s_transport->Send(std::move(request), std::move(completion));
                         });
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
        // Copied because the type is added as one more entry, replacing any "characterType"
        // already in the data. Data {"level": "3"} of type "Knight" is raised with both keys.
        UserDataMap data = character.Data;
        data["characterType"] = UserDataRecord{character.CharacterType};
        M::onGetPlayerCharacterData.Invoke(character.CharacterId, data);
        // Appends only: entries already in the caller's list stay.
        if (heroTypes != nullptr)
            heroTypes->push_back(character.CharacterType);
    }
}

void BackendManagerAccess::ApplyUserData(const UserDataMap& changes)
{
    M::onGetUserData.Invoke(changes);
}

// ---- Reading answers ------------------------------------------------------------------------

namespace
{
constexpr JsonOptions kAnswerOptions{.nullIsMissing = true};
} // namespace

// The initialisers rely on the member order in the header: the own problem list first, then the
// reference to it, then the reader that uses the reference.
BackendManagerAccess::Reader::Reader(const Json& object)
    : m_problems(m_ownProblems), m_reader(object, "answer", m_problems, kAnswerOptions)
{
    m_reader.CheckObject();
}

// The own problem list stays unused here. Problems go to the parent's list, so the parent must
// outlive this reader and ok() gives the same result on both.
BackendManagerAccess::Reader::Reader(Reader& parent, const Json& object, std::string path)
    : m_problems(parent.m_problems), m_reader(object, std::move(path), m_problems, kAnswerOptions)
{
    m_reader.CheckObject();
}

std::string BackendManagerAccess::Reader::error() const
{
    // Problems below the Error level are passed over.
    for (const JsonProblem& problem : m_problems.problems())
        if (problem.level == JsonProblem::Level::Error)
            return problem.Line();
    return std::string();
}

// An absent field and a refused one both give an empty map; only the refused one adds a problem,
// at the field's path.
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
        return m_reader.Error(Path(key), error), Map();
    return std::move(*map);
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

// Nothing is returned for an absent item and for an unreadable one; ok() tells them apart.
std::optional<ItemInstance> BackendManagerAccess::Reader::Item(const char* key)
{
    const Json* value = Find(key);
    if (value == nullptr)
        return std::nullopt;
    std::string error;
    auto item = ItemInstance::FromJson(*value, error);
    if (!item)
        m_reader.Error(Path(key), error);
    return item;
}

BackendManagerAccess::ItemList BackendManagerAccess::Reader::Items(const char* key)
{
    ItemList items;
    const Json& list = Array(key);
    for (std::size_t index = 0; index < list.size(); ++index)
    {
        std::string error;
        auto item = ItemInstance::FromJson(list[index], error);
        // One bad entry discards the whole list. If entry 2 of "GrantedItemInstances" fails, the
        // two items already read are dropped and the problem stands at
        // "answer.GrantedItemInstances[2]".
        if (!item)
            return m_reader.Error(Path(key) + "[" + std::to_string(index) + "]", error), ItemList();
        items.push_back(std::move(*item));
    }
    return items;
}

BackendManagerAccess::CharacterList BackendManagerAccess::Reader::Characters(const char* key)
{
    CharacterList characters;
    const Json& list = Array(key);
    for (std::size_t index = 0; index < list.size(); ++index)
    {
        const std::string path = Path(key) + "[" + std::to_string(index) + "]";
        Reader reader(*this, list[index], path);
        // Braces evaluate from left to right, so problems are noted in field order and error()
        // reports the earliest.
        BackendManager::CharacterResult character{reader.Text("CharacterId"), reader.Text("CharacterType"),
                                                  reader.TextMap("Data")};
        // The problem list is shared, so a field refused earlier in the same answer also ends the
        // list here, even when this character is sound.
        if (!reader.ok())
            return CharacterList();
        // Text gives an empty string for an absent or null field, so this catches those as well as
        // "".
        if (character.CharacterId.empty())
            return m_reader.Error(path, "a character lacks \"CharacterId\""), CharacterList();
        characters.push_back(std::move(character));
    }
    return characters;
}

BackendManagerAccess::TextList BackendManagerAccess::Reader::Texts(const char* key)
{
    TextList texts;
    // Find comes first so that an absent list is simply empty. After a refusal a new list is
    // returned, whatever Read left in texts.
    if (Find(key) != nullptr && !m_reader.Read(key, texts))
        return TextList();
    return texts;
}

const nlohmann::json& BackendManagerAccess::Reader::Array(const char* key)
{
    // Static because a reference is returned: a local list would be gone before the caller's loop.
    static const Json kEmpty = Json::array();
    const Json* value = Find(key);
    if (value == nullptr)
        return kEmpty;
    if (!value->is_array())
        return m_reader.Error(Path(key), "expected a list"), kEmpty;
    return *value;
}

} // namespace ostrel
