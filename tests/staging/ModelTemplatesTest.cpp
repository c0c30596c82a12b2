// The models of content/staging/models.json: every shipped fighter's model, squad figure and
// faction backdrop builds without an error, and refused records name their path.
#include "staging/ModelTemplates.h"

#include "engine/io/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "staging/CharacterModel.h"
#include "staging/IsometricSpriteSorter.h"
#include "staging/SquadFightEntity.h"
#include "tests/staging/StagingContent.h"

#include <gtest/gtest.h>

namespace ostrel::testing
{
namespace
{

// Heroes and monsters take different routes to a model name, a field of the record and a lookup by
// name, but end in one list, so both pass the same checks. The log is read last, after the
// building and two frames, so a warning from a late step still fails the test.
TEST(ModelTemplatesTest, EveryShippedModelSquadFigureAndBackdropBuildsWithoutAnError)
{
    Engine engine;
    // Capture begins before the content loads, so a warning logged while loading counts as much as
    // one logged while building.
    LogCapture log;
    StagingContent content(engine);
    // The streamed front() is evaluated only when the expectation fails, which is when the list
    // has an entry, so an empty list is not read.
    EXPECT_TRUE(content.errors.empty()) << content.errors.front();
    EXPECT_TRUE(content.problems.empty()) << content.problems.Lines().front();

    std::vector<std::string> models;
    for (const auto& hero : content.assets.characters())
    {
        models.push_back(hero.characterModel);
        Object* figure = engine.Instantiate(hero.squadFightEntity);
        const auto* squad = figure->GetComponent<SquadFightEntity>();
        // An assertion rather than an expectation, since the next checks read through the pointer
        // and the test has to leave on null.
        ASSERT_NE(squad, nullptr) << hero.name;
        EXPECT_TRUE(squad->m_characterModel && squad->m_hitParticleSystem && squad->m_projectileSpawn)
            << hero.name;
        EXPECT_EQ(squad->m_currentState, SquadFightEntity::State::Waiting);
    }
    for (const auto& monster : content.assets.monsters())
        models.push_back(ModelTemplates::ModelTemplateOf(content.assets, monster.name));
    for (const std::string& name : models)
    {
        SCOPED_TRACE(name);
        Object* built = engine.Instantiate(name);
        const auto* model = built->GetComponent<CharacterModel>();
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(model->m_animator && model->m_isometricSpriteSorter);
        // The sorter's list must be as long as the count of sprite renderers in the tree. A part
        // left out of the sorter, or listed twice, makes the two numbers differ.
        const std::size_t parts = built->GetComponentsInChildren<SpriteRenderer>().size();
        EXPECT_GE(parts, CharacterModelRecord::kMinParts);
        EXPECT_EQ(model->m_isometricSpriteSorter->sprites().size(), parts);
    }
    for (const auto& faction : content.assets.factions())
        EXPECT_NE(engine.Instantiate(faction.background), nullptr);
    // What was built above is still in the engine, so two frames give its start and update code a
    // chance to log before the lines are read.
    engine.RunFrames(2);
    // Log levels compare by order: a line at Warning or at a higher level fails, and its own text
    // is printed.
    for (const auto& line : log.lines())
        EXPECT_LT(line.level, LogLevel::Warning) << line.text;
}

TEST(ModelTemplatesTest, AModelCarriesTheTimingsOfItsRecordAndAnyFighterIdFindsItsTemplate)
{
    Engine engine;
    StagingContent content(engine);
    EXPECT_EQ(ModelTemplates::ModelTemplateOf(content.assets, "Kops"), "model_Kops");
    EXPECT_EQ(ModelTemplates::ModelTemplateOf(content.assets, "MonsterSlime"), "model_MonsterSlime");
    // A name without a fighter gives an empty string, so callers can test for it without handling
    // an error.
    EXPECT_EQ(ModelTemplates::ModelTemplateOf(content.assets, "Nobody"), "");

    const CharacterModelRecord* record = content.models.Find("Kops");
    ASSERT_NE(record, nullptr);
    const auto* model = engine.Instantiate("model_Kops")->GetComponent<CharacterModel>();
    // The timings are compared exactly, without a tolerance: the model has to hold the very values
    // of its record, neither scaled nor rounded.
    EXPECT_EQ(model->autoAttackClip, record->autoAttackClip);
    EXPECT_EQ(model->autoAttackClipLength, record->autoAttackClipLength);
    EXPECT_EQ(model->attackCastTime, record->attackCastTime);
    EXPECT_EQ(model->passiveAutoAttackClipLength, record->passiveAutoAttackClipLength);
    EXPECT_EQ(model->passiveAttackCastTime, record->passiveAttackCastTime);
    EXPECT_EQ(model->attackAnimationMultiplier, record->attackAnimationMultiplier);
}

TEST(ModelTemplatesTest, RefusedRecordsNameTheirPath)
{
    // Three complete parts, enough to be accepted as the last check shows, while two are refused.
    // Rows that break another rule share them, so the part count is not what gets them refused.
    const std::string parts =
        R"("parts": [{"name": "a", "sprite": "fx/dot"}, {"name": "b", "sprite": "fx/dot"},
                                          {"name": "c", "sprite": "fx/dot"}])";
    struct Case
    {
        const char* what;
        std::string record;
        const char* path;
    };
    const Case cases[] = {
        {"two parts",
         R"({"id": "A", "parts": [{"name": "a", "sprite": "fx/dot"}, {"name": "b", "sprite": "fx/dot"}]})",
         "models[0].parts"},
        {"a part without sprite",
         R"({"id": "A", "parts": [{"name": "a"}, {"name": "b", "sprite": "x"}, {"name": "c", "sprite": "x"}]})",
         "models[0].parts[0].sprite"},
        {"a flat size",
         R"({"id": "A", "parts": [{"name": "a", "sprite": "x", "size": [1, 0]}, {"name": "b", "sprite": "x"},
                                  {"name": "c", "sprite": "x"}]})",
         "models[0].parts[0].size"},
        {"a clip without length", R"({"id": "A", "autoAttackClip": "A_Attack", )" + parts + "}",
         "models[0].autoAttackClipLength"},
        {"a negative cast time", R"({"id": "A", "attackCastTime": -1, )" + parts + "}",
         "models[0].attackCastTime"},
        {"Wei's glow without a weapon", R"({"id": "A", "passiveVisual": "Wei", )" + parts + "}",
         "models[0].passiveVisual"},
        {"an unknown key", R"({"id": "A", "colour": 1, )" + parts + "}", "models[0].colour"},
        {"a second record of an id", R"({"id": "A", )" + parts + R"(}, {"id": "A", )" + parts + "}",
         "models[1].id"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        JsonProblems problems;
        ModelTemplates models;
        // Brackets turn the row's text into the array that Read expects. The last row holds two
        // objects parted by a comma, so it parses to two records, and its duplicate is reported at
        // index 1 as models[1].id.
        models.Read(nlohmann::json::parse("[" + c.record + "]"), "models", problems);
        EXPECT_TRUE(problems.Contains(c.path))
            << (problems.empty() ? "no problem" : problems.Lines().front());
        // One is the limit even for the row with two records: the second of an id must not be
        // stored beside the first.
        EXPECT_LE(models.records().size(), 1u);
    }

    // The counterpart to the refused glow: the same three parts without a weapon are accepted with
    // "Ren", so that refusal depends on the value "Wei" and not on having a passive visual at all.
    JsonProblems problems;
    ModelTemplates models;
    models.Read(nlohmann::json::parse(R"([{"id": "A", "passiveVisual": "Ren", )" + parts + "}]"), "models",
                problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_NE(models.Find("A"), nullptr);
    EXPECT_EQ(models.Find("A")->passiveVisual, CharacterModelRecord::PassiveVisual::Ren);
}

} // namespace
} // namespace ostrel::testing
