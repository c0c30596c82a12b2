// The fight cards following a real fight: a shipped hero spawned by the combat manager from the
// shipped catalogs and content, facing a still enemy, with its card on the fight panel's canvas
// taking injected taps.
#include "screens/heroes/CombatCharacterCard.h"
#include "combat/AHeroicEntity.h"
#include "combat/CombatManager.h"
#include "combat/FightSpawner.h"
#include "combat/FormationGrid.h"
#include "combat/SpellExecutor.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputTestDriver.h"
#include "engine/io/ContentFolder.h"
#include "engine/io/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFactory.h"
#include "framework/ApplicationManager.h"
#include "progression/GameAssets.h"
#include "screens/heroes/CombatCharacterCardBuilder.h"
#include "tests/screens/heroes/HeroAccount.h"
#include "tests/support/FightContent.h"
#include "tests/support/StillFighter.h"

#include <gtest/gtest.h>

#include <memory>

namespace ostrel
{
namespace
{

constexpr float kNear = 1e-3f;
constexpr const char* kHero = "Kops";

// Lets the fight read the shipped catalog by forwarding each lookup. It keeps only a reference, so
// the CatalogData has to outlive it.
class CatalogFightCatalog final : public AFightCatalog
{
public:
    explicit CatalogFightCatalog(const CatalogData& catalog) : m_catalog(catalog) {}
    const CatalogCharacter* GetCharacterOrMonster(std::string_view id) const override
    {
        return m_catalog.GetCharacterOrMonster(id);
    }
    StatGrowth GetStatGrowth() const override { return m_catalog.GetStatGrowth(); }
    // Looks only among the heroes, unlike GetCharacterOrMonster, and answers an id it does not
    // find there with no value.
    std::optional<ClassType> GetHeroClassType(std::string_view id) const override
    {
        const auto found = m_catalog.characterCatalog.find(id);
        return found == m_catalog.characterCatalog.end() ? std::nullopt
                                                         : std::optional(found->second.classType);
    }

private:
    const CatalogData& m_catalog;
};

// The account mirror's heroes, as the fight reads them.
class MirrorRoster final : public AFightRoster
{
public:
    // Reads the profile at the time of the call, so a hero has to be owned before the fight asks
    // for it. A hero the player lacks gives no record.
    std::optional<HeroRecord> GetCharacterData(std::string_view heroId) const override
    {
        const PlayerCharacter* owned = PlayerProfileManager::Instance()->GetCharacterData(heroId);
        if (!owned)
            return std::nullopt;
        return HeroRecord{owned->level, owned->ascensionLevel};
    }
    // Gives an empty item for any hero, so the fight runs without equipment bonuses.
    CatalogItem GetCompiledItemForCharacter(std::string_view) const override { return {}; }
};

// Sets up a complete fight of one hero against one still enemy, then a card that follows the hero.
// The order in the constructor matters: the hero is owned and placed on the grid before the
// manager sets up the fight, looked up once that is done, and only then is the card initialised
// with its id.
class CombatCharacterCardTest : public ::testing::Test
{
protected:
    CombatCharacterCardTest()
        : data(testing::LoadFightData()), fightCatalog(data->catalog), spawner(*data->content), input(engine),
          driver(engine, input)
    {
        EXPECT_TRUE(data->loaded);
        ApplicationManager::ResetStatics();
        fight.catalog = &fightCatalog;
        fight.spellExecutor = &spellExecutor;
        std::vector<std::string> errors;
        assets = GameAssets::Load(ContentFolder::Path(), errors);
        assets.Initialize();
        // The message after the check is evaluated only when the check fails, so front() is not
        // reached on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        account.Own(kHero, 20);

        grid.Place(FormationSpot::SpotType::Ally, 0, {kHero, 20});
        CombatManager::Ports ports;
        ports.grid = &grid;
        ports.spawner = &spawner;
        ports.roster = &roster;
        manager = engine.CreateObject("CombatManager")->AddComponent<CombatManager>(fight, ports);
        manager->SetCombatState(ACombatManager::CombatState::Waiting);
        manager->SetUpCombaInfos();
        enemy = &testing::PlaceStillFighter<ALivingEntity>(engine, fight, *manager, 3.0f, CombatSide::Enemy);
        hero = dynamic_cast<AHeroicEntity*>(manager->GetCharacterFromId(kHero));
        // This has to be an EXPECT, because gtest's fatal assertions return from the function and
        // cannot be used in a constructor.
        EXPECT_NE(hero, nullptr);

        engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
        Object& canvas = UiFactory::CreateCanvas(engine, "FightPanel").GetObject();
        card = &CombatCharacterCardBuilder::Build(canvas, assets, kHero, {-150.0f, -300.0f});
        card->Init(kHero);
        // The card takes its resting height once the panel's first frame has laid it out.
        engine.RunFrames(2);
    }

