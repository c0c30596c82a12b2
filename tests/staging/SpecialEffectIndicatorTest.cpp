// Crowd controls, buffs and stat modifications on the display of a battlefield fighter: the
// floating name and its timing, the looping icon kept until the effect ends, the style rows of
// every kind, and the stat-modification icon driven through the presenter.
#include "staging/SpecialEffectIndicator.h"
#include "combat/EffectInfo.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "staging/SpecialEffectChestIcon.h"
#include "staging/StatModifierIndicator.h"
#include "tests/staging/CombatUiFixture.h"

namespace ostrel::testing
{
namespace
{

using SpecialEffectIndicatorTest = CombatUiFixture;

// Names of crowd controls and of buffs both hang under this container, so the result counts both
// kinds. The pointers are plain ones and dangle once an indicator destroys itself; a test that
// runs time on has to hold a Ref instead.
std::vector<SpecialEffectIndicator*> NamesOf(const EntityCombatUI& display)
{
    return display.m_ccContainer->GetObject().GetComponentsInChildren<SpecialEffectIndicator>();
}

std::shared_ptr<CrowdControl2> Control(CrowdControl2::Type type, float duration)
{
    CrowdControlInfo info;
    info.type = type;
    return std::make_shared<CrowdControl2>(duration, info);
}

// The steps add up to 0.3 s, 0.95 s, 1.15 s and 1.4 s. The stun lasts 1.25 s, so the third stop
// falls between the end of the name at 1.1 s and the end of the icon, which shows that the two
// have separate lifetimes.
TEST_F(SpecialEffectIndicatorTest, AStunShowsItsNameForOnePointOneSecondsAndItsIconUntilItEnds)
{
    ASensibleEntity& enemy = Enemy();
    EntityCombatUI& display = DisplayOf(enemy);
    enemy.AddCrowdControl(Control(CrowdControl2::Type::Stun, 1.25f));
    const std::vector<SpecialEffectIndicator*> names = NamesOf(display);
    ASSERT_EQ(names.size(), 1u);
    // A Ref turns false when its object is destroyed, which is what the later checks ask; a plain
    // pointer could not tell.
    const Ref<SpecialEffectIndicator> name(names.front());
    EXPECT_EQ(name->text(), scene.assets.specialEffects().stun.name);
    EXPECT_EQ(name->m_nameText->color, scene.assets.specialEffects().stun.color);
    const Ref<SpecialEffectChestIcon> icon(display.CrowdControlIcon(CrowdControl2::Type::Stun));
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->looping());

    // Its animations are timed from its start: scaled in by 0.2 s, shrinking from 0.7 s, fading
    // from 0.6 s to 1.1 s, when it goes.
    RunSeconds(0.3f);
    const RectTransform& node = *name->GetObject().GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(node.localScale().x, 1.0f);
    // At 0.95 s the shrink has reached its final scale, while the fade that ends at 1.1 s still
    // leaves some alpha.
    RunSeconds(0.65f);
    EXPECT_NEAR(node.localScale().x, SpecialEffectIndicator::kShrinkTo, 1e-4f);
    EXPECT_GT(name->m_group->alpha(), 0.0f);
    RunSeconds(0.2f);
    EXPECT_FALSE(name) << "destroyed as its fade ends";
    EXPECT_TRUE(icon) << "the icon stays while the stun runs";

