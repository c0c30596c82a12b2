// Each server function on an account of 30 heroes and 300 items. The backend's clock moves a day
// before each call, so daily limits, timers and earnings never stand in the way of a repeat.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include "services/backend/BackendService.h"
#include "tests/support/BackendContentWriter.h"

namespace
{

using Json = nlohmann::json;

// 24 x 60 x 60 x 1000: the backend's clock counts in milliseconds.
constexpr std::int64_t kDayMs = 86'400'000;

// One backend on a temporary folder with one logged-in account, shared by all the benchmarks
// below. What a call changes stays for the next one, so the preparations restore or add what their
// function uses up.
class BenchFunctions
{
public:
    // The order matters: the content must be on disk before the service opens it, and BenchGrant
    // must be registered before NewAccount, which grants through it.
    BenchFunctions()
    {
        std::random_device device;
        // The random number gives each process its own folder, so the account starts from empty
        // data and two runs do not meet.
        m_folder =
            std::filesystem::temp_directory_path() / ("ostrelfane-bench-fn-" + std::to_string(device()));
        WriteContent(m_folder / "content");
        std::string error;
        // The clock reads m_now through `this` each time the service asks, so NextDay takes effect
        // at once. It also ties the service to this object's address: the object must not be
        // copied or moved.
        m_service = ostrel::BackendService::Open(
            {m_folder / "data", m_folder / "content", [this] { return m_now; }, {}}, error);
        if (!m_service)
            throw std::runtime_error(error);
        // A request of the bench's own that puts offers on the account directly, without a price
        // or a limit in its handler. One Grants collects over the whole loop, so the answer covers
        // all the offers of the call.
        m_service->RegisterRequest("BenchGrant",
                                   [](ostrel::BackendRequestContext& context)
                                   {
                                       ostrel::BackendAccount::Grants grants;
                                       for (const Json& offer : context.argument["offers"])
                                           context.account.GrantOffer(offer.get<std::string>(), grants);
                                       return Json{{"Items", grants.items}};
                                   });
        NewAccount();
    }

