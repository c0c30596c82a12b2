/*
 * Runs the hero panel: it remembers the shown hero's id, that hero's position in the owned list
 * and the open tab. Each change of hero or tab ends in Init, which finds the position again,
 * reopens the tab and refreshes the badges. Arrow keys and the sub-panels' events arrive through
 * NextCharacter and PreviousCharacter, tab buttons through OnTabButton; both paths flush the open
 * tab first, while the old hero and tab are still recorded. OnCreated subscribes to the events and
 * OnDestroyed releases them with the stored tokens.
 */
#include "screens/heroes/HeroPanel.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "framework/AUIManager.h"
#include "progression/CatalogManager.h"
#include "progression/OstrelProfileHelper.h"
#include "progression/PlayerProfileManager.h"
#include "screens/heroes/HeroTokens.h"
#include "staging/GameManager.h"

#include <cstddef>
#include <vector>

namespace ostrel
{

namespace
{

constexpr float kMusicFadeSeconds = 0.25f;

// The enum's values double as positions in the tab, button and token arrays, so they must run from
// 0 and stay below kHeroPanelTypeCount.
std::size_t Index(HeroPanel::HeroPanelType type)
{
    return static_cast<std::size_t>(type);
}

// Points at the profile's own list. Fetch it again after anything that may rebuild the list. Null
// means no profile, which is not the same as an empty list.
const std::vector<CharacterData>* OwnedHeroes()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    return profile ? &profile->sortedUnlockedCharacterList : nullptr;
}

void SetBadge(PushButton* button, bool shown)
{
    if (!button)
        return;
    if (shown)
        button->ShowNotification(0);
    else
        button->HideNotification();
}

} // namespace

void HeroPanel::SetTab(HeroSubPanel& tab)
{
    // OnCreated runs Setup once over the tabs it finds here, so a tab put in afterwards would miss
    // it.
    m_heroPanelList[Index(tab.heroPanelType())] = &tab;
}

HeroSubPanel* HeroPanel::Tab(HeroPanelType type) const
{
    return m_heroPanelList[Index(type)].Get();
}

void HeroPanel::Init(const std::string& heroId, HeroPanelType heroPanelTypeToOpen)
{
    // The id is stored first because FindIndex, OpenTab and UpdateBadges all read it. The badges
    // come last because they also depend on the tab that OpenTab records.
    m_idCharacter = heroId;
    m_selectedCardIndex = FindIndex();
    OpenTab(heroPanelTypeToOpen);
    UpdateBadges();
}

void HeroPanel::OpenTab(HeroPanelType type)
{
    m_idTabEnabled = type;
    for (std::size_t i = 0; i < m_heroPanelList.size(); ++i)
    {
        // Hides the requested tab too, so changing the hero on the same tab still goes through
        // Hide, Show and Init.
        if (HeroSubPanel* tab = m_heroPanelList[i].Get())
            tab->Hide();
        if (PushButton* button = m_tabButtons[i].Get())
            button->SetInteractable(i != Index(type));
    }
    if (HeroSubPanel* tab = Tab(type))
    {
        tab->Show();
        tab->Init(m_idCharacter);
    }
}

void HeroPanel::UpdateBadges()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const CatalogManager* catalog = CatalogManager::Instance();
    // Both start false, so without a profile or a catalog the badges are cleared rather than left
    // from the previous hero.
    bool ascensionReady = false;
    bool storyUnread = false;
    if (profile && catalog)
    {
        // Holding exactly the cost is enough: at a cost of 20, 20 tokens light the badge and 19 do
        // not. Without rarity info it stays off.
        if (const auto rarity = OstrelProfileHelper::GetRarityInfo(*catalog, *profile, m_idCharacter, false))
            ascensionReady = rarity->ascensionCost <= HeroTokens::Count(*profile, m_idCharacter);
        if (const PlayerCharacter* hero = profile->GetCharacterData(m_idCharacter))
            storyUnread = !hero->biographyRead;
    }
    // A tab that is open never carries its own badge, even while its condition holds.
    SetBadge(m_tabButtons[Index(HeroPanelType::AscensionPanel)].Get(),
             ascensionReady && m_idTabEnabled != HeroPanelType::AscensionPanel);
    SetBadge(m_tabButtons[Index(HeroPanelType::StoryPanel)].Get(),
             storyUnread && m_idTabEnabled != HeroPanelType::StoryPanel);
}

int HeroPanel::FindIndex() const
{
    const std::vector<CharacterData>* owned = OwnedHeroes();
    if (!owned)
        return -1;
    for (std::size_t i = 0; i < owned->size(); ++i)
        if ((*owned)[i].id == m_idCharacter)
            return static_cast<int>(i);
    return -1;
}

void HeroPanel::NextCharacter(HeroPanelType tab)
{
    const std::vector<CharacterData>* owned = OwnedHeroes();
    if (!owned || owned->empty())
        return;
    const int count = static_cast<int>(owned->size());
    // The remainder wraps the end to the start: with 3 heroes, index 2 gives 3 % 3 = 0. An absent
    // hero has index -1 and also gives 0.
    ShowCharacterAt((m_selectedCardIndex + 1) % count, tab);
}

