/*
 * Gives the tabs their shared defaults: a step button becomes a static event carrying the tab's
 * type, so the listener picks the hero, and visibility is the object's own active flag.
 */
#include "screens/heroes/HeroSubPanel.h"

#include "engine/core/Object.h"

namespace ostrel
{

void HeroSubPanel::Init(const std::string&) {}

void HeroSubPanel::Setup(Ref<AUIManager> uiManager)
{
    m_UIManager = uiManager;
}

void HeroSubPanel::RequestLevelUp(bool) {}

void HeroSubPanel::InitNextCharacter()
{
    onNextCharacter.Invoke(m_heroPanelType);
}

void HeroSubPanel::InitPrevCharacter()
{
    onPreviousCharacter.Invoke(m_heroPanelType);
}

void HeroSubPanel::Show()
{
    GetObject().SetActive(true);
}

void HeroSubPanel::Hide()
{
    GetObject().SetActive(false);
}

AMoneyTopBar& HeroSubPanel::MoneyTopBar() const
{
    // Always yields a usable bar, so tabs call it unchecked.
    return MoneyTopBarOrNull(m_moneyTopBar);
}

bool HeroSubPanel::isShown() const
{
    return GetObject().activeSelf();
}

} // namespace ostrel
