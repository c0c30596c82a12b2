// The reward popup driven by touches on the main scene: a mixed grant shown as one card per
// line in order, each call replacing the last one's cards, its two ways of closing (each raising
// the closed event once), and its picture, left as build/reward-popup.png.
#include "tests/screens/heroes/HeroScreenFixture.h"

#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <filesystem>

namespace ostrel::testing
{
namespace
{

// One reward of each kind; the picture test adds six more to it.
const std::vector<RewardInfo> kMixedGrant{
    {RewardType::Character, 3, "Kops"},
    {RewardType::Item, 1, "Sword_Epic"},
    {RewardType::Currency, 500, "SC"},
};

class RewardClaimPopupTest : public HeroScreenFixture
{
protected:
    // The backend is null for the touch tests; the picture test hands in one that can be saved to
    // a file.
    explicit RewardClaimPopupTest(std::unique_ptr<ARenderBackend> backend = nullptr)
        : HeroScreenFixture(std::move(backend))
    {
        OpenHub();
    }

    // Opens the popup as the screens that grant do, with a fresh subscription to its closing.
    void Open(const std::vector<RewardInfo>& rewards)
    {
        // The popup is opened through the manager, which must know it as the active popup, and is
        // filled before the handler is added. The two frames let it settle before a test reads
        // positions or taps.
        uiManager->OpenPopup<RewardClaimPopup>().Init(rewards);
        rewardPopup->onClosed.Add([this] { ++closed; });
        driver.AdvanceFrames(2);
    }

    std::vector<std::string> Counts() const
    {
        std::vector<std::string> counts;
        for (const Ref<RewardCard>& card : rewardPopup->rewardList())
            counts.push_back(card->m_countText->text());
        return counts;
    }

    // Counts the children in the scene, while Counts reads the popup's own list. A card dropped
    // from the list but left in the container shows up only here.
    std::size_t CardsInContainer() const { return rewardPopup->m_rewardCardParent->childCount(); }

    int closed = 0;
};

TEST_F(RewardClaimPopupTest, AMixedGrantShowsOneCardPerRewardInOrderAndASecondGrantReplacesThem)
{
    Open(kMixedGrant);
    ASSERT_EQ(rewardPopup->rewardList().size(), 3u);
    EXPECT_EQ(CardsInContainer(), 3u);
    EXPECT_EQ(Counts(), (std::vector<std::string>{"x3", "x1", "x500"}));
    const std::vector<Ref<RewardCard>>& cards = rewardPopup->rewardList();
    EXPECT_EQ(cards[0]->m_icon->sprite.texture, "portrait_Kops");
    EXPECT_TRUE(cards[0]->m_characterPiece->activeSelf()) << "hero tokens carry the piece marker";
    EXPECT_FALSE(cards[1]->m_characterPiece->activeSelf());
    EXPECT_EQ(cards[2]->m_icon->sprite.texture, content.assets.GetCurrencyAssets("SC")->sprite);
    // The grid lays the cards out left to right on one row, inside the frame.
    const UiRect first = cards[0]->GetObject().GetComponent<RectTransform>()->GetWorldRect();
    // The left edge of the third card must lie beyond the right edge of the first, and equal y
    // values put them on one row.
    const UiRect third = cards[2]->GetObject().GetComponent<RectTransform>()->GetWorldRect();
    EXPECT_FLOAT_EQ(first.y, third.y);
    EXPECT_LT(first.max().x, third.x);

    // Init is called on the popup while it is still open, without closing it first. The children
    // are counted after a frame has passed.
    rewardPopup->Init({{RewardType::Currency, 20, "HC"}});
    driver.AdvanceFrames(1);
    EXPECT_EQ(Counts(), (std::vector<std::string>{"x20"}));
    EXPECT_EQ(CardsInContainer(), 1u) << "the first grant's cards are gone";
    // An empty grant is valid and leaves no cards, neither in the list nor in the container.
    rewardPopup->Init({});
    driver.AdvanceFrames(1);
    EXPECT_TRUE(rewardPopup->rewardList().empty());
    EXPECT_EQ(CardsInContainer(), 0u);
}

TEST_F(RewardClaimPopupTest, TheBackdropAndTheCloseButtonEachCloseItOnceAndATapOnTheFrameDoesNot)
{
    Open(kMixedGrant);
    ASSERT_TRUE(driver.ClickNode("Frame"));
    EXPECT_TRUE(rewardPopup->GetObject().activeSelf()) << "a tap on the frame is not a tap on the backdrop";
    ASSERT_TRUE(driver.ClickNode("Count")) << "nor is a tap on a card";
    EXPECT_TRUE(rewardPopup->GetObject().activeSelf());
    EXPECT_EQ(closed, 0);

    driver.Tap({20.0f, 20.0f}); // the dimmed corner above the frame
    EXPECT_FALSE(rewardPopup->GetObject().activeSelf());
    // Closing must also clear the manager's active popup, not just hide the object.
    EXPECT_EQ(uiManager->activePopup(), nullptr);
    EXPECT_EQ(closed, 1);

    closed = 0;
    // Open adds a second handler to the same popup. A count of 1 after this closing shows that the
    // first handler did not stay subscribed; with both left it would be 2.
    Open(kMixedGrant);
    ASSERT_TRUE(driver.ClickNode("Close"));
    EXPECT_FALSE(rewardPopup->GetObject().activeSelf());
    EXPECT_EQ(closed, 1);
    // Runs on for two frames so that an event raised late, after the closing itself, would be
    // counted too.
    driver.AdvanceFrames(2);
    EXPECT_EQ(closed, 1) << "the closed event fires once a showing";
}

std::unique_ptr<ARenderBackend> Offscreen(std::string& error)
{
    return SdlOffscreenBackend::Create(UiTheme::kScreenSize, error);
}

class RewardClaimPopupPictureTest : public RewardClaimPopupTest
{
protected:
    RewardClaimPopupPictureTest() : RewardClaimPopupTest(Offscreen(error)) {}

