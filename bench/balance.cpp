// The balance run: a scripted player on the shipped content, against the backend stand-in on its own
// UTC clock, with real headless fights. Three sessions a day, six hours apart, of twenty fights each;
// offline earnings are collected as a session starts. After each fight the player spends everything
// on levelling its best heroes, opens every pack that is free and claims every quest and free reward
// it can. Prints, per seed, the day each world falls and whether the squad of day 7 beats the last
// level of world 3. What the content aims for: world 1 falls on day 1 in every seed, world 2 by
// day 7 in at least 8 seeds of 10, and the day-7 squad loses world 3's last level in every seed.
// It measures, it never fails. With BALANCE_TRACE set it also prints a line per fight (time, level,
// result, squad, balances) on standard error.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "combat/HeadlessFight.h"
#include "engine/io/ContentFolder.h"
#include "engine/io/Log.h"
#include "progression/rules/CatalogNames.h"
#include "progression/rules/OstrelHelper.h"
#include "services/backend/BackendService.h"
#include "tests/support/FightContent.h"

namespace
{

using Json = nlohmann::json;

constexpr int kSeeds = 10;
constexpr int kDays = 7;
constexpr int kSessionsPerDay = 3;
constexpr int kFightsPerSession = 20;
constexpr std::int64_t kHourMs = 3'600'000;
constexpr std::int64_t kSessionGapMs = 6 * kHourMs;
// A fight takes its own simulated time plus the set-up and the win panel around it.
constexpr std::int64_t kFightOverheadMs = 20'000;
constexpr int kWorlds = 3;
constexpr int kLevelsPerWorld = 5;
constexpr std::size_t kSquadSize = 5;
// 2027-01-03 00:00 UTC, a Sunday: the server's week starts on Sundays, so the seven days played
// are one week of weekly quests.
constexpr std::int64_t kFirstDayMs = 1'798'934'400'000;

struct Hero
{
    std::string characterId;
    std::string type;
    ostrel::RarityType rarity = ostrel::RarityType::Common;
    int level = 1;
    int ascension = 0;
};

struct SeedResult
{
    // The day (1-based) each world's last level was won; 0 when it was not won in the run.
    int worldDay[kWorlds] = {};
    bool day7SquadBeatsLastLevel = false;
    int fights = 0;
    int wins = 0;
    std::string squad;
};

class ScriptedPlayer
{
public:
    ScriptedPlayer(const std::filesystem::path& folder, std::uint64_t seed,
                   const ostrel::testing::FightData& fights)
        : m_fights(fights), m_random(seed), m_fightSeed(seed * 1'000'003)
    {
        std::string error;
        m_service = ostrel::BackendService::Open({folder, ostrel::ContentFolder::Path() / "backend",
                                                  [this] { return m_now; }, [this] { return m_random(); }},
                                                 error);
        if (!m_service)
            throw std::runtime_error(error);
    }

