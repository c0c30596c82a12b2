#include "framework/UILabelledValue.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace ostrel
{

void UILabelledValue::SetLabel(const std::string& label)
{
    if (m_label)
        m_label->SetText(label);
}

void UILabelledValue::SetValue(const std::string& value)
{
    if (m_value)
        m_value->SetText(value);
}

void UILabelledValue::SetActive(bool active)
{
    GetObject().SetActive(active);
}

} // namespace ostrel
