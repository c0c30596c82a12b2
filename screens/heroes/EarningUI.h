// One row of the offline earnings: the amount earned and the rate it is earned at.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace ostrel
{

class EarningUI : public Component
{
public:
    // Authored.
    Ref<Text> m_earningValue;
    Ref<Text> m_earningSpeedValue;

    void SetValue(const std::string& text);
    void SetSpeed(const std::string& text);
    // Shows or hides the whole row.
    void Show(bool shown);
};

} // namespace ostrel
