// The campaign hub, the root panel of the main scene: the current world's level markers, the squad
// in the world's scenery, the start button of the current level, the quest, inventory, feedback
// and chat-invite buttons, the offline-earnings chest, and at most one store offer a visit.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/LocalizedText.h"
#include "framework/AUIPanel.h"
#include "framework/PushButton.h"
#include "screens/campaign/AAFKEarningPopup.h"
#include "screens/campaign/AInventoryPopup.h"
#include "screens/campaign/APreGamePanel.h"
#include "screens/campaign/AQuestPopup.h"
#include "screens/campaign/IAPFocusPopup.h"
#include "screens/campaign/LevelCounter.h"
#include "screens/campaign/MoneyTopCanvas.h"
#include "screens/heroes/ATopBars.h"
#include "staging/HeroSquadFightPreview.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ostrel
{

class GameAssets;

class CampaignPanel : public AUIPanel
{
public:
    static constexpr const char* kQuestsTerm = "QUESTS";
    static constexpr const char* kQuestsLockedTerm = "LVL_COUNT";
    static constexpr const char* kStarterPackOffer = "com.qzv.ostrelfane.starterpack";
    static constexpr const char* kLastPromoShownTimeKey = "lastPromoShownTime";
    static constexpr const char* kStarterPackPromoShownKey = "starterPackPromoShown";
    static constexpr const char* kOfflineEarningSound = "OfflineEarningMenu";
    // Campaign positions above this one open the quests and the offers.
    static constexpr int kUnlockLevelIndex = 9;
    // Saved tutorial phases above this one allow the offers.
    static constexpr int kOfferTutoStepIndex = 2;
    // Seconds away at which the chest is full.
    static constexpr std::int64_t kFullChestSeconds = 43200;
    // Chest pictures from which the effects play and the glow shows, and from which it bounces.
    static constexpr int kGlowingChestIndex = 2;
    static constexpr int kBouncingChestIndex = 3;

    enum class OfferChoice
    {
        None,
        StarterPack,
        Promotion,
    };

    // Authored.
    Ref<PushButton> m_startButton;
    Ref<PushButton> m_openEarningBtn;
    Ref<PushButton> m_questButton;
    Ref<LocalizedText> m_questButtonTextLocalisation;
    Ref<PushButton> m_inventoryButton;
    Ref<PushButton> m_giveFeedbackBtn;
    Ref<PushButton> m_discordBtn;
    std::vector<Ref<ParticleSystem>> m_earningPSList;
    Ref<Object> m_glowMask;
    Ref<LevelCounter> m_levelCounter;
    Ref<HeroSquadFightPreview> m_heroCampaignPreview;
    Ref<IAPFocusPopup> m_iAPFocusPopup;
    // Store offer ids of the rotating offer.
    std::vector<std::string> m_iAPPromoList;
    // The chat-invite page.
    std::string m_discordUrl;
    // The chest pictures; not owned, must outlive the panel (none: the chest shows no picture).
    const GameAssets* m_assets = nullptr;
    // Screens of other work the hub reaches; each null twin when unset.
    Ref<ATopBars> m_topBars;
    // The money bar, told which counters the hub shows before the bars are shown; none: no money
    // bar.
    Ref<MoneyTopCanvas> m_moneyTopCanvas;
    Ref<APreGamePanel> m_preGamePanel;
    Ref<AQuestPopup> m_questPopup;
    Ref<AInventoryPopup> m_inventoryPopup;
    Ref<AAFKEarningPopup> m_afkEarningPopup;

    // The rules of a visit, from the campaign position p (world x 5 + level).
    static bool IsQuestUnlocked(int globalLevelIndex) { return globalLevelIndex > kUnlockLevelIndex; }
    // The starter pack first, whatever the interval; then a promotion only when more than
    // `timeBetweenIAPOffer` seconds passed since the last offer. The difference is taken unsigned,
    // so a clock behind the last offer shows one.
    static OfferChoice ChooseOffer(int globalLevelIndex, int tutoStepIndex, bool starterPackPromoShown,
                                   std::uint32_t utcTime, std::uint64_t lastPromoShownTime,
                                   std::int32_t timeBetweenIAPOffer);
    // UTC milliseconds of a whole UTC second, in 64 bits.
    static std::uint64_t ToMilliseconds(std::uint32_t utcTime) { return std::uint64_t{utcTime} * 1000u; }
    // Seconds since the last collection (`earningGetTime`, UTC milliseconds), at most a full chest;
    // negative when the clock is behind it.
    static std::int64_t SecondsAway(std::uint32_t utcTime, std::uint64_t earningGetTime);
    // The chest picture: 0 with nothing to collect (or fewer than two pictures), else 1 + the whole
    // part of the fill (0 to 1) x (pictures - 2).
    static int ChestPictureIndex(bool somethingToCollect, std::int64_t secondsAway, std::size_t pictureCount);

    int currentLevelIndex() const { return m_currentLevelIndex; }
    int indexReward() const { return m_indexReward; }
    bool particlesEmitting() const { return m_particlesEmitting; }

    void CheckQuests();
    void OnQuestButtonClick();
    void OnOpenEarningPopup();
    void OnStartButtonClick();
    void LaunchCurrentLevel();
    // Fades the screen in, then loads level `index` of the current world.
    void LaunchLevel(int index);

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void OnFadeInLaunchLevel();
    void OnLevelLoaded();
    void ShowQuestButton(int globalLevelIndex);
    void ShowSquadAndScenery();
    void ShowOffer(int globalLevelIndex);
    void UpdateChest();
    void SetEarningEffects(bool playing);
    ATopBars& TopBars() const;
    APreGamePanel& PreGamePanel() const;
    AQuestPopup& QuestPopup() const;
    AInventoryPopup& InventoryPopup() const;
    AAFKEarningPopup& AFKEarningPopup() const;

    int m_currentLevelIndex = 0;
    int m_indexReward = 0;
    bool m_particlesEmitting = false;
    // The manager makes the panel current only after its activation: the root is taken then.
    bool m_rootPending = false;
    EventToken m_levelLoadedToken = 0;
    Random m_random;
};

} // namespace ostrel
