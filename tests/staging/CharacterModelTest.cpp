// A character model as its template builds it: the animator's parameters and special animation,
// the layer switch of its sorted sprites, and the passive visuals following the hero's passive.
#include "staging/CharacterModel.h"

#include "combat/ACombatManager.h"
#include "combat/AHeroicEntity.h"
#include "combat/EffectInfo.h"
#include "combat/EffectRecords.h"
#include "combat/FightContext.h"
#include "combat/SpellInfo.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "staging/IsometricSpriteSorter.h"
#include "staging/ModelTemplates.h"
#include "staging/RenPassiveVisual.h"
#include "staging/WeiPassiveVisual.h"

#include <gtest/gtest.h>

#include <memory>

namespace ostrel::testing
{
namespace
{

using Record = CharacterModelRecord;

// Builds a record with four parts in an order that doesn't follow their third value (0, 10, 20,
// 15). The layer test counts on there being exactly four sprites, and Wei's test finds its sword
// by the name "weapon", so changing a part here changes what those tests check.
Record TestRecord(Record::PassiveVisual visual)
{
    Record record;
    record.id = "Tester";
    record.parts = {{"shadow", "fx/dot", 0, {0.0f, 0.05f}, {0.9f, 0.2f}, Color::Black()},
                    {"body", "ui/rounded", 10, {0.0f, 0.6f}, {0.6f, 0.6f}, Color::White()},
                    {"head", "hero/Tester", 20, {0.0f, 1.2f}, {0.6f, 0.6f}, Color::White()},
                    {"weapon", "ui/white", 15, {0.4f, 0.7f}, {0.1f, 0.8f}, Color::White()}};
    record.passiveVisual = visual;
    return record;
}

// Makes a flat attack damage bonus whose `amount` against `maximum` gives the strength a passive
// visual shows: 5 of 10 is 0.5. `index` names the effect the bonus comes from and is matched
// against the identities set in the fixture, 77 for the followed effect and 78 for the other.
StatsModification Modification(float amount, float maximum, std::int32_t index)
{
    return StatsModification(StatsModification::Stat::AttackDamage, Sign::Positive,
                             StatsModification::Type::Flat, amount, -1.0f, maximum,
                             StatsModification::Type::Flat, true, index);
}

class CharacterModelTest : public ::testing::Test
{
protected:
    CharacterModelTest()
    {
        manager = engine.CreateObject("combat")->AddComponent<ACombatManager>(fight);
        effect.identity = 77;
        other.identity = 78;
        // The followed effect sits second on purpose. A visual with `passiveSpellEffectIndex` 1
        // has to end up with identity 77, while one that took the first entry would end up with
        // 78.
        spell.aoe.effects2 = {{SpellInfo::EffectInfoType::StatModification, &other},
                              {SpellInfo::EffectInfoType::StatModification, &effect}};
        passive.spellToCast = &spell;
    }

    // A hero with the passive above and the test model of `visual` standing under it.
    CharacterModel& ModelUnderHero(Record::PassiveVisual visual)
    {
        // The passive is in place before the model is built and before any frame runs, so it is
        // already there when the visual resolves its effect on the first frame. The hero's object
        // is handed over as the model's parent.
        Object* heroObject = engine.CreateObject("hero");
        hero = heroObject->AddComponent<AHeroicEntity>(fight, *manager);
        hero->m_passiveInfo = &passive;
        return *ModelTemplates::BuildModel(engine, TestRecord(visual), heroObject);
    }

