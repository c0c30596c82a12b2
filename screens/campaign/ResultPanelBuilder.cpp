/*
 * Supplies the two building blocks of a fight's result panel: a titled backdrop that can fade as a
 * whole, and a row of portrait images. The portraits start hidden and evenly spread;
 * ResultPortraits::Show later picks, fills and recentres the ones it needs.
 */
#include "screens/campaign/ResultPanelBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/UiBuilder.h"
#include "screens/campaign/ResultPortraits.h"

namespace ostrel
{

namespace
{

constexpr Vec2 kPortraitSize{84.0f, 84.0f};
// Darker than the popups' scrim: the fighters left standing on the battlefield would show
// through between the portraits and the reward cards.
constexpr Color kResultBackdrop = Color::FromRgb(0x000000, 0.94f);

} // namespace

Object& ResultPanelBuilder::AddPanel(Object& canvas, const std::string& name, const std::string& titleTerm,
                                     CanvasGroup*& group)
{
    Object& panel = UiBuilder::AddBackdrop(canvas, name, kResultBackdrop).GetObject();
    // The group sits on the panel's root, above the title and the portraits, and the pointer goes
    // out through the caller's reference.
    group = panel.AddComponent<CanvasGroup>();
    UiBuilder::AddLocalizedText(panel, "Title", titleTerm, UiTheme::kProductTitle,
                                {0.0f, UiTheme::kScreenTitleY});
    return panel;
}

std::vector<Ref<UiImage>> ResultPanelBuilder::AddPortraits(Object& panel, float y)
{
    std::vector<Ref<UiImage>> portraits;
    for (int i = 0; i < kPortraitCount; ++i)
    {
        // Centres the full row with the spacing Show uses: for five portraits, i = 0 gives (0 - 2)
        // x 96 = -192 and i = 4 gives 192.
        const float x = (static_cast<float>(i) - 0.5f * (kPortraitCount - 1)) * ResultPortraits::kStep;
        UiImage& image =
            UiBuilder::AddImage(panel, "Portrait" + std::to_string(i), kPortraitSize, {x, y}, Color::White());
        image.GetObject().SetActive(false);
        portraits.emplace_back(&image);
    }
    return portraits;
}

} // namespace ostrel
