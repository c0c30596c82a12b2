// The confirmation of a hero's gate level (every twentieth): which spell it raises, with the
// rank going from now to next. Confirming sends the level; any other close (its close button,
// the dimmed screen around it, the back key) gives the level-up buttons back.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/AClosablePopup.h"
#include "framework/PushButton.h"

#include <string>

namespace ostrel
{

class HeroEquipmentPanel;

class LevelUpConfirmPopup : public AClosablePopup
{
public:
    // Authored.
    Ref<PushButton> m_closeModalButton;
    Ref<PushButton> m_confirmButton;
    Ref<Text> m_abilityTypeText;
    Ref<UiImage> m_abilityImage;
    Ref<Text> m_abilityNameText;
    Ref<Text> m_abilityLevelText;

    // Fills the popup for the step of `heroId` from `level`: `abilityType` "ACTIVE" or
    // "PASSIVE", the spell's sprite and shown name, its rank now (1-based). The tab hears the
    // confirmation or the abort. The caller opens the popup first.
    void Init(const std::string& abilityType, const std::string& abilitySprite,
              const std::string& abilityName, int currentAbilityLevel, HeroEquipmentPanel& heroEquipmentPanel,
              const std::string& heroId, int level);

    const std::string& idCharacter() const { return m_idCharacter; }
    int level() const { return m_level; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnClose() override;

private:
    void OnConfirm();

    Ref<HeroEquipmentPanel> m_heroEquipmentPanel;
    std::string m_idCharacter;
    int m_level = 0;
    bool m_confirmed = false;
    EventToken m_confirmToken = 0;
    EventToken m_closeModalToken = 0;
};

} // namespace ostrel
