// The display over each fighter of a battlefield fight: its set-up, the health bar with its
// trailing feedback and shield layer after real hits and shields, the notches the fight's
// hit-point statistics give, the energy fill and the cast glow.
#include "combat/EffectInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/staging/CombatUiFixture.h"

#include <cmath>
#include <filesystem>

namespace ostrel::testing
{
namespace
{

using EntityCombatUITest = CombatUiFixture;

// Divides by the bar's width so that the expected values don't depend on its size in pixels: a
// notch for 300 of 1000 hit points gives 0.3.
std::vector<float> NotchShares(const EntityCombatUI& display)
{
    std::vector<float> shares;
    for (const Ref<RectTransform>& notch : display.m_hpNotchList)
        shares.push_back(notch->anchoredPosition.x / display.barWidth());
    return shares;
}

// The sizes are asserted first because the loop reads both lists with one index. A failed
// assertion leaves only this helper, and the calling test goes on.
void ExpectShares(const EntityCombatUI& display, const std::vector<float>& expected)
{
    const std::vector<float> shares = NotchShares(display);
    ASSERT_EQ(shares.size(), expected.size());
    for (std::size_t i = 0; i < shares.size(); ++i)
        EXPECT_NEAR(shares[i], expected[i], 1e-4f) << "notch " << i;
    for (const Ref<RectTransform>& notch : display.m_hpNotchList)
        EXPECT_EQ(notch->sizeDelta.y, EntityCombatUI::kNotchHeight);
}

TEST_F(EntityCombatUITest, EveryFighterIsSetUpForItsSideAndGetsTheFightsNotches)
{
    // The notch value is divided by further down, so 0 has to be ruled out before the loop.
    ASSERT_GT(manager->hpData.hpNotchValue, 0);
    for (const EntityList* side : {&manager->playerEntities, &manager->enemyEntities})
        for (const Ref<ASensibleEntity>& fighter : *side)
        {
            SCOPED_TRACE(fighter->id);
            const EntityCombatUI& display = DisplayOf(*fighter);
            // Only heroes have energy to show, so the group is hidden on the others, while the bar
            // inside it starts empty for both.
            const bool hero = dynamic_cast<AHeroicEntity*>(fighter.Get()) != nullptr;
            EXPECT_EQ(display.m_energyGroup->alpha(), hero ? 1.0f : 0.0f);
            EXPECT_EQ(ScaleX(display.m_energyBar), 0.0f);
            EXPECT_EQ(ScaleX(display.m_healthBar), 1.0f);
            EXPECT_EQ(ScaleX(display.m_shieldBar), 0.0f);
            EXPECT_EQ(display.m_timerGroup->alpha(), 1.0f) << "a debug fight shows its timer bars";
            const bool enemy = fighter->entitySide() == CombatSide::Enemy;
            // Compares two truths, so it fails both when an enemy lacks the enemy colour and when
            // a player's fighter has it.
            EXPECT_EQ(display.m_healthBar->color == display.m_enemyHPBarColor, enemy);
            EXPECT_EQ(display.hpData.hpNotchValue, manager->hpData.hpNotchValue);
            EXPECT_EQ(display.entityHp, fighter->CurrentHp());
            // One notch for each full step of the notch value: 1000 hit points at 300 per notch
            // make 3, and the remaining 100 get none.
            EXPECT_EQ(
                display.m_hpNotchList.size(),
                static_cast<std::size_t>(std::floor(fighter->CurrentHp() / manager->hpData.hpNotchValue)));
        }
}

TEST_F(EntityCombatUITest, NotchesFollowTheBarThroughAShieldOverflowAndBack)
{
    EntityCombatUI& display = DisplayOf(Hero());
    // Replaces the fight's own statistics with round ones. 300 per notch on a maximum of 1000 puts
    // the notches at 0.3, 0.6 and 0.9 of the bar.
    HpData data;
    data.averageHp = 1500.0f;
    data.hpNotchValue = 300;
    display.OnHpNotchSetup(data, 1000.0f);
    ExpectShares(display, {0.3f, 0.6f, 0.9f});

    // Hit points plus shield at 1.2 x the maximum: the bar stands for 1200 hit points.
    display.OnShieldGained(200, 1.0f, 1.2f);
    // The whole bar now stands for 1200, so 1000 hit points fill 1 / 1.2, about 0.83, and the
    // shield layer reaches the end. The notches move in to 300 / 1200 = 0.25 and so on, and a
    // fourth fits exactly at 1200.
    EXPECT_NEAR(ScaleX(display.m_healthBar), 1.0f / 1.2f, 1e-5f);
    EXPECT_EQ(ScaleX(display.m_shieldBar), 1.0f);
    EXPECT_EQ(ScaleX(display.m_healthBarFeedback), 1.0f);
    ExpectShares(display, {0.25f, 0.5f, 0.75f, 1.0f});

    // The shield breaks into the hit points: back to the plain scale.
    display.OnShieldDamaged(250, 0.95f, 0.95f);
    ExpectShares(display, {0.3f, 0.6f, 0.9f});
    // Lets the bars' tweens finish before their final sizes are read.
    RunSeconds(0.3f);
    EXPECT_NEAR(ScaleX(display.m_healthBar), 0.95f, 1e-5f);
    EXPECT_NEAR(ScaleX(display.m_shieldBar), 0.95f, 1e-5f);
    // The notches keep their places when hit points are lost; the group around them is narrowed to
    // the health that is left.
    EXPECT_NEAR(display.m_notchGroup->sizeDelta.x, 0.95f * display.barWidth(), 1e-3f);
}

TEST_F(EntityCombatUITest, AHitDropsTheHealthBarFirstAndTheFeedbackBarAfter)
{
    ASensibleEntity& enemy = Enemy();
    EntityCombatUI& display = DisplayOf(enemy);
    // A third of the hit points leaves about 0.67. The assertion below keeps the drop large enough
    // to tell the two bars apart halfway through.
    enemy.TakeDamage(Hit(enemy.Hp() / 3, false, DamageType::True), 1);
    const float ratio = enemy.HpRatio();
    ASSERT_LT(ratio, 0.8f);
    EXPECT_EQ(display.m_healthBarFeedback->color, display.m_damageFeedbackColor);

    scene.engine.RunFrames(7); // past the health bar's 0.1 s, inside the feedback's 0.2 s
    EXPECT_NEAR(ScaleX(display.m_healthBar), ratio, 1e-5f);
    EXPECT_GT(ScaleX(display.m_healthBarFeedback), ratio + 0.01f);
    // Together with the 7 frames this is past the feedback bar's 0.2 s, so it has caught up with
    // the health bar.
    RunSeconds(0.15f);
    EXPECT_NEAR(ScaleX(display.m_healthBarFeedback), ratio, 1e-5f);
    EXPECT_NEAR(display.m_notchGroup->sizeDelta.x, ratio * display.barWidth(), 1e-3f);
}

TEST_F(EntityCombatUITest, AShieldShowsItsLayerAtOnceAndStopsTheRunningBars)
{
    AHeroicEntity& hero = Hero();
    EntityCombatUI& display = DisplayOf(hero);
    // The numbers to follow: half the hit points are gone, so the health ratio is about 0.5, and a
    // shield of a quarter brings the two together to about 0.75. That is below 1, so the bar keeps
    // its plain scale.
    hero.TakeDamage(Hit(hero.Hp() / 2, false, DamageType::True), 1);
    const float hpRatio = hero.HpRatio();
    ShieldInfo info;
    hero.AddShield(std::make_shared<Shield>(Ref<ASensibleEntity>(), hero.Hp() / 4, false, 1.0f,
                                            std::vector<std::shared_ptr<StatsModification>>{}, info));
    const float shieldRatio = (hero.CurrentHp() + static_cast<float>(hero.CurrentShield())) / hero.Hp();
    // No frame has run since the hit, so its tween hasn't moved the bar at all. Only the shield's
    // arrival can have put it at its final value.
    EXPECT_NEAR(ScaleX(display.m_healthBar), hpRatio, 1e-5f) << "the hit's tween is cut short";
    EXPECT_NEAR(ScaleX(display.m_shieldBar), shieldRatio, 1e-5f);
    EXPECT_NEAR(ScaleX(display.m_healthBarFeedback), shieldRatio, 1e-5f);
    // The hit's tweens would have ended by now. If one were still running, it would have pulled
    // the layer or the feedback bar back to the health ratio.
    RunSeconds(0.3f);
    EXPECT_NEAR(ScaleX(display.m_shieldBar), shieldRatio, 1e-5f) << "nothing tweens it back";

    // The next hit takes the shield first: its layer goes.
    hero.TakeDamage(Hit(hero.Hp(), false, DamageType::True), 1);
    RunSeconds(0.3f);
    EXPECT_EQ(ScaleX(display.m_shieldBar), 0.0f);
}

TEST_F(EntityCombatUITest, EnergyFillsAndTheCastGlowTurnsOnRealTimeUntilTheLaunch)
{
    AHeroicEntity& hero = Hero();
    EntityCombatUI& display = DisplayOf(hero);
    hero.onEnergyChanged.Invoke(0.4f);
    EXPECT_FLOAT_EQ(ScaleX(display.m_energyBar), 0.4f);
    // Values above 1 are held at a full bar, so 1.7 must not stretch it past its frame.
    hero.onEnergyChanged.Invoke(1.7f);
    EXPECT_FLOAT_EQ(ScaleX(display.m_energyBar), 1.0f);
    hero.onSpellCastTimeUpdate.Invoke(0.25f);
    EXPECT_FLOAT_EQ(display.m_spellCastTimeBar->fillAmount(), 0.25f);

    // The spell focus freezes the fight; the glow turns on all the same.
    hero.onSpellCast.Invoke();
    scene.engine.time().timeScale = 0.0f;
    EXPECT_EQ(display.m_spellCastGlow->alpha(), 1.0f);
    EXPECT_EQ(display.m_spellCastFx->alpha(), 1.0f);
    const Transform& fx = display.m_spellCastFx->GetObject().transform();
    // One second of real time makes half a turn, 180 degrees, although game time stands still.
    RunSeconds(1.0f);
    EXPECT_NEAR(fx.localRotation, 180.0f, 2.0f);

    hero.onSpellLauch.Invoke();
    // Game time runs again before the second look, so a rotation that stays put is due to the
    // launch and not to the freeze.
    scene.engine.time().timeScale = 1.0f;
    EXPECT_EQ(display.m_spellCastGlow->alpha(), 0.0f);
    EXPECT_EQ(display.m_spellCastFx->alpha(), 0.0f);
    const float stopped = fx.localRotation;
    RunSeconds(0.5f);
    EXPECT_EQ(fx.localRotation, stopped) << "the turn stops with the launch";
}

TEST_F(EntityCombatUITest, TheDisplayFadesWithItsFighterAndComesBackOnRevive)
{
    ASensibleEntity& enemy = Enemy(1);
    EntityCombatUI& display = DisplayOf(enemy);
    // Called on the display alone; the fighter itself stays alive, so the test covers only the
    // fading. The revive below goes through the fighter's event and must bring the alpha back at
    // once, without a frame.
    display.OnDeath(true);
    RunSeconds(0.3f);
    EXPECT_EQ(display.m_entityCombatUiGroup->alpha(), 0.0f);
    enemy.onRevive.Invoke();
    EXPECT_EQ(display.m_entityCombatUiGroup->alpha(), 1.0f);
}

// A frame in the middle of a fight with every display, a crit, heals, a shield, a stun and a
// dodge, left as build/fight-display.png for a person to look at.
TEST(FightDisplayPicture, AFrameMidFightShowsBarsAndNumbersOverTheFighters)
{
    std::string error;
    std::unique_ptr<SdlOffscreenBackend> offscreenBackend =
        SdlOffscreenBackend::Create({540.0f, 960.0f}, error);
    // Kept for the screenshot, since the backend itself moves into the scene. It is checked before
    // that move, and the test is skipped on a machine that can't create the renderer.
    SdlOffscreenBackend* offscreen = offscreenBackend.get();
    if (!offscreen)
        GTEST_SKIP() << "no software renderer: " << error;
    // The debug fight starts 1.4 s after its set-up, so 2.2 s lands inside it; the assertion below
    // confirms that.
    const std::unique_ptr<BattlefieldScene> fight =
        MidFightWithCatalogStats(std::move(offscreenBackend), 2.2f);
    BattlefieldScene& scene = *fight;
    CombatManager& manager = *scene.battlefield.combatManager;
    ASSERT_EQ(manager.GetCombatState(), ACombatManager::CombatState::Fighting);

    ASensibleEntity& enemy = *manager.enemyEntities.at(0);
    Damage crit;
    // A quarter of the maximum times 1.5 is 0.375 of it, so the crit makes a clear step in the
    // bar.
    crit.damage = enemy.Hp() / 4;
    crit.criticalHit = true;
    crit.criticalDamage = 1.5f;
    crit.damageType = DamageType::True;
    enemy.TakeDamage(crit, 1);
    // The dodge, the shield and the heal are raised as events only: the displays show them, but no
    // fighter's hit points or shield change. The stun further down is added to the fighter itself.
    manager.enemyEntities.at(2)->onDodge.Invoke();
    ASensibleEntity& hero = *manager.playerEntities.at(1);
    // The second ratio is health and shield together, held at 1 so that the bar isn't rescaled for
    // the picture.
    hero.onShieldGained.Invoke(hero.Hp() / 5, hero.HpRatio(), std::min(1.0f, hero.HpRatio() + 0.2f));
    manager.playerEntities.at(0)->onHpHealed.Invoke(42, 0.9f, 0.9f);
    CrowdControlInfo stun;
    stun.type = CrowdControl2::Type::Stun;
    manager.enemyEntities.at(3)->AddCrowdControl(std::make_shared<CrowdControl2>(3.0f, stun));
    // Gives the new numbers time to finish their short pops while they are still far from fading.
    scene.RunSeconds(0.2f);

    // Every living fighter's display draws over the backdrop at its bar's left end.
    const std::string path = (std::filesystem::current_path() / "fight-display.png").string();
    ASSERT_TRUE(offscreen->SaveScreenshot(path));
    const auto image = LoadPng(path, error);
    ASSERT_TRUE(image) << error;
    // A pixel near the corner, away from the fighters, stands for the backdrop's colour.
    const Color backdrop = image->GetPixel(10, 10);
    for (const EntityList* side : {&manager.playerEntities, &manager.enemyEntities})
        for (const Ref<ASensibleEntity>& fighter : *side)
        {
            // The display of a dead fighter fades out, so there is no bar to look for.
            if (!fighter || fighter->IsDead())
                continue;
            SCOPED_TRACE(fighter->id);
            const EntityCombatUI& display = *dynamic_cast<EntityPresenter&>(fighter->presenter()).combatUi();
            const RectTransform& bar = *display.m_healthBar->GetObject().GetComponent<RectTransform>();
            // A point just inside the left end of the health bar. The bar empties towards the
            // left, so this spot stays filled the longest, even for a fighter with little health.
            const Vec2 left = bar.LocalToCanvas({4.0f, -5.0f});
            // Canvas heights grow upwards and image rows downwards, so the height is turned over:
            // 700 on the canvas is row 260 of 960.
            const Color pixel = image->GetPixel(static_cast<int>(left.x), static_cast<int>(960.0f - left.y));
            // Adds up the differences of the three colour channels, so a bar passes by differing
            // strongly in one of them or slightly in all.
            EXPECT_GT(std::abs(pixel.r - backdrop.r) + std::abs(pixel.g - backdrop.g) +
                          std::abs(pixel.b - backdrop.b),
                      0.15f);
        }
}

} // namespace
} // namespace ostrel::testing
