// The height sorter: steps against the camera, the writes it makes and skips, base-order changes
// through the order component, the pivot offset and the values the manager publishes.
#include "staging/IsometricSpriteSorter.h"

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "staging/IsometricSpriteSorterManager.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace ostrel::testing
{
namespace
{

// A marker order that the sorter does not produce for the figures marked with it. Finding it after
// a frame means that nothing was written.
constexpr std::int32_t kUntouched = 123456;

class SorterTest : public ::testing::Test
{
protected:
    SorterTest()
    {
        // Both values are static and outlive a test, and the manager overwrites them, so they are
        // reset here to keep the tests independent of their order.
        IsometricSpriteSorter::sortingStep = 50;
        IsometricSpriteSorter::currentCameraY = 0.0f;
    }

    struct Figure
    {
        IsometricSpriteSorter* sorter;
        std::vector<SpriteRenderer*> sprites;
    };

    // A figure whose feet stand at height `y`, with sprites of base orders 0 and 10.
    Figure MakeFigure(float y)
    {
        Figure figure;
        {
            Engine::BuildScope build(engine);
            Object* root = engine.CreateObject("figure");
            root->transform().localPosition = {0.0f, y, 0.0f};
            for (std::int32_t order : {0, 10})
            {
                auto* sprite = engine.CreateObject("part", root)->AddComponent<SpriteRenderer>("ui/white");
                // The orders are set before AddAllSprites runs, because 0 and 10 are to become the
                // base orders to which the step's share is added.
                sprite->sortingOrder = order;
                figure.sprites.push_back(sprite);
            }
            figure.sorter = root->AddComponent<IsometricSpriteSorter>();
            figure.sorter->AddAllSprites();
        }
        return figure;
    }

    static void Touch(const Figure& figure)
    {
        // Only the renderers are overwritten, not the sorter's records, so the next real write
        // brings back base order plus step.
        for (SpriteRenderer* sprite : figure.sprites)
            sprite->sortingOrder = kUntouched;
    }

    Engine engine;
};

TEST_F(SorterTest, ALowerFigureDrawsFourStepsAboveOneATenthHigherOnEitherSideOfTheCamera)
{
    // Mid-step heights, so float rounding at a step boundary plays no part.
    for (const float higher : {-1.0125f, 1.1125f})
    {
        SCOPED_TRACE(higher);
        const Figure upper = MakeFigure(higher);
        const Figure lower = MakeFigure(higher - 0.1f);
        engine.RunFrames(1);
        EXPECT_EQ(lower.sprites[0]->sortingOrder - upper.sprites[0]->sortingOrder, 200);
        EXPECT_EQ(lower.sprites[1]->sortingOrder - lower.sprites[0]->sortingOrder, 10)
            << "the model's own layering";
        // Even the lower figure's backmost sprite must beat the upper one's front sprite, 2200
        // against 2010, or the two models would interleave.
        EXPECT_GT(lower.sprites[0]->sortingOrder, upper.sprites[1]->sortingOrder);
    }
}

TEST_F(SorterTest, WritesOnlyWhenTheStepOrABaseOrderChanges)
{
    const Figure figure = MakeFigure(-1.0125f); // step 40
    engine.RunFrames(1);
    ASSERT_EQ(figure.sprites[0]->sortingOrder, 40 * 50);

    Touch(figure);
    // The height changes, but 1.0225 / 0.025 is 40.9, which still cuts to 40.
    figure.sorter->GetTransform().localPosition.y = -1.0225f; // still step 40
    engine.RunFrames(1);
    EXPECT_EQ(figure.sprites[0]->sortingOrder, kUntouched) << "moving within a step writes nothing";
    EXPECT_EQ(figure.sprites[1]->sortingOrder, kUntouched);

    figure.sorter->GetTransform().localPosition.y = -1.0375f; // step 41
    engine.RunFrames(1);
    EXPECT_EQ(figure.sprites[0]->sortingOrder, 41 * 50);
    EXPECT_EQ(figure.sprites[1]->sortingOrder, 10 + 41 * 50);
    EXPECT_EQ(figure.sorter->YStep(), 41);

    // The height stays put from here on, so any write in the next frame comes from the base order
    // alone.
    Touch(figure);
    // The figure never adds this component itself; it comes from the sorter taking in the sprite.
    auto* order = figure.sprites[1]->GetObject().GetComponent<IsometricSpriteOrder>();
    ASSERT_NE(order, nullptr);
    order->newOrderInLayer = 7;
    engine.RunFrames(1);
    // The first sprite's base order did not change, yet its marker is replaced by 2050 as well.
    EXPECT_EQ(figure.sprites[0]->sortingOrder, 41 * 50) << "a base-order change re-applies the whole model";
    EXPECT_EQ(figure.sprites[1]->sortingOrder, 7 + 41 * 50);
    EXPECT_EQ(figure.sorter->sprites()[1]->orderInLayer, 7);
}

TEST_F(SorterTest, StepsTruncateTowardsZeroSoTheCameraBandIsTwoStepsWide)
{
    struct Case
    {
        float height;
        float cameraY;
        std::int32_t step;
    };
    // Heights within 0.025 on either side of the camera give step 0: both -0.0125 and 0.0125 are
    // half a step. Rounding down would turn the second into -1. The cases at camera height -4 show
    // that only the difference counts.
    for (const Case c :
         {Case{-0.0125f, 0.0f, 0}, Case{0.0125f, 0.0f, 0}, Case{-0.0375f, 0.0f, 1}, Case{0.0375f, 0.0f, -1},
          Case{-4.0125f, -4.0f, 0}, Case{-4.0375f, -4.0f, 1}, Case{-3.9625f, -4.0f, -1}})
    {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(IsometricSpriteSorter::StepOf(c.height, c.cameraY, 0.025f), c.step);
    }
}

TEST_F(SorterTest, FarFiguresKeepTheirOrdersInsideThe32BitRange)
{
    // This height is about 400 million steps; times 50 that is 2e10, far beyond 32 bits, so the
    // order must stop at the maximum instead of wrapping to a negative one. Adding the base order
    // 10 must not overflow either, and at the limit both sprites share one order.
    const Figure far = MakeFigure(-1.0e7f);
    engine.RunFrames(1);
    EXPECT_EQ(far.sprites[0]->sortingOrder, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(far.sprites[1]->sortingOrder, std::numeric_limits<std::int32_t>::max());
}

TEST_F(SorterTest, ThePivotOffsetAndThePublishedCameraHeightMoveTheStep)
{
    const Figure figure = MakeFigure(-1.0125f);
    // The offset is added to the height: -1.0125 - 0.1 is -1.1125, 44.5 steps, cut to 44.
    figure.sorter->pivotOffset(-0.1f);
    engine.RunFrames(1);
    EXPECT_EQ(figure.sorter->YStep(), 44);

    Object* cameraObject = engine.CreateObject("camera");
    cameraObject->transform().localPosition = {0.0f, -1.0f, 0.0f};
    // The manager is created after the figure, yet the figure must use its values in the same
    // frame, so the manager has to publish before the sorters read.
    auto* manager = engine.CreateObject("sorting")->AddComponent<IsometricSpriteSorterManager>();
    manager->m_camera = cameraObject->AddComponent<Camera>();
    manager->m_sortingStep = 10;
    engine.RunFrames(1);
    EXPECT_EQ(IsometricSpriteSorter::currentCameraY, -1.0f);
    EXPECT_EQ(figure.sorter->YStep(), 4) << "(-1.1125 + 1) / 0.025 = -4.5";
    EXPECT_EQ(figure.sprites[1]->sortingOrder, 10 + 4 * 10)
        << "the manager's step size, applied the same frame";
}

TEST_F(SorterTest, SetUpDropsRecordsWithoutARendererAndAnUnlinkedOrderWarns)
{
    // The capture starts before anything is built, so a warning given during set-up is caught too.
    LogCapture log;
    IsometricSpriteSorter* sorter = nullptr;
    {
        Engine::BuildScope build(engine);
        Object* root = engine.CreateObject("Hero");
        sorter = root->AddComponent<IsometricSpriteSorter>();
        sorter->AddSprite(*engine.CreateObject("kept", root)->AddComponent<SpriteRenderer>("ui/white"));
        Object* gone = engine.CreateObject("gone", root);
        sorter->AddSprite(*gone->AddComponent<SpriteRenderer>("ui/white"));
        // The record is already in the sorter when its object is destroyed, so set-up has to
        // notice the dead renderer and drop the record.
        engine.Destroy(gone);
        // This order component sits under the sorter's object, but no sprite of it was ever added,
        // so nothing links the two.
        engine.CreateObject("Lonely", root)->AddComponent<IsometricSpriteOrder>();
    }
    engine.RunFrames(1);
    // An assertion, because the next line reads the first record.
    ASSERT_EQ(sorter->sprites().size(), 1u);
    EXPECT_EQ(sorter->sprites()[0]->renderer->GetObject().name(), "kept");
    EXPECT_TRUE(Logged(log, LogLevel::Warning, {"I am not linked to a Sprite Sorter : Lonely // Hero"}));
}

} // namespace
} // namespace ostrel::testing
