// Team set-up's bench of cards over the formation grid with a hero being dragged out, and the same
// with a reward popup opened over it, drawn by the software renderer and left as
// build/bench-cards.png and build/cards.png for a person to look at.
#include "tests/screens/heroes/BenchFixture.h"

#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "screens/heroes/RewardCard.h"
#include "screens/heroes/RewardClaimPopup.h"
#include "screens/heroes/RewardClaimPopupBuilder.h"

#include <filesystem>

namespace ostrel
{
namespace
{

constexpr Color kBackground = Color::FromRgb(0x101018);

std::unique_ptr<ARenderBackend> Offscreen(std::string& error)
{
    return SdlOffscreenBackend::Create({540.0f, 960.0f}, error);
}

bool Near(Color a, Color b)
{
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

class BenchPictureTest : public testing::BenchFixture
{
protected:
    BenchPictureTest() : BenchFixture(Offscreen(error)) {}

    // Drags Brutos out of the bench, over ally spot 5, with Kops and Lyra already placed; returns
    // the point the card is held at.
    Vec2 DragBrutosOverTheGrid()
    {
        driver.Tap(CardPoint("Kops"));
        driver.Tap(CardPoint("Lyra"));
        Settle();
        const Vec2 from = CardPoint("Brutos");
        const Vec2 over = Screen(Ally(5).position());
        Hold(from, {from + Vec2{0.0f, -30.0f}, over});
        EXPECT_EQ(Card("Brutos").draggingState(), BenchCharacterCard::DraggingState::Dragged);
        engine.RunFrames(20);
        return over;
    }

    std::string error;
};

TEST_F(BenchPictureTest, TheBenchShowsItsCardsUnderTheGridWithTheDraggedHeroOverIt)
{
    if (!render)
        GTEST_SKIP() << "no software renderer: " << error;
    const Vec2 over = DragBrutosOverTheGrid();

    const std::string path = (std::filesystem::current_path() / "bench-cards.png").string();
    ASSERT_TRUE(render->backend().SaveScreenshot(path));
    Release(over);
    const auto image = LoadPng(path, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);
    const auto pixel = [&](Vec2 at)
    { return image->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)); };
    EXPECT_FALSE(Near(pixel(over), kBackground)) << "the dragged card over the grid";
    EXPECT_FALSE(Near(pixel(CardPoint("Izael")), kBackground)) << "a card on the bench";
    EXPECT_NE(pixel(CardPoint("Izael")), pixel(CardPoint("Kops"))) << "a card on the grid is shaded";
    EXPECT_FALSE(Near(pixel(Screen(Ally(0).position()) + Vec2{0.0f, -20.0f}), kBackground)) << "Kops placed";
}

TEST_F(BenchPictureTest, ARewardPopupOpensOverTheBenchWhileACardIsDragged)
{
    if (!render)
        GTEST_SKIP() << "no software renderer: " << error;
    const Vec2 over = DragBrutosOverTheGrid();
    RewardClaimPopup& popup = RewardClaimPopupBuilder::Build(canvas->GetObject(), assets);
    popup.GetObject().SetActive(true);
    popup.Init({{RewardType::Character, 3, "Kops"},
                {RewardType::Item, 1, "Sword_Epic"},
                {RewardType::Currency, 500, "SC"},
                {RewardType::Currency, 20, "HC"}});
    engine.RunFrames(5);
    ASSERT_EQ(popup.rewardList().size(), 4u);

    const std::string path = (std::filesystem::current_path() / "cards.png").string();
    ASSERT_TRUE(render->backend().SaveScreenshot(path));
    Release(over);
    const auto image = LoadPng(path, error);
    ASSERT_TRUE(image) << error;
    const UiRect first =
        popup.rewardList().front()->GetObject().GetComponent<RectTransform>()->GetWorldRect();
    const Color card =
        image->GetPixel(static_cast<int>(first.center().x), static_cast<int>(first.center().y));
    EXPECT_FALSE(Near(card, kBackground)) << "the popup's first reward card is drawn";
}

} // namespace
} // namespace ostrel
