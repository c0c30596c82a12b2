#include "combat/CombatContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace ostrel
{
namespace
{

const std::filesystem::path kShipped =
    std::filesystem::path(__FILE__).parent_path() / "../../content/combat/combat_content.json";

bool HasError(const std::vector<std::string>& errors, std::string_view text)
{
    for (const auto& error : errors)
        if (error.find(text) != std::string::npos)
            return true;
    return false;
}

std::string Joined(const std::vector<std::string>& errors)
{
    std::string all;
    for (const auto& error : errors)
        all += error + "\n";
    return all;
}

TEST(CombatContent, ShippedContentLoadsWithoutProblems)
{
    std::vector<std::string> errors;
    const auto content = CombatContent::Load(kShipped, errors);
    EXPECT_TRUE(errors.empty()) << Joined(errors);

    const SpellInfo* shot = content->FindSpell("Izael.PiercingShot");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->aoe.isActive);
    EXPECT_EQ(shot->aoe.aoeInfo, content->FindArea("A.Projectile.FromSpawn"));
    EXPECT_EQ(shot->aoe.projectile.affect, ProjectileInfo::Affect::FixedNumber);
    ASSERT_EQ(shot->aoe.endTravelRecursions.size(), 1u);
    EXPECT_EQ(shot->aoe.endTravelRecursions[0].spellInfo, content->FindSpell("Izael.Burst"));
    ASSERT_EQ(shot->aoe.effects2.size(), 1u);
    EXPECT_EQ(shot->aoe.effects2[0].type, SpellInfo::EffectInfoType::Damage) << "the tag follows the class";

    const auto* damage = dynamic_cast<const DamageInfo*>(shot->aoe.effects2[0].effectInfo);
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->other, DamageInfo::Other::Penetration);
    EXPECT_FLOAT_EQ(damage->valueScaling.rankScaling[7], 130.0f);
    EXPECT_FLOAT_EQ(damage->valueScaling.maximumScaling.baseValue, 150.0f);

    const auto* poison = dynamic_cast<const DamageInfo*>(content->FindEffect("E.Slime.Poison"));
    ASSERT_NE(poison, nullptr);
    EXPECT_EQ(poison->OverTimeIndex(), 7);
    const auto* mark = dynamic_cast<const MarkInfo*>(content->FindEffect("E.Neit.Mark"));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->consumeOnTrigger) << "marks are consumed unless they say otherwise";

    const auto* slime = content->FindEntity("MonsterSlime");
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->kind, CombatContent::EntityTemplate::Kind::Monster);
    EXPECT_EQ(slime->hpGrowth, 12);
    ASSERT_EQ(content->balancing().size(), 2u);
}

TEST(CombatContent, IdentitiesAreUniqueStableAndClearOfSharedIndexes)
{
    std::vector<std::string> errors;
    const auto first = CombatContent::Load(kShipped, errors);
    const auto second = CombatContent::Load(kShipped, errors);
    ASSERT_TRUE(errors.empty()) << Joined(errors);

    std::set<std::int32_t> seen;
    for (const char* id : {"Kops.Cleave", "Izael.Burst", "Lyra.Mend"})
    {
        EXPECT_EQ(first->FindSpell(id)->identity, second->FindSpell(id)->identity);
        EXPECT_TRUE(seen.insert(first->FindSpell(id)->identity).second);
    }
    for (const char* id : {"E.Kops.CleaveStun", "E.Brutos.Shield", "E.Slime.Poison"})
        EXPECT_TRUE(seen.insert(first->FindEffect(id)->identity).second);
    const auto* shield = dynamic_cast<const ShieldInfo*>(first->FindEffect("E.Brutos.Shield"));
    EXPECT_TRUE(seen.insert(shield->statModifications.at(0).identity).second);
    EXPECT_GE(*seen.begin(), CombatContent::kFirstIdentity);
}

