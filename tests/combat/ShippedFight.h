// Headless fights on the shipped catalogs and combat content, for the tests that check what the
// sample heroes, monsters and worlds do; with the fixtures, also the test-only fighters, fought on
// the fixture campaign.
#pragma once

#include "combat/ACombatManager.h"
#include "combat/HeadlessFight.h"
#include "engine/io/Log.h"
#include "tests/support/FightContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ostrel::testing
{

// One trace line: its frame, and its fields after the kind ("<frame> stat Neit 8 0 2.000000"
// gives 8 0 2.000000 after the id Neit).
struct TraceLine
{
    std::uint64_t frame = 0;
    std::string id;
    std::vector<std::string> fields;

    std::int64_t Number(std::size_t field) const { return std::stoll(fields.at(field)); }
};

// The lines of one kind whose first field is `id` (any id when empty), in trace order.
inline std::vector<TraceLine> TraceLines(const HeadlessFight::Trace& trace, const std::string& kind,
                                         const std::string& id = {})
{
    std::vector<TraceLine> found;
    std::istringstream lines(trace.events);
    std::string text;
    while (std::getline(lines, text))
    {
        std::istringstream fields(text);
        TraceLine line;
        std::string lineKind;
        if (!(fields >> line.frame >> lineKind >> line.id) || lineKind != kind ||
            (!id.empty() && line.id != id))
            continue;
        for (std::string field; fields >> field;)
            line.fields.push_back(field);
        found.push_back(std::move(line));
    }
    return found;
}

struct FightOutcome
{
    nlohmann::json summary;
    HeadlessFight::Trace trace;

    bool Saw(const std::string& line) const { return trace.events.find(line) != std::string::npos; }
};

class ShippedFight
{
    LogCapture m_quiet;
    std::unique_ptr<FightData> m_data;

public:
    // With `withFixtures`, the fights also know the test-only heroes of the fixture files.
    explicit ShippedFight(bool withFixtures = false)
        : ShippedFight(FightDataOptions{.withFixtures = withFixtures})
    {
    }
    explicit ShippedFight(const FightDataOptions& options)
        : m_data(LoadFightData(options)), errors(m_data->errors), loaded(m_data->loaded)
    {
    }

    // `watch`, when given, sees the side lists after the set-up and after every frame.
    FightOutcome Fight(std::int32_t world, std::int32_t level, std::vector<HeadlessFight::HeroChoice> heroes,
                       std::uint64_t seed = 1,
                       std::function<void(std::uint64_t, const ACombatManager&)> watch = {})
    {
        HeadlessFight::Options options;
        options.world = world;
        options.level = level;
        options.heroes = std::move(heroes);
        options.seed = seed;
        std::string error;
        FightOutcome outcome;
        outcome.trace.watch = std::move(watch);
        const auto json =
            HeadlessFight::Run(options, m_data->catalog, *m_data->content, error, &outcome.trace);
        EXPECT_TRUE(json) << error;
        if (json)
            outcome.summary = nlohmann::json::parse(*json);
        return outcome;
    }

    // The content's loading problems; `loaded` is false when any part could not be read.
    const std::vector<std::string>& errors;
    const bool loaded;
};

} // namespace ostrel::testing
