// Team set-up, between the campaign hub and a fight: the bench of owned heroes, the saved
// formation put back on its ally spots, the count against the grid's maximum, the summed power of
// both sides, the class filter, and the fight button that saves the formation and starts the fight.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/AUIPanel.h"
#include "framework/PushButton.h"
#include "framework/ZembrinImage.h"
#include "screens/campaign/AGamePanel.h"
#include "screens/campaign/APreGamePanel.h"
#include "screens/heroes/ATopBars.h"
#include "screens/heroes/BenchCharacterCard.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ostrel
{

class GameAssets;

class PreGamePanel : public AUIPanel, public APreGamePanel
{
public:
    // Entries of the saved formation: one an ally spot.
    static constexpr std::size_t kFormationSize = 15;
    static constexpr const char* kCampaignGridKey = "campaignGrid";
    // The quest counter a fight start counts.
    static constexpr int kStartBattleQuest = 1;
    // The filter index that shows every class.
    static constexpr int kAllClasses = -1;

    // Raised once the fight button's fade-in is over; the combat manager sets the fight up on it.
    static inline Event<> onFightBtnClick;

    // A card's place in the bench: higher level first, then higher virtual rarity.
    struct BenchRank
    {
        int level = 0;
        int virtualRarity = 0;
    };
    static bool RanksBefore(const BenchRank& a, const BenchRank& b);

    // Authored.
    Ref<PushButton> m_fightButton;
    // One a hero class, in the order of the class values (Warrior 0 to Support 5).
    std::vector<Ref<PushButton>> m_filterButtonList;
    Ref<PushButton> m_filterAllButton;
    Ref<Text> m_allyCountText;
    Ref<Text> m_allyStrengthText;
    Ref<Text> m_enemyStrengthText;
    // The bench's scroll content, where the cards are made, and its scroll view.
    Ref<RectTransform> m_benchRectTFM;
    Ref<ScrollRect> m_scrollRect;
    Ref<ZembrinImage> m_heroCountImage;
    // The count image's hue shift (turns), saturation and value while the squad is full.
    Vec3 m_hsvWhenHeroIsFull{0.0f, 1.0f, 1.0f};
    // The cards' art and the heroes' grid figures; not owned, must outlive the panel (none: no
    // bench is made).
    const GameAssets* m_assets = nullptr;
    // Screens of other work the panel reaches; each null twin when unset.
    Ref<ATopBars> m_topBars;
    Ref<AGamePanel> m_gamePanel;

    // Opens the panel on top of the history (not additive).
    void Open() override;

    // Makes the bench anew and puts the saved formation back on the grid.
    void Init();
    // Shows the cards of the class `idFilter` (kAllClasses: every card).
    void ApplyFilter(int idFilter);
    void UpdateAllyCount(std::int32_t count);
    int allyCount() const { return m_allyCount; }
    void SetAllyCount(int count);
    // The floored sums of the powers standing on the used spots of each side.
    double ComputeAllyFightPower() const;
    double ComputeEnemyFightPower() const;
    // Writes the grid's formation to the account mirror and the backend (no report).
    void SaveFormation();
    void OnFightBtnClick();
    const std::vector<Ref<BenchCharacterCard>>& benchCards() const { return m_benchCharacterCardList; }

    bool OnBackAction() override;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

private:
    // The grid's formation as 15 entries, "" for a free spot.
    static std::vector<std::string> ReadFormation();
    void ClearBench();
    BenchCharacterCard* AddCard(const std::string& heroId, int formationIndex);
    void PlaceFormationFigure(BenchCharacterCard& card, std::size_t spotIndex, int level);
    void SortBench();
    void ShowPowers();
    // A hero granted while the panel shows: the bench is made again around the formation on the grid.
    void OnCharacterListUpdated();
    void OnFadeInStartFight();
    void OnFadeInReturnToMainMenu();
    ATopBars& TopBars() const;
    AGamePanel& GamePanel() const;

    Vec3 m_startingHSV{0.0f, 1.0f, 1.0f};
    std::vector<Ref<BenchCharacterCard>> m_benchCharacterCardList;
    int m_allyCount = 0;
    EventToken m_allyCountToken = 0;
    EventToken m_characterListToken = 0;
};

} // namespace ostrel
