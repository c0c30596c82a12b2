/*
 * Runs a visit to the hub and the way from it into a level. Each activation reads the saved world
 * and level, sets up the quest button, squad, scenery and level markers from them, and may open
 * one offer; each frame then refreshes the chest. Start stores the level index, waits for the fade
 * when there is an FXManager, loads the level, and the load event opens the pre-game panel.
 * Managers and authored references may be absent, in which case the step that needs them is
 * skipped or uses a fallback value.
 */
#include "screens/campaign/CampaignPanel.h"

#include "engine/platform/Platform.h"
#include "framework/AUIManager.h"
#include "framework/ApplicationManager.h"
#include "framework/FXManager.h"
#include "framework/SoundKeys.h"
#include "framework/SoundManager.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "progression/rules/RewardRules.h"
#include "staging/BackgroundManager.h"
#include "staging/GameManager.h"

#include <algorithm>
#include <map>

namespace ostrel
{

namespace
{

// Out of the play loop, before the account is loaded, or in tests of the screen alone.
bool HasApplicationRoot()
{
    return ApplicationManager::isInitialized();
}

std::uint32_t UtcNow()
{
    return HasApplicationRoot() ? ApplicationManager::utcTime() : 0;
}

void SetButtonShown(const Ref<PushButton>& button, bool shown)
{
    if (PushButton* found = button.Get())
        found->GetObject().SetActive(shown);
}

void SetGridShown(bool shown)
{
    if (GameManager* game = GameManager::Instance())
        if (Grid* grid = game->grid.Get())
            grid->GetObject().SetActive(shown);
}

} // namespace

CampaignPanel::OfferChoice CampaignPanel::ChooseOffer(int globalLevelIndex, int tutoStepIndex,
                                                      bool starterPackPromoShown, std::uint32_t utcTime,
                                                      std::uint64_t lastPromoShownTime,
                                                      std::int32_t timeBetweenIAPOffer)
{
    // Both gates must be passed: position 10 or later and tutorial step 3 or later. Position 9 or
    // step 2 still gives no offer.
    if (globalLevelIndex <= kUnlockLevelIndex || tutoStepIndex <= kOfferTutoStepIndex)
        return OfferChoice::None;
    if (!starterPackPromoShown)
        return OfferChoice::StarterPack;
    // The saved time is in milliseconds and the clock in seconds. With a last offer at 1000000 ms,
    // a clock of 1100 s and an interval of 90 s, 100 seconds have passed and a promotion is due;
    // at an interval of 100 it is not, since equality still waits.
    const std::uint64_t sinceLastOffer = std::uint64_t{utcTime} - lastPromoShownTime / 1000u;
    // A negative interval counts as 0. Cast straight to unsigned it would become a huge number and
    // hold promotions back.
    const std::uint64_t interval = static_cast<std::uint64_t>(std::max<std::int32_t>(timeBetweenIAPOffer, 0));
    return sinceLastOffer <= interval ? OfferChoice::None : OfferChoice::Promotion;
}

std::int64_t CampaignPanel::SecondsAway(std::uint32_t utcTime, std::uint64_t earningGetTime)
{
    // Signed on purpose, unlike the difference in ChooseOffer: a clock behind the collection gives
    // a small negative number, which ChestPictureIndex clamps to an empty fill.
    const std::int64_t elapsed = std::int64_t{utcTime} - static_cast<std::int64_t>(earningGetTime / 1000u);
    return std::min(elapsed, kFullChestSeconds);
}

int CampaignPanel::ChestPictureIndex(bool somethingToCollect, std::int64_t secondsAway,
                                     std::size_t pictureCount)
{
    if (!somethingToCollect || pictureCount < 2)
        return 0;
    // With six pictures, 21600 seconds away is a fill of 0.5, so the index is 1 + int(0.5 x 4) =
    // 3. The last picture, 5, needs the full 43200 seconds. With exactly two pictures the index is
    // 1 whatever the fill.
    const double fill =
        std::clamp(static_cast<double>(secondsAway) / static_cast<double>(kFullChestSeconds), 0.0, 1.0);
    return 1 + static_cast<int>(fill * static_cast<double>(pictureCount - 2));
}

void CampaignPanel::OnCreated()
{
    AUIPanel::OnCreated();
    // The random source picks the promotion in ShowOffer; without an application root the seed is
    // 0, so the sequence repeats.
    m_random.Seed(UtcNow());
    // For the panel's whole life: team set-up opens after every level load, whichever screen
    // asked for it.
    m_levelLoadedToken = GameManager::OnLevelLoaded.Add([this] { OnLevelLoaded(); });
}

void CampaignPanel::OnDestroyed()
{
    // OnLevelLoaded is a static event and its listener captures this panel, so the token has to be
    // given back before the panel goes.
    GameManager::OnLevelLoaded.Remove(m_levelLoadedToken);
    AUIPanel::OnDestroyed();
}

void CampaignPanel::OnStarted()
{
    AUIPanel::OnStarted();
    if (PushButton* start = m_startButton.Get())
        start->onClick.Add([this] { OnStartButtonClick(); });
    if (PushButton* chest = m_openEarningBtn.Get())
        chest->onClick.Add([this] { OnOpenEarningPopup(); });
    if (PushButton* quests = m_questButton.Get())
        quests->onClick.Add([this] { OnQuestButtonClick(); });
    if (PushButton* inventory = m_inventoryButton.Get())
        inventory->onClick.Add([this] { InventoryPopup().Open(); });
    if (PushButton* feedback = m_giveFeedbackBtn.Get())
        feedback->onClick.Add(
            []
            {
                if (HasApplicationRoot())
                    ApplicationManager::ShowFeedbackWebPage();
            });
    if (PushButton* chat = m_discordBtn.Get())
    {
        chat->onClick.Add([this] { Platform::urlOpener().Open(m_discordUrl); });
        const CatalogManager* catalog = CatalogManager::Instance();
        // The chat button appears only when a catalog exists and enables it.
        chat->GetObject().SetActive(catalog != nullptr && catalog->discordButtonEnabled);
    }
}

void CampaignPanel::OnActivated()
{
    AUIPanel::OnActivated();
    if (AUIManager* ui = UIManager.Get())
        ui->SetCurrentPanelAsRoot();
    // The root is set once above and again on the next frame, when this panel can be checked as
    // the current one.
    m_rootPending = true;
    if (GameManager* game = GameManager::Instance())
        game->SetGameState(GameManager::GameStatus::MainMenu);
    if (m_moneyTopCanvas)
        m_moneyTopCanvas->Init({MoneyTopCanvas::CurrencyType::SC, MoneyTopCanvas::CurrencyType::HC});
    TopBars().SetVisible(true);
    TopBars().SetTab(ATopBars::TabType::Campaign);

    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const int world = profile ? profile->currentWorld : 0;
    const int level = profile ? profile->currentLevel : 0;
    const int globalLevelIndex = RewardRules::GlobalLevelIndex(world, level);
    // Has to come before CheckQuests below, which reads whether the quest button is interactable
    // to decide on the badge.
    ShowQuestButton(globalLevelIndex);
    ShowSquadAndScenery();
    if (LevelCounter* counter = m_levelCounter.Get())
        counter->Init(world, level);
    ShowOffer(globalLevelIndex);
    CheckQuests();
}

void CampaignPanel::OnDeactivated()
{
    // The squad is looked up in the scene by CampaignPanelBuilder rather than built under this
    // panel, so it is hidden here by hand; the next activation shows it again.
    if (HeroSquadFightPreview* squad = m_heroCampaignPreview.Get())
        squad->GetObject().SetActive(false);
    AUIPanel::OnDeactivated();
}

void CampaignPanel::OnFrame()
{
    AUIPanel::OnFrame();
    if (m_rootPending)
    {
        m_rootPending = false;
        // If another panel became current before this frame, the root is left alone and the
        // request is dropped.
        if (AUIManager* ui = UIManager.Get(); ui && ui->currentPanel() == this)
            ui->SetCurrentPanelAsRoot();
    }
    UpdateChest();
}

void CampaignPanel::ShowQuestButton(int globalLevelIndex)
{
    const bool unlocked = IsQuestUnlocked(globalLevelIndex);
    if (PushButton* quests = m_questButton.Get())
        quests->SetInteractable(unlocked);
    if (LocalizedText* label = m_questButtonTextLocalisation.Get())
        label->SetTerm(unlocked ? kQuestsTerm : kQuestsLockedTerm);
}

void CampaignPanel::ShowSquadAndScenery()
{
    if (HeroSquadFightPreview* squad = m_heroCampaignPreview.Get())
    {
        squad->GetObject().SetActive(true);
        squad->Init();
    }
    // The battle grid stays hidden while the hub shows the squad; OnFadeInLaunchLevel brings it
    // back.
    SetGridShown(false);

    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const CatalogManager* catalog = CatalogManager::Instance();
    const int world = profile ? profile->currentWorld : 0;
    // False without a catalog, or when the world is outside the list: with 8 worlds, 0 to 7 pass
    // and 8 does not. The scenery lookup below relies on this check before it dereferences the
    // catalog.
    const bool campaignLeft =
        catalog != nullptr && world >= 0 && static_cast<std::size_t>(world) < catalog->GetWorlds().size();
    if (PushButton* start = m_startButton.Get())
        start->SetInteractable(campaignLeft);
    // Past the last world the hub stays in the first faction's scenery.
    const FactionType scenery =
        campaignLeft ? catalog->GetWorlds()[static_cast<std::size_t>(world)].environmentID : FactionType{0};
    if (BackgroundManager* background = BackgroundManager::Instance())
        background->ChangeBackground(scenery, false);
    // Undoes the hiding done by OnStartButtonClick. After the last world the button is visible but
    // cannot be pressed.
    SetButtonShown(m_startButton, true);
}

void CampaignPanel::ShowOffer(int globalLevelIndex)
{
    PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const CatalogManager* catalog = CatalogManager::Instance();
    IAPFocusPopup* popup = m_iAPFocusPopup.Get();
    AUIManager* ui = UIManager.Get();
    if (profile == nullptr || catalog == nullptr || popup == nullptr || ui == nullptr)
        return;
    const std::uint32_t now = UtcNow();
    const OfferChoice choice =
        ChooseOffer(globalLevelIndex, profile->tutoStepIndex, profile->starterPackPromoShown, now,
                    profile->lastPromoShownTime, catalog->timeBetweenIAPOffer);
    // Returning here leaves the saved time untouched, so a visit without an offer does not restart
    // the interval.
    if (choice == OfferChoice::None || (choice == OfferChoice::Promotion && m_iAPPromoList.empty()))
        return;
    const std::string offer = choice == OfferChoice::StarterPack
                                  ? std::string(kStarterPackOffer)
                                  : m_iAPPromoList[m_random.Index(m_iAPPromoList.size())];
    ui->OpenPopup(*popup);
    popup->Init(offer);
    // Both fields are updated in the profile before the upload, so the next visit in this session
    // already sees them. The flag is also set after a promotion, where it is true already. From
    // then on ChooseOffer can give only None or Promotion.
    profile->lastPromoShownTime = ToMilliseconds(now);
    profile->starterPackPromoShown = true;
    BackendManager::UpdateUserData({{kLastPromoShownTimeKey, std::to_string(profile->lastPromoShownTime)},
                                    {kStarterPackPromoShownKey, "True"}},
                                   nullptr);
}

void CampaignPanel::CheckQuests()
{
    PushButton* quests = m_questButton.Get();
    if (quests == nullptr)
        return;
    // A badge on a locked button would ask for a tap that does nothing.
    if (quests->isInteractable() && QuestPopup().HaveSomethingToCollect())
        quests->ShowNotification(0);
    else
        quests->HideNotification();
}

void CampaignPanel::OnQuestButtonClick()
{
    if (PushButton* quests = m_questButton.Get())
        quests->HideNotification();
    // CheckQuests is handed over as the callback, so the badge removed above can return if
    // something is still left to collect.
    QuestPopup().Open([this] { CheckQuests(); });
}

void CampaignPanel::OnOpenEarningPopup()
{
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(SoundKeys::OfflineEarningMenu);
    AFKEarningPopup().Open();
}

void CampaignPanel::OnStartButtonClick()
{
    // Hidden before the fade begins, so a second press cannot start another launch while the first
    // is under way.
    SetButtonShown(m_startButton, false);
    LaunchCurrentLevel();
}

void CampaignPanel::LaunchCurrentLevel()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    LaunchLevel(profile ? profile->currentLevel : 0);
}

