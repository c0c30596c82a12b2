#include "tests/combat/ShippedFight.h"

#include <algorithm>
#include <sstream>

namespace ostrel::testing
{
namespace
{

struct Hit
{
    std::uint64_t frame = 0;
    std::string source;
    std::string target;
    std::int32_t amount = 0;
};

std::vector<Hit> Hits(const HeadlessFight::Trace& trace)
{
    std::vector<Hit> hits;
    std::istringstream lines(trace.events);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        Hit hit;
        std::string kind;
        fields >> hit.frame >> kind;
        if (kind == "damage" && fields >> hit.source >> hit.target >> hit.amount)
            hits.push_back(hit);
    }
    return hits;
}

bool IsMonster(const std::string& id)
{
    return id.rfind("Monster", 0) == 0;
}

class CoverageEffectsTest : public ::testing::Test
{
protected:
    ShippedFight shipped{true};
};

// Level 1-2 is one wolf, whose bites are plain hits: once the stunner has landed its first blow
// the wolf never bites again, while the same fighter without the stun keeps being bitten.
TEST_F(CoverageEffectsTest, AStunStopsTheVictimsAttacks)
{
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    struct Case
    {
        const char* hero;
        bool bittenAfterFirstBlow;
    };
    for (const Case c : {Case{"FixtureStunner", false}, Case{"FixtureMarker", true}})
    {
        const auto hits = Hits(shipped.Fight(1, 2, {{c.hero, 1}}).trace);
        std::uint64_t firstBlow = 0;
        for (const Hit& hit : hits)
            if (hit.source == c.hero)
            {
                firstBlow = hit.frame;
                break;
            }
        ASSERT_GT(firstBlow, 0u) << c.hero;
        bool bitten = false;
        for (const Hit& hit : hits)
            bitten = bitten || (hit.source == "MonsterWolf" && hit.frame > firstBlow);
        EXPECT_EQ(bitten, c.bittenAfterFirstBlow) << c.hero;
    }
}

// The marker's jabs deal 4 true damage and stack a count mark of three; the jab that lays the
// third stack also casts the detonation (150 true damage), and the count starts again.
TEST_F(CoverageEffectsTest, ACountMarkDetonatesOnItsThirdStack)
{
    ASSERT_TRUE(shipped.loaded);
    const auto hits = Hits(shipped.Fight(1, 5, {{"FixtureMarker", 1}}).trace);
    int jabsSinceDetonation = 0;
    int detonations = 0;
    std::uint64_t lastJab = 0;
    for (const Hit& hit : hits)
    {
        if (hit.source != "FixtureMarker")
            continue;
        if (hit.amount != 150)
        {
            ++jabsSinceDetonation;
            lastJab = hit.frame;
            continue;
        }
        ++detonations;
        EXPECT_EQ(jabsSinceDetonation, 3) << "detonation " << detonations;
        EXPECT_EQ(hit.frame, lastJab) << "the detonation comes with the third jab";
        jabsSinceDetonation = 0;
    }
    EXPECT_GE(detonations, 1);
}

// Level 2-1 is two wolves and a bird: a charmed monster turns on its own side, which nothing
// else in that fight makes a monster do.
TEST_F(CoverageEffectsTest, AMindControlledMonsterHitsItsFormerAllies)
{
    ASSERT_TRUE(shipped.loaded);
    struct Case
    {
        const char* hero;
        bool betrayal;
    };
    for (const Case c : {Case{"FixtureCharmer", true}, Case{"FixtureStunner", false}})
    {
        const auto hits = Hits(shipped.Fight(2, 1, {{c.hero, 1}}).trace);
        const bool betrayal =
            std::any_of(hits.begin(), hits.end(),
                        [](const Hit& hit) { return IsMonster(hit.source) && IsMonster(hit.target); });
        EXPECT_EQ(betrayal, c.betrayal) << c.hero;
    }
}

} // namespace
} // namespace ostrel::testing
