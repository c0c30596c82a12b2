/*
 * Builds a hero card on the fixture's canvas and checks it from outside: the first test calls Init
 * and reads the widgets back, the second taps the card through the input driver. Feedback is
 * observed through a logging haptics object and a playSound subscriber, whose entries share one
 * list with the card's onClick so that their order can be compared.
 */
#include "screens/heroes/HeroCharacterCard.h"

#include "engine/platform/Platform.h"
#include "framework/UIServices.h"
#include "screens/heroes/HeroCharacterCardBuilder.h"
#include "tests/screens/heroes/CardsFixture.h"

#include <array>
#include <memory>

namespace ostrel
{
namespace
{

class HeroCharacterCardTest : public testing::CardsFixture
{
protected:
    // Every call builds another card; the node name is the one ClickNode looks up in the tap test.
    HeroCharacterCard& Card() { return HeroCharacterCardBuilder::Build(*canvas, "HeroCard", assets); }
};

TEST_F(HeroCharacterCardTest, TheTokenBarTakesItsColourTextAndIconFromTheFillAndTheMaximum)
{
    struct Case
    {
        const char* name;
        float fill;
        bool maxOut;
        std::string text;
        float shownFill;
        HeroCharacterCard::ProgressColor color;
        // Follows the raw fill, not maxOut: a maxed hero at 0.2 shows a full bar without the icon,
        // at 1.0 with it.
        bool icon;
    };
    const std::array cases{
        Case{"filling", 0.5f, false, "3/6", 0.5f, HeroCharacterCard::Filling, false},
        Case{"almost", 0.999f, false, "5/6", 0.999f, HeroCharacterCard::Filling, false},
        Case{"tokens equal to the cost", 1.0f, false, "6/6", 1.0f, HeroCharacterCard::Full, true},
        Case{"maxed", 0.2f, true, "MAX", 1.0f, HeroCharacterCard::Maxed, false},
        Case{"maxed with a full bar", 1.0f, true, "MAX", 1.0f, HeroCharacterCard::Maxed, true},
    };
    OwnHero("Kops", 10);
    // One card serves all the cases, so each Init must also undo what the last one set, such as
    // the icon left on by "tokens equal to the cost".
    HeroCharacterCard& card = Card();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Maxed cases pass "9/9", so the expected "MAX" can only come from the card itself.
        card.Init("Kops", c.text == "MAX" ? "9/9" : c.text, c.fill, true, c.maxOut);
        EXPECT_EQ(card.m_progressionText->text(), c.text);
        EXPECT_FLOAT_EQ(card.m_progressionFillImg->fillAmount(), c.shownFill);
        EXPECT_EQ(card.m_progressionFillImg->color, card.m_colors[c.color]);
        EXPECT_EQ(card.m_ascensionAvailableIcon->activeSelf(), c.icon);
        EXPECT_EQ(card.m_progressionCanvasGroup->alpha(), 1.0f);
    }
    card.Init("Kops", "", 0.0f, false, false);
    EXPECT_EQ(card.m_progressionCanvasGroup->alpha(), 0.0f);
    EXPECT_EQ(card.m_levelTxtList[0]->text(), "LV 10");
}

TEST_F(HeroCharacterCardTest, ATapBuzzesPlaysTheSelectionSoundThenNamesTheHero)
{
    auto haptics = std::make_unique<LoggingHaptics>();
    // Ownership moves to Platform on the next line; this pointer keeps the log readable.
    LoggingHaptics* played = haptics.get();
    Platform::Use(std::move(haptics));
    std::vector<std::string> order;
    const EventToken sound = UIServices::playSound.Add(
        [&](UIServices::Sound s)
        {
            // An empty haptics log here means the sound came first, and the different entry then
            // fails the final comparison.
            if (s == UIServices::Sound::SelectionFeedback)
                order.push_back(played->played().empty() ? "sound before haptic" : "sound");
        });
    HeroCharacterCard& card = Card();
    card.Init("Psilo", "0/1", 0.0f, true, false);
    card.onClick.Add([&](const std::string& id) { order.push_back(id); });
    engine.Step();

    ASSERT_TRUE(driver.ClickNode("HeroCard"));
    engine.Step();
    UIServices::playSound.Remove(sound);
    EXPECT_EQ(order, (std::vector<std::string>{"sound", "Psilo"}));
    EXPECT_EQ(played->played(), std::vector{AHaptics::Pattern::LightImpact});
}

} // namespace
} // namespace ostrel
