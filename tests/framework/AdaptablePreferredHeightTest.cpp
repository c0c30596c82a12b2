#include "framework/AdaptablePreferredHeight.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

TEST(AdaptablePreferredHeight, GrowsWithItsContentUpToTheCapAndOutranksItsSibling)
{
    Engine engine;
    Object* box = engine.CreateObject("Box");
    RectTransform* boxRect = box->AddComponent<RectTransform>();
    auto* sibling = box->AddComponent<LayoutElement>();
    sibling->minHeight = 20.0f;
    sibling->preferredHeight = 500.0f;
    sibling->preferredWidth = 300.0f;
    sibling->flexibleWidth = 1.0f;
    auto* adaptable = box->AddComponent<AdaptablePreferredHeight>();
    RectTransform* content = engine.CreateObject("Text", box)->AddComponent<RectTransform>();
    adaptable->ContentToGrowWith = Ref<RectTransform>(content);

    for (const auto& [contentHeight, preferred] : {std::pair{60.0f, 60.0f}, std::pair{240.0f, 100.0f}})
    {
        content->sizeDelta = {300.0f, contentHeight};
        adaptable->CalculateLayoutInput(1);
        const LayoutUtility::Sizes height = LayoutUtility::GetSizes(*boxRect, 1);
        EXPECT_FLOAT_EQ(height.preferred, preferred) << contentHeight;
        EXPECT_FLOAT_EQ(height.min, 20.0f);
    }
    const LayoutUtility::Sizes width = LayoutUtility::GetSizes(*boxRect, 0);
    EXPECT_FLOAT_EQ(width.preferred, 300.0f);
    EXPECT_FLOAT_EQ(width.flexible, 1.0f);
}

} // namespace
} // namespace ostrel
