#include "framework/InformationPopup.h"

#include "engine/ui/LocalizedText.h"

namespace ostrel
{

void InformationPopup::Init(const std::string& titleKey, const std::string& messageKey)
{
    if (m_title)
        m_title->SetTerm(titleKey);
    if (m_message)
        m_message->SetTerm(messageKey);
}

} // namespace ostrel