    // Quits the engine while the parts the fight points to still exist; the members are destroyed
    // only after this body. The statics are reset here as well as at the start, so neither an
    // earlier nor a later test shares them.
    ~CombatCharacterCardTest() override
    {
        engine.Quit();
        ApplicationManager::ResetStatics();
    }

    // Turns seconds into frames at 60 a second, rounded to the nearest: 0.25 gives 15 frames and
    // 0.35 gives 21. The frames run even when timeScale is 0, which is how the tests let real time
    // pass while game time stands still.
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<std::uint64_t>(seconds * 60.0f + 0.5f)); }

    Damage Hit(std::int32_t amount) const
    {
        Damage damage;
        damage.damageSource = enemy;
        damage.damage = amount;
        damage.damageType = DamageType::True;
        damage.disableLifeSteal = true;
        return damage;
    }

    // Runs the fight until the hero's spell is ready (at most a minute of game time).
    void FightUntilReady()
    {
        // 3600 frames at 60 a second make the minute. A failed ASSERT leaves only this method, so
        // the calling test carries on with the failure recorded.
        for (int frame = 0; frame < 3600 && !card->isSpellAvailable(); ++frame)
            engine.Step();
        ASSERT_TRUE(card->isSpellAvailable());
    }

    // Finds the node by name, CombatCard_Kops for this hero, and asks for its position at each
    // tap, so it also hits a card that has risen. The result is dereferenced, so the card must be
    // in the scene.
    void TapCard() { driver.Tap(*Canvas::FindNodeInputPoint(engine, std::string("CombatCard_") + kHero)); }

    float Height() const { return card->m_rectTransform->anchoredPosition.y; }

    // Declared first, so it is in place before the other members are built and goes after them.
    LogCapture quiet;
    // Has to come before fightCatalog and spawner, which are built from its contents.
    std::unique_ptr<testing::FightData> data;
    CatalogFightCatalog fightCatalog;
    SpellExecutor spellExecutor;
    MirrorRoster roster;
    StandInFormationGrid grid;
    FightSpawner spawner;
    FightContext fight{11};
    // After the fight's parts: its entities go first.
    Engine engine;
    Input input;
    InputTestDriver driver;
    GameAssets assets;
    testing::HeroAccount account{engine};
    // These four point to objects that live in the engine and are not owned here. A test that
    // destroys one of them must not use its pointer afterwards.
    CombatManager* manager = nullptr;
    AHeroicEntity* hero = nullptr;
    ALivingEntity* enemy = nullptr;
    CombatCharacterCard* card = nullptr;
};