void CampaignPanel::LaunchLevel(int index)
{
    // Stored first because OnFadeInLaunchLevel takes no argument and reads the index from here,
    // possibly many frames later.
    m_currentLevelIndex = index;
    FXManager* fade = FXManager::Instance();
    // With no fade the level loads at once, inside this call.
    if (fade == nullptr)
    {
        OnFadeInLaunchLevel();
        return;
    }
    // Registered before FadeIn starts, so the end of the fade cannot be missed. The event is
    // static and can outlive the panel, hence the Ref checked in the listener rather than a bare
    // pointer.
    FXManager::onFadeInFinishedAction.Add(
        [self = Ref<CampaignPanel>(this)]
        {
            if (CampaignPanel* panel = self.Get())
                panel->OnFadeInLaunchLevel();
        });
    fade->FadeIn();
}

void CampaignPanel::OnFadeInLaunchLevel()
{
    SetGridShown(true);
    if (GameManager* game = GameManager::Instance())
        game->LoadLevel(m_currentLevelIndex);
}

void CampaignPanel::OnLevelLoaded()
{
    PreGamePanel().Open();
}

void CampaignPanel::UpdateChest()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const std::int64_t away = profile ? SecondsAway(UtcNow(), profile->earningGetTime) : 0;
    const std::size_t pictures = m_assets ? m_assets->rewardSprites().size() : 0;
    m_indexReward = ChestPictureIndex(AFKEarningPopup().HaveSomethingToCollect(), away, pictures);

    // Strictly above the constants: glow starts at picture 3 and bouncing at picture 4. With six
    // pictures that is 21600 and 32400 seconds away.
    const bool glowing = m_indexReward > kGlowingChestIndex;
    SetEarningEffects(glowing);
    if (Object* glow = m_glowMask.Get())
        glow->SetActive(glowing);
    PushButton* chest = m_openEarningBtn.Get();
    if (chest == nullptr)
        return;
    // Also guards m_assets: without assets there are 0 pictures, the index is 0, and the branch
    // that dereferences it is not entered.
    if (static_cast<std::size_t>(m_indexReward) < pictures)
    {
        const std::string& sprite = m_assets->rewardSprites()[static_cast<std::size_t>(m_indexReward)];
        // This runs every frame, so the icon is replaced only when its texture name differs from
        // the wanted one.
        if (chest->m_icons.empty() || chest->m_icons.front().Get() == nullptr ||
            chest->m_icons.front()->sprite.texture != sprite)
            chest->SetIcon(UiSprite{.texture = sprite});
    }
    const bool bouncing = m_indexReward > kBouncingChestIndex;
    if (chest->IsBouncing() != bouncing)
        chest->SetBouncing(bouncing);
}

