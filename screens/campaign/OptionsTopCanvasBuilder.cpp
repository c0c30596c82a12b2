/*
 * Makes the bar's node, gives it both the canvas component and the slide that moves it, and links
 * the two. The bar is created at the hidden position, so it needs no first slide to get out of
 * sight.
 */
#include "screens/campaign/OptionsTopCanvasBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"
#include "framework/RectTransformPositionsLerp.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/OptionsTopCanvas.h"

namespace ostrel
{

namespace
{

constexpr const char* kNoAdsTerm = "NO_ADS";
constexpr Vec2 kBarSize{240.0f, 84.0f};
constexpr Vec2 kHiddenPosition{135.0f, 560.0f};
constexpr Vec2 kShownPosition{135.0f, 340.0f};
constexpr Color kBarBack = Color::FromRgb(0x10131C, 0.7f);

} // namespace

OptionsTopCanvas& OptionsTopCanvasBuilder::Build(Object& canvas)
{
    UiImage& back = UiBuilder::AddImage(canvas, "OptionsBar", kBarSize, kHiddenPosition, kBarBack);
    Object& bar = back.GetObject();
    auto* options = bar.AddComponent<OptionsTopCanvas>();
    auto* slide = bar.AddComponent<RectTransformPositionsLerp>();
    slide->m_rect = bar.GetComponent<RectTransform>();
    // SetVisible picks a pose by index, so the hidden one must come first (kHiddenPos 0) and the
    // shown one second (kShownPos 1). Between them the bar moves from y 560 to 340.
    slide->m_poses = {kHiddenPosition, kShownPosition};
    options->m_posLerp = slide;
    options->m_noAdsButton = &UiBuilder::AddButton(bar, "NoAds", kNoAdsTerm, {}).GetObject();
    return *options;
}

} // namespace ostrel