    SeedResult Play()
    {
        SeedResult result;
        for (int day = 1; day <= kDays; ++day)
        {
            for (int session = 0; session < kSessionsPerDay; ++session)
            {
                m_now = kFirstDayMs + (day - 1) * 24 * kHourMs + session * kSessionGapMs;
                StartSession();
                for (int fight = 0; fight < kFightsPerSession && !Finished(); ++fight)
                {
                    const int world = m_world;
                    const int level = m_level;
                    const bool won = FightCurrentLevel(result);
                    if (won && level == kLevelsPerWorld - 1 && result.worldDay[world] == 0)
                        result.worldDay[world] = day;
                    SpendEverything();
                }
            }
        }
        result.day7SquadBeatsLastLevel =
            Fight(kWorlds, kLevelsPerWorld, m_fightSeed + 999'999).value_or(false);
        for (const Hero* hero : Squad())
            result.squad += hero->type + ":" + std::to_string(hero->level) + " ";
        return result;
    }

private:
    bool Finished() const { return m_campaignDone; }

    ostrel::BackendAnswer Call(const std::string& name, const Json& parameter = nullptr)
    {
        Json request = {{"FunctionName", name}, {"LogEvent", true}};
        if (!parameter.is_null())
            request["FunctionParameter"] = parameter;
        return m_service->Handle({ostrel::BackendRequestName::ExecuteFunction, request, m_ticket});
    }

    // A server function's result; nothing when it refused (nothing to claim, a locked pack).
    std::optional<Json> Try(const std::string& name, const Json& parameter = nullptr)
    {
        const ostrel::BackendAnswer answer = Call(name, parameter);
        if (!answer.IsSuccess())
            return std::nullopt;
        const Json& result = answer.Result();
        if (result.contains("Error"))
            return std::nullopt;
        return result.value("FunctionResult", Json::object());
    }

    // A session as the game starts one: login, the day's check-in, the offline earnings.
    void StartSession()
    {
        Login();
        Try("checkIn");
        Try("getTimeEarning", Json{{"multiplier", 1}});
        SpendEverything();
    }

    // The login, with the heroes and the campaign position.
    void Login()
    {
        const ostrel::BackendAnswer login = m_service->Handle(
            {ostrel::BackendRequestName::LoginWithCustomId,
             {{"CustomId", "balance-player"},
              {"CreateAccount", true},
              {"InfoRequest", {{"GetCharacterList", true}, {"GetUserReadOnlyData", true}}}}});
        if (!login.IsSuccess())
            throw std::runtime_error("the login was refused");
        m_ticket = login.Result()["SessionTicket"].get<std::string>();
        const Json& info = login.Result()["InfoResultPayload"];
        ReadCharacters(info["CharacterList"]);
        const Json data = info.value("UserReadOnlyData", Json::object());
        m_world = UserInt(data, "currentWorld");
        m_level = UserInt(data, "currentLevel");
    }

    static int UserInt(const Json& data, const char* key)
    {
        const auto found = data.find(key);
        if (found == data.end() || !found->is_object())
            return 0;
        try
        {
            return std::stoi(found->value("Value", std::string("0")));
        }
        catch (const std::exception&)
        {
            return 0;
        }
    }

    void ReadCharacters(const Json& list)
    {
        for (const Json& character : list)
        {
            const std::string id = character["CharacterId"].get<std::string>();
            if (std::any_of(m_heroes.begin(), m_heroes.end(),
                            [&id](const Hero& hero) { return hero.characterId == id; }))
                continue;
            Hero hero{id, character["CharacterType"].get<std::string>()};
            if (const ostrel::CatalogEntry* entry = m_service->Content().Find("Characters", hero.type);
                entry != nullptr && entry->tags.size() > 1)
                hero.rarity =
                    ostrel::CatalogNames::Rarity(entry->tags[1]).value_or(ostrel::RarityType::Common);
            m_heroes.push_back(hero);
        }
    }

    // New heroes a grant made, from any result that lists them.
    void ReadGrants(const Json& result)
    {
        for (const char* key : {"NewCharactersResult", "NewCharacters"})
            if (result.contains(key) && result[key].is_array() && !result[key].empty())
                Login();
    }

    // The strongest heroes first: level, then rarity.
    std::vector<Hero*> Squad()
    {
        std::vector<Hero*> ranked;
        for (Hero& hero : m_heroes)
            ranked.push_back(&hero);
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const Hero* left, const Hero* right)
                         {
                             if (left->level != right->level)
                                 return left->level > right->level;
                             return static_cast<int>(left->rarity) > static_cast<int>(right->rarity);
                         });
        if (ranked.size() > kSquadSize)
            ranked.resize(kSquadSize);
        return ranked;
    }

    // Whether the squad wins world `world`, level `level` (1-based); nothing when the fight cannot run.
    std::optional<bool> Fight(int world, int level, std::uint64_t seed)
    {
        ostrel::HeadlessFight::Options options;
        options.world = world;
        options.level = level;
        options.seed = seed;
        for (const Hero* hero : Squad())
            options.heroes.push_back({hero->type, hero->level});
        std::string error;
        const auto summary = ostrel::HeadlessFight::Run(options, m_fights.catalog, *m_fights.content, error);
        if (!summary)
        {
            std::fprintf(stderr, "balance: the fight %d-%d did not run: %s\n", world, level, error.c_str());
            return std::nullopt;
        }
        const Json parsed = Json::parse(*summary);
        m_now += static_cast<std::int64_t>(parsed.value("fightTime", 0.0) * 1000.0) + kFightOverheadMs;
        return parsed.value("result", std::string()) == "win";
    }

