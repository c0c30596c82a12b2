// Everything the battlefield ships loads without a problem: every hero's and monster's preview,
// model and squad figure, every faction's backdrop, the grid's tiles and glow and the smoke effect.
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "staging/CharacterModel.h"
#include "staging/Grid.h"
#include "staging/GridBuilder.h"
#include "tests/support/BattlefieldScene.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

namespace ostrel::testing
{
namespace
{

// Every sprite a template's tree draws can be painted or is registered.
void ExpectSpritesKnown(const Object& root)
{
    for (const SpriteRenderer* sprite : root.GetComponentsInChildren<SpriteRenderer>(true))
        EXPECT_NE(SpriteRegistry::Get().Find(sprite->sprite), nullptr)
            << root.name() << ": " << sprite->sprite;
}

TEST(BattlefieldContentTest, EveryShippedTemplateBuildsWithoutAProblem)
{
    LogCapture log;
    BattlefieldScene scene;
    ASSERT_TRUE(scene.errors.empty()) << scene.errors.front();
    ASSERT_TRUE(scene.problems.empty()) << scene.problems.Lines().front();

    std::vector<std::string> templates;
    for (const GameAssets::CharacterAssetsSO& hero : scene.assets.characters())
        templates.insert(templates.end(),
                         {hero.characterPreview, hero.characterModel, hero.squadFightEntity});
    for (const GameAssets::MonsterAssetsSO& monster : scene.assets.monsters())
        templates.insert(templates.end(), {monster.monsterPreview,
                                           ModelTemplates::ModelTemplateOf(scene.assets, monster.name)});
    for (const GameAssets::Faction& faction : scene.assets.factions())
        templates.push_back(faction.background);
    templates.push_back(scene.assets.miscEffects().smokeImpact);

    for (const std::string& name : templates)
    {
        SCOPED_TRACE(name);
        ASSERT_FALSE(name.empty()) << "every fighter and faction names its templates";
        ASSERT_TRUE(scene.engine.templates().Has(name));
        const Object* built = scene.engine.Instantiate(name);
        ASSERT_NE(built, nullptr);
        ExpectSpritesKnown(*built);
    }
    for (const GameAssets::CharacterAssetsSO& hero : scene.assets.characters())
        EXPECT_NE(scene.engine.Instantiate(hero.characterModel)->GetComponent<CharacterModel>(), nullptr);
    EXPECT_NE(scene.engine.Instantiate(scene.assets.miscEffects().smokeImpact)
                  ->GetComponentInChildren<ParticleSystem>(true),
              nullptr);
    for (const char* tile : {GridBuilder::kNormalTile, GridBuilder::kAtkTile, GridBuilder::kDefTile,
                             GridBuilder::kCritTile, GridBuilder::kEnergyTile, GridBuilder::kGlowSprite})
        EXPECT_NE(SpriteRegistry::Get().Find(tile), nullptr) << tile;
    ExpectSpritesKnown(scene.battlefield.grid->GetObject());

    scene.engine.RunFrames(2);
    EXPECT_FALSE(Logged(log, LogLevel::Error, {})) << "no content error while the battlefield stands";
}

} // namespace
} // namespace ostrel::testing
