#include "framework/UiBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"

#include <utility>

namespace ostrel
{

UiImage& UiBuilder::AddImage(Object& parent, const std::string& name, Vec2 size, Vec2 position, Color color)
{
    RectTransform& node = UiFactory::CreateNode(parent, name, size);
    node.anchoredPosition = position;
    auto* image = node.GetObject().AddComponent<UiImage>();
    image->color = color;
    return *image;
}

UiImage& UiBuilder::AddBackdrop(Object& parent, const std::string& name, Color color)
{
    return AddImage(parent, name, UiTheme::kScreenSize, {}, color);
}

Text& UiBuilder::AddText(Object& parent, const std::string& name, std::string text, UiTheme::TextStyle style,
                         Vec2 position, Vec2 size)
{
    RectTransform& node = UiFactory::CreateNode(parent, name, size);
    node.anchoredPosition = position;
    auto* label = node.GetObject().AddComponent<Text>();
    label->SetText(std::move(text));
    UiTheme::Apply(*label, style);
    return *label;
}

LocalizedText& UiBuilder::AddLocalizedText(Object& parent, const std::string& name, std::string term,
                                           UiTheme::TextStyle style, Vec2 position, Vec2 size)
{
    // The term stands in the text until the lookup rewrites it, as it does when no table is
    // installed.
    Text& text = AddText(parent, name, term, style, position, size);
    auto* localised = text.GetObject().AddComponent<LocalizedText>();
    localised->SetTerm(std::move(term));
    return *localised;
}

PushButton& UiBuilder::AddButton(Object& parent, const std::string& name, std::string labelTerm,
                                 Vec2 position)
{
    UiImage& image = AddImage(parent, name, UiTheme::kButtonSize, position, UiTheme::kButton);
    AddLocalizedText(image.GetObject(), "Label", std::move(labelTerm), UiTheme::kButtonLabel, {});
    return *image.GetObject().AddComponent<PushButton>();
}

UiBuilder::PopupFrame UiBuilder::AddPopupFrame(Object& parent, const std::string& name, std::string titleTerm)
{
    Object& frame = AddImage(parent, name, UiTheme::kPopupSize, {}, UiTheme::kPopupFrame).GetObject();
    LocalizedText& title = AddLocalizedText(frame, "Title", std::move(titleTerm), UiTheme::kPopupTitle,
                                            {0.0f, UiTheme::kPopupTitleY});
    return {frame, title};
}

} // namespace ostrel
