// A tap-to-read bubble: a trigger (Tooltip) carries a title and a body and opens the bubble
// (TooltipView) on a tap; the bubble closes on the next tap anywhere, and that tap does nothing
// else. Screens share one bubble among their triggers.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiRect.h"

#include <string>
#include <string_view>

namespace ostrel
{

class RectTransform;
class Text;

class TooltipView : public Component, public APointerClickHandler
{
public:
    // Authored: the box the bubble is, and its two lines. The view's own object covers the screen
    // and takes the closing tap.
    Ref<RectTransform> m_bubble;
    Ref<Text> m_titleText;
    Ref<Text> m_bodyText;

    bool isOpen() const;
    // Shows the bubble with the two texts beside `anchor` (a canvas rectangle, the trigger's box):
    // below it when it sits in the upper half of the screen, above it otherwise, kept inside the
    // screen.
    void Open(const std::string& title, const std::string& body, const UiRect& anchor);
    void Close();

    void OnPointerClick(PointerEventData& data) override;
};

class Tooltip : public Component, public APointerClickHandler
{
public:
    static constexpr std::string_view kTitleParameter = "TitleText";
    static constexpr std::string_view kBodyParameter = "BodyText";

    // Authored: the bubble it opens. Not set: a tap does nothing.
    Ref<TooltipView> m_tooltipView;

    // Sets "TitleText" or "BodyText"; another name is a programming error.
    void SetParameter(std::string_view name, std::string value);
    const std::string& title() const { return m_title; }
    const std::string& body() const { return m_body; }

    // Opens the bubble with this trigger's texts.
    void Open();
    void OnPointerClick(PointerEventData& data) override;

private:
    std::string m_title;
    std::string m_body;
};

} // namespace ostrel
