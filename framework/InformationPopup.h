// A closable popup that shows a localised title and message (the version mismatch notice).
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/LocalizedText.h"
#include "framework/AClosablePopup.h"

#include <string>

namespace ostrel
{

class InformationPopup : public AClosablePopup
{
public:
    // Authored.
    Ref<LocalizedText> m_title;
    Ref<LocalizedText> m_message;

    // Sets the two localisation terms.
    void Init(const std::string& titleKey, const std::string& messageKey);
};

} // namespace ostrel