    std::string error;
};

bool Near(Color a, Color b)
{
    // Compares red, green and blue and ignores alpha. The tolerance of 0.03 is about 7 steps of a
    // 0 to 255 channel, so small rounding differences still count as the same colour.
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

TEST_F(RewardClaimPopupPictureTest, AGrantOfHeroesItemsAndCurrenciesIsDrawnWhole)
{
    // Without a renderer there is no picture to check, so the test is skipped, not failed.
    if (!render)
        GTEST_SKIP() << "no software renderer: " << error;
    // Three rewards from the shared grant and six more make nine cards, enough to test the layout
    // with more than the short row above.
    std::vector<RewardInfo> grant = kMixedGrant;
    for (const RewardInfo& more : std::vector<RewardInfo>{{RewardType::Character, 10, "Lyra"},
                                                          {RewardType::Character, 1, "Zhang"},
                                                          {RewardType::Item, 2, "Helmet_Legendary"},
                                                          {RewardType::Item, 1, "Sword_Common"},
                                                          {RewardType::Currency, 1500, "HC"},
                                                          {RewardType::Currency, 25000, "HE"}})
        grant.push_back(more);
    Open(grant);
    driver.AdvanceFrames(5);

    const std::string path = (std::filesystem::current_path() / "reward-popup.png").string();
    ASSERT_TRUE(render->backend().SaveScreenshot(path));
    const auto image = LoadPng(path, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);
    // A sample at half height near the left edge gives the frame's own colour, against which the
    // cards are compared. Moving the frame in the layout means choosing this point again.
    const Color frame = image->GetPixel(30, 480);
    for (const Ref<RewardCard>& card : rewardPopup->rewardList())
    {
        const Vec2 centre = card->GetObject().GetComponent<RectTransform>()->GetWorldRect().center();
        // World y grows upwards and image rows grow downwards, so y is flipped: a centre at y 600
        // is read from row 360.
        const Color drawn = image->GetPixel(static_cast<int>(centre.x), static_cast<int>(960.0f - centre.y));
        // A card that was not drawn would leave the frame's colour at its centre. The count text
        // names the card that failed.
        EXPECT_FALSE(Near(drawn, frame)) << card->m_countText->text();
    }
}

} // namespace
} // namespace ostrel::testing
