/*
 * Checks how GameManager::LoadLevel turns the JSON of a world into a populated formation grid.
 * LevelText and WorldText build the title data by hand, LevelScene feeds it to the catalog and
 * gives the flow a real grid and asset registry, and ExpectEnemies compares the enemy spots with a
 * list. World1 holds five levels and World2 none, so a test picks its case through the profile's
 * world number and the index it passes. A counter on OnLevelLoaded tells a load that ran from one
 * that was refused.
 */
#include "staging/GameManager.h"

#include "engine/io/ContentFolder.h"
#include "progression/GameAssets.h"
#include "staging/CharacterPreview.h"
#include "staging/CharacterPreviewCanvas.h"
#include "staging/Grid.h"
#include "staging/GridBuilder.h"
#include "staging/GridSpot.h"
#include "tests/staging/FlowFixture.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrel
{
namespace
{

using testing::FlowScene;
using testing::Logged;

// A level text with the three lists as given (empty: the key is left out).
std::string LevelText(const std::string& bonuses, const std::string& enemies, const std::string& levels)
{
    std::string text = "{";
    const auto add = [&text](const char* key, const std::string& list)
    {
        if (list.empty())
            return;
        // A text longer than the opening brace already holds an entry, so a comma is due. The
        // lists "3", "1" and "" give {"allyBonusList":[3],"idEnemies":[1]}.
        if (text.size() > 1)
            text += ",";
        text += "\"" + std::string(key) + "\":[" + list + "]";
    };
    add("allyBonusList", bonuses);
    add("idEnemies", enemies);
    add("enemyLevels", levels);
    return text + "}";
}

std::string WorldText(const std::vector<std::string>& levels)
{
    // The levels go in as strings and not as nested objects, so each one is JSON text inside JSON
    // and dump() escapes its quotes.
    nlohmann::json world{{"name", "W"}, {"environmentID", 0}, {"levelJsons", levels}};
    return world.dump();
}

// Five levels: the fifth holds every kind of enemy (a monster, a hero, none, a hero without
// assets) with levels 0 and below; the third has short lists.
std::vector<std::string> FiveLevels()
{
    return {
        LevelText("1,1,1,1,1,1,1,1,1,1,1,1", "36,36,0,0,0,0,0,0,0,0,0,0", "2,2,0,0,0,0,0,0,0,0,0,0"),
        LevelText("2,2,2,2,2,2,2,2,2,2,2,2", "34,0,0,0,0,0,0,0,0,0,0,0", "3,0,0,0,0,0,0,0,0,0,0,0"),
        LevelText("3", "1", ""),
        LevelText("4,4,4,4,4,4,4,4,4,4,4,4", "0,0,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,0,0"),
        LevelText("0,1,2,3,4,0,1,2,3,4,0,1", "34,1,0,36,2,0,0,0,0,0,0,34", "0,-3,5,7,2,0,0,0,0,0,0,4"),
    };
}

struct LevelScene : FlowScene
{
    LevelScene()
    {
        std::vector<std::string> errors;
        assets = GameAssets::Load(ContentFolder::Path(), errors);
        assets.Initialize();
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty vector.
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The flow gets the address of a member of this scene, so the scene has to stay where it
        // was constructed.
        flow->m_assets = &assets;
        catalog->OnGetTitleData({{"World1", WorldText(FiveLevels())}, {"World2", WorldText({})}});
        GridBuilder::RegisterTemplates(engine, assets);
        grid = &GridBuilder::Build(engine, assets);
        flow->grid = Ref<Grid>(grid);
        loadedToken = GameManager::OnLevelLoaded.Add([this] { ++loaded; });
    }

    // OnLevelLoaded is static and outlives the scene, while the handler captures this. Without the
    // removal, a load in a later scene would call into a destroyed one.
    ~LevelScene() { GameManager::OnLevelLoaded.Remove(loadedToken); }

    // Null while the spot is free. A later load destroys the preview, so a caller that needs it
    // across loads wraps it in a Ref.
    CharacterPreview* EnemyOn(std::size_t spot) const { return grid->listEnemyPos[spot]->characterPreview(); }

    std::vector<SpotBonus> AllyBonuses() const
    {
        std::vector<SpotBonus> bonuses;
        for (const Ref<GridSpot>& spot : grid->listAllyPos)
            bonuses.push_back(spot->bonusType());
        return bonuses;
    }

    GameAssets assets;
    Grid* grid = nullptr;
    int loaded = 0;
    EventToken loadedToken = 0;
};

struct Enemy
{
    std::string id; // empty: the spot is free
    std::int32_t level = 1;
};

// Walks every enemy spot of the grid, not just the listed ones. Spots past the end of the expected
// list count as free, so {{"Kops", 1}} also claims that the other eleven are empty. A taken spot
// is checked for the link in both directions and for the parent object. A missing preview leaves
// the function at once, and the later spots then go unchecked.
void ExpectEnemies(const LevelScene& scene, const std::vector<Enemy>& expected)
{
    for (std::size_t i = 0; i < scene.grid->listEnemyPos.size(); ++i)
    {
        SCOPED_TRACE("enemy spot " + std::to_string(i));
        GridSpot& spot = *scene.grid->listEnemyPos[i];
        const Enemy enemy = i < expected.size() ? expected[i] : Enemy{};
        CharacterPreview* preview = spot.characterPreview();
        EXPECT_EQ(spot.isUsed(), !enemy.id.empty());
        if (enemy.id.empty())
        {
            EXPECT_EQ(preview, nullptr);
            continue;
        }
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->GetCharacterID(), enemy.id);
        EXPECT_EQ(preview->GetLevel(), enemy.level);
        EXPECT_EQ(preview->GetGridSpot(), &spot);
        EXPECT_EQ(preview->GetObject().parent(), &spot.GetObject());
        EXPECT_FALSE(preview->isInteractable);
    }
}

TEST(GameManagerLevelTest, AnIndexPastTheWorldLoadsItsLastLevelWithEveryKindOfEnemy)
{
    LevelScene scene;
    // World1 has the indices 0 to 4, so 7 falls back to 4. The level numbers 0 and -3 of the first
    // two enemies are raised to 1, while 7 and 4 come through as written.
    scene.flow->LoadLevel(7);

    EXPECT_EQ(scene.loaded, 1);
    using B = SpotBonus;
    EXPECT_EQ(scene.AllyBonuses(),
              (std::vector<SpotBonus>{B::None, B::ATK, B::DEF, B::CRIT, B::ENERGY, B::None, B::ATK, B::DEF,
                                      B::CRIT, B::ENERGY, B::None, B::ATK}));
    // Wei is a hero without assets: its spot stays empty.
    ExpectEnemies(scene, {{"MonsterCrab", 1},
                          {"Kops", 1},
                          {},
                          {"MonsterSlime", 7},
                          {},
                          {},
                          {},
                          {},
                          {},
                          {},
                          {},
                          {"MonsterCrab", 4}});
}

TEST(GameManagerLevelTest, ALoadReplacesTheEnemiesAndTheBonusesAndLeavesTheAlliesStanding)
{
    LevelScene scene;
    scene.flow->LoadLevel(4);
    // A Ref turns false once its object is destroyed, so the test can ask after the second load
    // whether the old previews are gone. Raw pointers would dangle.
    const Ref<CharacterPreview> oldCrab(scene.EnemyOn(0));
    const Ref<CharacterPreview> oldKops(scene.EnemyOn(1));
    Object* allyObject = scene.engine.CreateObject("Ally", &scene.grid->listAllyPos[0]->GetObject());
    auto* ally = allyObject->AddComponent<CharacterPreview>();
    ally->m_idCharacter = "Brutos";
    ally->SetGridSpot(*scene.grid->listAllyPos[0]);

    scene.flow->LoadLevel(0);

    EXPECT_EQ(scene.loaded, 2);
    EXPECT_FALSE(oldCrab);
    EXPECT_FALSE(oldKops);
    ExpectEnemies(scene, {{"MonsterSlime", 2}, {"MonsterSlime", 2}});
    EXPECT_EQ(scene.AllyBonuses(), std::vector<SpotBonus>(12, SpotBonus::ATK));
    EXPECT_EQ(scene.grid->listAllyPos[0]->characterPreview(), ally);
    EXPECT_TRUE(scene.grid->listAllyPos[0]->isUsed());
}

TEST(GameManagerLevelTest, ShortListsCountTheMissingEntriesAsNoBonusNoEnemyAndLevelOne)
{
    LevelScene scene;
    // Index 2 has one bonus, one enemy and no level list. The 3 makes the first spot CRIT, the
    // other eleven fall to None, and Kops gets level 1 for want of an entry.
    scene.flow->LoadLevel(2);
    std::vector<SpotBonus> bonuses(12, SpotBonus::None);
    bonuses[0] = SpotBonus::CRIT;
    EXPECT_EQ(scene.AllyBonuses(), bonuses);
    ExpectEnemies(scene, {{"Kops", 1}});
}

TEST(GameManagerLevelTest, TheCustomLevelReplacesTheWorldsLevel)
{
    LevelScene scene;
    // World 5 lies past the two worlds of the catalog and would load nothing by itself, so a load
    // here shows that the custom level is taken without asking the campaign.
    scene.profile->currentWorld = 5;
    scene.flow->m_useCustomLevel = true;
    scene.flow->m_customLevel.allyBonusList = {SpotBonus::DEF};
    // 5 is a number the hero list skips.
    scene.flow->m_customLevel.idEnemies = {HeroEnum::Heroes::MonsterToad, static_cast<HeroEnum::Heroes>(5),
                                           HeroEnum::Heroes::MonsterSlime};
    // Two levels for three enemies: -1 is raised to 1, the 3 is dropped together with the number
    // that names no hero, and the slime has no entry and gets 1. The slime keeps the third spot
    // and does not move up into the gap.
    scene.flow->m_customLevel.enemyLevels = {-1, 3};

    scene.flow->LoadLevel(0);

    EXPECT_EQ(scene.loaded, 1);
    EXPECT_EQ(scene.AllyBonuses()[0], SpotBonus::DEF);
    ExpectEnemies(scene, {{"MonsterToad", 1}, {}, {"MonsterSlime", 1}});
}

struct Guard
{
    const char* name;
    int world;
    std::int32_t index;
    bool loads;
    bool withGrid = true;
};

TEST(GameManagerLevelTest, AFinishedCampaignOrAWorldWithoutLevelsLoadsNothing)
{
    // The two numbers are treated differently: a negative index still loads level 0, whereas a
    // negative world is refused. World 2 is the first number past the two worlds.
    const std::vector<Guard> guards{
        {"negative index", 0, -3, true},           {"campaign finished", 2, 0, false},
        {"far past the campaign", 1000, 0, false}, {"world without levels", 1, 0, false},
        {"negative world", -1, 0, false},          {"no grid", 0, 0, false, false},
    };
    for (const Guard& guard : guards)
    {
        SCOPED_TRACE(guard.name);
        LevelScene scene;
        scene.profile->currentWorld = guard.world;
        // Only the flow's reference is emptied. The scene still points at the built grid, so the
        // checks below can confirm that it stayed untouched.
        if (!guard.withGrid)
            scene.flow->grid = {};
        scene.flow->LoadLevel(guard.index);
        EXPECT_EQ(scene.loaded, guard.loads ? 1 : 0);
        if (guard.loads)
            ExpectEnemies(scene, {{"MonsterSlime", 2}, {"MonsterSlime", 2}});
        else
        {
            ExpectEnemies(scene, {});
            EXPECT_EQ(scene.AllyBonuses(), std::vector<SpotBonus>(12, SpotBonus::None));
            // A refused load must also leave a trace in the log.
            EXPECT_FALSE(scene.log.lines().empty());
        }
    }
}

} // namespace
} // namespace ostrel
