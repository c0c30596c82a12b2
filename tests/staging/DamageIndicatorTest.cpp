// The floating numbers over the fighters of a battlefield fight: each kind's words, style row,
// pop and size, a crit and a dodge from real events, numbers stacking in one frame, and their
// rise and end on real time while a spell focus freezes the fight.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/ZembrinImage.h"
#include "tests/staging/CombatUiFixture.h"

#include <functional>

namespace ostrel::testing
{
namespace
{

using DamageIndicatorTest = CombatUiFixture;

// New numbers are added at the back of the list, so this is the one raised last. The list must not
// be empty, and the reference holds only while the number lives, which is 0.8 s of real time.
const DamageIndicator& Newest(const EntityCombatUI& display)
{
    return *display.m_damageIndicatorList.back();
}

TEST_F(DamageIndicatorTest, EachKindHasItsWordsStyleAndPop)
{
    // The display's handlers are called directly instead of hitting the enemy, so the amounts and
    // ratios below needn't agree with its real hit points.
    EntityCombatUI& display = DisplayOf(Enemy());
    const GameAssets::DamageIndicatorStruct& styles = scene.assets.damageIndicator();
    struct Case
    {
        const char* kind;
        std::function<void()> raise;
        std::string text;
        const GameAssets::DamageIndicatorInfo* row;
        float popFrom;
        float popDuration;
    };
    // The sign depends on the kind: normal hits and shield damage have a minus, heals a plus,
    // crits and gained shields none. Crits pop from 3 over 0.3 s and the rest from 2 over 0.1 s,
    // except a gained shield, which takes 0.2 s. Losing a shield uses the same style row as
    // gaining one.
    const std::vector<Case> cases = {
        {"physical", [&] { display.OnHpLost(1234, 0.5f, Hit(1234)); }, "-1.23K", &styles.physicalDamage, 2.0f,
         0.1f},
        {"magical", [&] { display.OnHpLost(45, 0.5f, Hit(45, false, DamageType::Magical)); }, "-45",
         &styles.magicalDamage, 2.0f, 0.1f},
        {"physical crit", [&] { display.OnHpLost(90, 0.5f, Hit(90, true)); }, "90", &styles.physicalCrit,
         3.0f, 0.3f},
        {"magical crit", [&] { display.OnHpLost(90, 0.5f, Hit(90, true, DamageType::Magical)); }, "90",
         &styles.magicalCrit, 3.0f, 0.3f},
        {"true", [&] { display.OnHpLost(70, 0.5f, Hit(70, false, DamageType::True)); }, "-70",
         &styles.trueDamage, 2.0f, 0.1f},
        {"heal", [&] { display.OnHpHealed(30, 0.6f, 0.6f); }, "+30", &styles.heal, 2.0f, 0.1f},
        {"shield", [&] { display.OnShieldGained(55, 0.6f, 0.8f); }, "55", &styles.shield, 2.0f, 0.2f},
        {"shield damage", [&] { display.OnShieldDamaged(20, 0.6f, 0.7f); }, "-20", &styles.shield, 2.0f,
         0.1f},
    };
    for (const bool doubleSpeed : {false, true})
    {
        // Double speed halves only the pop's duration, so a crit's 0.3 s becomes 0.15 s. The
        // words, colours and starting size must stay as they were.
        scene.datas.SetX2Combat(doubleSpeed);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.kind) + (doubleSpeed ? " at double speed" : ""));
            c.raise();
            // Read before any frame runs, so the values are those the number was given when it was
            // raised.
            const DamageIndicator& number = Newest(display);
            EXPECT_EQ(number.text(), c.text);
            EXPECT_EQ(number.topColor(), c.row->color);
            EXPECT_EQ(number.bottomColor(), c.row->secondaryColor);
            EXPECT_EQ(number.outlineColor(), c.row->outlineColor);
            EXPECT_EQ(number.m_icon->GetObject().activeSelf(), !c.row->icon.empty());
            EXPECT_FLOAT_EQ(number.popFrom(), c.popFrom);
            EXPECT_FLOAT_EQ(number.popDuration(), doubleSpeed ? c.popDuration * 0.5f : c.popDuration);
        }
    }
    EXPECT_EQ(styles.trueDamage.color, Color::White()) << "true damage shows in white";
}

