// The fighters' attacks are timed by their character models' records, in the headless fight as
// on the battlefield: the cast times, the model's multiplier and the clips that a fast attacker
// speeds up to fit into one attack period.
#include "ShippedFight.h"

#include "combat/CharacterModelRecord.h"
#include "combat/SummonEntities.h"
#include "engine/io/ContentFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace ostrel::testing
{
namespace
{

struct Seen
{
    ALivingEntity::CharacterModelTiming timing;
    float multiplier = 0.0f;
    float attackSpeed = 0.0f;
    float range = 0.0f;
    float speed = 0.0f;
    bool summon = false;
};

// What CalculateAttackAnimationSpeed makes of a model record at an attack speed.
float ExpectedMultiplier(const CharacterModelRecord& model, float attackSpeed)
{
    const float length = std::max(model.autoAttackClipLength, model.passiveAutoAttackClipLength) /
                         model.attackAnimationMultiplier;
    const float period = 1.0f / attackSpeed;
    return length > period ? model.attackAnimationMultiplier * (length / period)
                           : model.attackAnimationMultiplier;
}

TEST(ModelTimingTest, ShippedFightersAndTheDoubleAttackAsTheirModelsAreTimed)
{
    JsonProblems problems;
    const CharacterModelRecords models = CharacterModelRecords::Load(ContentFolder::Path(), problems);
    ASSERT_TRUE(problems.empty());
    // Sturdy enemies let Zhang live to call his double.
    const std::vector<LevelEnemy> golems(3, {HeroEnum::Heroes::MonsterGolem, 60});
    ShippedFight shipped(FightDataOptions{.editTitleData = OneLevelCampaign(golems)});
    ASSERT_TRUE(shipped.loaded);

    std::map<std::string, Seen> seen;
    const auto watch = [&seen](std::uint64_t, const ACombatManager& manager)
    {
        for (const auto* side : {&manager.playerEntities, &manager.enemyEntities})
            for (const Ref<ASensibleEntity>& ref : *side)
                if (const auto* living = dynamic_cast<const ALivingEntity*>(ref.Get()))
                    seen.try_emplace(living->id,
                                     Seen{living->m_characterModelTiming,
                                          living->m_attackAnimationMultiplierInternal, living->AttackSpeed(),
                                          living->m_range, living->m_mouvementSpeed,
                                          dynamic_cast<const ZhangInvocation*>(living) != nullptr});
    };
    shipped.Fight(1, 1, {{"Zhang", 60}, {"Brutos", 60}, {"Kops", 60}}, 1, watch);

    ASSERT_TRUE(seen.contains("ZhangClone")) << "Zhang's double never came";
    for (const auto& [id, fighter] : seen)
    {
        SCOPED_TRACE(id);
        const CharacterModelRecord* model = models.Find(fighter.summon ? "Zhang" : id);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(fighter.timing.attackCastTime, model->attackCastTime);
        EXPECT_EQ(fighter.timing.passiveAttackCastTime, model->passiveAttackCastTime);
        EXPECT_EQ(fighter.timing.attackAnimationMultiplier, model->attackAnimationMultiplier);
        EXPECT_EQ(fighter.timing.autoAttackClipLength, model->autoAttackClipLength);
        EXPECT_EQ(fighter.timing.passiveAutoAttackClipLength, model->passiveAutoAttackClipLength);
        EXPECT_FLOAT_EQ(fighter.multiplier, ExpectedMultiplier(*model, fighter.attackSpeed));
    }
    // The double fights with its own authored numbers.
    const Seen& double_ = seen.at("ZhangClone");
    EXPECT_FLOAT_EQ(double_.attackSpeed, 0.8f);
    EXPECT_FLOAT_EQ(double_.range, 1.5f);
    EXPECT_FLOAT_EQ(double_.speed, 1.2f);
}

TEST(ModelTimingTest, AModelIsTheOnlySourceOfAFightersCastTimes)
{
    std::vector<std::string> errors;
    const auto content = CombatContent::FromJson(nlohmann::json::parse(R"({"entities": {
            "MonsterSlime": {"kind": "Monster", "attackCastTime": 0.3},
            "MonsterShadow": {"kind": "Monster", "model": "Nobody"},
            "FixtureDummy": {"kind": "Monster", "attackCastTime": 0.3}}})"),
                                                 errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    content->ReadModels(ContentFolder::Path(), errors);
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "staging/models.json: no model Nobody for the entity MonsterShadow",
                  "entities.MonsterSlime: the cast times of a fighter with a model are its model's"}));
    const auto* dummy = content->FindEntity("FixtureDummy");
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(content->FindModel(*dummy), nullptr) << "a fighter without a model keeps its own cast times";
    EXPECT_EQ(content->FindModel(*content->FindEntity("MonsterSlime"))->id, "MonsterSlime");
}

} // namespace
} // namespace ostrel::testing