    bool FightCurrentLevel(SeedResult& result)
    {
        Try("increaseQuestCounter", Json{{"questIndex", 1}});
        ++result.fights;
        const bool won = Fight(m_world + 1, m_level + 1, m_fightSeed++).value_or(false);
        if (m_trace)
            TraceFight(won);
        if (!won)
            return false;
        ++result.wins;
        const bool lastLevel = m_world == kWorlds - 1 && m_level == kLevelsPerWorld - 1;
        if (Try("completedLevel"))
            Login();
        // The campaign's last level can be replayed; the position stays on it.
        m_campaignDone = m_campaignDone || lastLevel;
        return true;
    }

    // One line per fight on stderr, with BALANCE_TRACE set: when the campaign stalls, and why.
    void TraceFight(bool won)
    {
        const ostrel::BackendAnswer balances =
            m_service->Handle({ostrel::BackendRequestName::GetUserVirtualCurrency, Json::object(), m_ticket});
        std::string squad;
        for (const Hero* hero : Squad())
            squad += hero->type + ":" + std::to_string(hero->level) + " ";
        std::fprintf(stderr, "%6.1f h  %d-%d %s  %s %s\n",
                     static_cast<double>(m_now - kFirstDayMs) / static_cast<double>(kHourMs), m_world + 1,
                     m_level + 1, won ? "win " : "loss", squad.c_str(),
                     balances.IsSuccess()
                         ? balances.Result().value("VirtualCurrency", Json::object()).dump().c_str()
                         : "");
    }

    void SpendEverything()
    {
        OpenFreePacks();
        ClaimRewards();
        AscendHeroes();
        LevelSquad();
    }

    void OpenFreePacks()
    {
        const ostrel::BackendAnswer inventory =
            m_service->Handle({ostrel::BackendRequestName::GetUserInventory, Json::object(), m_ticket});
        if (!inventory.IsSuccess())
            return;
        for (const Json& item : inventory.Result().value("Inventory", Json::array()))
        {
            if (item.value("ItemClass", std::string()) != "Container")
                continue;
            for (std::int64_t use = item.value("RemainingUses", std::int64_t{0}); use > 0; --use)
            {
                const std::optional<Json> opened =
                    Try("unlockContainer", Json{{"containerInstanceID", item["ItemInstanceId"]},
                                                {"containerID", item["ItemId"]},
                                                {"paying", false}});
                if (!opened)
                    break;
                ReadGrants(*opened);
            }
        }
        ReadTokens();
    }

    void ClaimRewards()
    {
        for (const char* tab : {"daily", "weekly", "monthly"})
        {
            if (const std::optional<Json> claimed = Try("reclaimQuestRewards", Json{{"questType", tab}}))
                ReadGrants(*claimed);
            if (const std::optional<Json> claimed =
                    Try("reclaimQuestProgressionRewards", Json{{"questType", tab}}))
                ReadGrants(*claimed);
        }
        for (int index = 0; index < 8; ++index)
            if (const std::optional<Json> claimed = Try("claimFreeShopReward", Json{{"index", index}}))
                ReadGrants(*claimed);
    }

    // Hero tokens above the hero itself, per hero id.
    void ReadTokens()
    {
        m_tokens.clear();
        const ostrel::BackendAnswer inventory =
            m_service->Handle({ostrel::BackendRequestName::GetUserInventory, Json::object(), m_ticket});
        if (!inventory.IsSuccess())
            return;
        for (const Json& item : inventory.Result().value("Inventory", Json::array()))
            if (item.value("CatalogVersion", std::string()) == "Characters")
                m_tokens[item.value("ItemId", std::string())] =
                    std::max<std::int64_t>(0, item.value("RemainingUses", std::int64_t{1}) - 1);
    }

