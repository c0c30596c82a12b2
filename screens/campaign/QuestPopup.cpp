/*
 * Shows the quests and milestones of one tab at a time, read from the catalog and the account's
 * mirror, and sends claims to the backend. ShowTab picks the tab and SetupQuestButtons makes its
 * elements anew; UpdateQuests then writes counters, claims and fills onto the elements that stand,
 * and also runs alone on activation, on a new day and on quest changes. Presses in the rows come
 * back through static events. A claim opens the processing popup, and OnClaimAnswer closes it and
 * redraws. Elements and catalog entries are paired by index, so both must keep the same order.
 */
#include "screens/campaign/QuestPopup.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "framework/AUIManager.h"
#include "framework/ApplicationManager.h"
#include "framework/MainSceneManager.h"
#include "framework/SoundKeys.h"
#include "framework/SoundManager.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "progression/rules/RewardRules.h"
#include "progression/rules/ServerAmounts.h"
#include "screens/campaign/FightExit.h"
#include "screens/campaign/WinPanel.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace ostrel
{

namespace
{

constexpr std::int64_t kSecondsPerDay = 86400;

// One tab's quests, milestones and what the account holds of them.
struct QuestTab
{
    // These point into the catalog and the profile and own nothing, so a QuestTab is read afresh
    // for each use and not kept. Entry i of `claims` belongs to entry i of `quests`.
    const std::vector<QuestReward>* quests = nullptr;
    const std::vector<QuestProgressionReward>* milestones = nullptr;
    const std::vector<bool>* claims = nullptr;
    int claimedMilestones = 0;
};

// Gives nothing when the catalog or the profile is missing or the tab is out of range, so a caller
// that gets a value can use its pointers without checking them.
std::optional<QuestTab> ReadTab(int tab)
{
    const CatalogManager* catalog = CatalogManager::Instance();
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (catalog == nullptr || profile == nullptr || tab < 0 || tab >= QuestPopup::kTabCount)
        return std::nullopt;
    switch (tab)
    {
    case 0:
        return QuestTab{&catalog->dailyQuestRewards, &catalog->dailyQuestProgressionRewards,
                        &profile->dailyQuestClaims, profile->dailyQuestRewardClaimed};
    case 1:
        return QuestTab{&catalog->weeklyQuestRewards, &catalog->weeklyQuestProgressionRewards,
                        &profile->weeklyQuestClaims, profile->weeklyQuestRewardClaimed};
    // The range check above has already turned away other numbers, so what arrives here is read as
    // the monthly tab.
    default:
        return QuestTab{&catalog->monthlyQuestRewards, &catalog->monthlyQuestProgressionRewards,
                        &profile->monthlyQuestClaims, profile->monthlyQuestRewardClaimed};
    }
}

// The server's counter of a quest kind for the tab's period; 0 for a kind the account has none of.
int Counter(QuestType type, int tab)
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const auto index = static_cast<std::size_t>(type);
    // The unsigned index lets one comparison cover both ends: a negative kind would wrap to a huge
    // number and fail it too.
    if (profile == nullptr || index >= profile->questCounters.size())
        return 0;
    const QuestCounter& counter = profile->questCounters[index];
    return tab == 0 ? counter.daily : tab == 1 ? counter.weekly : counter.monthly;
}

// The claims may be fewer than the quests; a quest with no entry counts as unclaimed.
bool Claimed(const QuestTab& tab, std::size_t index)
{
    return index < tab.claims->size() && (*tab.claims)[index];
}

// The step by which the quests' gold is scaled, taken from the account's world and level. Without
// a catalog or a profile it is 0.
int RewardStep()
{
    const CatalogManager* catalog = CatalogManager::Instance();
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (catalog == nullptr || profile == nullptr)
        return 0;
    return RewardRules::GetRewardStep(
        RewardRules::GlobalLevelIndex(profile->currentWorld, profile->currentLevel),
        catalog->questReward_stepInterval);
}

// The full length of the progress bar in quest points. Negative points count as 0, so 10, -5 and
// 20 give 30; the sum runs in 64 bits and is capped at the largest int, so it cannot overflow.
int TotalQuestPoints(const std::vector<QuestReward>& quests)
{
    std::int64_t total = 0;
    for (const QuestReward& quest : quests)
        total += std::max(0, quest.QuestPoint);
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

// Turns a tab word back into its index, or -1 for an unknown word, which the claim handlers use to
// drop the event.
int TabIndex(const std::string& questTime)
{
    for (int tab = 0; tab < QuestPopup::kTabCount; ++tab)
        if (questTime == QuestPopup::kTabWords[static_cast<std::size_t>(tab)])
            return tab;
    return -1;
}

} // namespace

// The UTC midnight at which the tab's period ends, later than `utcTime` for each tab. For second
// 100000 the day began at 86400, so the daily reset is at 172800.
std::int64_t QuestPopup::ResetTime(int tab, std::uint32_t utcTime)
{
    const UtcDate date = UtcDate::FromSeconds(utcTime);
    const std::int64_t midnight = UtcMidnight(date.year, date.month, date.day);
    if (tab == 0)
        return midnight + kSecondsPerDay;
    // The reset falls on the next day with weekday 0: weekday 3 adds four days, and weekday 0
    // itself adds a full seven, not none.
    if (tab == 1)
        return midnight + (7 - date.weekday) * kSecondsPerDay;
    // December has no following month in its year, so it rolls over to 1 January of the next.
    return date.month == 12 ? std::int64_t{UtcMidnight(date.year + 1, 1, 1)}
                            : std::int64_t{UtcMidnight(date.year, date.month + 1, 1)};
}

// Answers from the catalog and the profile alone, without touching the rows, so it does not depend
// on which tab is shown. One claimable quest is enough; the milestones are looked at only when no
// quest is.
bool QuestPopup::HasClaimable(int tab)
{
    const std::optional<QuestTab> quests = ReadTab(tab);
    if (!quests)
        return false;
    for (std::size_t i = 0; i < quests->quests->size(); ++i)
        if (ServerAmounts::IsQuestClaimable((*quests->quests)[i], Counter((*quests->quests)[i].type, tab),
                                            Claimed(*quests, i)))
            return true;
    const int progression = ServerAmounts::GetQuestProgression(*quests->quests, *quests->claims);
    for (std::size_t j = 0; j < quests->milestones->size(); ++j)
        if (ServerAmounts::IsMilestoneClaimable((*quests->milestones)[j], j, progression,
                                                quests->claimedMilestones))
            return true;
    return false;
}

void QuestPopup::Open(std::function<void()> onClosedOnce)
{
    AUIManager* ui = UIManager.Get();
    if (ui == nullptr)
        return;
    // Added only once a UI manager is known, so a popup that cannot open leaves no callback
    // waiting for some later close.
    if (onClosedOnce)
        onClosed.Add(std::move(onClosedOnce));
    ui->OpenPopup(*this);
}

void QuestPopup::OnCreated()
{
    AClosablePopup::OnCreated();
    if (PushButton* backdrop = m_closeModalButton.Get())
        m_closeModalToken = backdrop->onClick.Add(*this, [this] { OnCloseButtonPressed(); });
    for (int tab = 0; tab < kTabCount; ++tab)
    {
        PushButton* button = m_listTabBtn[static_cast<std::size_t>(tab)].Get();
        if (button == nullptr)
            continue;
        // The tab is captured by value, since the loop variable is gone by the time of a press.
        button->onClick.Add(*this, [this, tab] { ShowTab(tab); });
        const std::optional<QuestTab> quests = ReadTab(tab);
        // A tab without quests gets no button. This is decided here once and not on later redraws.
        button->GetObject().SetActive(quests && !quests->quests->empty());
    }
    QuestProgressionElement::onClaimQuestProgressionClicked.Add(
        *this, [this](const std::string& questTime) { OnClaimQuestProgressionClicked(questTime); });
    QuestElement::onClaimQuestClicked.Add(*this, [this](const std::string& questTime)
                                          { OnClaimQuestClicked(questTime); });
    QuestElement::onGoToQuestClicked.Add(*this,
                                         [this](QuestType questType) { OnGoToQuestClicked(questType); });
    // Has to be set before ShowTab, which ends in UpdateQuests; that returns early while the flag
    // is false and would leave the new rows without progress.
    m_isInitialized = true;
    ShowTab(0);
    MainSceneManager::onDayChanged.Add(*this, [this] { UpdateQuests(); });
    MainSceneManager::onQuestsChanged.Add(*this, [this] { UpdateQuests(); });
}

void QuestPopup::OnDestroyed()
{
    if (PushButton* backdrop = m_closeModalButton.Get())
        backdrop->onClick.Remove(m_closeModalToken);
    AClosablePopup::OnDestroyed();
}

void QuestPopup::OnActivated()
{
    AClosablePopup::OnActivated();
    UpdateQuests();
    UpdateCountdown();
}

void QuestPopup::OnFrame()
{
    UpdateCountdown();
}

// Selects a tab, clamped into range. Its own button stops taking presses, so pressing it again
// does not rebuild the same rows.
void QuestPopup::ShowTab(int tab)
{
    s_tabIndex = std::clamp(tab, 0, kTabCount - 1);
    for (int other = 0; other < kTabCount; ++other)
        if (PushButton* button = m_listTabBtn[static_cast<std::size_t>(other)].Get())
        {
            button->SetInteractable(other != s_tabIndex);
            button->SetSelected(other == s_tabIndex);
        }
    SetupQuestButtons();
    UpdateCountdown();
}

// Destroys the nodes of the rows and milestones, not just their components. A reference may
// already be empty, hence the checks; the lists are cleared so that UpdateQuests does not pair old
// entries with another tab's quests.
void QuestPopup::ClearElements()
{
    Engine& engine = GetEngine();
    for (const Ref<QuestElement>& row : m_questElements)
        if (QuestElement* shown = row.Get())
            engine.Destroy(&shown->GetObject());
    for (const Ref<QuestProgressionElement>& milestone : m_questProgressionElements)
        if (QuestProgressionElement* shown = milestone.Get())
            engine.Destroy(&shown->GetObject());
    m_questElements.clear();
    m_questProgressionElements.clear();
}

void QuestPopup::SetupQuestButtons()
{
    // Runs before the read, so when there is no data the popup stands empty instead of keeping the
    // previous tab's rows.
    ClearElements();
    const std::optional<QuestTab> quests = ReadTab(s_tabIndex);
    if (!quests)
        return;
    const std::string word = kTabWords[static_cast<std::size_t>(s_tabIndex)];
    if (Object* layout = m_questLayout.Get(); layout && m_questElementTemplate)
        for (const QuestReward& quest : *quests->quests)
        {
            QuestElement& row = m_questElementTemplate(*layout);
            row.Setup(quest.type, quest.QuestPoint, quest.HC, quest.objectiveCount, word);
            // One entry for each quest in catalog order; UpdateQuests relies on it when it takes
            // quest i for row i.
            m_questElements.emplace_back(&row);
        }

    if (Object* bar = m_questProgressionGO.Get())
        bar->SetActive(!quests->milestones->empty());
    const int total = TotalQuestPoints(*quests->quests);
    if (Object* parent = m_questProgressionParent.Get(); parent && m_questProgressionElementTemplate)
        for (const QuestProgressionReward& milestone : *quests->milestones)
        {
            QuestProgressionElement& element = m_questProgressionElementTemplate(*parent);
            element.Setup(milestone.cost, word, MilestoneIcon(milestone));
            // With no quest points to earn every milestone stands at the bar's end.
            const float at =
                total > 0
                    ? std::clamp(static_cast<float>(milestone.cost) / static_cast<float>(total), 0.0f, 1.0f)
                    : 1.0f;
            if (auto* rect = element.GetObject().GetComponent<RectTransform>())
            {
                // Both anchors meet at one point of the bar, so the milestone keeps its place if
                // the bar's width changes. A cost of 50 out of 200 points stands at 0.25; a cost
                // above the total is clamped to the right end.
                rect->anchorMin = rect->anchorMax = {at, 0.5f};
                rect->anchoredPosition = {};
            }
            m_questProgressionElements.emplace_back(&element);
        }
    UpdateQuests();
}

// Rewrites the state of the elements that stand, without making or removing any. The loop is
// bounded by both lists, since the rows can be fewer than the quests when the layout or the
// template is not set.
void QuestPopup::UpdateQuests()
{
    if (!m_isInitialized)
        return;
    const std::optional<QuestTab> quests = ReadTab(s_tabIndex);
    if (!quests)
        return;
    const int step = RewardStep();
    for (std::size_t i = 0; i < m_questElements.size() && i < quests->quests->size(); ++i)
        if (QuestElement* row = m_questElements[i].Get())
        {
            const QuestReward& quest = (*quests->quests)[i];
            row->UpdateProgression(Counter(quest.type, s_tabIndex), Claimed(*quests, i),
                                   RewardRules::GetScaledAmount(quest.SCbase, quest.SCscale, step));
        }
    const int progression = ServerAmounts::GetQuestProgression(*quests->quests, *quests->claims);
    // Milestones are claimed in order, so a count is enough to tell them apart: with two claimed,
    // indices 0 and 1 are done with and index 2 is still open.
    for (std::size_t j = 0; j < m_questProgressionElements.size(); ++j)
        if (QuestProgressionElement* milestone = m_questProgressionElements[j].Get())
            milestone->UpdateProgression(progression,
                                         static_cast<std::int64_t>(j) < quests->claimedMilestones);
    const int total = TotalQuestPoints(*quests->quests);
    // With no points to earn the bar stays empty, which also avoids a division by zero.
    if (UiImage* fill = questProgressionFill.Get())
        fill->SetFillAmount(total > 0 ? static_cast<float>(progression) / static_cast<float>(total) : 0.0f);
}

void QuestPopup::UpdateCountdown()
{
    LocalizedText* countdown = m_timeLocManager.Get();
    if (countdown == nullptr)
        return;
    // One reading of the clock serves both the reset time and the subtraction, so the difference
    // stays above zero even around midnight. On the daily tab second 100000 leaves 172800 - 100000
    // = 72800 seconds, or 20:13:20.
    const std::uint32_t now = GetEngine().utcClock().NowSeconds();
    const std::string left =
        ApplicationManager::currentCulture().FormatTimeSpan(ResetTime(s_tabIndex, now) - now, kTimePattern);
    // This runs every frame, so the parameter is set only when the formatted text has changed.
    for (const LocalizedText::Parameter& parameter : countdown->parameters())
        if (parameter.name == kTimeParameter && parameter.value == left)
            return;
    countdown->SetParameter(kTimeParameter, left);
}

void QuestPopup::OnClaimQuestClicked(const std::string& questTime)
{
    // The event is static and reaches the popup even while it is hidden, so a hidden popup or an
    // unknown tab word is turned away here. The request below carries only the tab word, not the
    // row that was pressed.
    if (TabIndex(questTime) < 0 || !GetObject().activeInHierarchy())
        return;
    if (AUIManager* ui = UIManager.Get())
        ui->OpenProcessingPopup(kConnectingMessage);
    // The answer can arrive after the popup has been destroyed. The Ref then gives null, where a
    // captured `this` would dangle.
    Ref<QuestPopup> self(this);
    BackendManager::ReclaimQuestRewards(
        questTime,
        [self](bool success, const std::vector<ItemInstance>& items, const CurrencyMap& currencies)
        {
            if (QuestPopup* popup = self.Get())
                popup->OnClaimAnswer(success, items, currencies);
        });
}

// The milestones' counterpart of OnClaimQuestClicked: the same guards and the same answer handler,
// with another backend call.
void QuestPopup::OnClaimQuestProgressionClicked(const std::string& questTime)
{
    if (TabIndex(questTime) < 0 || !GetObject().activeInHierarchy())
        return;
    if (AUIManager* ui = UIManager.Get())
        ui->OpenProcessingPopup(kConnectingMessage);
    Ref<QuestPopup> self(this);
    BackendManager::ReclaimQuestProgressionRewards(
        questTime,
        [self](bool success, const std::vector<ItemInstance>& items, const CurrencyMap& currencies)
        {
            if (QuestPopup* popup = self.Get())
                popup->OnClaimAnswer(success, items, currencies);
        });
}

void QuestPopup::OnClaimAnswer(bool success, const std::vector<ItemInstance>& items,
                               const CurrencyMap& currencies)
{
    // Comes before the success check, so a refused claim also takes the processing popup away.
    if (AUIManager* ui = UIManager.Get())
        ui->CloseProcessingPopup();
    if (!success)
    {
        // The server found nothing to claim (or did not answer): what this mirror took for
        // claimable waits for the next redraw rather than inviting the same refused claim again.
        for (const Ref<QuestElement>& row : m_questElements)
            if (QuestElement* shown = row.Get())
                if (PushButton* claim = shown->validateQuestButton.Get())
                    claim->SetInteractable(false);
        for (const Ref<QuestProgressionElement>& milestone : m_questProgressionElements)
            if (QuestProgressionElement* shown = milestone.Get())
                shown->UpdateProgression(0, true);
        return;
    }
    // Redraws from the mirror first, so the rows behind the reward popup already show the claim.
    UpdateQuests();
    if (RewardClaimPopup* rewards = m_claimRewardPopup.Get())
    {
        rewards->GetObject().SetActive(true);
        rewards->Init(WinPanel::Rewards(items, currencies));
    }
}

// Takes the player to where a quest of this kind is done. Most kinds close the popup before the
// next screen opens; watching a video leaves it open, so its rows can show the new count.
void QuestPopup::OnGoToQuestClicked(QuestType questType)
{
    if (!GetObject().activeInHierarchy())
        return;
    switch (questType)
    {
    case QuestType::StartBattle:
        GoToBattle();
        return;
    case QuestType::WatchVideo:
        // The scene's video wrapper counts the watched video; its answer redraws the rows.
        if (MainSceneManager* scene = FightExit::Scene(UIManager.Get()))
            scene->ShowRewardedVideo([](MainSceneManager::AdEvent) {}, kVideoPlacement);
        return;
    case QuestType::CollectEarning:
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySound(SoundKeys::OfflineEarningMenu);
        Close();
        if (AAFKEarningPopup* earnings = m_afkEarningPopup.Get())
            earnings->Open();
        return;
    case QuestType::LevelUpCharacter:
    // Both kinds are done from the heroes panel, so they share one way out.
    case QuestType::UpgradeItem:
        Close();
        if (AHeroesPanel* heroes = m_heroesPanel.Get())
            heroes->Open();
        return;
    }
}

// Closes the popup, then asks for team set-up at the account's current level, or at level 0
// without a profile.
void QuestPopup::GoToBattle()
{
    AUIManager* ui = UIManager.Get();
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    Close();
    // Team set-up opens once the level is on the grid; with every world finished the hub shows.
    if (ui != nullptr)
        FightExit::ToTeamSetUp(GetEngine(), *ui, profile ? profile->currentLevel : 0);
}

// Finds the picture of a milestone's reward. The account's position gives a rarity word, which
// with the milestone's item id resolves to one concrete id; that is looked up among the items
// first and then among the heroes. An empty string comes back when any step finds nothing, and the
// milestone is still built with it.
std::string QuestPopup::MilestoneIcon(const QuestProgressionReward& milestone) const
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (m_assets == nullptr || profile == nullptr)
        return {};
    const std::string_view rarity = RewardRules::GetRewardRarityWord(
        RewardRules::GlobalLevelIndex(profile->currentWorld, profile->currentLevel));
    const std::optional<std::string> id = RewardRules::ReadOfferItemId(milestone.itemID, rarity);
    if (!id)
        return {};
    if (const GameAssets::ItemAssets* item = m_assets->TryGetItemAssets(*id))
        return item->sprite;
    if (const GameAssets::CharacterAssetsSO* hero = m_assets->TryGetCharacterAssets(*id))
        return hero->characterSprite;
    return {};
}

} // namespace ostrel
