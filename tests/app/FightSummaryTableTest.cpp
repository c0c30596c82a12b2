// A table of recorded fights, every level of every world with several squads and seeds: the same
// arguments must keep giving the same summaries, headless and with every fighter dressed, since
// presentation never changes a fight. A change that alters a fight records the table again
// (tools/record-fight-table) and says why in its commit.
#include "app/FightCommand.h"

#include "combat/ASensibleEntity.h"
#include "combat/HeadlessFight.h"
#include "combat/IInvocable.h"
#include "engine/io/ContentFolder.h"
#include "engine/io/Log.h"
#include "engine/json/JsonText.h"
#include "staging/EntityPresenter.h"
#include "staging/ModelTemplates.h"
#include "tests/support/FightContent.h"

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

nlohmann::json ReadTable()
{
    JsonProblems problems;
    const auto table = JsonText::ReadFile(TableFile(), "fight-summaries.json", problems);
    EXPECT_TRUE(table && table->is_array() && !table->empty()) << TableFile();
    return table ? *table : nlohmann::json::array();
}

std::string SeedOf(const nlohmann::json& row)
{
    return std::to_string(row.at("seed").get<std::uint64_t>());
}

TEST(FightSummaryTableTest, RecordedFightsEndAsTheyDid)
{
    for (const auto& row : ReadTable())
    {
        const std::string level = row.at("level").get<std::string>();
        const std::string heroes = row.at("heroes").get<std::string>();
        SCOPED_TRACE(level + " " + heroes + " seed " + SeedOf(row));

        LogCapture quiet;
        std::ostringstream out;
        std::ostringstream err;
        const std::vector<std::string> arguments{"--level", level, "--heroes", heroes, "--seed", SeedOf(row)};
        const int code = FightCommand::Main(arguments, ContentFolder::Path(), out, err);
        ASSERT_EQ(code, FightCommand::kSuccess) << err.str();
        const auto summary = JsonText::Parse(out.str());
        ASSERT_TRUE(summary) << out.str();
        EXPECT_EQ(*summary, row.at("summary")) << out.str();
    }
}

// Counts the fighters and the summons the battlefield's presentation dressed.
class CountingPresentation final : public AFighterPresentation
{
public:
    explicit CountingPresentation(AFighterPresentation& dresser) : m_dresser(dresser) {}

    AEntityPresenter* Dress(ASensibleEntity& entity, std::string_view id) override
    {
        AEntityPresenter* presenter = m_dresser.Dress(entity, id);
        const bool summon = dynamic_cast<IInvocable*>(&entity) != nullptr;
        (summon ? summons : fighters) += presenter != nullptr;
        return presenter;
    }
    Object* PlaceFocusModel(const AHeroicEntity& hero, Object& parent) override
    {
        return m_dresser.PlaceFocusModel(hero, parent);
    }

    std::size_t fighters = 0;
    std::size_t summons = 0;

private:
    AFighterPresentation& m_dresser;
};

// The same fights with every fighter dressed in its model and presenter, as on the battlefield.
TEST(FightSummaryTableTest, DressedFightersFightTheSame)
{
    const std::unique_ptr<FightData> data = LoadFightData();
    ASSERT_TRUE(data->loaded && data->errors.empty());
    JsonProblems problems;
    const ModelTemplates models = ModelTemplates::Load(ContentFolder::Path(), problems);
    ASSERT_TRUE(problems.empty());
    FighterPresentation dresser(models);
    std::size_t summons = 0;

    for (const auto& row : ReadTable())
    {
        SCOPED_TRACE(row.at("level").get<std::string>() + " " + row.at("heroes").get<std::string>());
        std::string error;
        std::vector<std::string> arguments{"--level",        row.at("level"), "--heroes",
                                           row.at("heroes"), "--seed",        SeedOf(row)};
        std::optional<HeadlessFight::Options> options = FightCommand::ParseArguments(arguments, error);
        ASSERT_TRUE(options) << error;
        CountingPresentation presentation(dresser);
        options->presentation = &presentation;
        LogCapture quiet;
        const auto summary = HeadlessFight::Run(*options, data->catalog, *data->content, error);
        ASSERT_TRUE(summary) << error;
        EXPECT_EQ(JsonText::Parse(*summary), row.at("summary")) << *summary;
        EXPECT_EQ(presentation.fighters, row.at("summary").at("entities").size());
        summons += presentation.summons;
    }
    // The totems and doubles of the table's summoners stand on the battlefield in their models.
    EXPECT_GT(summons, 0u);
}

} // namespace
} // namespace ostrel::testing
