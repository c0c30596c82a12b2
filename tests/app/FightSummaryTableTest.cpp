// Fights recorded before the battlefield dressed its fighters with models and presenters: the same
// arguments must keep giving the same summaries, because presentation never changes a fight.
#include "app/FightCommand.h"

#include "engine/io/ContentFolder.h"
#include "engine/io/Log.h"
#include "engine/json/JsonText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace ostrel::testing
{
namespace
{

std::filesystem::path TableFile()
{
    return ContentFolder::Path().parent_path() / "tests/app/fixtures/fight-summaries.json";
}

TEST(FightSummaryTableTest, RecordedFightsEndAsTheyDid)
{
    JsonProblems problems;
    const auto table = JsonText::ReadFile(TableFile(), "fight-summaries.json", problems);
    ASSERT_TRUE(table && table->is_array() && !table->empty()) << TableFile();

    for (const auto& row : *table)
    {
        const std::string level = row.at("level").get<std::string>();
        const std::string heroes = row.at("heroes").get<std::string>();
        const std::string seed = std::to_string(row.at("seed").get<std::uint64_t>());
        SCOPED_TRACE(level + " " + heroes + " seed " + seed);

        LogCapture quiet;
        std::ostringstream out;
        std::ostringstream err;
        const std::vector<std::string> arguments{"--level", level, "--heroes", heroes, "--seed", seed};
        const int code = FightCommand::Main(arguments, ContentFolder::Path(), out, err);
        ASSERT_EQ(code, FightCommand::kSuccess) << err.str();
        const auto summary = JsonText::Parse(out.str());
        ASSERT_TRUE(summary) << out.str();
        EXPECT_EQ(*summary, row.at("summary")) << out.str();
    }
}

} // namespace
} // namespace ostrel::testing