TEST(CombatContent, ProblemsAreReportedWithTheirPath)
{
    const nlohmann::json base = nlohmann::json::parse(R"({
        "scalingRules": {"S.Rank": {"isRankScaling": true}, "S.TargetHp": {"ratio": "TargetHp"}},
        "areas": {"A.Target": {"directAffect": "Target"},
                  "A.Projectile": {"zone": "DirectionalArea", "directionalArea": {"progression": "Projectile"}},
                  "A.OverTime": {"zone": "DirectionalArea", "directionalArea": {"progression": "OverTime"}}},
        "effects": {"E.Ok": {"class": "CleanseInfo"}},
        "spells": {"Ok": {"aoe": {"aoeInfo": "A.Target"}}}
    })");
    const struct
    {
        const char* name;
        const char* patch; // merged into the base content
        const char* error;
    } cases[] = {
        {"rank values missing",
         R"({"effects": {"E.Bad": {"class": "DamageInfo", "valueScaling": {"scalingInfo": "S.Rank"}}}})",
         "effects.E.Bad.valueScaling: rule \"S.Rank\" scales by rank"},
        {"seven rank values", R"({"effects": {"E.Bad": {"class": "DamageInfo",
            "valueScaling": {"scalingInfo": "S.Rank", "rankScaling": [1, 2, 3, 4, 5, 6, 7]}}}})",
         "effects.E.Bad.valueScaling.rankScaling: expected 8 numbers"},
        {"target ratio without a target", R"({"effects": {"E.Bad": {"class": "BuffInfo",
            "durationScaling": {"scalingInfo": "S.TargetHp"}}}})",
         "effects.E.Bad.durationScaling: rule \"S.TargetHp\" reads a target"},
        {"projectile without path", R"({"spells": {"Bad": {"aoe": {"aoeInfo": "A.Projectile",
            "projectile": {"projectileVisual": "V"}}}}})",
         "spells.Bad.aoe.projectile.travelingInfo: a projectile needs a travel path"},
        {"area over time without frequency", R"({"spells": {"Bad": {"aoe": {"aoeInfo": "A.OverTime",
            "overTimeAoe": {"aoeVisual": "V"}}}}})",
         "spells.Bad.aoe.overTimeAoe.frequency: expected above 0"},
        {"spell without area", R"({"spells": {"Bad": {"aoe": {}}}})",
         "spells.Bad.aoe.aoeInfo: every spell needs an area"},
        {"unknown key", R"({"spells": {"Bad": {"aoe": {"aoeInfo": "A.Target", "dealy": 1}}}})",
         "spells.Bad.aoe.dealy: unknown key"},
        {"unknown enum name", R"({"effects": {"E.Bad": {"class": "DamageInfo", "type": "Fire"}}})",
         "effects.E.Bad.type: expected one of Physical, Magical, True"},
        {"unknown reference", R"({"spells": {"Bad": {"aoe": {"aoeInfo": "A.Nowhere"}}}})",
         "spells.Bad.aoe.aoeInfo: no areas \"A.Nowhere\""},
        {"unknown class", R"({"effects": {"E.Bad": {"class": "FireInfo"}}})",
         "effects.E.Bad.class: no effect class"},
        {"tag against class", R"({"spells": {"Bad": {"aoe": {"aoeInfo": "A.Target",
            "effects2": [{"type": "Damage", "effectInfo": "E.Ok"}]}}}})",
         "spells.Bad.aoe.effects2[0].type: does not match the effect's class"},
        {"over time without frequency",
         R"({"effects": {"E.Bad": {"class": "HealInfo", "time": "OverTime"}}})",
         "effects.E.Bad.frequencyScaling: an over-time effect needs a frequency rule"},
        {"movement without speed", R"({"effects": {"E.Bad": {"class": "MovementInfo", "movement": {}}}})",
         "effects.E.Bad.movement.speedOrDuration: expected above 0"},
        {"hero without active spell", R"({"entities": {"Hero": {"kind": "Character"}}})",
         "entities.Hero.activeSpell: a hero needs an active spell"},
        {"wrong value kind", R"({"spells": {"Bad": {"aoe": {"aoeInfo": "A.Target", "delay": "soon"}}}})",
         "spells.Bad.aoe.delay: expected a finite number"},
        {"follow-up cycle",
         R"({"spells": {"A": {"aoe": {"aoeInfo": "A.Target", "endTravelRecursions": [{"spellInfo": "B"}]}},
                       "B": {"aoe": {"aoeInfo": "A.Target", "effects2": [{"effectInfo": "E.Back"}]}}},
            "effects": {"E.Back": {"class": "MarkInfo", "spellToCastInfo": "A"}}})",
         "casts itself again (A -> B -> A)"},
        {"unknown balancing slot", R"({"balancing": {"Kops": {"ultimate": "Ok"}}})",
         "balancing.Kops.ultimate: unknown slot"},
    };
    for (const auto& c : cases)
    {
        nlohmann::json content = base;
        content.merge_patch(nlohmann::json::parse(c.patch));
        std::vector<std::string> errors;
        CombatContent::FromJson(content, errors);
        EXPECT_TRUE(HasError(errors, c.error)) << c.name << "\n" << Joined(errors);
    }

    std::vector<std::string> errors;
    CombatContent::FromJson(base, errors);
    EXPECT_TRUE(errors.empty()) << Joined(errors);
}

} // namespace
} // namespace ostrel