    ~BenchFunctions()
    {
        // The service goes first, so that it no longer uses the folder when the files are removed.
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        m_service.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // Logs in twice: the first login creates the account and gives the ticket that Grant needs,
    // the second, after the grants, lists the characters so that their ids can be looked up by
    // hero.
    void NewAccount()
    {
        const ostrel::BackendAnswer login = m_service->Handle(
            {ostrel::BackendRequestName::LoginWithCustomId,
             {{"CustomId", "bench-device"}, {"CreateAccount", true}, {"InfoRequest", Json::object()}}});
        m_ticket = login.Result()["SessionTicket"].get<std::string>();
        Json offers = Json::array();
        for (int hero = 0; hero < 30; ++hero)
            offers.push_back("Character:Hero" + std::to_string(hero) + ":5");
        // The 300 offers cycle through the ten swords of the catalog, 30 of each: items 3, 13 and
        // 23 are all Sword3.
        for (int item = 0; item < 300; ++item)
            offers.push_back("Item:Sword" + std::to_string(item % 10));
        Grant(offers);
        const Json info =
            m_service
                ->Handle({ostrel::BackendRequestName::LoginWithCustomId,
                          {{"CustomId", "bench-device"}, {"InfoRequest", {{"GetCharacterList", true}}}}})
                .Result();
        m_ticket = info["SessionTicket"].get<std::string>();
        // Without this, a hero missing from the new list would keep the id of an earlier account;
        // now HeroId throws for it instead.
        m_heroIds.clear();
        for (const Json& character : info["InfoResultPayload"]["CharacterList"])
            m_heroIds[character["CharacterType"].get<std::string>()] =
                character["CharacterId"].get<std::string>();
    }

    // The instance ids the grants made.
    std::vector<std::string> Grant(const Json& offers)
    {
        const Json items =
            m_service->Handle({"BenchGrant", {{"offers", offers}}, m_ticket}).Result()["Items"];
        std::vector<std::string> ids;
        for (const Json& item : items)
            ids.push_back(item["ItemInstanceId"].get<std::string>());
        return ids;
    }

    // Runs a server function as the current account. The preparations drop the answer, so a
    // refusal there shows only if it makes the timed call fail.
    ostrel::BackendAnswer Call(const std::string& name, const Json& parameter)
    {
        Json request = {{"FunctionName", name}, {"LogEvent", true}};
        // A null parameter, from Json() or nullptr, leaves the key out of the request altogether.
        if (!parameter.is_null())
            request["FunctionParameter"] = parameter;
        return m_service->Handle({ostrel::BackendRequestName::ExecuteFunction, request, m_ticket});
    }

    void NextDay() { m_now += kDayMs; }
    // The character id of "Hero" + `index`.
    const std::string& HeroId(int index) const { return m_heroIds.at("Hero" + std::to_string(index)); }

private:
    static void WriteContent(const std::filesystem::path& folder)
    {
        using Writer = ostrel::testing::BackendContentWriter;
        // The 30 here must agree with the loop in NewAccount and the `% 30` of
        // increaseCharacterRank; the same goes for the ten swords below.
        Json heroes = Writer::NumberedHeroes(30);
        heroes.push_back(
            {{"ItemId", "CharacterContainerReward"}, {"ItemClass", "Container"}, {"IsStackable", true}});
        const Writer writer(folder);
        writer.Catalog("Characters", heroes)
            .Catalog("Items", Writer::NumberedSwords(10))
            .Catalog("InAppPurchases",
                     Json::array({{{"ItemId", "Gems"}, {"ItemClass", "Inapp"}, {"UsageCount", 1}}}));
        // Each level is dumped twice: the inner dump gives the level's JSON text, the outer one
        // quotes and escapes it. World1 therefore holds an array of strings that each contain
        // JSON, not an array of objects.
        std::string levels;
        for (int level = 0; level < 5; ++level)
            levels += std::string(level ? "," : "") + Json(Json{{"allyBonusList", std::vector<int>(12)},
                                                                {"idEnemies", std::vector<int>(12)},
                                                                {"enemyLevels", std::vector<int>(12)},
                                                                {"itemRewardID", "Item:Sword1:1"}}
                                                               .dump())
                                                          .dump();
        // Every value is a string, numbers and nested JSON included. The lists have one entry
        // where a function needs one, hence index 0 in the shop calls. The daily quest needs a
        // count of 1 and gives 10 points, just the cost of the one milestone.
        const Json title = {
            {"currentVersion", "1.0"},
            {"heroLevelUpCostSC_base", "10"},
            {"heroLevelUpCostSC_coeff", "10"},
            {"heroLevelUpCostHE_base", "10"},
            {"heroLevelUpCostHE_coeff", "0.05"},
            {"passiveEarningSC_base", "100"},
            {"passiveEarningHE_base", "5"},
            {"passiveEarning_stepInterval", "1"},
            {"questReward_stepInterval", "5"},
            {"characterPackUnlockPrice", "150"},
            {"dailyQuestRewards", R"([{"type":1,"SCbase":100,"HC":5,"QuestPoint":10,"objectiveCount":1}])"},
            {"weeklyQuestRewards", "[]"},
            {"monthlyQuestRewards", "[]"},
            {"dailyQuestProgressionRewards", R"([{"cost":10,"itemID":"Item:Sword2:1","HC":10}])"},
            {"dailyRVRewards", R"([{"name":"RV","rvCount":1,"limit":5,"SCbase":500}])"},
            {"dailyFreeRewards", R"([{"name":"FREE","HC":10}])"},
            {"shopCurrencyDefinitions", R"([{"name":"PACK","priceCurrency":"HC","price":1,"SCbase":50}])"},
            {"dailyCharacterSelection",
             R"([{"name":"HERO","rvCount":1,"limit":1,"itemReward":"Hero3","count":5}])"},
            {"InappDefinitions", R"([{"name":"Gems","dailyLimit":0,"HC":5,"items":["Item:Sword3:1"]}])"},
            {"World1", Json{{"name", "Forest"}, {"levelJsons", Json::parse("[" + levels + "]")}}.dump()},
        };
        // 315,360,000 seconds are 3,650 days. The 19 functions at 50 iterations and 3 repetitions
        // move the clock 2,850 days, so a session outlasts the run; more iterations or functions
        // must stay within that.
        writer.TitleData(title).ServerRules(Json{
            {"packageName", "com.qzv.ostrelfane"},
            {"sessionSeconds", 315'360'000},
            {"initialAccount",
             {{"currencies", {{"SC", 1'000'000'000}, {"HC", 1'000'000'000}, {"HE", 1'000'000'000}}},
              {"grants", {"Character:Hero0:1"}}}},
            {"containers",
             {{"CharacterContainerReward", {{"cards", 2}, {"drops", {{{"reward", "Character:Hero1:5"}}}}}}}},
            {"packUnlockSeconds", {{"CharacterContainerReward", 14400}}}});
    }

    std::filesystem::path m_folder;
    std::unique_ptr<ostrel::BackendService> m_service;
    // Sent with each grant and function call; NewAccount replaces it.
    std::string m_ticket;
    std::map<std::string, std::string> m_heroIds;
    // Starts at a fixed value, not the real time, so each run goes through the same days. Only
    // NextDay changes it.
    std::int64_t m_now = 1'798'552'800'000;
};

// Built at the first call, not while the benchmarks are being registered, so listing them or
// filtering them all out writes no files.
BenchFunctions& Backend()
{
    static BenchFunctions backend;
    return backend;
}

// Runs `name` once an iteration; `prepare` (untimed) sets up what the call uses and returns its argument.
void BenchFunction(benchmark::State& state, const std::string& name, const std::function<Json()>& prepare)
{
    // Fetched before the loop, so that building the backend for the first benchmark is not timed.
    BenchFunctions& backend = Backend();
    for (auto _ : state)
    {
        state.PauseTiming();
        // The day must change before `prepare`, not after it: the preparation's own calls need
        // fresh limits too, and its quest progress must fall on the same day as the timed call.
        backend.NextDay();
        const Json parameter = prepare();
        state.ResumeTiming();
        const ostrel::BackendAnswer answer = backend.Call(name, parameter);
        if (!answer.IsSuccess() || !answer.Result().contains("FunctionResult"))
        {
            state.SkipWithError((name + " was refused").c_str());
            break;
        }
    }
}

// The value only serves to run the lambda during static initialisation, before main runs the
// benchmarks.
const bool kRegistered = []
{
    const struct
    {
        const char* name;
        // Runs once before each timed call; a null result means a call without a parameter.
        std::function<Json()> prepare;
    } functions[] = {
        {"checkIn", [] { return Json(); }},
        {"increaseQuestCounter",
         [] {
             return Json({{"questIndex", 1}});
         }},
        {"reclaimQuestRewards",
         []
         {
             Backend().Call("increaseQuestCounter", {{"questIndex", 1}});
             return Json({{"questType", "daily"}});
         }},
        {"reclaimQuestProgressionRewards",
         []
         {
             // Two steps lead to the milestone: the counter completes the daily quest, and
             // claiming that quest gives the 10 points the milestone costs.
             Backend().Call("increaseQuestCounter", {{"questIndex", 1}});
             Backend().Call("reclaimQuestRewards", {{"questType", "daily"}});
             return Json({{"questType", "daily"}});
         }},
        {"increaseCharacterLevel",
         []
         {
             // The last iteration left the hero at the target level, so it is reset for the call
             // to have levels to raise.
             Backend().Call("resetCharacter", {{"characterID", Backend().HeroId(0)}});
             return Json(
                 {{"characterID", Backend().HeroId(0)}, {"characterName", "Hero0"}, {"targetLevel", 40}});
         }},
        {"increaseCharacterRank",
         []
         {
             // Static, so it runs on over the repetitions: 150 calls take each of the 30 heroes
             // five times, instead of ranking one hero up 150 times.
             static int next = 0;
             const int hero = next++ % 30;
             Backend().Grant({"Character:Hero" + std::to_string(hero) + ":100"});
             return Json(
                 {{"characterId", Backend().HeroId(hero)}, {"characterName", "Hero" + std::to_string(hero)}});
         }},
        {"resetCharacter",
         []
         {
             // Levels the hero up first, so that there is something to reset.
             Backend().Call(
                 "increaseCharacterLevel",
                 {{"characterID", Backend().HeroId(0)}, {"characterName", "Hero0"}, {"targetLevel", 60}});
             return Json({{"characterID", Backend().HeroId(0)}});
         }},
        {"upgradeItem",
         []
         {
             // Three new swords each time, one to upgrade and two to destroy, so the account's own
             // 300 are not used up.
             const std::vector<std::string> ids =
                 Backend().Grant({"Item:Sword4:1", "Item:Sword5:1", "Item:Sword6:1"});
             return Json({{"itemID", ids[0]}, {"itemsTodestroy", {ids[1], ids[2]}}});
         }},
        {"getTimeEarning",
         [] {
             return Json({{"multiplier", 1}});
         }},
        {"completedLevel",
         []
         {
             Backend().Call("increaseQuestCounter", {{"questIndex", 1}});
             return Json();
         }},
        {"doubleLevelReward",
         []
         {
             Backend().Call("increaseQuestCounter", {{"questIndex", 1}});
             // There must be a completed level whose reward can be doubled.
             Backend().Call("completedLevel", nullptr);
             return Json();
         }},
        {"reducePackOpeningTime",
         []
         {
             const std::string pack = Backend().Grant({"Item:CharacterContainerReward:1"}).at(0);
             // Starts the pack's timer of 14,400 seconds, four hours. The clock stands still until
             // the next iteration, so the pack is still waiting when the timed call shortens it.
             Backend().Call("unlockContainer", {{"containerInstanceID", pack},
                                                {"containerID", "CharacterContainerReward"},
                                                {"paying", true}});
             return Json({{"packType", "Heroes"}});
         }},
        {"unlockContainer",
         []
         {
             const std::string pack = Backend().Grant({"Item:CharacterContainerReward:1"}).at(0);
             return Json({{"containerInstanceID", pack},
                          {"containerID", "CharacterContainerReward"},
                          {"paying", true}});
         }},
        {"increaseShopRVCounter",
         [] {
             return Json({{"index", 0}});
         }},
        {"increaseCharacterShopRVCounter",
         [] {
             return Json({{"index", 0}});
         }},
        {"claimFreeShopReward",
         [] {
             return Json({{"index", 0}});
         }},
        {"buyCurrencyShopItem",
         [] {
             return Json({{"index", 0}});
         }},
        {"consumeInappItem",
         [] {
             return Json({{"itemInstanceId", Backend().Grant({"Item:Gems:1"}).at(0)}});
         }},
        {"deleteAccount",
         []
         {
             // The timed call deletes the account, so each iteration needs a new one. This entry
             // stays last: after it the ticket and hero ids belong to a deleted account, and the
             // other functions would fail.
             Backend().NewAccount();
             return Json();
         }},
    };
    // The table is gone when this lambda returns, so each benchmark captures its own copy of the
    // name and the preparation.
    for (const auto& function : functions)
        benchmark::RegisterBenchmark(("BM_ServerFunction/" + std::string(function.name)).c_str(),
                                     [name = std::string(function.name), prepare = function.prepare](
                                         benchmark::State& state) { BenchFunction(state, name, prepare); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(50)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    return true;
}();

} // namespace
