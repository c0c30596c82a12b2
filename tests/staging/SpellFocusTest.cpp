// The spell focus on the battlefield: an active cast freezes the fight and the focus camera films
// the hero's model far from the battlefield, or, without the focus model, the veil darkens the
// battlefield under the casting hero's raised sprites.
#include "combat/AHeroicEntity.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "staging/CharacterModel.h"
#include "staging/Grid.h"
#include "tests/support/BattlefieldScene.h"

#include <gtest/gtest.h>

namespace ostrel::testing
{
namespace
{

// GoogleTest builds a new fixture for each test, so the frozen time of one cast and the preference
// set by the other test do not carry over.
class SpellFocusTest : public ::testing::Test
{
protected:
    // Kops on an ally spot in a fight under way, at full energy, casting.
    AHeroicEntity& CastingHero()
    {
        CombatManager& manager = *scene.battlefield.combatManager;
        auto* ports = manager.GetObject().GetComponent<BattlefieldPorts>();
        const Vec3 spot = scene.battlefield.grid->allySpots()[2].position;
        auto* hero =
            dynamic_cast<AHeroicEntity*>(ports->spawner.Spawn("Kops", manager.GetObject(), spot, manager));
        EXPECT_NE(hero, nullptr);
        hero->id = "Kops";
        hero->SetupDebug(CombatSide::Player);
        // The hero is listed and the fight set to Fighting before the cast, so the spell starts in
        // a fight that already knows its caster.
        manager.playerEntities.emplace_back(hero);
        manager.SetCombatState(ACombatManager::CombatState::Fighting);
        hero->m_energy = 100;
        hero->SetCurrentEnergy(100.0f);
        hero->CastActiveSpell();
        // One frame passes after the cast, so the tests look at a focus that is already in place.
        scene.engine.RunFrames(1);
        return *hero;
    }

    BattlefieldScene scene;
};

TEST_F(SpellFocusTest, TheFocusCameraFilmsTheHerosModelAtHalfTheMainSize)
{
    Camera& focusCamera = *scene.battlefield.focusCamera;
    // A known size is set first, so the half-size check below has to read what the focus wrote and
    // not what the scene was built with.
    focusCamera.SetOrthographicSize(1.0f);
    AHeroicEntity& hero = CastingHero();
    const CombatManager& manager = *scene.battlefield.combatManager;

    EXPECT_EQ(scene.engine.time().timeScale, 0.0f);
    Object* model = manager.focusedModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->transform().GetPosition(), Vec3(100.0f, 100.0f, 0.0f));
    const Animator& animator = *model->GetComponent<CharacterModel>()->m_animator;
    EXPECT_TRUE(animator.GetTrigger("ability"));
    // The time scale is 0 during the focus, so an animator on scaled time would stand still and
    // the cast would not be seen to move.
    EXPECT_EQ(animator.updateMode, Animator::UpdateMode::UnscaledTime);
    EXPECT_FLOAT_EQ(focusCamera.orthographicSize(), scene.battlefield.mainCamera->orthographicSize() * 0.5f);
    // The position of each sprite is tested, not its outline: a large sprite may still reach past
    // the edge of the view.
    for (const SpriteRenderer* sprite : model->GetComponentsInChildren<SpriteRenderer>())
    {
        const Vec2 shown = focusCamera.WorldToScreen(sprite->GetTransform().GetPosition());
        EXPECT_TRUE(shown.x > 0.0f && shown.y > 0.0f && shown.x < focusCamera.viewportSize.x &&
                    shown.y < focusCamera.viewportSize.y)
            << "filmed by the focus camera: " << sprite->GetObject().name();
    }
    EXPECT_EQ(scene.battlefield.veil->color.a, 0.0f) << "the focus model needs no veil";
    EXPECT_TRUE(focusCamera.IsEnabled());

    // Cast time in seconds times 60 gives frames, and the conversion drops the fraction; two more
    // frames make up for that and let the end take effect. A cast of 1.25 s would run 75 + 2 = 77
    // frames. Scaled time is frozen meanwhile, so the end can come only from a cast that counts
    // real time.
    scene.engine.RunFrames(static_cast<std::uint64_t>(hero.m_spellCastTime * 60.0f) + 2);
    EXPECT_EQ(manager.focusedModel(), nullptr) << "the model goes with the end of its cast";
    EXPECT_FALSE(focusCamera.IsEnabled()) << "nothing left to film";
    EXPECT_EQ(scene.engine.time().timeScale, 1.0f);
}

TEST_F(SpellFocusTest, WithoutTheFocusModelTheVeilDarkensTheBattlefieldUnderTheCaster)
{
    // The preference has to be set before the hero casts, because it decides which of the two
    // feedbacks that cast starts; 0 turns the focus model off.
    scene.preferences.SetInt(GameDatas::kFreezeTimeSpellFeedbackKey, 0);
    AHeroicEntity& hero = CastingHero();
    const SpriteRenderer& veil = *scene.battlefield.veil;

    EXPECT_EQ(scene.battlefield.combatManager->focusedModel(), nullptr);
    EXPECT_FLOAT_EQ(veil.color.a, 0.6f);
    // The sprites are collected during the cast and kept, so the last check can see one of the
    // same renderers return to its former layer.
    const auto sprites = hero.m_characterModel->GetComponentsInChildren<SpriteRenderer>();
    ASSERT_FALSE(sprites.empty());
    for (const SpriteRenderer* sprite : sprites)
        EXPECT_EQ(sprite->sortingLayerName, "UI") << "the caster stands in front of the veil";
    // The darkening depends on this order: each ground sprite sorts below the veil, while the
    // caster has moved to another layer above it.
    for (const SpriteRenderer* ground :
         scene.battlefield.grid->GetObject().GetComponentsInChildren<SpriteRenderer>())
        EXPECT_LT(ground->sortingOrder, veil.sortingOrder);

    scene.engine.RunFrames(static_cast<std::uint64_t>(hero.m_spellCastTime * 60.0f) + 2);
    EXPECT_FLOAT_EQ(veil.color.a, 0.0f);
    EXPECT_EQ(sprites.front()->sortingLayerName, "Default");
}

} // namespace
} // namespace ostrel::testing