TEST_F(CombatCharacterCardTest, TheCardFollowsItsHeroAndStartsWithFullHealthAndNoEnergy)
{
    EXPECT_EQ(card->heroicEntity(), hero);
    EXPECT_EQ(card->GetCharacterID(), kHero);
    EXPECT_EQ(card->level, 20);
    EXPECT_FLOAT_EQ(card->m_healthBar->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(card->m_healthBarFeedback->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(card->m_energyBar->fillAmount(), 0.0f);
    EXPECT_TRUE(card->canCastSpell());
    EXPECT_FALSE(card->isSpellAvailable());
    EXPECT_FLOAT_EQ(card->glowIntensity(), 0.0f);
    EXPECT_FLOAT_EQ(card->m_glowImage->color.a, 0.0f) << "the glow is drawn by its intensity";
    EXPECT_FALSE(card->m_backgroundSpellReady->IsEnabled());
    EXPECT_FLOAT_EQ(card->restingHeight(), -300.0f);
}

TEST_F(CombatCharacterCardTest, DamageAndEnergyFillTheBars)
{
    hero->TakeDamage(Hit(hero->Hp() / 4), 1);
    // The target is read back from the hero and not assumed to be 0.75, so the bars are compared
    // with what the hit really left.
    const float ratio = hero->HpRatio();
    ASSERT_LT(ratio, 1.0f);
    EXPECT_EQ(card->m_healthBarFeedback->color, card->m_damageFeedbackColor);
    engine.Step();
    EXPECT_GT(card->m_healthBar->fillAmount(), ratio) << "tweened, not set";
    RunSeconds(0.25f);
    EXPECT_NEAR(card->m_healthBar->fillAmount(), ratio, kNear);
    EXPECT_NEAR(card->m_healthBarFeedback->fillAmount(), ratio, kNear);
    EXPECT_NEAR(card->m_healthBarOverlay->fillAmount(), ratio, kNear);

    // The hero's own attacks on the still enemy and the hit it took fill its energy.
    RunSeconds(2.0f);
    ASSERT_GT(hero->CurrentEnergy(), 0.0f);
    // The bar counts whole energy points and is capped at full. With 37.6 of 120 points, for
    // example, it shows 37 / 120, about 0.308.
    const float energy = std::floor(hero->CurrentEnergy()) / static_cast<float>(hero->m_energy);
    EXPECT_NEAR(card->m_energyBar->fillAmount(), std::min(energy, 1.0f), kNear);
    EXPECT_EQ(card->m_energyBarOverlay->fillAmount(), card->m_energyBar->fillAmount());
}

TEST_F(CombatCharacterCardTest, AReadySpellRaisesTheCardAndGlowsInGameTime)
{
    TapCard();
    EXPECT_FALSE(hero->IsCasting()) << "no cast before the spell is ready";
    FightUntilReady();
    const float rest = card->restingHeight();
    // With game time stopped, 30 frames must leave the card short of its raised height. Once time
    // runs again, 12 frames finish the rise while the glow is still part of the way, and a further
    // second completes the glow.
    engine.time().timeScale = 0.0f;
    RunSeconds(0.5f);
    EXPECT_LT(Height(), rest + 100.0f) << "the rise waits for game time";
    engine.time().timeScale = 1.0f;
    RunSeconds(0.2f);
    EXPECT_NEAR(Height(), rest + 100.0f, kNear);
    EXPECT_GT(card->glowIntensity(), 0.0f);
    EXPECT_LT(card->glowIntensity(), 1.0f);
    RunSeconds(1.0f);
    EXPECT_NEAR(card->glowIntensity(), 1.0f, kNear);
}

TEST_F(CombatCharacterCardTest, ATapCastsAReadySpellWithTheCastLookInRealTime)
{
    FightUntilReady();
    // Lets the rise finish, so the card stands about 100 above its rest when it is tapped.
    RunSeconds(0.3f);
    const float rest = card->restingHeight();
    const float x = card->m_rectTransform->anchoredPosition.x;
    TapCard();
    ASSERT_TRUE(hero->IsCasting());
    EXPECT_EQ(engine.time().timeScale, 0.0f) << "the spell focus freezes game time";
    EXPECT_TRUE(card->m_backgroundSpellReady->IsEnabled());
    engine.RunFrames(3);
    EXPECT_NE(card->m_rectTransform->anchoredPosition.x, x) << "the card shakes";
    // With the 3 frames above this makes 24 frames, or 0.4 seconds, since the tap. Game time is
    // frozen throughout, yet the card must have settled at 30 above its rest.
    RunSeconds(0.35f);
    EXPECT_NEAR(Height(), rest + 30.0f, kNear) << "the cast look runs in real time";
    EXPECT_NEAR(card->flameIntensity(), 0.8f, kNear);
    EXPECT_FLOAT_EQ(card->m_rectTransform->anchoredPosition.x, x) << "the shake ends where it began";

    // The cast lasts its real seconds, then the spell launches and the energy is spent.
    RunSeconds(hero->m_spellCastTime + 0.5f);
    EXPECT_FALSE(hero->IsCasting());
    EXPECT_FALSE(card->isSpellAvailable());
    EXPECT_NEAR(Height(), rest, kNear);
    EXPECT_NEAR(card->flameIntensity(), 0.0f, kNear);
    EXPECT_FALSE(card->m_backgroundSpellReady->IsEnabled());
}

TEST_F(CombatCharacterCardTest, SilenceKeepsTheRiseButStopsTheGlowAndTheCastUntilItEnds)
{
    CrowdControlInfo silence;
    silence.type = CrowdControl2::Type::Silence;
    // 120 is longer than the minute FightUntilReady may take, so the silence is still on when the
    // spell becomes ready.
    hero->AddCrowdControl(std::make_shared<CrowdControl2>(120.0f, silence));
    engine.Step();
    EXPECT_FALSE(card->canCastSpell());
    FightUntilReady();
    RunSeconds(0.3f);
    // The rise follows from the spell being ready alone, while the glow and the cast also need
    // canCastSpell.
    EXPECT_NEAR(Height(), card->restingHeight() + 100.0f, kNear);
    EXPECT_FLOAT_EQ(card->glowIntensity(), 0.0f);
    TapCard();
    EXPECT_FALSE(hero->IsCasting());

    // The spell became ready during the silence, so the end of the silence must by itself start
    // the glow; no new ready event comes to do it.
    hero->PurifyEffects(true);
    RunSeconds(0.5f);
    EXPECT_TRUE(card->canCastSpell());
    EXPECT_GT(card->glowIntensity(), 0.0f) << "the glow starts once the silence is over";
    TapCard();
    EXPECT_TRUE(hero->IsCasting());
}

TEST_F(CombatCharacterCardTest, DeathGreysTheCardAndAReviveBringsItBack)
{
    hero->TakeDamage(Hit(hero->Hp() * 2), 1);
    ASSERT_TRUE(hero->IsDead());
    EXPECT_TRUE(card->isDead());
    EXPECT_EQ(card->m_characterImage->color, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(card->m_backgroundImage->color, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(card->glowIntensity(), 0.0f);
    RunSeconds(0.3f);
    EXPECT_NEAR(card->m_healthBar->fillAmount(), 0.0f, kNear);
    // The hero is the only one on the grid, so its death ends the fight, and Revive is called from
    // that state.
    ASSERT_EQ(manager->GetCombatState(), ACombatManager::CombatState::End) << "the squad is down";

    manager->Revive();
    // No frame runs between the revive and these checks, so the colours and the full glow must be
    // set at once. Only the health bar is given time to fill.
    EXPECT_FALSE(card->isDead());
    EXPECT_EQ(card->m_characterImage->color, Color::White());
    EXPECT_EQ(card->m_backgroundImage->color, Color::White());
    EXPECT_FLOAT_EQ(card->glowIntensity(), 1.0f);
    EXPECT_EQ(card->m_healthBarFeedback->color, card->m_healingFeedbackColor);
    RunSeconds(0.3f);
    EXPECT_NEAR(card->m_healthBar->fillAmount(), 1.0f, kNear);
}

TEST_F(CombatCharacterCardTest, ACardWhoseHeroIsGoneDoesNothing)
{
    FightUntilReady();
    // From here on the fixture's hero pointer must not be used; the test asks the card for its
    // hero instead.
    engine.Destroy(&hero->GetObject());
    engine.Step();
    EXPECT_EQ(card->heroicEntity(), nullptr);
    TapCard();
    // Called directly as well as through the tap, so each entry point is tried without a hero
    // behind it.
    card->TryCastSpell();
    card->OnCrowdControlUpdate(nullptr);
    // Both flags keep the values they had when the hero went: the spell was ready and nothing
    // silenced it.
    EXPECT_TRUE(card->isSpellAvailable());
    EXPECT_TRUE(card->canCastSpell());
}

TEST_F(CombatCharacterCardTest, AGoneCardLeavesItsHerosEvents)
{
    // The listeners of onHpLost are compared with a starting count, as the card need not be the
    // only one. For onSpellAvailabilityChanged the numbers are absolute: two cards give 2, and one
    // card gives 1.
    const std::size_t before = hero->onHpLost.Count();
    CombatCharacterCard& other = CombatCharacterCardBuilder::Build(card->GetObject(), assets, kHero);
    other.Init(kHero);
    EXPECT_EQ(hero->onHpLost.Count(), before + 1);
    EXPECT_EQ(hero->onSpellAvailabilityChanged.Count(), 2u);
    // The counts are read without a frame in between, so the card must drop its subscriptions
    // during Destroy itself and not at the end of the frame.
    engine.Destroy(&other.GetObject());
    EXPECT_EQ(hero->onHpLost.Count(), before);
    EXPECT_EQ(hero->onSpellAvailabilityChanged.Count(), 1u);
    // Nothing is asserted after this. The hit makes the hero raise its events once more, and a
    // handler left behind by the destroyed card would then be called on an object that is gone.
    hero->TakeDamage(Hit(10), 1);
    engine.Step();
}

} // namespace
} // namespace ostrel
