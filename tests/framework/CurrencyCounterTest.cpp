#include "framework/CurrencyCounter.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "framework/ApplicationManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ostrel
{
namespace
{

class CurrencyCounterTest : public ::testing::Test
{
protected:
    CurrencyCounterTest() : engine(EngineSettings{.frameStep = 0.125})
    {
        Canvas& canvas = UiFactory::CreateCanvas(engine, "Money");
        RectTransform& parent = UiFactory::CreateNode(canvas.GetObject(), "Counter", {200.0f, 50.0f});
        parent.anchoredPosition = {10.0f, 20.0f};
        Engine::BuildScope build(engine);
        counter = parent.GetObject().AddComponent<CurrencyCounter>();
        text = UiFactory::CreateNode(parent.GetObject(), "Amount").GetObject().AddComponent<Text>();
        text->color = Color{0.0f, 1.0f, 0.0f, 1.0f};
        counter->m_counterTextArray = {text};
        counter->m_rectTransformParent = &parent;
        counter->m_canvasGroup = parent.GetObject().AddComponent<CanvasGroup>();
        counter->m_hiddenOffset = {0.0f, 200.0f};
        counter->m_useFade = true;
    }

    void Update(std::uint64_t amount, float time = -1.0f)
    {
        counter->UpdateDisplay(amount, "", time, false, "0");
    }

    Engine engine;
    CurrencyCounter* counter = nullptr;
    Text* text = nullptr;
};

TEST_F(CurrencyCounterTest, SmallChangesJumpWithABurstAndLargerOnesCount)
{
    counter->SetCurrencyInstant(100.0, "", false, "0");
    EXPECT_EQ(text->text(), "100");

    Update(103);
    EXPECT_EQ(text->text(), "103");
    EXPECT_FALSE(counter->isCounting());
    engine.RunFrames(1);
    EXPECT_NE(text->GetTransform().localScale, Vec3::One()) << "the burst punches the text";

    Update(107);
    EXPECT_TRUE(counter->isCounting());
    EXPECT_EQ(text->text(), "103");
    engine.RunFrames(4);
    EXPECT_DOUBLE_EQ(counter->currentCurrency(), 105.0);
    engine.RunFrames(4);
    EXPECT_FALSE(counter->isCounting());
    EXPECT_EQ(text->text(), "107");
    EXPECT_EQ(text->GetTransform().localScale, Vec3::One());
}

TEST_F(CurrencyCounterTest, AmountsAreWrittenInThePlayersCulture)
{
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    ApplicationManager::ResetStatics();
    const Culture& player = ApplicationManager::currentCulture();
    counter->SetCurrencyInstant(1234.5, "", false, "#,##0.0");
    EXPECT_EQ(text->text(), player.FormatNumber(1234.5, "#,##0.0"));
    EXPECT_NE(text->text(), Culture::EnGb().FormatNumber(1234.5, "#,##0.0")) << player.name();
    counter->SetCurrencyInstant(2500.0, "", true, "");
    EXPECT_EQ(text->text(), "2" + player.decimalSeparator() + "5K");
    unsetenv("LC_ALL");
    ApplicationManager::ResetStatics();
}

TEST_F(CurrencyCounterTest, ADecreaseCountsDownOverTheGivenTime)
{
    counter->SetCurrencyInstant(1000.0, "", false, "0");
    Update(500, 2.0f);
    engine.RunFrames(8);
    EXPECT_DOUBLE_EQ(counter->currentCurrency(), 750.0);
    EXPECT_EQ(text->text(), "750");
    engine.RunFrames(8);
    EXPECT_EQ(text->text(), "500");
}

TEST_F(CurrencyCounterTest, AHiddenCounterShowsTheFinalAmountAtOnceWithoutEffects)
{
    counter->SetCurrencyInstant(0.0, "", false, "0");
    counter->GetObject().SetActive(false);
    counter->UpdateDisplay(1234567, "x", -1.0f, true, "0");
    EXPECT_EQ(text->text(), "x1.23M");
    EXPECT_FALSE(counter->isCounting());
    EXPECT_EQ(text->GetTransform().localScale, Vec3::One());
}

TEST_F(CurrencyCounterTest, DeactivationStopsTheCountAndResetsTheEffects)
{
    counter->SetCurrencyInstant(0.0, "", false, "0");
    counter->ShakeFx();
    EXPECT_EQ(text->color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    Update(50);
    counter->GetObject().SetActive(false);
    EXPECT_FALSE(counter->isCounting());
    EXPECT_EQ(text->color, (Color{0.0f, 1.0f, 0.0f, 1.0f}));
}

TEST_F(CurrencyCounterTest, SlidesAndFadesBetweenTheShownAndHiddenPlaces)
{
    RectTransform& parent = *counter->m_rectTransformParent;
    counter->Init();
    EXPECT_EQ(counter->AnchorPosArray()[0], (Vec2{10.0f, 220.0f}));
    counter->ResetToHiddenPos();
    EXPECT_EQ(parent.anchoredPosition, (Vec2{10.0f, 220.0f}));
    EXPECT_EQ(counter->m_canvasGroup->alpha(), 0.0f);

    counter->SetVisible(true, false);
    engine.RunFrames(4);
    EXPECT_EQ(parent.anchoredPosition, (Vec2{10.0f, 20.0f}));
    EXPECT_EQ(counter->m_canvasGroup->alpha(), 1.0f);

    counter->m_useDynamicWidthOffset = true;
    counter->m_hiddenOffset = {300.0f, 0.0f};
    counter->SetVisible(false, true);
    EXPECT_EQ(parent.anchoredPosition, (Vec2{-190.0f, 20.0f}));
}

} // namespace
} // namespace ostrel
