// One pack section of the vault (hero packs or item packs): it pages through the packs of its
// kind the player owns, shows the selected one's count, rarity and drop odds, and opens it. A free
// reward pack is timed: after an opening it waits its unlock time, showing a countdown, an
// open-now price in proportion to the time left and a rewarded video that shortens the wait.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "framework/AUIManager.h"
#include "framework/MainSceneManager.h"
#include "framework/PushButton.h"
#include "progression/PlayerProfileManager.h"
#include "screens/campaign/AVaultPanel.h"
#include "screens/campaign/OddsTooltip.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrel
{

class GameAssets;

class VaultPackSection : public Component
{
public:
    using PackType = AVaultPanel::PackType;

    // Packs whose id holds this are the timed free ones.
    static constexpr const char* kTimedPackMark = "Reward";
    static constexpr const char* kReduceTimePlacement = "VaultReduceTime";
    static constexpr float kSelectedPointScale = 1.2f;

    // Authored: what the section holds, the text its packs' ids contain, the currency of the
    // open-now price, and the seconds a timed pack waits between two openings (the backend's).
    PackType m_packType = PackType::Characters;
    std::string m_packID;
    std::string m_openNowCurrency = "HC";
    int m_unlockTime = 0;
    Ref<Text> m_timeText;
    Ref<Text> m_countText;
    Ref<LocalizedText> m_rarityText;
    Ref<PushButton> m_openButton;
    Ref<PushButton> m_nextPackButton;
    Ref<PushButton> m_previousPackButton;
    Ref<PushButton> m_reduceTimeButtonRV;
    Ref<PushButton> m_openNowButtonCurrency;
    Ref<PushButton> m_openOddsTooltipButton;
    // Shown while a timed pack waits, and while it does not.
    Ref<Object> m_lockedSection;
    Ref<Object> m_unlockedSection;
    // Makes one page dot under the parent.
    std::function<Object&(Object& parent)> m_pointTemplate;
    Ref<Object> m_pointParent;
    Ref<OddsTooltip> m_oddsToolTip;
    // The rarity colours; not owned, must outlive the section.
    const GameAssets* m_assets = nullptr;

    // Raised by the open buttons: the pack's catalog id, its instance id, and whether the player
    // pays the open-now price.
    Event<const std::string&, const std::string&, bool> OnOpenPackRequest;

    // Keeps the UI manager (busy indicator, videos) and takes the open-now price base of the
    // section's kind from the catalog.
    void Init(AUIManager& uiManager);
    // Lists the owned packs of the section's kind again and selects the first.
    void CheckAvailablePacks();
    void NextPack();
    void PreviousPack();
    // Redraws the buttons, the lock and the countdown from the account and the clock.
    void UpdateVisuals();

    // Whole seconds until a timed pack of this section opens for free; 0 or less when it is due.
    std::int64_t GetRemainingTime() const;
    // A timed pack still waiting.
    bool IsLocked() const;
    // What opening the selected pack now costs while it waits.
    int OpenNowPrice() const;
    // Whether the account may open a pack of this section now: the item limit for item packs.
    bool RoomForPack() const;
    // Item instances held that count towards the item limit, as the backend counts them.
    static std::int64_t HeldItemCount();

    const std::vector<std::string>& availablePackList() const { return m_availablePackList; }
    int selectedPack() const { return m_selectedPack; }
    const std::optional<PlayerItem>& container() const { return m_container; }
    bool lockButtons() const { return m_lockButtons; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnFrame() override;
    // The odds tooltip goes with the section.
    void OnDeactivated() override;

private:
    void SelectContainer();
    void RequestOpen(bool paying);
    void ShowOdds();
    void ReduceTime();
    void OnReduceTimeVideo(MainSceneManager::AdEvent event);
    void OnReduceTimeAnswered();
    void ScaleSelectedPoint(float scale);
    void DestroyPoints();
    std::string ReduceTimeWord() const;

    int m_openNowPrice = 100;
    bool m_lockButtons = false;
    bool m_reduceTimePending = false;
    int m_selectedPack = 0;
    std::vector<std::string> m_availablePackList;
    std::vector<Ref<Object>> m_points;
    std::optional<PlayerItem> m_container;
    Ref<AUIManager> m_UIManager;
    std::vector<std::pair<Ref<PushButton>, EventToken>> m_buttonTokens;
};

} // namespace ostrel
