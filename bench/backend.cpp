// The backend stand-in: a login with the full account answer (30 heroes, 300 items), and one
// purchase with virtual currency.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "services/backend/BackendService.h"
#include "tests/support/BackendContentWriter.h"

namespace
{

using Json = nlohmann::json;

class BenchBackend
{
public:
    BenchBackend()
    {
        std::random_device device;
        m_folder = std::filesystem::temp_directory_path() / ("ostrelfane-bench-" + std::to_string(device()));
        WriteContent(m_folder / "content");
        std::string error;
        m_service = ostrel::BackendService::Open({m_folder / "data", m_folder / "content", {}, {}}, error);
        if (!m_service)
            throw std::runtime_error(error);
        m_service->RegisterRequest(
            "BenchSetUp",
            [](ostrel::BackendRequestContext& context)
            {
                ostrel::BackendAccount::Grants grants;
                for (int hero = 0; hero < 30; ++hero)
                    context.account.GrantOffer("Character:Hero" + std::to_string(hero) + ":5", grants);
                for (int item = 0; item < 300; ++item)
                    context.account.GrantOffer("Item:Sword" + std::to_string(item % 10), grants);
                context.account.AddBalance("HC", 1'000'000'000);
                return Json::object();
            });
        Login();
        m_service->Handle({"BenchSetUp", Json::object(), m_ticket});
    }

    ~BenchBackend()
    {
        m_service.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    ostrel::BackendAnswer Login()
    {
        const Json info = {{"GetCharacterList", true},    {"GetPlayerProfile", true},
                           {"GetUserData", true},         {"GetUserInventory", true},
                           {"GetUserReadOnlyData", true}, {"GetUserVirtualCurrency", true},
                           {"GetTitleData", true}};
        ostrel::BackendAnswer answer = m_service->Handle(
            {ostrel::BackendRequestName::LoginWithCustomId,
             {{"CustomId", "bench-device"}, {"CreateAccount", true}, {"InfoRequest", info}}});
        m_ticket = answer.Result()["SessionTicket"].get<std::string>();
        return answer;
    }

    ostrel::BackendAnswer Purchase()
    {
        return m_service->Handle(
            {ostrel::BackendRequestName::PurchaseItem,
             {{"CatalogVersion", "Items"}, {"ItemId", "Pack"}, {"VirtualCurrency", "HC"}, {"Price", 50}},
             m_ticket});
    }

private:
    static void WriteContent(const std::filesystem::path& folder)
    {
        using Writer = ostrel::testing::BackendContentWriter;
        Json items = Writer::NumberedSwords(10);
        items.push_back({{"ItemId", "Pack"},
                         {"ItemClass", "Container"},
                         {"IsStackable", true},
                         {"VirtualCurrencyPrices", {{"HC", 50}}}});
        Writer(folder)
            .Catalog("Characters", Writer::NumberedHeroes(30))
            .Catalog("Items", items)
            .Catalog("InAppPurchases", Json::array())
            .TitleData({{"currentVersion", "1.0"}})
            .ServerRules(
                {{"packageName", "com.qzv.ostrelfane"},
                 {"initialAccount",
                  {{"currencies", {{"SC", 1000}, {"HC", 100}}}, {"grants", {"Character:Hero0:1"}}}}});
    }

    std::filesystem::path m_folder;
    std::unique_ptr<ostrel::BackendService> m_service;
    std::string m_ticket;
};

void BM_LoginWithFullAccount(benchmark::State& state)
{
    BenchBackend backend;
    for (auto _ : state)
        benchmark::DoNotOptimize(backend.Login());
}
BENCHMARK(BM_LoginWithFullAccount)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PurchaseItem(benchmark::State& state)
{
    BenchBackend backend;
    for (auto _ : state)
        benchmark::DoNotOptimize(backend.Purchase());
}
BENCHMARK(BM_PurchaseItem)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
