#include "CombatFixture.h"

#include <sstream>

namespace ostrel::testing
{
namespace
{

// One entity's life under the manual clock: set up, shielded, modified, controlled, marked,
// poisoned, healed, killed and revived, written down event by event.
std::string PlayScenario(std::uint64_t seed)
{
    FakeCatalog catalog;
    CatalogCharacter hero;
    hero.id = "Brutos";
    hero.classType = ClassType::Tank;
    hero.baseHealth = 400;
    hero.baseArmor = 20;
    hero.tenacity = 25.0f;
    catalog.records["Brutos"] = hero;
    CatalogCharacter boss = hero;
    boss.id = "Boss";
    boss.classType = ClassType::Boss;
    catalog.records["Boss"] = boss;
    RecordingSpellExecutor executor;
    FightContext fight(seed);
    fight.catalog = &catalog;
    fight.spellExecutor = &executor;
    Engine engine;

    std::ostringstream trace;
    auto place = [&](const char* id, std::int32_t level, CombatSide side) -> ASensibleEntity&
    {
        auto* entity = engine.CreateObject(id)->AddComponent<ASensibleEntity>(fight);
        entity->Setup(id, level, side);
        entity->level = level;
        return *entity;
    };
    ASensibleEntity& brutos = place("Brutos", 20, CombatSide::Player);
    ASensibleEntity& attacker = place("Boss", 27, CombatSide::Enemy);
    brutos.onHpLost.Add([&](std::int32_t amount, float, const Damage&)
                        { trace << "lost " << amount << "\n"; });
    brutos.onHpHealed.Add([&](std::int32_t amount, float, float) { trace << "healed " << amount << "\n"; });
    brutos.onShieldDamaged.Add([&](std::int32_t amount, float, float)
                               { trace << "absorbed " << amount << "\n"; });
    brutos.onCrowdControlClear.Add([&](CrowdControl2::Type type)
                                   { trace << "cleared " << int(type) << "\n"; });
    brutos.onDeath.Add([&](bool) { trace << "died at " << engine.time().time << "\n"; });
    executor.onCast = [&](const RecordingSpellExecutor::Cast& cast)
    { trace << "mark fired x" << cast.markCount << "\n"; };

    ShieldInfo shieldInfo;
    shieldInfo.identity = 1;
    brutos.AddShield(std::make_shared<Shield>(&brutos, 50, false, 0.0f,
                                              std::vector<std::shared_ptr<StatsModification>>{}, shieldInfo));
    brutos.AddStatModification(std::make_shared<StatsModification>(
        StatsModification::Stat::Armor, Sign::Negative, StatsModification::Type::Percentage, 50.0f, 2.0f,
        0.0f, StatsModification::Type::Flat, false, 2));
    CrowdControlInfo stun;
    stun.type = CrowdControl2::Type::Stun;
    brutos.AddCrowdControl(std::make_shared<CrowdControl2>(2.0f, stun));
    SpellInfo burst;
    burst.identity = 3;
    MarkInfo markInfo;
    markInfo.spellToCastInfo = &burst;
    markInfo.eventsToTrigger = {{PassiveInfo::Event::Hit, PassiveInfo::Who::Self}};
    brutos.AddMark(std::make_shared<Mark>(&attacker, &burst, -1.0f, 2, markInfo), nullptr);
    brutos.AddMark(std::make_shared<Mark>(&attacker, &burst, -1.0f, 2, markInfo), nullptr);

    Damage poison;
    poison.damageSource = &attacker;
    poison.damage = 120;
    poison.damageType = DamageType::Magical;
    poison.triggerOnhit = true;
    poison.disableLifeSteal = true;
    brutos.TakeDamageOverTime(poison, 3.0f, 1.0f, 4, "", "");
    brutos.ReceiveHealingOverTime(Heal(&attacker, 60, false, 0.0f), 2.0f, 1.0f, 5, "", "");
    engine.RunFrames(240);

    Damage finisher = poison;
    finisher.damage = 5000;
    finisher.damageType = DamageType::True;
    brutos.TakeDamage(finisher, 1);
    brutos.Revive();
    trace << "hp " << brutos.m_currentHp << " of " << brutos.Hp() << ", draws " << fight.random.DrawCount()
          << "\n";
    return trace.str();
}

TEST(Scenario, TheSameFightGivesTheSameStory)
{
    const std::string first = PlayScenario(7);
    EXPECT_EQ(first, PlayScenario(7));
    // Spot checks of the story itself.
    EXPECT_NE(first.find("absorbed"), std::string::npos);
    EXPECT_NE(first.find("mark fired x2"), std::string::npos);
    EXPECT_NE(first.find("cleared 1"), std::string::npos);
    EXPECT_NE(first.find("died at"), std::string::npos);
    EXPECT_NE(first.find("hp 400 of 400, draws 0"), std::string::npos) << first;
}

} // namespace
} // namespace ostrel::testing
