// A small widget of two texts, a label and a value (the stat rows).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace ostrel
{

class UILabelledValue : public Component
{
public:
    // Authored.
    Ref<Text> m_label;
    Ref<Text> m_value;

    void SetLabel(const std::string& label);
    void SetValue(const std::string& value);
    // Shows or hides the widget's object.
    void SetActive(bool active);
};

} // namespace ostrel