void HeroPanel::PreviousCharacter(HeroPanelType tab)
{
    const std::vector<CharacterData>* owned = OwnedHeroes();
    if (!owned || owned->empty())
        return;
    const int count = static_cast<int>(owned->size());
    // The test covers both 0 and -1, so the first hero and an absent one each lead to the last.
    ShowCharacterAt(m_selectedCardIndex <= 0 ? count - 1 : m_selectedCardIndex - 1, tab);
}

void HeroPanel::ShowCharacterAt(int index, HeroPanelType tab)
{
    FlushOpenTab();
    // The flush may have rebuilt the lists: read the hero only now.
    const std::vector<CharacterData>* owned = OwnedHeroes();
    // The index was worked out before the flush, so it is checked against the list as it is now.
    // If it no longer fits, the current hero stays.
    if (!owned || index < 0 || index >= static_cast<int>(owned->size()))
        return;
    // Init copies the id into m_idCharacter before anything else, so the tab is handed the panel's
    // own string and not a reference into the profile's list.
    Init((*owned)[static_cast<std::size_t>(index)].id, tab);
}

void HeroPanel::OnTabButton(HeroPanelType type)
{
    if (type == m_idTabEnabled)
        return;
    FlushOpenTab();
    Init(m_idCharacter, type);
}

void HeroPanel::FlushOpenTab()
{
    // Picks the tab by m_idTabEnabled, so it must run before Init changes that field.
    if (HeroSubPanel* tab = Tab(m_idTabEnabled))
        tab->RequestLevelUp(false);
}

bool HeroPanel::OnBackAction()
{
    // The flush runs inside back, after back's check of the busy indicator, so the indicator it
    // opens does not hold the player on the panel: the request goes on in the background.
    FlushOpenTab();
    if (GameManager* game = GameManager::Instance())
    {
        game->StopMenuTheme(kMusicFadeSeconds);
        game->PlayCampaignTheme();
    }
    return true;
}

void HeroPanel::OnCreated()
{
    AUIPanel::OnCreated();
    for (std::size_t i = 0; i < m_heroPanelList.size(); ++i)
    {
        if (HeroSubPanel* tab = m_heroPanelList[i].Get())
        {
            tab->Setup(UIManager);
            // A bar already assigned to the tab takes precedence; the panel's bar only fills the
            // gap.
            if (!tab->m_moneyTopBar)
                tab->m_moneyTopBar = m_moneyTopBar;
        }
        // The captured i is both the tab's type and the place of its token, which OnDestroyed
        // relies on to remove the right handler.
        if (PushButton* button = m_tabButtons[i].Get())
            m_tabTokens[i] =
                button->onClick.Add(*this, [this, i] { OnTabButton(static_cast<HeroPanelType>(i)); });
    }
    // These events belong to the class, not to one tab, so a single subscription serves all tabs.
    // They outlive the panel, so the handlers must be removed in OnDestroyed.
    m_nextToken = HeroSubPanel::onNextCharacter.Add(*this, [this](HeroPanelType tab) { NextCharacter(tab); });
    m_previousToken =
        HeroSubPanel::onPreviousCharacter.Add(*this, [this](HeroPanelType tab) { PreviousCharacter(tab); });
    // A rebuilt list can move the shown hero. Only the position is refreshed; the open tab is not
    // reloaded.
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
        m_listToken =
            profile->onCharacterListUpdated.Add(*this, [this] { m_selectedCardIndex = FindIndex(); });
}

void HeroPanel::OnDestroyed()
{
    for (std::size_t i = 0; i < m_tabButtons.size(); ++i)
        if (PushButton* button = m_tabButtons[i].Get())
            button->onClick.Remove(m_tabTokens[i]);
    HeroSubPanel::onNextCharacter.Remove(m_nextToken);
    HeroSubPanel::onPreviousCharacter.Remove(m_previousToken);
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
        profile->onCharacterListUpdated.Remove(m_listToken);
    AUIPanel::OnDestroyed();
}

void HeroPanel::OnActivated()
{
    AUIPanel::OnActivated();
    TopBars().SetVisible(false);
    MoneyTopBar().SetVisible(true);
    if (GameManager* game = GameManager::Instance())
    {
        game->PlayMenuTheme();
        game->StopCampaignTheme(kMusicFadeSeconds);
    }
}

void HeroPanel::OnFrame()
{
    AUIPanel::OnFrame();
    if (!TakesKeys())
        return;
    const Input& input = Input::Current();
    // Previous first when both went down in the same frame.
    if (input.GetKeyDown(KeyCode::Left))
        PreviousCharacter(m_idTabEnabled);
    // Reads the index afresh, so with both keys down hero 1 goes to 0 and back to 1, provided the
    // list stays the same.
    if (input.GetKeyDown(KeyCode::Right))
        NextCharacter(m_idTabEnabled);
}

bool HeroPanel::TakesKeys() const
{
    if (!Input::Exists())
        return false;
    // A popup or the busy indicator over the panel: the hero under it stays.
    const AUIManager* manager = UIManager.Get();
    return !manager || (!manager->activePopup() && !manager->isProcessingPopupOpen());
}

ATopBars& HeroPanel::TopBars() const
{
    // Shared by every panel without bars, so callers can use the result without a null check.
    static NullTopBars none;
    return m_topBars ? *m_topBars : none;
}

AMoneyTopBar& HeroPanel::MoneyTopBar() const
{
    return MoneyTopBarOrNull(m_moneyTopBar);
}

} // namespace ostrel
