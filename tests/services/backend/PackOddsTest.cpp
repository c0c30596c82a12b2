/*
 * Opens thousands of shipped packs on a real service and compares the share of each rarity with
 * the percentages shown to the player. A request registered by the test draws the cards through
 * the account's own granting code and returns one count per rarity, indexed by the RarityType
 * value. The shown percentages are read from the pack's catalog entry and must match both the
 * table here and the draws. A second test covers how odds text is parsed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/ContentFolder.h"
#include "progression/rules/PackOdds.h"
#include "services/backend/BackendService.h"
#include "tests/support/TempDataDir.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

// The numbers are written out by hand, so changing the odds in the shipped content fails the test
// until this table follows. An array index is a RarityType value, and each row adds up to 100.
struct Pack
{
    const char* id;
    const char* catalog;
    std::array<double, PackOdds::kRarityCount> advertised; // percent, Common first
};

// What the shipped packs show the player.
constexpr Pack kPacks[] = {
    {"ItemContainerReward", "Items", {40, 30, 20, 8, 2, 0}},
    {"CharacterContainerReward", "Characters", {0, 0, 70, 25, 5, 0}},
};

TEST(PackOddsTest, EveryShippedPackDrawsItsRaritiesWithTheOddsItShows)
{
    // Declared before the service, so it is destroyed after it: the folder outlives the database
    // inside.
    testing::TempDataDir data;
    std::string error;
    // With a fixed seed the draws are the same in each run, so the statistical check below does
    // not fail at random. A change in the content or in the order of draws gives another sequence.
    std::unique_ptr<BackendService> service = BackendService::Open(
        {data.path(), ContentFolder::Path() / "backend", {}, ServerHelpers::SeededRandom(2024)}, error);
    ASSERT_TRUE(service) << error;
    const BackendContent& content = service->Content();
    // Opens `count` packs of one kind and counts the drawn cards by their catalog rarity.
    service->RegisterRequest("OpenPacks",
                             [&content](BackendRequestContext& context)
                             {
                                 const std::string id = context.argument["pack"].get<std::string>();
                                 std::vector<std::int64_t> cards(PackOdds::kRarityCount, 0);
                                 for (int pack = 0; pack < context.argument["count"].get<int>(); ++pack)
                                 {
                                     // A fresh list for each pack; one kept outside the loop would
                                     // count earlier cards again.
                                     BackendAccount::Grants grants;
                                     context.account.GrantContainer(id, content.Rules().containers.at(id),
                                                                    grants);
                                     for (const Json& item : grants.items)
                                     {
                                         const std::string itemId = item["ItemId"].get<std::string>();
                                         // A card can be a character or a piece of equipment, so
                                         // the second catalog is tried when the first does not
                                         // know the id.
                                         const CatalogEntry* entry = content.Find("Characters", itemId);
                                         entry = entry ? entry : content.Find("Items", itemId);
                                         // Items that are in neither catalog, or whose tags name
                                         // no rarity, are not counted and so do not enter the
                                         // total either.
                                         const std::optional<RarityType> rarity =
                                             entry ? PackOdds::RarityOfTags(entry->tags) : std::nullopt;
                                         if (rarity)
                                             ++cards[static_cast<std::size_t>(*rarity)];
                                     }
                                 }
                                 return Json{{"cards", cards}};
                             });
    const BackendAnswer login = service->Handle(
        {BackendRequestName::LoginWithCustomId, {{"CustomId", "odds-check"}, {"CreateAccount", true}}});
    ASSERT_TRUE(login.IsSuccess()) << login.Error().report;
    const std::string ticket = login.Result()["SessionTicket"].get<std::string>();

    for (const Pack& pack : kPacks)
    {
        SCOPED_TRACE(pack.id);
        // What a screen shows comes from the same catalog entry the server draws with.
        const CatalogEntry* entry = content.Find(pack.catalog, pack.id);
        ASSERT_NE(entry, nullptr);
        const std::optional<CatalogItem::Odds> odds = PackOdds::FromCustomData(entry->customData);
        ASSERT_TRUE(odds);
        // All 6000 packs are opened inside one request.
        const BackendAnswer opened =
            service->Handle({"OpenPacks", {{"pack", pack.id}, {"count", 6000}}, ticket});
        ASSERT_TRUE(opened.IsSuccess()) << opened.Error().report;
        const std::vector<std::int64_t> cards = opened.Result()["cards"].get<std::vector<std::int64_t>>();
        std::int64_t total = 0;
        for (const std::int64_t count : cards)
            total += count;
        // Each pack must give at least one counted card. This also keeps the divisions by `total`
        // below away from zero.
        ASSERT_GE(total, 6000);
        for (std::size_t rarity = 0; rarity < PackOdds::kRarityCount; ++rarity)
        {
            const double shown = PackOdds::Percent(*odds, static_cast<RarityType>(rarity));
            EXPECT_DOUBLE_EQ(shown, pack.advertised[rarity]) << "rarity " << rarity;
            const double p = shown / 100.0;
            const double share = static_cast<double>(cards[rarity]) / static_cast<double>(total);
            // Four standard deviations of a share of `total` cards.
            const double tolerance = 4.0 * std::sqrt(p * (1.0 - p) / static_cast<double>(total));
            EXPECT_NEAR(share, p, tolerance)
                << "rarity " << rarity << ": " << cards[rarity] << " of " << total;
        }
    }
}

TEST(PackOddsTest, OddsThatAreMissingMalformedOrEmptyAreNone)
{
    // The last text is well formed but its weights add up to zero. There is nothing to take a
    // share of, so it counts as no odds, like the broken ones.
    for (const char* customData : {"", "{}", "not json", R"({"odds":5})", R"({"odds":{"rare":"many"}})",
                                   R"({"odds":{"rare":0,"epic":0}})"})
        EXPECT_FALSE(PackOdds::FromCustomData(customData)) << customData;
    // The numbers are weights and need not add up to 100: 3 of 3 + 1 is 75 percent. A rarity that
    // is not named has a weight of zero.
    const std::optional<CatalogItem::Odds> odds = PackOdds::FromCustomData(R"({"odds":{"rare":3,"epic":1}})");
    ASSERT_TRUE(odds);
    EXPECT_DOUBLE_EQ(PackOdds::Percent(*odds, RarityType::Rare), 75.0);
    EXPECT_DOUBLE_EQ(PackOdds::Percent(*odds, RarityType::Common), 0.0);
}

} // namespace
} // namespace ostrel
