// The quests: daily, weekly and monthly tabs from the title data, one row a quest with its
// progress counted by the server, the quest-point bar with its milestones, the claims and the
// reward list they bring, the way to where each quest is done, and the countdown to the tab's
// reset.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UiImage.h"
#include "framework/AClosablePopup.h"
#include "framework/PushButton.h"
#include "progression/ItemInstance.h"
#include "progression/rules/CatalogRecords.h"
#include "screens/campaign/AAFKEarningPopup.h"
#include "screens/campaign/AHeroesPanel.h"
#include "screens/campaign/AQuestPopup.h"
#include "screens/campaign/QuestElement.h"
#include "screens/campaign/QuestProgressionElement.h"
#include "screens/heroes/RewardClaimPopup.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ostrel
{

class GameAssets;

class QuestPopup : public AClosablePopup, public AQuestPopup
{
public:
    static constexpr int kTabCount = 3;
    static constexpr std::array<const char*, kTabCount> kTabWords = {"daily", "weekly", "monthly"};
    static constexpr const char* kConnectingMessage = "Connecting";
    static constexpr const char* kVideoPlacement = "DailyQuest";
    static constexpr const char* kTimeParameter = "TIME";
    static constexpr const char* kTimePattern = "dd\\.hh\\:mm\\:ss";

    // Makes one row, or one milestone, under the given node and returns it.
    using QuestElementTemplate = std::function<QuestElement&(Object& parent)>;
    using QuestProgressionElementTemplate = std::function<QuestProgressionElement&(Object& parent)>;

    // The tab last shown (0 daily, 1 weekly, 2 monthly), for the hub's badge.
    static inline int s_tabIndex = 0;

    // Authored.
    Ref<PushButton> m_closeModalButton;
    // Embedded, not registered with the UI manager, so that showing it keeps this popup open.
    Ref<RewardClaimPopup> m_claimRewardPopup;
    std::array<Ref<PushButton>, kTabCount> m_listTabBtn;
    Ref<Object> m_questLayout;
    QuestElementTemplate m_questElementTemplate;
    // The countdown text, whose parameter "TIME" is the time left.
    Ref<LocalizedText> m_timeLocManager;
    Ref<Object> m_questProgressionGO;
    // The bar's node the milestones are placed along (0 at its left end, 1 at its right end).
    Ref<Object> m_questProgressionParent;
    QuestProgressionElementTemplate m_questProgressionElementTemplate;
    Ref<UiImage> questProgressionFill;
    // The milestones' pictures; not owned, must outlive the popup (none: no pictures).
    const GameAssets* m_assets = nullptr;
    // Screens the go buttons open; each does nothing when unset.
    Ref<AHeroesPanel> m_heroesPanel;
    Ref<AAFKEarningPopup> m_afkEarningPopup;

    // The UTC second at which tab `tab` next resets after `utcTime`: the next 00:00 (daily), the
    // next Sunday 00:00, a week on from a Sunday (weekly), the next 1st 00:00 (monthly).
    static std::int64_t ResetTime(int tab, std::uint32_t utcTime);
    // Whether tab `tab` holds a quest or a milestone to claim, from the account mirror and the
    // title data.
    static bool HasClaimable(int tab);

    bool HaveSomethingToCollect() const override { return HasClaimable(s_tabIndex); }
    // Shows the popup through its UI manager; nothing when none registered it.
    void Open(std::function<void()> onClosed) override;

    void ShowTab(int tab);
    // Redraws the shown tab's rows and bar from the account mirror; nothing before creation.
    void UpdateQuests();
    void UpdateCountdown();

    const std::vector<Ref<QuestElement>>& questElements() const { return m_questElements; }
    const std::vector<Ref<QuestProgressionElement>>& questProgressionElements() const
    {
        return m_questProgressionElements;
    }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void SetupQuestButtons();
    void ClearElements();
    void OnClaimQuestClicked(const std::string& questTime);
    void OnClaimQuestProgressionClicked(const std::string& questTime);
    void OnClaimAnswer(bool success, const std::vector<ItemInstance>& items, const CurrencyMap& currencies);
    void OnGoToQuestClicked(QuestType questType);
    void GoToBattle();
    std::string MilestoneIcon(const QuestProgressionReward& milestone) const;

    std::vector<Ref<QuestElement>> m_questElements;
    std::vector<Ref<QuestProgressionElement>> m_questProgressionElements;
    bool m_isInitialized = false;
    EventToken m_closeModalToken = 0;
};

} // namespace ostrel
