#include "engine/ui/InputField.h"

#include "engine/ui/Text.h"

#include <cstdint>

namespace ostrel
{

namespace
{

// Length of the well-formed UTF-8 sequence at `at`, or 0 when it is broken (then one byte is
// skipped). Overlong forms and surrogates are refused.
std::size_t SequenceLength(std::string_view text, std::size_t at, std::uint32_t& codePoint)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    if (lead < 0x80u)
    {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0u) == 0xC0u)
    {
        length = 2;
        codePoint = lead & 0x1Fu;
    }
    else if ((lead & 0xF0u) == 0xE0u)
    {
        length = 3;
        codePoint = lead & 0x0Fu;
    }
    else if ((lead & 0xF8u) == 0xF0u)
    {
        length = 4;
        codePoint = lead & 0x07u;
    }
    else
        return 0;
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((byte(at + i) & 0xC0u) != 0x80u)
            return 0;
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3Fu);
    }
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80u, 0x800u, 0x10000u};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFFu ||
        (codePoint >= 0xD800u && codePoint <= 0xDFFFu))
        return 0;
    return length;
}

std::size_t CountCodePoints(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
    return count;
}

bool IsAsciiDigit(std::uint32_t c)
{
    return c >= '0' && c <= '9';
}

bool IsAsciiLetter(std::uint32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::string InputField::Accept(std::string base, std::string_view typed) const
{
    std::size_t count = CountCodePoints(base);
    std::size_t at = 0;
    while (at < typed.size())
    {
        std::uint32_t codePoint = 0;
        const std::size_t length = SequenceLength(typed, at, codePoint);
        if (length == 0)
        {
            ++at;
            continue;
        }
        const std::string_view piece = typed.substr(at, length);
        at += length;
        // A one-line field takes no control characters (line feeds, tabs, escapes).
        if (codePoint < 0x20u || codePoint == 0x7Fu)
            continue;
        if (contentType == ContentType::IntegerNumber && !IsAsciiDigit(codePoint) &&
            !(codePoint == '-' && base.empty()))
            continue;
        if (contentType == ContentType::Alphanumeric && !IsAsciiDigit(codePoint) && !IsAsciiLetter(codePoint))
            continue;
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit))
            break;
        base.append(piece);
        ++count;
    }
    return base;
}

void InputField::SetText(std::string_view text)
{
    const std::string previous = m_text;
    SetTextWithoutNotify(text);
    if (m_text != previous)
        onValueChanged.Invoke(m_text);
}

void InputField::SetTextWithoutNotify(std::string_view text)
{
    m_text = Accept({}, text);
    UpdateLabel();
}

void InputField::ActivateInputField()
{
    if (IsInteractable())
        m_focused = true;
}

void InputField::DeactivateInputField()
{
    if (!m_focused)
        return;
    m_focused = false;
    onEndEdit.Invoke(m_text);
}

void InputField::ProcessText(std::string_view typed)
{
    if (!m_focused)
        return;
    std::string next = Accept(m_text, typed);
    if (next == m_text)
        return;
    m_text = std::move(next);
    UpdateLabel();
    onValueChanged.Invoke(m_text);
}

void InputField::ProcessBackspace()
{
    if (!m_focused || m_text.empty())
        return;
    std::size_t end = m_text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(m_text[end]) & 0xC0u) == 0x80u)
        --end;
    m_text.erase(end);
    UpdateLabel();
    onValueChanged.Invoke(m_text);
}

void InputField::ProcessSubmit()
{
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&)
{
    ActivateInputField();
}

void InputField::OnDeselect()
{
    DeactivateInputField();
}

void InputField::OnActivated()
{
    Selectable::OnActivated();
    UpdateLabel();
}

void InputField::OnDeactivated()
{
    DeactivateInputField();
    Selectable::OnDeactivated();
}

void InputField::UpdateLabel()
{
    if (Text* label = textComponent.Get())
        label->SetText(m_text);
    if (AGraphic* hint = placeholder.Get())
        hint->SetEnabled(m_text.empty());
}

} // namespace ostrel
