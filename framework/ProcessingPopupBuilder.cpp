#include "framework/ProcessingPopupBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/ProcessingPopup.h"
#include "framework/UiBuilder.h"
#include "framework/UiTheme.h"

#include <string>

namespace ostrel
{

namespace
{

constexpr Color kVeil = Color::FromRgb(0x000000, 0.55f);
constexpr Vec2 kBoxSize{200.0f, 90.0f};
constexpr int kDotCount = 3;
constexpr Vec2 kDotSize{24.0f, 24.0f};
constexpr float kDotStep = 44.0f;

} // namespace

ProcessingPopup& ProcessingPopupBuilder::Build(Object& canvas)
{
    RectTransform& node = UiFactory::CreateNode(canvas, "ProcessingPopup", UiTheme::kScreenSize);
    Object& root = node.GetObject();
    auto* popup = root.AddComponent<ProcessingPopup>();
    UiBuilder::AddBackdrop(root, "Veil", kVeil);
    Object& box = UiBuilder::AddImage(root, "Indicator", kBoxSize, {}, UiTheme::kPopupFrame).GetObject();
    popup->m_processIndicator = &box;
    for (int i = 0; i < kDotCount; ++i)
    {
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(kDotCount - 1)) * kDotStep;
        popup->m_dots.push_back(
            &UiBuilder::AddImage(box, "Dot" + std::to_string(i), kDotSize, {x, 0.0f}, UiTheme::kBarFill));
    }
    root.SetActive(false);
    return *popup;
}

} // namespace ostrel