void CampaignPanel::SetEarningEffects(bool playing)
{
    // UpdateChest calls this each frame; acting only on a change keeps Play and Stop from being
    // repeated.
    if (playing == m_particlesEmitting)
        return;
    m_particlesEmitting = playing;
    for (const Ref<ParticleSystem>& effect : m_earningPSList)
        if (ParticleSystem* system = effect.Get())
        {
            if (playing)
                system->Play();
            else
                system->Stop(true);
        }
}

ATopBars& CampaignPanel::TopBars() const
{
    // The fallback is made on the first call and shared by all hubs. Because a reference always
    // comes back, callers need no null check; the four accessors below work the same way.
    static NullTopBars none;
    return m_topBars ? *m_topBars : none;
}

APreGamePanel& CampaignPanel::PreGamePanel() const
{
    static NullPreGamePanel none;
    return m_preGamePanel ? *m_preGamePanel : none;
}

AQuestPopup& CampaignPanel::QuestPopup() const
{
    static NullQuestPopup none;
    return m_questPopup ? *m_questPopup : none;
}

AInventoryPopup& CampaignPanel::InventoryPopup() const
{
    static NullInventoryPopup none;
    return m_inventoryPopup ? *m_inventoryPopup : none;
}

AAFKEarningPopup& CampaignPanel::AFKEarningPopup() const
{
    static NullAFKEarningPopup none;
    return m_afkEarningPopup ? *m_afkEarningPopup : none;
}

} // namespace ostrel
