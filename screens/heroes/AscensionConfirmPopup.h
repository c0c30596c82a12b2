// The confirmation of a hero's ascension: the hero's card, rarity, level cap and five stats now
// and after the ascension. Confirming asks the server; a refusal keeps the popup open with its
// button usable, and every close tells the ascension tab.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/AClosablePopup.h"
#include "framework/PushButton.h"
#include "screens/heroes/CharacterCard.h"

#include <string>

namespace ostrel
{

class HeroAscensionPanel;

class AscensionConfirmPopup : public AClosablePopup
{
public:
    // Authored.
    Ref<PushButton> m_confirmButton;
    Ref<CharacterCard> m_currentPortrait;
    Ref<CharacterCard> m_nextPortrait;
    Ref<Text> m_currentRarity;
    Ref<Text> m_currentMaxLevel;
    Ref<Text> m_currentHealth;
    Ref<Text> m_currentAttackDamage;
    Ref<Text> m_currentAbilityPower;
    Ref<Text> m_currentArmor;
    Ref<Text> m_currentMagicResist;
    Ref<Text> m_ascendedRarity;
    Ref<Text> m_ascendedMaxLevel;
    Ref<Text> m_ascendedHealth;
    Ref<Text> m_ascendedAttackDamage;
    Ref<Text> m_ascendedAbilityPower;
    Ref<Text> m_ascendedArmor;
    Ref<Text> m_ascendedMagicResist;

    // Fills the popup for owned hero `heroId`; `heroAscensionPanel` hears the answer and every
    // close. The caller opens the popup first.
    void Init(const std::string& heroId, HeroAscensionPanel& heroAscensionPanel);
    // The base close, then the tab's OnAscensionAborted.
    void Close() override;

    const std::string& idCharacter() const { return m_idCharacter; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnConfirm();
    void OnRankAnswered(bool success);

    std::string m_idCharacter;
    Ref<HeroAscensionPanel> m_heroAscensionPanel;
    EventToken m_confirmToken = 0;
};

} // namespace ostrel