    Engine engine;
    FightContext fight;
    ACombatManager* manager = nullptr;
    StatsModificationInfo other;
    StatsModificationInfo effect;
    SpellInfo spell;
    PassiveInfo passive;
    AHeroicEntity* hero = nullptr;
};

TEST_F(CharacterModelTest, SpecialAnimationAndTheFightersParametersAreDeclared)
{
    // No parent is given, as neither the parameters nor the trigger need a hero.
    CharacterModel& model =
        *ModelTemplates::BuildModel(engine, TestRecord(Record::PassiveVisual::None), nullptr);
    Animator& animator = *model.m_animator;
    for (const char* name :
         {"Move", "attack", "PassiveTrigger", "ability", "cancel", "Victory", "Death", "Passive"})
        EXPECT_TRUE(animator.HasParameter(name)) << name;
    EXPECT_TRUE(animator.proceduralPose);
    model.SpecialAnim();
    // Read straight after the call, with no frame in between, so the animator hasn't had an update
    // in which it could use up the trigger.
    EXPECT_TRUE(animator.GetTrigger("Victory"));
}

TEST_F(CharacterModelTest, TheSpriteSorterLayerGoesToUiAndBack)
{
    CharacterModel& model =
        *ModelTemplates::BuildModel(engine, TestRecord(Record::PassiveVisual::None), nullptr);
    // Makes sure the sorter holds all four parts before the layers are compared; otherwise a part
    // missing from it would only show up as a wrong layer name.
    ASSERT_EQ(model.m_isometricSpriteSorter->sprites().size(), 4u);
    // Collects the layer names afresh on each call from the sprites under the model, not from the
    // sorter's own list, so a sprite the sorter missed would still be seen here.
    const auto layers = [&model]
    {
        std::vector<std::string> names;
        for (const SpriteRenderer* sprite : model.GetObject().GetComponentsInChildren<SpriteRenderer>(true))
            names.push_back(sprite->sortingLayerName);
        return names;
    };
    model.SetSpriteSorter(true);
    EXPECT_EQ(layers(), std::vector<std::string>(4, "UI"));
    model.SetSpriteSorter(false);
    EXPECT_EQ(layers(), std::vector<std::string>(4, "Default"));
}

TEST_F(CharacterModelTest, RensParticlesFollowTheFollowedEffectOnly)
{
    CharacterModel& model = ModelUnderHero(Record::PassiveVisual::Ren);
    auto* visual = model.GetObject().GetComponent<RenPassiveVisual>();
    ASSERT_NE(visual, nullptr);
    // Has to be set before the first frame, which turns this position in the spell's effect list
    // into the effect's identity, 77.
    visual->passiveSpellEffectIndex = 1;
    engine.RunFrames(1);
    EXPECT_EQ(visual->spellIndex(), 77);
    ParticleSystem& particles = *visual->m_visualEffects.at(0);
    EXPECT_TRUE(particles.isEmitting()) << "played on start";

    // Half strength, 5 of 10. The lifetime then runs from 0.5 to 1.0, and the speed range spans
    // from half to double the value computed below.
    StatsModification half = Modification(5.0f, 10.0f, 77);
    hero->onStatsModificationUpdated.Invoke(half);
    EXPECT_FLOAT_EQ(particles.startLifetime.min, 0.5f);
    EXPECT_FLOAT_EQ(particles.startLifetime.max, 1.0f);
    const float speed = RenPassiveVisual::kSpeedFactor * 0.5f + 0.5f;
    EXPECT_FLOAT_EQ(particles.startSpeed.min, speed * 0.5f);
    EXPECT_FLOAT_EQ(particles.startSpeed.max, speed * 2.0f);

    // At 10 of 10 this would show full strength if it were taken, so an unchanged lifetime proves
    // that the index is compared and the event isn't simply accepted.
    StatsModification elsewhere = Modification(10.0f, 10.0f, 78);
    hero->onStatsModificationUpdated.Invoke(elsewhere);
    EXPECT_FLOAT_EQ(particles.startLifetime.max, 1.0f) << "another effect's modification changes nothing";
}

TEST_F(CharacterModelTest, WeisGlowIsWrittenOnTheSharedWeaponMaterial)
{
    CharacterModel& model = ModelUnderHero(Record::PassiveVisual::Wei);
    // The twin stands under no hero and so gets no event of its own. The only way it can glow is
    // through the material it shares with the first model.
    CharacterModel& twin =
        *ModelTemplates::BuildModel(engine, TestRecord(Record::PassiveVisual::Wei), nullptr);
    auto* visual = model.GetObject().GetComponent<WeiPassiveVisual>();
    ASSERT_NE(visual, nullptr);
    visual->passiveSpellEffectIndex = 1;
    engine.RunFrames(1);
    const std::shared_ptr<Material> material = visual->m_sword->sharedMaterial();
    ASSERT_TRUE(material);
    // The value comes back as an optional, so a material without this property fails here instead
    // of passing as 0.
    EXPECT_EQ(material->GetFloat("_Passive"), 0.0f);

    StatsModification half = Modification(5.0f, 10.0f, 77);
    hero->onStatsModificationUpdated.Invoke(half);
    EXPECT_EQ(material->GetFloat("_Passive"), 0.5f);
    const auto* twinSword = twin.GetObject().FindChild("weapon")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(twinSword->sharedMaterial(), material) << "every model with the material glows alike";

    StatsModification elsewhere = Modification(10.0f, 10.0f, 78);
    hero->onStatsModificationUpdated.Invoke(elsewhere);
    EXPECT_EQ(material->GetFloat("_Passive"), 0.5f);

    // The fade takes 2 s, and 150 frames run past its end, so the value compared is the final one
    // and not a step on the way.
    engine.RunFrames(150);
    EXPECT_FLOAT_EQ(*material->GetFloat("_Fade"), 1.0f) << "faded in over 2 s";
}

// The four cases cover both ends of the range. With a maximum of 0 there is nothing to divide by,
// so 3 gives 1 and 0 gives 0. With a maximum of 10, 30 would be 3 and is held at 1, and -3 would
// be -0.3 and is held at 0.
TEST_F(CharacterModelTest, AnUncappedModificationShowsFullStrengthWhileAbove0)
{
    EXPECT_EQ(APassiveVisual::Strength(Modification(3.0f, 0.0f, 1)), 1.0f);
    EXPECT_EQ(APassiveVisual::Strength(Modification(0.0f, 0.0f, 1)), 0.0f);
    EXPECT_EQ(APassiveVisual::Strength(Modification(30.0f, 10.0f, 1)), 1.0f);
    EXPECT_EQ(APassiveVisual::Strength(Modification(-3.0f, 10.0f, 1)), 0.0f);
}

} // namespace
} // namespace ostrel::testing
