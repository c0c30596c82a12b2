/*
 * Asks the player to confirm an ability level-up and reports the outcome to the hero equipment
 * panel. Init stores the panel, hero and level and fills the texts; afterwards the panel hears
 * either ConfirmStepLevelUp or, when the popup closes unconfirmed, OnStepLevelUpAborted.
 */
#include "screens/heroes/LevelUpConfirmPopup.h"

#include "engine/ui/LocalizedText.h"
#include "framework/ApplicationManager.h"
#include "screens/heroes/HeroEquipmentPanel.h"

namespace ostrel
{

void LevelUpConfirmPopup::Init(const std::string& abilityType, const std::string& abilitySprite,
                               const std::string& abilityName, int currentAbilityLevel,
                               HeroEquipmentPanel& heroEquipmentPanel, const std::string& heroId, int level)
{
    m_heroEquipmentPanel = &heroEquipmentPanel;
    m_idCharacter = heroId;
    m_level = level;
    // Cleared on each Init, since a popup used again would otherwise keep an earlier confirmation
    // and not report an abort.
    m_confirmed = false;
    if (Text* type = m_abilityTypeText.Get())
        type->SetText(LocalizedText::Translate(abilityType + "_ABILITY"));
    if (UiImage* image = m_abilityImage.Get())
        image->sprite.texture = abilitySprite;
    if (Text* name = m_abilityNameText.Get())
        name->SetText(ApplicationManager::currentCulture().ToUpper(abilityName));
    // Level 3 gives the translated "LVL" followed by 3, then a green LV4.
    if (Text* rank = m_abilityLevelText.Get())
        rank->SetText(LocalizedText::Translate("LVL") + std::to_string(currentAbilityLevel) +
                      " > <color=#00FF00>LV" + std::to_string(currentAbilityLevel + 1) + "</color>");
}

void LevelUpConfirmPopup::OnCreated()
{
    AClosablePopup::OnCreated();
    if (m_confirmButton)
        m_confirmToken = m_confirmButton->onClick.Add(*this, [this] { OnConfirm(); });
    if (m_closeModalButton)
        m_closeModalToken = m_closeModalButton->onClick.Add(*this, [this] { OnCloseButtonPressed(); });
}

void LevelUpConfirmPopup::OnDestroyed()
{
    if (m_confirmButton)
        m_confirmButton->onClick.Remove(m_confirmToken);
    if (m_closeModalButton)
        m_closeModalButton->onClick.Remove(m_closeModalToken);
    AClosablePopup::OnDestroyed();
}

void LevelUpConfirmPopup::OnClose()
{
    AClosablePopup::OnClose();
    if (HeroEquipmentPanel* panel = m_heroEquipmentPanel.Get(); panel && !m_confirmed)
        panel->OnStepLevelUpAborted();
}

void LevelUpConfirmPopup::OnConfirm()
{
    // Must be set before Close, because OnClose reads it and would otherwise report an abort after
    // the confirmation.
    m_confirmed = true;
    if (HeroEquipmentPanel* panel = m_heroEquipmentPanel.Get())
        panel->ConfirmStepLevelUp(m_idCharacter, m_level);
    Close();
}

} // namespace ostrel
