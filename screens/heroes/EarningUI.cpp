/*
 * Writes the two texts of an earnings row and switches its node on or off, skipping a text that is
 * not set.
 */
#include "screens/heroes/EarningUI.h"

#include "engine/core/Object.h"

namespace ostrel
{

void EarningUI::SetValue(const std::string& text)
{
    if (Text* value = m_earningValue.Get())
        value->SetText(text);
}

void EarningUI::SetSpeed(const std::string& text)
{
    if (Text* speed = m_earningSpeedValue.Get())
        speed->SetText(text);
}

void EarningUI::Show(bool shown)
{
    GetObject().SetActive(shown);
}

} // namespace ostrel
