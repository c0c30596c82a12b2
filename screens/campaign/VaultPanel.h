// The vault: the player's hero packs and item packs, each in its section, and the opening of one.
// An opened pack waits closed for a touch, bursts in the colour of its best rarity, slides apart
// and lays its cards face down; each tap turns one, "open all" turns the rest, and collect goes
// back to the sections. A second tap on a turned hero card shows the hero in the showcase, which
// comes back to the cards.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/AUIPanel.h"
#include "framework/PushButton.h"
#include "progression/rules/RarityType.h"
#include "screens/campaign/AVaultPanel.h"
#include "screens/campaign/VaultPackSection.h"
#include "screens/campaign/VaultPanelPreview.h"
#include "screens/campaign/VaultReward.h"
#include "screens/heroes/AMoneyTopBar.h"
#include "screens/heroes/ATopBars.h"
#include "screens/heroes/AVaultReturn.h"
#include "screens/heroes/CharacterShowcasePanel.h"

#include <string>
#include <vector>

namespace ostrel
{

class VaultPanel : public AUIPanel, public AVaultPanel, public AVaultReturn
{
public:
    // Seconds of the booster sequence: the burst, the slide, the cards' fade in, and between two
    // cards turned by "open all".
    static constexpr float kBurstWait = 0.9f;
    static constexpr float kSlideWait = 0.4f;
    static constexpr float kCardsFadeDuration = 0.3f;
    static constexpr float kOpenAllStep = 0.15f;
    // Cards per row of the opened pack, and canvas units between two cards' centres.
    static constexpr std::size_t kCardsPerRow = 4;
    static constexpr float kCardStepX = 136.0f;
    static constexpr float kCardStepY = 180.0f;

    // Authored.
    Ref<CanvasGroup> m_vaultMenuCanvasGroup;
    Ref<VaultPanelPreview> m_vaultPanelPreview;
    Ref<CanvasGroup> m_vaultRewardsCanvasGroup;
    // The cards of an opening, as many as the largest pack grants; an opening with more shows
    // the first ones.
    std::vector<Ref<VaultReward>> m_vaultRewards;
    Ref<PushButton> m_openAllButton;
    Ref<PushButton> m_collectButton;
    Ref<VaultPackSection> m_itemPackSection;
    Ref<VaultPackSection> m_characterPackSection;
    // The scene's bars and the hero showcase; empty: the null twins stand in, no showcase opens.
    Ref<ATopBars> m_topBars;
    Ref<AMoneyTopBar> m_moneyTopBar;
    Ref<CharacterShowcasePanel> m_showcase;

    // Opens the vault, pushing the current panel on the history.
    void Open() override;
    // The Vault tab, the player-info and money bars (SC, HC), the sections shown and refreshed,
    // no opening under way.
    void Init() override;
    double GetPackRemainingTime(PackType type) const override;
    // Back from the showcase: the cards again, the shown heroes no longer marked new.
    void FromUnlockReturnToRewards(const std::vector<std::string>& characterIds) override;
    // Turns every card still face down, one each kOpenAllStep.
    void OpenAll();
    // Collect: back to the sections.
    void ReturnToMenu();

    int numRewardClicked() const { return m_numRewardClicked; }
    RarityType rarityToOpen() const { return m_rarityToOpen; }
    const std::vector<std::string>& itemIds() const { return m_itemIds; }
    const std::vector<std::string>& newCharacterIds() const { return m_newCharacterIds; }
    bool isCharacterPack() const { return m_isCharacterPack; }
    // Cards laid out for the last opening.
    std::size_t shownCardCount() const { return m_shownCardCount; }
    // Whether the cards listen to taps (from the cards' fade in until collect or leaving).
    bool listensToCards() const { return m_rewardToken != 0; }

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
    // Back from the showcase to an opening's cards: the cards listen again.
    void OnActivated() override;
    // However the vault is left, the closed pack hides and nothing listens to the cards.
    void OnDeactivated() override;

private:
    void OnOpenPackRequest(bool characterPack, const std::string& containerId, const std::string& instanceId,
                           bool paying);
    void OnOpenPackDone(bool success, const std::vector<std::string>& newCharacterIds,
                        const std::vector<std::string>& itemIds);
    void ShowContainer();
    void OnClickOpenContainer();
    Routine BoosterSequence();
    Routine OpenAllRoutine();
    void LayOutCards();
    void CheckAllRewardClicked(const std::string& itemId, bool isCharacter, bool alreadyTurned, bool openAll);
    void ListenToCards();
    void StopListeningToCards();
    void StopListeningToPreview();
    void ShowSections();
    RarityType BestRarity() const;
    VaultPackSection* Section(PackType type) const;
    ATopBars& TopBars() const;

    int m_numRewardClicked = 0;
    RarityType m_rarityToOpen = RarityType::Common;
    std::vector<std::string> m_newCharacterIds;
    std::vector<std::string> m_itemIds;
    bool m_isCharacterPack = false;
    bool m_showingRewards = false;
    std::size_t m_shownCardCount = 0;
    EventToken m_rewardToken = 0;
    EventToken m_previewToken = 0;
    std::vector<std::pair<Ref<PushButton>, EventToken>> m_buttonTokens;
    std::vector<std::pair<Ref<VaultPackSection>, EventToken>> m_sectionTokens;
    RoutineHandle m_sequence;
    RoutineHandle m_openAll;
    Tween m_cardsFade;
};

} // namespace ostrel
