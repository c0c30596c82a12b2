// The won fight's panel: it reports the level to the server, shows the granted rewards as cards
// (doubled once for a rewarded video), the heroes by damage done and the fight's statistics, and
// its back loads the next level into team set-up, showing a newly granted hero on the way.
#pragma once

#include "combat/EffectRecords.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIPanel.h"
#include "framework/PushButton.h"
#include "progression/ItemInstance.h"
#include "progression/rules/RewardInfo.h"
#include "screens/campaign/GiveFeedbackPopup.h"
#include "screens/heroes/CharacterShowcasePanel.h"
#include "staging/CombatStatsPopup.h"

#include <string>
#include <vector>

namespace ostrel
{

class GameAssets;

class WinPanel : public AUIPanel
{
public:
    static constexpr const char* kDoublePlacement = "WinPanel_Rv_Double";
    // Seconds of the panel's fade in.
    static constexpr float kFadeInDuration = 0.5f;
    // Reward cards per row, and canvas units between two cards' centres.
    static constexpr std::size_t kCardsPerRow = 4;
    static constexpr float kCardStepX = 120.0f;
    static constexpr float kCardStepY = 140.0f;

    // Raised once per level report, whether the server accepted it (true) or not.
    static inline Event<bool> onLevelFinished;

    // Authored.
    Ref<CanvasGroup> m_canvasGroup;
    Ref<Object> m_loadingObject;
    Ref<Object> m_rewardsParent;
    Ref<PushButton> m_doubleButton;
    Ref<PushButton> m_statsButton;
    std::vector<Ref<UiImage>> m_portraits;
    Ref<CombatStatsPopup> m_statsPopup;
    // The cards' and portraits' art; not owned, must outlive the panel. None: no cards.
    const GameAssets* m_assets = nullptr;
    // The new-hero showcase opened on the way to the next level, and the feedback offer at the
    // title data's level; each left out when unset.
    Ref<CharacterShowcasePanel> m_showcase;
    Ref<GiveFeedbackPopup> m_feedbackPopup;

    // The reward list of a level answer: the granted items in order, then the currencies gained.
    static std::vector<RewardInfo> Rewards(const std::vector<ItemInstance>& items,
                                           const CurrencyMap& currencies);

    // The fight's sides without summons, heroes by damage done (most first): portraits and
    // statistics.
    void Init(const EntityList& players, const EntityList& enemies);
    void OnDoubleClicked();
    // Loads the next level (or the hub after the last world) and refuses the manager's back.
    bool OnBackAction() override;

    bool answered() const { return m_answered; }
    const std::string& newCharacterUnlocked() const { return m_newCharacterUnlocked; }
    const std::vector<RewardInfo>& shownRewards() const { return m_shownRewards; }
    const EntityList& players() const { return m_players; }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    // Once the panel has faded in: the level goes to the server, the waiting line shows.
    void ReportLevel();
    void OnLevelReported(bool success, const std::vector<std::string>& heroes,
                         const std::vector<ItemInstance>& items, const CurrencyMap& currencies);
    void OnDoubleReward(bool success, const std::vector<ItemInstance>& items, const CurrencyMap& currencies);
    void AddRewardCards(const std::vector<RewardInfo>& rewards);
    void PlaceRewardCards(Object& parent) const;
    void ClearRewardCards();
    void CheckFeedbackPopup();
    void ShowNewHero(const std::string& heroId);
    void LaunchNextLevel();
    void SetButtons(bool interactable);

    EntityList m_players;
    EntityList m_enemies;
    std::vector<RewardInfo> m_shownRewards;
    std::string m_newCharacterUnlocked;
    Tween m_fade;
    bool m_answered = false;
    bool m_leaving = false;
};

} // namespace ostrel
