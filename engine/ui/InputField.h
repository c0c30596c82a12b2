// A one-line text entry: a tap focuses it, typed text (UTF-8) is checked against its content type
// and length limit and shown in its text component, the erase key removes the last character,
// the enter key or losing the selection ends the edit. The placeholder draws while it is empty.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <string_view>

namespace ostrel
{

class Text;

class InputField : public Selectable, public APointerClickHandler
{
public:
    enum class ContentType
    {
        Standard,      // any printable character
        IntegerNumber, // digits, with one leading minus
        Alphanumeric,  // ASCII letters and digits
    };

    Ref<Text> textComponent;
    Ref<AGraphic> placeholder;
    ContentType contentType = ContentType::Standard;
    // Characters (code points) at most; 0 is no limit.
    int characterLimit = 0;

    // Raised with the text after every change while editing, and by SetText.
    Event<const std::string&> onValueChanged;
    // Raised with the text when an edit ends.
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    // Keeps only what typing could have entered (the same checks and limit).
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    // Ends the edit (onEndEdit) when focused.
    void DeactivateInputField();

    // Keyboard input while focused (ignored otherwise).
    void ProcessText(std::string_view typed);
    void ProcessBackspace();
    void ProcessSubmit();

    void OnPointerClick(PointerEventData& data) override;
    void OnDeselect() override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    // `typed` appended to `base`, dropping what the content type, the limit or UTF-8 refuse.
    std::string Accept(std::string base, std::string_view typed) const;
    void UpdateLabel();

    std::string m_text;
    bool m_focused = false;
};

} // namespace ostrel