TEST_F(DamageIndicatorTest, ANumbersSizeFollowsItsShareOfTheAverageHitPoints)
{
    EntityCombatUI& display = DisplayOf(Enemy());
    // A round average makes the shares easy to follow: 200 is 0.2 of it, 100 is 0.1. The sizes
    // below fit a straight line from 0.5 for nothing to 1.5 at a fifth of the average, and stay at
    // 1.5 beyond that, as with 400.
    display.hpData.averageHp = 1000.0f;
    const auto sizeOfHit = [&](std::int32_t damage)
    {
        display.OnHpLost(damage, 1.0f, Hit(damage));
        // Long enough for the 0.1 s pop to end, and short enough that the number is still in the
        // list when its scale is read.
        RunSeconds(0.4f);
        return Newest(display).scale();
    };
    EXPECT_FLOAT_EQ(sizeOfHit(200), 1.5f);
    EXPECT_FLOAT_EQ(sizeOfHit(400), 1.5f);
    EXPECT_FLOAT_EQ(sizeOfHit(100), 1.0f);
    EXPECT_FLOAT_EQ(sizeOfHit(0), 0.5f);
    EXPECT_EQ(ScaleX(display.m_healthBar), 1.0f) << "a hit of nothing leaves the bars";
    const RectTransform& node = *Newest(display).GetObject().GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(node.localScale().x, 0.5f) << "the pop ends at the number's size";
}

TEST_F(DamageIndicatorTest, ARealCritShowsNoSignAndADodgeShowsWhiteAtItsOwnScale)
{
    ASensibleEntity& enemy = Enemy();
    EntityCombatUI& display = DisplayOf(enemy);
    // Goes through the real damage resolution: 100 with a critical factor of 2 is 200. The number
    // shows what was lost, not the amount passed in.
    enemy.TakeDamage(Hit(100, true, DamageType::True), 1);
    const DamageIndicator& crit = Newest(display);
    EXPECT_EQ(crit.text(), "200");
    EXPECT_EQ(crit.GetObject().GetComponent<RectTransform>()->localScale().x, 3.0f) << "it pops from 3";

    enemy.onDodge.Invoke();
    const DamageIndicator& dodge = Newest(display);
    EXPECT_EQ(dodge.text(), "DODGED");
    EXPECT_EQ(dodge.m_damageText->fontSize, DamageIndicator::kDodgeFontSize);
    EXPECT_EQ(dodge.m_damageText->color, Color::White());
    EXPECT_FALSE(dodge.m_icon->GetObject().activeSelf());
    // The dodge is given no pop from 2 or 3 to check; what counts is that it stands at scale 1
    // after 0.3 s, well before numbers are removed.
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(dodge.GetObject().GetComponent<RectTransform>()->localScale().x, 1.0f);
}

TEST_F(DamageIndicatorTest, NumbersOfOneFrameStackNewestLowestAndRiseThroughAFrozenFight)
{
    ASensibleEntity& enemy = Enemy();
    EntityCombatUI& display = DisplayOf(enemy);
    // No frame runs between the hits. Each new number starts at height 0 and lifts the ones before
    // it by 100, so the first ends at 200 and the second at 100. The list keeps the oldest first.
    for (int i = 0; i < 3; ++i)
        enemy.TakeDamage(Hit(10, false, DamageType::True), 1);
    ASSERT_EQ(display.m_damageIndicatorList.size(), 3u);
    EXPECT_EQ(LocalY(display.m_damageIndicatorList[0]), 200.0f);
    EXPECT_EQ(LocalY(display.m_damageIndicatorList[1]), 100.0f);
    EXPECT_EQ(LocalY(display.m_damageIndicatorList[2]), 0.0f);

    // The spell focus stops game time; the numbers run on real time.
    scene.engine.time().timeScale = 0.0f;
    // Held as a `Ref`, which turns false when the number is destroyed, so its end can be checked
    // after it has left the list.
    const Ref<DamageIndicator> newest = display.m_damageIndicatorList.back();
    RunSeconds(0.4f);
    EXPECT_GT(LocalY(newest), 50.0f);
    EXPECT_EQ(newest->m_group->alpha(), 1.0f) << "the fade waits 0.56 s";
    // 0.7 s in all, between the start of the fade at 0.56 s and the end at 0.8 s. The last step
    // brings the total to 0.85 s, just past the end.
    RunSeconds(0.3f);
    EXPECT_LT(newest->m_group->alpha(), 1.0f);
    RunSeconds(0.15f);
    EXPECT_FALSE(newest) << "gone at 0.8 s of real time";
    EXPECT_TRUE(display.m_damageIndicatorList.empty());
}

} // namespace
} // namespace ostrel::testing
