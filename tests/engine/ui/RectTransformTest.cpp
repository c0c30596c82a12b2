#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace ostrel;
using ostrel::testing::UiFixture;

namespace
{

void ExpectRect(const UiRect& actual, const UiRect& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

struct CornerCase
{
    Vec2 anchorAndPivot;
    UiRect expected; // a 100 x 50 box at the corner of a 400 x 200 parent at (100, 300)
};

class RectTransformCorners : public UiFixture, public ::testing::WithParamInterface<CornerCase>
{
};

} // namespace

TEST_P(RectTransformCorners, PinnedBoxSitsInsideTheCornerItNames)
{
    RectTransform& parent = Box(root(), "Parent", {100.0f, 300.0f}, {400.0f, 200.0f});
    RectTransform& child = UiFactory::CreateNode(parent.GetObject(), "Child");
    child.SetPinned(GetParam().anchorAndPivot, {}, {100.0f, 50.0f});
    ExpectRect(child.GetWorldRect(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Corners, RectTransformCorners,
                         ::testing::Values(CornerCase{{0.0f, 0.0f}, {100.0f, 300.0f, 100.0f, 50.0f}},
                                           CornerCase{{1.0f, 0.0f}, {400.0f, 300.0f, 100.0f, 50.0f}},
                                           CornerCase{{0.0f, 1.0f}, {100.0f, 450.0f, 100.0f, 50.0f}},
                                           CornerCase{{1.0f, 1.0f}, {400.0f, 450.0f, 100.0f, 50.0f}},
                                           CornerCase{{0.5f, 0.5f}, {250.0f, 375.0f, 100.0f, 50.0f}}));

TEST_F(UiFixture, AnchoredPositionMovesThePivotFromTheAnchorAndPivotSharesSetTheBox)
{
    RectTransform& parent = Box(root(), "Parent", {0.0f, 0.0f}, {200.0f, 100.0f});
    RectTransform& child = UiFactory::CreateNode(parent.GetObject(), "Child", {40.0f, 20.0f});
    child.anchorMin = child.anchorMax = {1.0f, 1.0f}; // top-right corner of the parent
    child.pivot = {0.25f, 0.5f};
    child.anchoredPosition = {-50.0f, -10.0f};
    ExpectRect(child.GetWorldRect(), {200.0f - 50.0f - 10.0f, 100.0f - 10.0f - 10.0f, 40.0f, 20.0f});
    ExpectRect(child.rect(), {-10.0f, -10.0f, 40.0f, 20.0f});
}

TEST_F(UiFixture, StretchedAnchorsFollowTheParentAndSizeDeltaInsets)
{
    RectTransform& parent = Box(root(), "Parent", {10.0f, 20.0f}, {300.0f, 200.0f});
    RectTransform& child = UiFactory::CreateNode(parent.GetObject(), "Child");
    child.anchorMin = {0.0f, 0.5f};
    child.anchorMax = {1.0f, 1.0f};
    child.sizeDelta = {-20.0f, 0.0f}; // 10 units in from each side, upper half
    ExpectRect(child.GetWorldRect(), {20.0f, 120.0f, 280.0f, 100.0f});

    parent.sizeDelta = {100.0f, 100.0f};
    ExpectRect(child.GetWorldRect(), {20.0f, 70.0f, 80.0f, 50.0f});

    child.SetSizeWithCurrentAnchors(0, 30.0f);
    EXPECT_FLOAT_EQ(child.size().x, 30.0f);
}

TEST_F(UiFixture, ScalesCombineDownTheChainAndCanvasPointsRoundTrip)
{
    RectTransform& parent = Box(root(), "Parent", {100.0f, 100.0f}, {200.0f, 200.0f});
    parent.SetLocalScale({2.0f, 0.5f});
    RectTransform& child = UiFactory::CreateNode(parent.GetObject(), "Child", {20.0f, 20.0f});
    child.SetPinned({0.0f, 0.0f}, {10.0f, 10.0f}, {20.0f, 20.0f});

    ExpectRect(child.GetWorldRect(), {100.0f + 20.0f, 100.0f + 5.0f, 40.0f, 10.0f});
    const Vec2 canvasPoint = child.LocalToCanvas({3.0f, 4.0f});
    EXPECT_FLOAT_EQ(canvasPoint.x, 120.0f + 6.0f);
    EXPECT_FLOAT_EQ(canvasPoint.y, 105.0f + 2.0f);
    const Vec2 back = child.CanvasToLocal(canvasPoint);
    EXPECT_FLOAT_EQ(back.x, 3.0f);
    EXPECT_FLOAT_EQ(back.y, 4.0f);

    parent.SetLocalScale({0.0f, 1.0f}); // a collapsed parent maps every point to the pivot
    EXPECT_FLOAT_EQ(child.CanvasToLocal({500.0f, 0.0f}).x, 0.0f);
}

TEST_F(UiFixture, NegativeScaleMirrorsWithoutANegativeSize)
{
    RectTransform& box = Box(root(), "Box", {100.0f, 100.0f}, {50.0f, 20.0f});
    box.SetLocalScale({-1.0f, 1.0f});
    ExpectRect(box.GetWorldRect(), {50.0f, 100.0f, 50.0f, 20.0f});
}
