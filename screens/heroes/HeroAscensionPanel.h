// The hero panel's ascension tab: the hero's tokens against the price of its next ascension,
// its card now and at the next rarity, and the ascension through its confirmation; a hero at the
// top of the rarity table shows that it is maxed out.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"
#include "progression/rules/OstrelHelper.h"
#include "screens/heroes/AMoneyTopBar.h"
#include "screens/heroes/CharacterCard.h"
#include "screens/heroes/HeroSubPanel.h"
#include "staging/HeroPreview.h"

#include <array>
#include <string>

namespace ostrel
{

class AscensionConfirmPopup;
class GameAssets;

class HeroAscensionPanel : public HeroSubPanel
{
public:
    // Seconds of game time between an ascension and its effect.
    static constexpr float kEffectDelay = 0.5f;

    // Authored.
    Ref<PushButton> m_nextHeroBtn;
    Ref<PushButton> m_prevHeroBtn;
    Ref<PushButton> m_ascensionBtn;
    // Tokens against the price.
    Ref<Text> m_charPieceCurrencyText;
    Ref<HeroPreview> m_heroPanelPreview;
    // The token bar, filled horizontally.
    Ref<UiImage> m_xpBarFillImg;
    // The hero now and at the next rarity, with their rarity lines.
    std::array<Ref<CharacterCard>, 2> m_characterCardList;
    std::array<Ref<Text>, 2> m_characterRarityTxtList;
    Ref<Text> m_characterNameTxt;
    Ref<Text> m_characterTitleTxt;
    Ref<UiImage> m_diamondImage;
    Ref<CanvasGroup> m_ascensionCanvasGroup;
    Ref<CanvasGroup> m_maxOutCanvasGroup;
    Ref<Text> m_powerText;
    Ref<AscensionConfirmPopup> m_ascensionConfirmPopup;
    // The scene's money bar; empty: its null twin stands in.
    Ref<AMoneyTopBar> m_moneyTopBar;
    // Not owned; must outlive the tab.
    const GameAssets* m_assets = nullptr;

    // Shows an owned hero's ascension.
    void Init(const std::string& heroId) override;
    // The confirmation's answer: on success the tab redraws, with the rarity's effect and the
    // model's special animation.
    void OnAscensionDone(bool success);
    // Every close of the confirmation: the ascension button is usable again when the tokens
    // pay for it.
    void OnAscensionAborted();

    const std::string& idCharacter() const { return m_idCharacter; }
    const OstrelHelper::RarityInfo& rarityInfo() const { return m_rarityInfo; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // The preview is shown with the tab; the money bar shows no currency.
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void OnAscensionClicked();
    // The top of the rarity table: Mythic +2.
    bool MaxedOut() const;
    // True when the token item's uses are above the ascension's price.
    bool CanPay() const;
    void DrawTokens();
    void DrawCards();
    Routine ShowEffectLater(std::string effectTemplate);

    std::string m_idCharacter;
    OstrelHelper::RarityInfo m_rarityInfo;
    Ref<Object> m_effect;
    EventToken m_ascensionToken = 0;
    EventToken m_nextToken = 0;
    EventToken m_prevToken = 0;
};

} // namespace ostrel
