// The living entity in small fights: walking into range, the attack cycle, targets lost and kept,
// the entrance, the end of a fight, and spells riding on auto attacks.
#include "LivingFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostrel::testing
{
namespace
{

using State = ALivingEntity::EntityStateMachine;

// Puts one or two plain entities on a line, sets their state by hand and lets the engine run, then
// checks where they stand, what they do and how much they were hurt. An entity goes from Targeting
// to Moving or Attacking according to its range, and death, crowd control or the end of the fight
// takes it out of that cycle. An opponent whose state is never set serves as a passive target, so
// the damage sums hold only the blows under test. Expected times follow from distance, speed and
// cast length, with a small allowance for whole frames.
class LivingEntityTest : public LivingFixture
{
protected:
    // Times (seconds since the call) at which `target` loses hit points.
    std::vector<float> RecordHits(ASensibleEntity& target, float seconds)
    {
        std::vector<float> hits;
        const double start = engine.time().time;
        // The listener is added before time runs, so that a hit in the very first frame would be
        // recorded too.
        target.onHpLost.Add([&](std::int32_t, float, const Damage&)
                            { hits.push_back(static_cast<float>(engine.time().time - start)); });
        RunSeconds(seconds);
        return hits;
    }
};

TEST_F(LivingEntityTest, WalksIntoRangeOnTheFixedStepThenAttacks)
{
    ALivingEntity& walker = Make("walker", CombatSide::Player, 0.0f);
    ALivingEntity& target = Make("target", CombatSide::Enemy, 5.0f);
    // A target in state None neither walks nor strikes back, so the distance changes only by the
    // walker's own steps.
    target.SetCurrentStateMachine(State::None);
    walker.SetCurrentStateMachine(State::Targeting);

    engine.RunFrames(2);
    EXPECT_EQ(walker.CurrentStateMachine(), State::Moving);
    EXPECT_EQ(walker.GetTarget(), &target);
    EXPECT_FLOAT_EQ(walker.velocity().x, 2.0f);

    // 3.5 units to cover at 2 units a second.
    RunSeconds(1.0f);
    // The allowance of 0.1 covers the two frames walked before this second began.
    EXPECT_NEAR(walker.GetTransform().GetPosition().x, 2.0f, 0.1f);
    EXPECT_EQ(walker.CurrentStateMachine(), State::Moving);
    // 3.5 units at 2 units a second take 1.75 s, so after two seconds the walker has arrived and
    // stands still.
    RunSeconds(1.0f);
    EXPECT_EQ(walker.CurrentStateMachine(), State::Attacking);
    EXPECT_FLOAT_EQ(walker.velocity().x, 0.0f);
    EXPECT_LE(target.GetTransform().GetPosition().x - walker.GetTransform().GetPosition().x, 1.5f);

    // The target walks away: back to moving.
    target.GetTransform().SetPosition(Vec3(9.0f, 0.0f, 0.0f));
    // From about 3.5 the walker has 4 units to cover until it is 1.5 short of 9, which takes two
    // seconds; after half a second it must still be on its way.
    RunSeconds(0.5f);
    EXPECT_EQ(walker.CurrentStateMachine(), State::Moving);

    // It dies: the walker looks for another target.
    target.SetCurrentEntityState(EntityState::Dead);
    // No frame runs in between: the death itself sends the walker back to Targeting.
    EXPECT_EQ(walker.CurrentStateMachine(), State::Targeting);
}

TEST_F(LivingEntityTest, HitsLandAtTheEndOfEachCastOncePerPeriod)
{
    ALivingEntity& attacker = Make("attacker", CombatSide::Player, 0.0f);
    ALivingEntity& target = Make("target", CombatSide::Enemy, 1.0f);
    attacker.m_characterModelTiming.attackCastTime = 0.4f;
    attacker.SetCurrentStateMachine(State::Targeting);

    // Hits are due at about 0.45, 1.45 and 2.45 s, so 2.6 s takes in the third and ends well
    // before a fourth.
    const std::vector<float> hits = RecordHits(target, 2.6f);
    // An ASSERT, because the lines below index the first three entries.
    ASSERT_EQ(hits.size(), 3u);
    // Two frames to find and reach the attacking state, then cast 0.4 s, period 1 s.
    EXPECT_NEAR(hits[0], 0.45f, 0.04f);
    EXPECT_NEAR(hits[1] - hits[0], 1.0f, 0.02f);
    EXPECT_NEAR(hits[2] - hits[1], 1.0f, 0.02f);
    // Zero armour still takes 5 % of a physical hit: 9 of 10.
    EXPECT_EQ(target.m_currentHp, 1000 - 3 * 9);
}

TEST_F(LivingEntityTest, AttackAnimationIsSpedUpToFitOnePeriod)
{
    ALivingEntity& attacker = Make("attacker", CombatSide::Player, 0.0f);
    attacker.m_characterModelTiming = {0.4f, 0.4f, 1.0f, 0.8f, 0.0f};
    attacker.m_attackSpeed = 2.0f;
    attacker.CalculateAttackAnimationSpeed();
    // At two attacks a second the period is 0.5 s, and fitting the 0.8 s of the timing into it
    // takes a factor of 0.8 / 0.5 = 1.6.
    EXPECT_FLOAT_EQ(attacker.m_attackAnimationMultiplierInternal, 1.6f);
    attacker.CastAttack(false, nullptr);
    // The cast shrinks by the same factor, 0.4 / 1.6 = 0.25 s, so the blow still falls at the same
    // point of the animation.
    EXPECT_FLOAT_EQ(attacker.m_currentAttackCastTime, 0.25f);

    // A slow attacker keeps the model's own speed.
    attacker.m_attackSpeed = 1.0f;
    attacker.CalculateAttackAnimationSpeed();
    // One attack a second would give 0.8 / 1.0 = 0.8, but the factor does not drop below 1.
    EXPECT_FLOAT_EQ(attacker.m_attackAnimationMultiplierInternal, 1.0f);
}

TEST_F(LivingEntityTest, DisarmCancelsTheCastAndHoldsTheCooldown)
{
    ALivingEntity& attacker = Make("attacker", CombatSide::Player, 0.0f);
    ALivingEntity& target = Make("target", CombatSide::Enemy, 1.0f);
    attacker.SetCurrentStateMachine(State::Targeting);
    // Two frames are enough to reach the attacking state; the others make sure a cast is under way
    // for the disarm to break off.
    engine.RunFrames(5);
    ASSERT_GT(attacker.m_currentAttackCastTime, 0.0f);

    CrowdControlInfo disarm;
    disarm.type = CrowdControl2::Type::Disarm;
    attacker.AddCrowdControl(std::make_shared<CrowdControl2>(2.0f, disarm));
    // A negative cast time means that no cast is running.
    EXPECT_LT(attacker.m_currentAttackCastTime, 0.0f);
    EXPECT_FLOAT_EQ(attacker.m_currentAttackCooldown, 1.0f);
    // Still inside the two seconds of the disarm: the cooldown has not moved from its full second
    // and no hit has landed.
    RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(attacker.m_currentAttackCooldown, 1.0f);
    EXPECT_EQ(target.m_currentHp, 1000);

    // Once the disarm ends the entity targets again and the cooldown runs.
    RunSeconds(0.6f);
    EXPECT_LT(attacker.m_currentAttackCooldown, 1.0f);
}

TEST_F(LivingEntityTest, FarTargetIsKeptOnlyInTheFirstSecondsOfTheFight)
{
    struct Case
    {
        float timer;
        bool keepsFarTarget;
    };
    // The timer counts down, so 87 is early in the fight and 80 is later.
    for (const Case c : {Case{87.0f, true}, Case{80.0f, false}})
    {
        SCOPED_TRACE(c.timer);
        ALivingEntity& walker = Make("walker", CombatSide::Player, 0.0f);
        walker.m_range = 2.0f;
        ALivingEntity& far = Make("far", CombatSide::Enemy, 10.0f);
        // At 3 units this enemy is the closer one, yet also outside the range of 2. The walker has
        // to walk whichever target it ends up with, so the state is Moving in both cases.
        Make("near", CombatSide::Enemy, -3.0f);
        manager->m_timerFight = c.timer;
        walker.SetTarget(&far);
        walker.SetCurrentStateMachine(State::Moving);
        walker.CheckTargetRange();
        EXPECT_EQ(walker.GetTarget() == &far, c.keepsFarTarget);
        EXPECT_EQ(walker.CurrentStateMachine(), State::Moving);
        // Emptied so that the next case cannot choose an enemy left over from this one.
        manager->enemyEntities.clear();
        manager->playerEntities.clear();
    }
}

TEST_F(LivingEntityTest, CriticalRollAtCastStartFollowsTheChance)
{
    ALivingEntity& attacker = Make("attacker", CombatSide::Player, 0.0f);
    for (const float chance : {100.0f, 0.0f})
    {
        attacker.m_criticalChance = chance;
        for (int i = 0; i < 20; ++i)
        {
            // A copy of the generator foretells the roll without using it up. A plain entity has
            // no passive roll, so the critical roll is the first draw of the cast.
            Random probe = fight.random;
            const float roll = probe.Float0to100Inclusive();
            attacker.CastAttack(false, nullptr);
            EXPECT_EQ(attacker.m_currentCriticalHit, roll <= chance);
            // The roll includes both ends, so a chance of 100 cannot fail, and a chance of 0 still
            // succeeds on a roll of exactly 0.
            EXPECT_EQ(attacker.m_currentCriticalHit, chance == 100.0f || roll == 0.0f);
        }
    }
}

TEST_F(LivingEntityTest, EntranceSlidesInFromTheSideAndBackLineJumps)
{
    manager->enteringFieldDelay = 0.5f;
    manager->smokeImpactParticle = "dust";
    ALivingEntity& player = Make("player", CombatSide::Player, 1.0f);
    ALivingEntity& enemy = Make("enemy", CombatSide::Enemy, 2.0f);
    enemy.backLineJump = true;
    player.SetCurrentStateMachine(State::Init);
    enemy.SetCurrentStateMachine(State::Init);
    // Both start 8 units outside their places, each on its own side: 1 - 8 = -7 and 2 + 8 = 10.
    EXPECT_FLOAT_EQ(player.GetTransform().GetPosition().x, -7.0f);
    EXPECT_FLOAT_EQ(enemy.GetTransform().GetPosition().x, 10.0f);

    RunSeconds(0.6f);
    EXPECT_NEAR(player.GetTransform().GetPosition().x, 1.0f, 1e-4f);
    EXPECT_EQ(player.GetTarget(), &enemy);
    // Arriving and picking a target does not start the fight: the entity waits in Init until
    // FirstTarget is called.
    EXPECT_EQ(player.CurrentStateMachine(), State::Init);
    // No jump phase configured: the back-line entity lands at once.
    EXPECT_FLOAT_EQ(enemy.GetTransform().GetPosition().x, -4.5f);
    EXPECT_EQ(enemy.GetTarget(), nullptr);
    ASSERT_EQ(manager->particles.size(), 1u) << "the landing raises its dust once";
    EXPECT_EQ(manager->particles[0].first, "dust");
    EXPECT_FLOAT_EQ(manager->particles[0].second.x, -4.5f);

    player.FirstTarget();
    enemy.FirstTarget();
    // The player already has a target, 5.5 units away after the jump, and sets off towards it. The
    // jumper has none yet and must look for one first.
    EXPECT_EQ(player.CurrentStateMachine(), State::Moving);
    EXPECT_EQ(enemy.CurrentStateMachine(), State::Targeting);
}

TEST_F(LivingEntityTest, ABackLineJumpRaisesDustOnlyWhereItLands)
{
    // Entrance 0.5 s, delay 0.4 s and jump 0.6 s put the landing at about 1.5 s, between the two
    // checks at 1.2 s and 1.7 s.
    manager->enteringFieldDelay = 0.5f;
    manager->startCombatDelay = 0.4f;
    manager->backLineJumpPhaseDuration = 0.6f;
    manager->smokeImpactParticle = "dust";
    Make("player", CombatSide::Player, 1.0f);
    ALivingEntity& jumper = Make("jumper", CombatSide::Enemy, 2.0f);
    jumper.backLineJump = true;
    jumper.SetCurrentStateMachine(State::Init);

    RunSeconds(1.2f); // the entrance and most of the delayed jump
    EXPECT_TRUE(manager->particles.empty());
    RunSeconds(0.5f);
    // One puff in all, at the landing place: neither the end of the entrance nor the take-off
    // raises any.
    ASSERT_EQ(manager->particles.size(), 1u);
    EXPECT_NEAR(manager->particles[0].second.x, -4.5f, 1e-4f);
}

TEST_F(LivingEntityTest, NothingGoesOnFightingOnceTheFightIsOver)
{
    ALivingEntity& winner = Make("winner", CombatSide::Player, 0.0f);
    ALivingEntity& loser = Make("loser", CombatSide::Enemy, 1.0f);
    winner.SetCurrentStateMachine(State::Targeting);
    loser.SetCurrentStateMachine(State::Targeting);
    // Lets both get into the fight first, so that there is a target and an attack cycle to be
    // stopped.
    engine.RunFrames(10);

    CrowdControlInfo stun;
    stun.type = CrowdControl2::Type::Stun;
    winner.AddCrowdControl(std::make_shared<CrowdControl2>(1.0f, stun));
    loser.AddCrowdControl(std::make_shared<CrowdControl2>(1.0f, stun));

    // The fight is marked as over before the final states are set, the order in which the entities
    // meet it here.
    manager->combatState = ACombatManager::CombatState::End;
    winner.SetCurrentStateMachine(State::Celebrate);
    loser.SetCurrentStateMachine(State::None);
    EXPECT_EQ(winner.CurrentStateMachine(), State::Celebrate);
    // Celebrating drops the stun, so no effect is left whose end could send the winner back to
    // Targeting.
    EXPECT_TRUE(winner.m_allCrowdControl.empty());

    const std::int32_t winnerHp = winner.m_currentHp;
    // Three seconds outlast the one-second stuns, whose end would normally put an entity back into
    // the fight, and leave room for several attack periods.
    RunSeconds(3.0f);
    EXPECT_EQ(winner.CurrentStateMachine(), State::Celebrate);
    EXPECT_EQ(loser.CurrentStateMachine(), State::None);
    EXPECT_EQ(winner.m_currentHp, winnerHp);
    EXPECT_LT(loser.m_currentAttackCastTime, 0.0f);
}

TEST_F(LivingEntityTest, AutoAttackSpellRidesOnTheNextHitsThenEnds)
{
    ALivingEntity& bearer = Make("bearer", CombatSide::Player, 0.0f);
    ALivingEntity& target = Make("target", CombatSide::Enemy, 1.0f);
    const SpellInfo& extra =
        DirectSpell(Targeting(TargetingInfo::QuickTarget::Current), {&DamageEffect(100.0f)});
    AutoAttackSpellInfo& riding = Effect<AutoAttackSpellInfo>();
    riding.type = AutoAttackSpellInfo::Type::Count;
    // With type Count this value is the number of hits the spell rides on, here two.
    riding.valueScaling = Value(2.0f);
    riding.spellToCastInfo = &extra;
    bearer.ApplySpellToAutoAttack(bearer, riding, false, 0);

    for (int i = 0; i < 3; ++i)
    {
        bearer.SetTarget(&target);
        bearer.ExecuteAutoAttack(10);
    }
    // Three plain hits of 9 and two riding spells of 100 take 227, which leaves 773; the third
    // attack goes out alone.
    EXPECT_EQ(target.m_currentHp, 1000 - 3 * 9 - 2 * 100);
    EXPECT_TRUE(bearer.m_autoAttackSpells.empty());
}

TEST_F(LivingEntityTest, AutoAttackSpellThatTriggersItselfIsBounded)
{
    ALivingEntity& bearer = Make("bearer", CombatSide::Player, 0.0f);
    // So many hit points that a runaway chain would show as extra damage instead of being cut
    // short by the target's death.
    ALivingEntity& target = Make("target", CombatSide::Enemy, 1.0f, 100000);
    DamageInfo& onHit = DamageEffect(1.0f);
    // This lets the spell's own damage count as a hit, which is what could set the riding spell
    // off again.
    onHit.triggerOnHit = true;
    const SpellInfo& loop = DirectSpell(Targeting(TargetingInfo::QuickTarget::Current), {&onHit});
    AutoAttackSpellInfo& riding = Effect<AutoAttackSpellInfo>();
    riding.type = AutoAttackSpellInfo::Type::Duration;
    riding.durationScaling = Value(10.0f);
    riding.spellToCastInfo = &loop;
    bearer.ApplySpellToAutoAttack(bearer, riding, false, 0);

    bearer.SetTarget(&target);
    bearer.ExecuteAutoAttack(10);
    // The plain hit and one riding spell; the riding spell's own on-hit damage casts nothing more.
    EXPECT_EQ(target.m_currentHp, 100000 - 9 - 1);
    // The spell is bound to a duration of 10 s and no time has passed, so it stays on the bearer
    // after its hit.
    ASSERT_EQ(bearer.m_autoAttackSpells.size(), 1u);
}

} // namespace
} // namespace ostrel::testing
