// The pieces screen builders put together, over the theme: images, fixed and localised texts,
// labelled buttons, full-screen backdrops and titled popup frames. Each piece is a new UI node
// under `parent` (which must be a UI node), placed by its centre at `position` from the parent's
// centre, in canvas units.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "framework/UiTheme.h"

#include <string>
#include <utility>

namespace ostrel
{

class LocalizedText;
class PushButton;
class Text;
class UiImage;

struct UiBuilder
{
    // A popup frame and its title line.
    struct PopupFrame
    {
        Object& object;
        LocalizedText& title;
    };

    static UiImage& AddImage(Object& parent, const std::string& name, Vec2 size, Vec2 position, Color color);
    // An image of the whole screen at the parent's centre.
    static UiImage& AddBackdrop(Object& parent, const std::string& name, Color color);

    // A text the screen's logic writes ("0/0", the version line); `size` is its box, where it
    // wraps at spaces.
    static Text& AddText(Object& parent, const std::string& name, std::string text, UiTheme::TextStyle style,
                         Vec2 position, Vec2 size = UiTheme::kTextLineSize);
    // A text that shows the localisation term `term` (content/l10n) in its Text.
    static LocalizedText& AddLocalizedText(Object& parent, const std::string& name, std::string term,
                                           UiTheme::TextStyle style, Vec2 position,
                                           Vec2 size = UiTheme::kTextLineSize);

    // A button of the theme's size named `name` (scripted players and tests click it by name),
    // labelled with the localisation term `labelTerm`.
    static PushButton& AddButton(Object& parent, const std::string& name, std::string labelTerm,
                                 Vec2 position);

    // A popup frame of the theme's size at the parent's centre, titled with the term
    // `titleTerm`; the popup's component goes on its object.
    static PopupFrame AddPopupFrame(Object& parent, const std::string& name, std::string titleTerm);
    // A popup frame as above with the popup's component `T` on it.
    template <typename T>
    static T& AddPopup(Object& parent, const std::string& name, std::string titleTerm)
    {
        return *AddPopupFrame(parent, name, std::move(titleTerm)).object.template AddComponent<T>();
    }
};

} // namespace ostrel
