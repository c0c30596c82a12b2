// The picks of an item's upgrade: experience and price summed as the server charges them, the
// picks the top level makes useless released, and no pick once the item reaches its top level.
#include "screens/heroes/ScrapSelection.h"

#include "progression/rules/OstrelHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrel::testing
{
namespace
{

// Experience of a Common item (factor 1) at its top level.
const int kTop = OstrelHelper::GetItemXpForLevel(OstrelHelper::kMaxItemLevel, 1);

ScrapSelection::Candidate Worth(const std::string& id, int contribution)
{
    return {id, contribution, 50};
}

TEST(ScrapSelectionTest, APickPastTheTopReleasesTheLatestPicksTheSurplusCovers)
{
    struct Case
    {
        const char* name;
        int xp;
        std::vector<int> picks;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        // 10 missing: 5 then 8 ends 3 over the top, less than the 5 picked first.
        {"surplus below the first pick", kTop - 10, {5, 8}, {"p0", "p1"}},
        // 5 then 12 ends 7 over: the 5 goes, and the 2 left cover nothing more.
        {"surplus covers the first pick", kTop - 10, {5, 12}, {"p1"}},
        // From nothing: 20 (level 8) then 29 ends at 49, level 13 uncapped; measured against the
        // top, 24 is surplus and the 20 is useless.
        {"sum far past the top", 0, {20, 29}, {"p1"}},
        {"latest first", kTop - 10, {2, 3, 9}, {"p0", "p2"}},
        {"within the top", 0, {3, 4}, {"p0", "p1"}},
    };
    for (const Case& c : cases)
    {
        ScrapSelection selection(RarityType::Common, c.xp);
        int expected = 0;
        for (std::size_t i = 0; i < c.picks.size(); ++i)
            EXPECT_TRUE(selection.Toggle(Worth("p" + std::to_string(i), c.picks[i]))) << c.name;
        for (const std::string& id : c.kept)
            expected += c.picks[static_cast<std::size_t>(id[1] - '0')];
        EXPECT_EQ(selection.PickedIds(), c.kept) << c.name;
        EXPECT_EQ(selection.upgradeExperience(), expected) << c.name;
        EXPECT_EQ(selection.upgradeCost(), 50 * static_cast<int>(c.kept.size())) << c.name;
        EXPECT_LE(selection.PreviewLevel(), OstrelHelper::kMaxItemLevel) << c.name;
    }
}

TEST(ScrapSelectionTest, AtTheTopNoMoreIsTakenButPicksStillComeOff)
{
    ScrapSelection selection(RarityType::Common, kTop - 1);
    ASSERT_TRUE(selection.Toggle(Worth("a", 1)));
    EXPECT_EQ(selection.PreviewLevel(), OstrelHelper::kMaxItemLevel);
    EXPECT_FALSE(selection.Toggle(Worth("b", 1)));
    EXPECT_EQ(selection.PickedIds(), std::vector<std::string>{"a"});
    EXPECT_TRUE(selection.Toggle(Worth("a", 1)));
    EXPECT_TRUE(selection.PickedIds().empty());
    EXPECT_EQ(selection.upgradeCost(), 0);
}

TEST(ScrapSelectionTest, CandidatesCountAsTheServerDoesAndOnlyThoseThatFitAreListed)
{
    const ScrapSelection::Candidate mythic = ScrapSelection::MakeCandidate("m", RarityType::Mythic, 13);
    EXPECT_EQ(mythic.contribution, 29);
    EXPECT_EQ(mythic.cost, 3000);
    // A Common item at level 8 (20 experience) reaches level 10 with 29 more: not listed.
    EXPECT_FALSE(ScrapSelection(RarityType::Common, 20).CanList(mythic));
    EXPECT_TRUE(ScrapSelection(RarityType::Common, 20)
                    .CanList(ScrapSelection::MakeCandidate("c", RarityType::Common, 4)));
}

} // namespace
} // namespace ostrel::testing
