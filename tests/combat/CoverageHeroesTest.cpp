#include "tests/combat/CoverageFixture.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace ostrel::testing
{
namespace
{

// Frame -> the targets one source hit on that frame.
std::map<std::uint64_t, std::multiset<std::string>> HitsBy(const HeadlessFight::Trace& trace,
                                                           const std::string& source)
{
    std::map<std::uint64_t, std::multiset<std::string>> frames;
    std::istringstream lines(trace.events);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        std::uint64_t frame = 0;
        std::string kind, from, target;
        if (fields >> frame >> kind >> from >> target && kind == "damage" && from == source)
            frames[frame].insert(target);
    }
    return frames;
}

std::int64_t Field(const nlohmann::json& summary, const std::string& id, const char* field)
{
    for (const auto& entity : summary["entities"])
        if (entity["id"] == id && entity["side"] == "player")
            return entity[field].get<std::int64_t>();
    ADD_FAILURE() << id << " is not in the fight";
    return 0;
}

// Psilo's mind bolt is a line: fighting two wolves and a bird next to a tank, one bolt reaches
// every enemy standing on it.
TEST(CoverageHeroesTest, PsilosMindBoltHitsEveryEnemyOnItsLine)
{
    ShippedFight shipped;
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    const auto outcome = shipped.Fight(2, 1, {{"Psilo", 9}, {"Brutos", 12}});
    EXPECT_EQ(outcome.summary["result"], "win");
    std::size_t widest = 0;
    for (const auto& [frame, targets] : HitsBy(outcome.trace, "Psilo"))
        widest = std::max(widest, std::set<std::string>(targets.begin(), targets.end()).size());
    EXPECT_GE(widest, 2u);
}

// Nobody in Damian's squad heals: what he heals comes from his backstab's leech.
TEST(CoverageHeroesTest, DamiansBackstabLeechesLife)
{
    ShippedFight shipped;
    ASSERT_TRUE(shipped.loaded);
    const auto outcome = shipped.Fight(2, 1, {{"Damian", 8}, {"Brutos", 12}});
    EXPECT_EQ(outcome.summary["result"], "win");
    EXPECT_GT(Field(outcome.summary, "Damian", "healing"), 0);
    EXPECT_EQ(Field(outcome.summary, "Brutos", "healing"), 0);
}

} // namespace
} // namespace ostrel::testing