    void AscendHeroes()
    {
        for (Hero* hero : Squad())
        {
            if (!ostrel::OstrelHelper::NeedsAscension(hero->level, hero->rarity, hero->ascension) ||
                ostrel::OstrelHelper::IsAscensionMaxed(hero->rarity, hero->ascension) ||
                m_tokens[hero->type] < ostrel::OstrelHelper::GetAscensionCost(hero->ascension))
                continue;
            if (Try("increaseCharacterRank",
                    Json{{"characterId", hero->characterId}, {"characterName", hero->type}}))
            {
                m_tokens[hero->type] -= ostrel::OstrelHelper::GetAscensionCost(hero->ascension);
                ++hero->ascension;
            }
        }
    }

    // Raises the lowest hero of the squad one level at a time while the balances pay for it.
    void LevelSquad()
    {
        for (;;)
        {
            std::vector<Hero*> squad = Squad();
            std::erase_if(
                squad, [](const Hero* hero)
                { return !ostrel::OstrelHelper::CanLevelUp(hero->level, hero->rarity, hero->ascension); });
            if (squad.empty())
                return;
            Hero* lowest = *std::min_element(squad.begin(), squad.end(),
                                             [](const Hero* left, const Hero* right)
                                             { return left->level < right->level; });
            const std::optional<Json> raised =
                Try("increaseCharacterLevel", Json{{"characterID", lowest->characterId},
                                                   {"characterName", lowest->type},
                                                   {"targetLevel", lowest->level + 1}});
            if (!raised)
                return;
            lowest->level = raised->value("Level", lowest->level);
        }
    }

    const ostrel::testing::FightData& m_fights;
    std::mt19937_64 m_random;
    std::uint64_t m_fightSeed;
    std::int64_t m_now = kFirstDayMs;
    std::unique_ptr<ostrel::BackendService> m_service;
    std::string m_ticket;
    std::vector<Hero> m_heroes;
    std::map<std::string, std::int64_t> m_tokens;
    int m_world = 0;
    int m_level = 0;
    bool m_campaignDone = false;
    bool m_trace = std::getenv("BALANCE_TRACE") != nullptr;
};

std::string DayText(int day)
{
    return day == 0 ? ">" + std::to_string(kDays) : std::to_string(day);
}

void BM_Balance(benchmark::State& state)
{
    ostrel::LogCapture quiet;
    const auto fights = ostrel::testing::LoadFightData();
    if (!fights->loaded)
    {
        state.SkipWithError("the fight content did not load");
        return;
    }
    for (auto _ : state)
    {
        int world1OnDay1 = 0;
        int world2ByDay7 = 0;
        int lastLevelLost = 0;
        std::printf("seed  world1  world2  world3  day-7 squad vs 3-5  fights  wins  day-7 squad\n");
        for (int seed = 1; seed <= kSeeds; ++seed)
        {
            const auto started = std::chrono::steady_clock::now();
            std::random_device device;
            const std::filesystem::path folder =
                std::filesystem::temp_directory_path() / ("ostrelfane-balance-" + std::to_string(device()));
            SeedResult result;
            {
                ScriptedPlayer player(folder, static_cast<std::uint64_t>(seed), *fights);
                result = player.Play();
            }
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
            world1OnDay1 += result.worldDay[0] == 1;
            world2ByDay7 += result.worldDay[1] != 0;
            lastLevelLost += !result.day7SquadBeatsLastLevel;
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::printf("%4d  %6s  %6s  %6s  %18s  %6d  %4d  %s(%.1f s)\n", seed,
                        DayText(result.worldDay[0]).c_str(), DayText(result.worldDay[1]).c_str(),
                        DayText(result.worldDay[2]).c_str(),
                        result.day7SquadBeatsLastLevel ? "wins" : "loses", result.fights, result.wins,
                        result.squad.c_str(), seconds);
            std::fflush(stdout);
        }
        std::printf("world 1 on day 1: %d of %d (aim: all); world 2 by day %d: %d of %d (aim: 8); "
                    "day-%d squad loses 3-5: %d of %d (aim: all)\n",
                    world1OnDay1, kSeeds, kDays, world2ByDay7, kSeeds, kDays, lastLevelLost, kSeeds);
        state.counters["world1OnDay1"] = world1OnDay1;
        state.counters["world2ByDay7"] = world2ByDay7;
        state.counters["lastLevelLost"] = lastLevelLost;
    }
}

} // namespace

BENCHMARK(BM_Balance)->Iterations(1)->Unit(benchmark::kSecond);
