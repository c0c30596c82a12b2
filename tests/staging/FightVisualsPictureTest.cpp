// A frame in the middle of a fight with everything the fight shows: the fighters' bars and
// floating numbers, the heroes' casts, a one-use visual and the areas on the ground, drawn by the
// software renderer and left as build/fight-visuals.png for a person to look at.
#include "combat/AHeroicEntity.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "staging/DamageIndicator.h"
#include "staging/EntityCombatUI.h"
#include "staging/InstancedSpellVisualSystem.h"
#include "staging/SpellVisuals.h"
#include "tests/staging/CatalogStatsFight.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ostrel::testing
{
namespace
{

TEST(FightVisualsPicture, AFightShowsItsBarsNumbersSpellVisualsAndAreasOnTheGround)
{
    std::string error;
    auto backend = SdlOffscreenBackend::Create({540.0f, 960.0f}, error);
    if (!backend)
        GTEST_SKIP() << "no software renderer: " << error;
    SdlOffscreenBackend* offscreen = backend.get();
    const std::unique_ptr<BattlefieldScene> fight = MidFightWithCatalogStats(std::move(backend), 2.5f);
    BattlefieldScene& scene = *fight;
    ASSERT_TRUE(scene.problems.empty()) << scene.problems.Lines().front();
    CombatManager& manager = *scene.battlefield.combatManager;
    ASSERT_EQ(manager.GetCombatState(), ACombatManager::CombatState::Fighting);

    // Lyra lays her sanctuary on the ground; once her focus is over, Kops cleaves.
    const auto cast = [&manager](const char* id)
    {
        auto* hero = dynamic_cast<AHeroicEntity*>(manager.GetCharacterFromId(id));
        ASSERT_NE(hero, nullptr);
        hero->SetCurrentEnergy(100.0f);
        hero->CastActiveSpell();
    };
    cast("Lyra");
    scene.RunSeconds(1.6f);
    cast("Kops");
    // Just past his focus: the cleave lies on the ground and he still glows.
    scene.RunSeconds(1.1f);
    auto* kops = manager.GetCharacterFromId("Kops");
    auto* presenter = dynamic_cast<EntityPresenter*>(&kops->presenter());
    ASSERT_NE(presenter, nullptr);
    ASSERT_NE(presenter->spellVisualSystem(false), nullptr);
    EXPECT_TRUE(presenter->spellVisualSystem(false)->GetObject().FindChild("glow")->activeSelf())
        << "the caster glows past his cast";

    std::size_t areas = 0;
    for (const MeshRenderer* mesh : manager.GetObject().GetComponentsInChildren<MeshRenderer>())
        areas += mesh->GetObject().name() == "aoe";
    EXPECT_GT(areas, 0u) << "an area lies on the ground";
    EXPECT_FALSE(manager.GetObject().GetComponentsInChildren<InstancedSpellVisualSystem>().empty());
    bool meshDrawn = false;
    for (const DrawCommand& command : scene.render->lastDrawList().commands())
        meshDrawn = meshDrawn || command.kind == DrawCommand::Kind::Mesh;
    EXPECT_TRUE(meshDrawn);
    EXPECT_TRUE(manager.GetObject().GetComponent<SpellVisuals>()->missingVisuals().empty());
    EXPECT_EQ(scene.engine.FindAllOfType<EntityCombatUI>().size(),
              manager.playerEntities.size() + manager.enemyEntities.size())
        << "every fighter shows its bars";
    EXPECT_FALSE(scene.engine.FindAllOfType<DamageIndicator>().empty()) << "numbers fly";

    const std::string path = (std::filesystem::current_path() / "fight-visuals.png").string();
    ASSERT_TRUE(offscreen->SaveScreenshot(path));
}

} // namespace
} // namespace ostrel::testing
