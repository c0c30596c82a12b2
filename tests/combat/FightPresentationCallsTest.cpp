// What the fight asks of a fighter's presentation besides its animator: the model raised in
// front of the focus veil for an active cast, and the target line of debug fights.
#include "LivingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrel::testing
{
namespace
{

class RecordingPresenter final : public NullEntityPresenter
{
public:
    void SetSpriteSorter(bool foreground) override { sorter.push_back(foreground); }
    void InitTargetLine(Object* from, Object* to, bool playerSide) override
    {
        lines.push_back({from, to, playerSide});
    }

    struct Line
    {
        Object* from;
        Object* to;
        bool playerSide;
    };
    std::vector<bool> sorter;
    std::vector<Line> lines;
};

class FightPresentationCallsTest : public LivingFixture
{
protected:
    ALivingEntity& WithPivot(ALivingEntity& entity)
    {
        entity.pivotTransform = Ref<Object>(engine.CreateObject("pivot", &entity.GetObject()));
        return entity;
    }

    RecordingPresenter presenter;
};

TEST_F(FightPresentationCallsTest, AnActiveCastRaisesTheModelForItsRealTimeDurationOnly)
{
    AHeroicEntity& hero = MakeHero("hero", CombatSide::Player, 0.0f);
    Make("enemy", CombatSide::Enemy, 1.0f);
    hero.SetPresenter(&presenter);
    hero.m_energy = 100;
    hero.m_spellCastTime = 1.0f;
    hero.m_spellInfo = &DirectSpell(Targeting(TargetingInfo::QuickTarget::None), {&DamageEffect(1.0f)});
    hero.SetCurrentEnergy(100.0f);

    hero.CastActiveSpell();
    EXPECT_EQ(presenter.sorter, std::vector<bool>{true});
    RunSeconds(0.9f);
    EXPECT_EQ(presenter.sorter, std::vector<bool>{true}) << "time is frozen; the cast counts real time";
    RunSeconds(0.2f);
    EXPECT_EQ(presenter.sorter, (std::vector<bool>{true, false}));
}

TEST_F(FightPresentationCallsTest, DebugFightsDrawATargetLineFromPivotToPivot)
{
    ALivingEntity& hunter = WithPivot(Make("hunter", CombatSide::Enemy, 0.0f));
    ALivingEntity& prey = WithPivot(Make("prey", CombatSide::Player, 1.0f));
    hunter.SetPresenter(&presenter);

    hunter.SetTarget(&prey);
    EXPECT_TRUE(presenter.lines.empty()) << "no line outside debug fights";

    manager->debug = true;
    hunter.SetTarget(nullptr);
    hunter.SetTarget(&prey);
    hunter.SetTarget(&prey);
    ASSERT_EQ(presenter.lines.size(), 2u) << "a target kept draws nothing new";
    EXPECT_EQ(presenter.lines[0].from, hunter.pivotTransform.Get());
    EXPECT_EQ(presenter.lines[0].to, nullptr);
    EXPECT_EQ(presenter.lines[1].to, prey.pivotTransform.Get());
    EXPECT_FALSE(presenter.lines[1].playerSide);
}

} // namespace
} // namespace ostrel::testing