    // At 1.4 s the stun of 1.25 s is over, and the display must also have dropped its entry, so a
    // lookup gives null and not a dead icon.
    RunSeconds(0.25f);
    EXPECT_FALSE(icon) << "the stun's end takes its icon";
    EXPECT_EQ(display.CrowdControlIcon(CrowdControl2::Type::Stun), nullptr);
}

TEST_F(SpecialEffectIndicatorTest, EachControlAndBuffHasItsStyleRow)
{
    const GameAssets::SpecialEffectIndicatorStruct& rows = scene.assets.specialEffects();
    // The value 9 is none of the listed controls and stands for an unknown type: it falls back to
    // the stun row instead of failing.
    const std::pair<CrowdControl2::Type, const GameAssets::SpecialEffectIndicatorInfo*> controls[] = {
        {CrowdControl2::Type::Root, &rows.root},       {CrowdControl2::Type::Stun, &rows.stun},
        {CrowdControl2::Type::Silence, &rows.silence}, {CrowdControl2::Type::Disarm, &rows.disarm},
        {CrowdControl2::Type::Stasis, &rows.stasis},   {static_cast<CrowdControl2::Type>(9), &rows.stun},
    };
    // Addresses are compared, not contents, so two rows that happen to hold equal values cannot be
    // mistaken for each other.
    for (const auto& [type, row] : controls)
        EXPECT_EQ(&SpecialEffectIndicator::Row(rows, type), row) << static_cast<int>(type);

    // The buff is built with a valid type and then overwritten with 7, a value the table gives no
    // row of its own; such a buff falls back to the stealth row.
    Buff unknown(BuffType::Stealth, 1.0f);
    unknown.buffType = static_cast<BuffType>(7);
    const std::pair<Buff, const GameAssets::SpecialEffectIndicatorInfo*> buffs[] = {
        {Buff(BuffType::Stealth, 1.0f), &rows.stealth},
        {Buff(BuffType::Immortality, 1.0f), &rows.immortality},
        {Buff(DebuffType::MindControl, 1.0f), &rows.mindControl},
        {Buff(DebuffType::Overcharged, 1.0f), &rows.overCharged},
        {unknown, &rows.stealth},
    };
    for (const auto& [buff, row] : buffs)
        EXPECT_EQ(&SpecialEffectIndicator::Row(rows, buff), row) << row->name;
}

TEST_F(SpecialEffectIndicatorTest, EachBuffKeepsItsOwnIconUntilItsEnd)
{
    AHeroicEntity& hero = Hero();
    EntityCombatUI& display = DisplayOf(hero);
    const Buff first(BuffType::Immortality, 5.0f);
    const Buff second(BuffType::Stealth, 5.0f);
    // The events are raised by hand, so the display's handlers are tested without either buff
    // being added to the hero. The same Buff values serve later as keys to find the icons.
    hero.onBuffStart.Invoke(first);
    hero.onBuffStart.Invoke(second);
    EXPECT_EQ(NamesOf(display).size(), 2u);
    const Ref<SpecialEffectChestIcon> firstIcon(display.BuffIcon(first));
    const Ref<SpecialEffectChestIcon> secondIcon(display.BuffIcon(second));
    ASSERT_TRUE(firstIcon && secondIcon);
    EXPECT_EQ(firstIcon->m_glow->color.r, scene.assets.specialEffects().immortality.secondaryColor.r);

    hero.onBuffEnd.Invoke(first);
    // The icon's destruction is given a frame to take effect before the Refs are asked.
    scene.engine.RunFrames(1);
    EXPECT_FALSE(firstIcon);
    EXPECT_TRUE(secondIcon);
    EXPECT_EQ(display.BuffIcon(first), nullptr);
}

TEST_F(SpecialEffectIndicatorTest, TheStatModificationIconRunsDownThroughThePresenterAndGoesAtTheEnd)
{
    AHeroicEntity& hero = Hero();
    EntityCombatUI& display = DisplayOf(hero);
    // The 1.0f is its length in seconds, as the fill shows below: half is left at 0.5 s, and the
    // icon is gone by 1.1 s.
    auto modification = std::make_shared<StatsModification>(StatsModification::Stat::Armor, Sign::Negative,
                                                            StatsModification::Type::Flat, 5.0f, 1.0f, 0.0f,
                                                            StatsModification::Type::Flat, false, 1);
    hero.AddStatModification(modification);
    EXPECT_EQ(modification->indicator, 0u) << "the fight shows no stat modification";

    // The display is called directly, since adding the modification showed nothing. It writes the
    // handle of the new icon into the modification, where 0 means no icon, and that handle finds
    // the indicator again.
    display.OnStatsModificationReceive(*modification);
    ASSERT_NE(modification->indicator, 0u);
    const Ref<StatModifierIndicator> indicator(display.StatModifier(modification->indicator));
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->m_fill->color, Color(1.0f, 0.0f, 0.0f, 1.0f)) << "a loss fills red";
    EXPECT_EQ(indicator->m_indicator->color, scene.assets.armor().color);
    RunSeconds(0.5f);
    // The tolerance of 0.05 is three frames of 1/60 s on a run of one second.
    EXPECT_NEAR(indicator->m_fill->fillAmount(), 0.5f, 0.05f);
    RunSeconds(0.6f);
    EXPECT_FALSE(indicator) << "its end destroys the icon";
}

} // namespace
} // namespace ostrel::testing
