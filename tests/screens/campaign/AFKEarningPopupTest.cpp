// The offline-earnings popup on the real game against the backend stand-in, opened from the hub's
// chest after time away on the injected UTC clock (which the stand-in follows): what it shows is
// what the collection grants, capped at 12 hours, with a level-up inside the window, doubled
// after a video, and refused with nothing to collect; and a picture of the popup.
#include "screens/campaign/AFKEarningPopup.h"

#include "engine/platform/Platform.h"
#include "framework/UiTheme.h"
#include "progression/CatalogManager.h"
#include "tests/screens/campaign/QuestAndEarningGame.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrel
{
namespace
{

using testing::HubGame;
using testing::QuestAndEarningGame;

constexpr std::uint32_t kHour = QuestAndEarningGame::kHour;

class AFKEarningPopupTest : public ::testing::Test
{
protected:
    ~AFKEarningPopupTest() override
    {
        HubGame::ForgetProcessState();
        Platform::UseStandIns();
    }

    struct Shown
    {
        std::string time;
        int xp = 0;
        int sc = 0;
        int he = 0;
        int hc = 0;
    };
    struct Balances
    {
        int xp = 0;
        int sc = 0;
        int he = 0;
        int hc = 0;
    };

    // The chest opens the popup; what it shows after a moment.
    static Shown OpenFromChest(QuestAndEarningGame& game)
    {
        EXPECT_TRUE(game.game().player().ClickNode("Chest"));
        game.game().Read();
        AFKEarningPopup& popup = game.earnings();
        EXPECT_EQ(game.game().ui().activePopup(), &popup);
        return {QuestAndEarningGame::TextOf(popup.m_timeText),
                QuestAndEarningGame::Amount(popup.m_xpEarningUI),
                QuestAndEarningGame::Amount(popup.m_softEarningUI),
                QuestAndEarningGame::Amount(popup.m_essenceEarningUI),
                QuestAndEarningGame::Amount(popup.m_hardEarningUI)};
    }
    static Balances Read(QuestAndEarningGame& game)
    {
        return {game.game().profile().Experience(), game.Balance("SC"), game.Balance("HE"),
                game.Balance("HC")};
    }
    // The collection's grant, each currency against what the popup showed times `multiplier`.
    static void ExpectGranted(const Balances& before, const Balances& after, const Shown& shown,
                              int multiplier)
    {
        EXPECT_EQ(after.xp - before.xp, shown.xp * multiplier);
        EXPECT_EQ(after.sc - before.sc, shown.sc * multiplier);
        EXPECT_EQ(after.he - before.he, shown.he * multiplier);
        EXPECT_EQ(after.hc - before.hc, shown.hc * multiplier);
    }
    static int HourlySC(QuestAndEarningGame& game) { return game.game().catalog().passiveEarningSC_base; }
};

TEST_F(AFKEarningPopupTest, TheCollectionGrantsWhatThePopupShowsUpToTwelveHoursAway)
{
    struct Case
    {
        const char* name;
        std::uint32_t away;
        const char* shownTime;
        int earningHours;
    };
    const Case cases[] = {
        {"one hour", kHour, "01:00:00", 1},
        {"twelve hours", 12 * kHour, "12:00:00", 12},
        {"twenty hours, counted as twelve", 20 * kHour, "12:00:00", 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HubGame hub;
        QuestAndEarningGame game(hub);
        ASSERT_TRUE(game.EnterHub());
        game.game().clock().Advance(c.away);
        const Shown shown = OpenFromChest(game);
        EXPECT_EQ(shown.time, c.shownTime);
        EXPECT_EQ(shown.xp, ServerAmounts::kExperiencePerHour * c.earningHours);
        EXPECT_EQ(shown.sc, HourlySC(game) * c.earningHours) << "world 0 earns the base rate";
        EXPECT_EQ(QuestAndEarningGame::TextOf(game.earnings().m_softEarningUI->m_earningSpeedValue),
                  std::to_string(HourlySC(game)) + "/h");
        EXPECT_TRUE(game.earnings().HaveSomethingToCollect());

        const Balances before = Read(game);
        ASSERT_TRUE(game.game().player().ClickNode("CollectEarning"));
        ASSERT_TRUE(game.WaitForAnswer());
        ExpectGranted(before, Read(game), shown, 1);
        EXPECT_FALSE(HubGame::Shown(&game.earnings())) << "a collection closes the popup";
        EXPECT_FALSE(game.earnings().HaveSomethingToCollect()) << "the time away starts again";
        EXPECT_EQ(game.game().hub().indexReward(), 0) << "the chest shows it is empty";
    }
}

TEST_F(AFKEarningPopupTest, ALevelUpInsideTheWindowEarnsFromItWithinTwelveHoursOfTheLastCollection)
{
    struct Case
    {
        const char* name;
        std::uint32_t levelUpAfter;
        std::uint32_t seenAfter;
        int earningHours;
    };
    const Case cases[] = {
        {"level-up after 4 hours, seen at 10", 4 * kHour, 10 * kHour, 6},
        {"level-up after 13 hours: only the stocks", 13 * kHour, 15 * kHour, 0},
    };
    constexpr int kStockedSC = 250;
    constexpr int kStockedXP = 7;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HubGame hub;
        QuestAndEarningGame game(hub);
        ASSERT_TRUE(game.EnterHub());
        const std::int64_t collected = game.game().profile().earningGetTime;
        // What the server leaves at a level-up: the earnings so far put aside, the rate's clock reset.
        game.SetAccountValue("lastLvlUpTime",
                             std::to_string(collected + std::int64_t{c.levelUpAfter} * 1000));
        game.SetAccountValue("stockedSC", std::to_string(kStockedSC));
        game.SetAccountValue("stockedXP", std::to_string(kStockedXP));
        game.game().clock().Advance(c.seenAfter);

        const Shown shown = OpenFromChest(game);
        EXPECT_EQ(shown.sc, kStockedSC + HourlySC(game) * c.earningHours);
        EXPECT_EQ(shown.xp, kStockedXP + ServerAmounts::kExperiencePerHour * c.earningHours);
        const Balances before = Read(game);
        ASSERT_TRUE(game.game().player().ClickNode("CollectEarning"));
        ASSERT_TRUE(game.WaitForAnswer());
        ExpectGranted(before, Read(game), shown, 1);
        EXPECT_DOUBLE_EQ(game.game().profile().stockedSC, 0.0) << "the stocks are paid out";
    }
}

TEST_F(AFKEarningPopupTest, AWatchedVideoCollectsTwiceAndOnlyOnce)
{
    HubGame hub;
    QuestAndEarningGame game(hub);
    ASSERT_TRUE(game.EnterHub());
    game.game().clock().Advance(3 * kHour);
    const Shown shown = OpenFromChest(game);
    EXPECT_EQ(shown.sc, 3 * HourlySC(game));

    // No video to watch: nothing is collected and the popup stays.
    game.game().run().services().mediation().SetRewardedVideoAvailable(false);
    const Balances before = Read(game);
    ASSERT_TRUE(game.game().player().ClickNode("CollectEarningX2"));
    game.game().Read();
    EXPECT_EQ(game.game().ui().activePopup(), &game.earnings());
    EXPECT_EQ(game.Balance("SC"), before.sc);

    game.game().run().services().mediation().SetRewardedVideoAvailable(true);
    ASSERT_TRUE(game.game().player().ClickNode("CollectEarningX2"));
    ASSERT_TRUE(game.game().AdvanceUntil([&game] { return !HubGame::Shown(&game.earnings()); }));
    ASSERT_TRUE(game.WaitForAnswer());
    ExpectGranted(before, Read(game), shown, 2);

    // Opened again at once, there is nothing left to double.
    const Balances after = Read(game);
    const Shown empty = OpenFromChest(game);
    EXPECT_EQ(empty.sc, 0);
    ASSERT_TRUE(game.game().player().ClickNode("CollectEarningX2"));
    ASSERT_TRUE(game.WaitForAnswer());
    ExpectGranted(after, Read(game), empty, 2);
}

TEST_F(AFKEarningPopupTest, WithNothingToCollectTheServerRefusesAndThePopupStaysAsItWas)
{
    HubGame hub;
    QuestAndEarningGame game(hub);
    ASSERT_TRUE(game.EnterHub());
    EXPECT_FALSE(game.earnings().HaveSomethingToCollect());
    EXPECT_EQ(game.game().hub().indexReward(), 0);
    const Shown shown = OpenFromChest(game);
    EXPECT_EQ(shown.time, "00:00:00");
    AFKEarningPopup& popup = game.earnings();
    for (const Ref<EarningUI>* row :
         {&popup.m_xpEarningUI, &popup.m_softEarningUI, &popup.m_essenceEarningUI, &popup.m_hardEarningUI})
        EXPECT_FALSE(QuestAndEarningGame::RowShown(*row)) << "empty rows are hidden";

    const Balances before = Read(game);
    ASSERT_TRUE(game.game().player().ClickNode("CollectEarning"));
    EXPECT_TRUE(game.game().ui().isProcessingPopupOpen());
    ASSERT_TRUE(game.WaitForAnswer());
    EXPECT_EQ(game.game().ui().activePopup(), &popup) << "a refused collection leaves the popup open";
    EXPECT_EQ(QuestAndEarningGame::TextOf(popup.m_timeText), "00:00:00");
    EXPECT_FALSE(QuestAndEarningGame::RowShown(popup.m_softEarningUI));
    const Balances after = Read(game);
    EXPECT_EQ(after.sc, before.sc);
    EXPECT_EQ(after.xp, before.xp);
}

TEST_F(AFKEarningPopupTest, TheEarningsPicture)
{
    std::string error;
    std::unique_ptr<HubGame> hub = HubGame::Pictured(error);
    if (!hub)
        GTEST_SKIP() << "no software renderer: " << error;
    auto game = std::make_unique<QuestAndEarningGame>(*hub);
    ASSERT_TRUE(game->EnterHub());
    game->game().clock().Advance(5 * kHour);
    OpenFromChest(*game);
    const std::optional<Image> picture = game->game().TakePicture("earnings.png");
    ASSERT_TRUE(picture);
    EXPECT_TRUE(HubGame::Near(game->game().ColourAt(*picture, "EarningFrame", {0.0f, -300.0f}),
                              UiTheme::kPopupFrame));
    EXPECT_FALSE(HubGame::Near(game->game().ColourAt(*picture, "SCEarning"), UiTheme::kPopupFrame))
        << "the gold row shows";
    EXPECT_FALSE(HubGame::Near(game->game().ColourAt(*picture, "CollectEarning"), UiTheme::kPopupFrame));
}

} // namespace
} // namespace ostrel
