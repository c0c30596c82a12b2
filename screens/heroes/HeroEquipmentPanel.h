// The hero panel's equipment tab: the hero's header (name, title, rarity, faction, class, spells),
// its power and stats, and the level-up: one level at a time gathered into one server request
// after a quiet second, several levels at once, and the gate level through a confirmation. Below
// them the hero's six equipment slots: equip, replace and remove items, the best items proposed
// and worn with one button, and the hero's reset.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIPopup.h"
#include "framework/PushButton.h"
#include "progression/PlayerProfileManager.h"
#include "progression/rules/CatalogItem.h"
#include "progression/rules/OstrelHelper.h"
#include "screens/heroes/AMoneyTopBar.h"
#include "screens/heroes/BestItemSearch.h"
#include "screens/heroes/ConfirmResetHeroPopup.h"
#include "screens/heroes/HeroSubPanel.h"
#include "screens/heroes/ItemCard.h"
#include "screens/heroes/ItemSelectPopup.h"
#include "screens/heroes/ItemShowPopup.h"
#include "screens/heroes/Tooltip.h"
#include "staging/HeroPreview.h"

#include <optional>
#include <string>
#include <vector>

namespace ostrel
{

class GameAssets;
class LevelUpConfirmPopup;
struct PlayerCharacter;

class HeroEquipmentPanel : public HeroSubPanel
{
public:
    // Seconds of game time without a tap before the gathered levels are sent.
    static constexpr float kLevelUpRequestDelay = 1.0f;
    // Seconds of game time between a level-up and its effect.
    static constexpr float kEffectDelay = 0.5f;

    // Authored.
    Ref<HeroPreview> m_heroPanelPreview;
    // Template of the level-up effect, made at the preview's stand; empty: none.
    std::string m_levelUPParticleSystem;
    Ref<Text> m_characterNameTxt;
    Ref<Text> m_characterTitleTxt;
    Ref<UiImage> m_diamondImage;
    Ref<UiImage> m_factionImage;
    Ref<UiImage> m_factionImageBG;
    Ref<UiImage> m_classImage;
    Ref<UiImage> m_classImageBG;
    Ref<Text> m_strengthText;
    Ref<Text> m_levelText;
    Ref<Text> m_hpText;
    Ref<Text> m_attackText;
    Ref<Text> m_defText;
    Ref<Object> m_needAscendText;
    Ref<Object> m_currencyContainer;
    Ref<Object> m_currencyMaxContainer;
    Ref<Object> m_maxedOutLevel;
    Ref<Tooltip> m_factionTooltip;
    Ref<Tooltip> m_activeSpellTooltip;
    Ref<Tooltip> m_passiveSpellTooltip;
    Ref<Tooltip> m_classTooltip;
    Ref<Tooltip> m_levelTooltip;
    Ref<Tooltip> m_healthTooltip;
    Ref<Tooltip> m_attackTooltip;
    Ref<Tooltip> m_defenseTooltip;
    Ref<PushButton> m_spellButton;
    Ref<PushButton> m_passiveButton;
    // The "HE" and "SC" prices against the balances.
    Ref<Text> m_rubyCurrencyText;
    Ref<Text> m_softCurrencyText;
    Ref<PushButton> m_nextHeroBtn;
    Ref<PushButton> m_prevHeroBtn;
    Ref<PushButton> m_levelUPBtn;
    Ref<PushButton> m_levelUPStepBtn;
    Ref<PushButton> m_levelUPMaxBtn;
    // The price of the several levels against the balance.
    Ref<Text> m_levelUPMaxBtnText;
    // The hero's reset, shown from level 2 on.
    Ref<PushButton> m_resetButton;
    // Opens the hero's stat list.
    Ref<PushButton> m_statsInfoButton;
    // The hero standing in the tab: a tap shows it in the showcase, coming back here.
    Ref<PushButton> m_showcaseBtn;
    // Where the six slot cards stand.
    Ref<Object> m_equipmentSlotsRoot;
    // The confirmation of the gate level; empty: the step button does nothing.
    Ref<LevelUpConfirmPopup> m_levelUpConfirmPopup;
    // The six slots' cards; the index is the slot type (Weapon to Artifact).
    std::vector<Ref<ItemCard>> m_itemCardList;
    Ref<PushButton> m_removeEquipBtn;
    Ref<PushButton> m_autoEquipBtn;
    // What the slots and the reset button open; an empty one: that tap does nothing.
    Ref<ConfirmResetHeroPopup> m_confirmResetHeroPopup;
    Ref<ItemSelectPopup> m_itemSelectPopup;
    Ref<ItemShowPopup> m_itemShowPopup;
    // The scene's money bar; empty: its null twin stands in.
    Ref<AMoneyTopBar> m_moneyTopBar;
    // Not owned; must outlive the tab. Null: names only, no pictures.
    const GameAssets* m_assets = nullptr;

    // Shows an owned hero. Levels still waiting for another hero are sent for that hero first.
    void Init(const std::string& heroId) override;

    // Sends the gathered levels of the waiting batch as one request (the hero it was gathered
    // for, up to the level the mirror holds). Without `force` only while the quiet-second timer
    // counts; with it whenever levels wait. Nothing waits: nothing is sent. A refused request
    // puts that hero's level and the "SC" balance back to what they were before the batch.
    void RequestLevelUp(bool force) override;
    // The three level-up buttons together.
    bool CanClickLevelUp() const { return m_canClickLevelUp; }
    void SetCanClickLevelUp(bool canClick);
    // The answer of the confirmed gate level.
    void OnIncreaseCharacterLevelDone(bool success);
    // Redraws the power, level, stats, prices and buttons from the mirror.
    void InitCharacterStats();

    // The chooser's Equip: puts owned item `instanceId` in its slot on the shown hero. A refusal
    // logs "Equipment Failed" and leaves the slots as they were.
    void EquipItem(const std::string& instanceId);
    // The chooser's Replace: takes `instanceId` off the hero wearing it, then equips it here. A
    // refused first step leaves both heroes as they were.
    void ReplaceItem(const std::string& instanceId);
    // Ranks the items the shown hero could wear in the weapon, head, body and feet slots.
    void FindBestInSlotItems();
    // Draws the six slots from the mirror and the badges of the ranked slots.
    void InitItems();
    // The badge of ranked slot `slot`: shown while a better item than the worn one is free.
    void RefreshEquipmentBtn(CatalogItem::Type slot);
    // A slot's tap: the chooser for an empty slot, the item's options for a filled one.
    void OnClickEquipmentBtn(CatalogItem::Type slot);
    // After the chooser or the item popup closed: ranking, stats and slots again.
    void ReturnFromPopup();
    // Wears the first ranked item of each ranked slot that the hero does not wear yet, in one
    // write; nothing to change sends nothing.
    void AutoEquip();
    // Takes every item off the shown hero.
    void RemoveAllEquipments();
    // Opens the reset question, sending a waiting level batch first.
    void OpenResetPopup();
    // The reset question's confirm: the server resets the hero and, once it did, the hero's
    // equipment is taken off; the busy indicator stays until both answered.
    void ConfirmReset();
    const BestItemSearch::Ranked& bestItems() const { return m_bestItems; }

    // The confirmation's confirm: sends the gate level `level` + 1 for `heroId`.
    void ConfirmStepLevelUp(const std::string& heroId, int level);
    // The confirmation closed without confirming.
    void OnStepLevelUpAborted();

    const std::string& idCharacter() const { return m_idCharacter; }
    // Seconds left of the quiet second; -1 when nothing waits.
    float levelUpRequestTimer() const { return m_levelUpRequestTimer; }
    // Levels the several-levels button adds, and their "SC" price.
    int maxLevelCount() const { return m_maxLevelCount; }
    int costToMaxLevel() const { return m_costToMaxLevel; }
    bool isRequestInFlight() const { return m_requestInFlight; }

    // Spell ranks (0 to 7) at a hero level.
    static int GetActiveSpellRank(int level);
    static int GetPassiveSpellRank(int level);
    // Levels the several-levels button adds from `level` with `balance` "SC", and their price:
    // at least one, never past the next gate, and a level more only while the whole price
    // including it stays below the balance.
    struct MaxLevelUp
    {
        int count = 0;
        int cost = 0;
    };
    MaxLevelUp GetMaxLevelUp(int level, int balance) const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // The preview and the money bar's "SC", "HE" and "HC" are shown with the tab; hiding it
    // sends a waiting batch.
    void OnActivated() override;
    void OnDeactivated() override;
    // Counts the quiet second down in game time.
    void OnFrame() override;

private:
    void OpenStatsPopup();
    void OpenShowcase();
    void SendEquipment(const std::string& heroId, const PlayerProfileManager::EquipmentPairs& pairs,
                       bool logFailure);
    // Closes the busy indicator and redraws after an equipment write or a reset.
    void OnEquipmentAnswered();
    void OnResetAnswered(bool success);
    void SendRemoveEquipments();
    void OnPopupClosed(const AUIPopup& popup);
    // A batch: the hero's level when its first level was raised, and the "SC" its taps took
    // from the shown balance (the several-levels button takes none).
    struct PendingBatch
    {
        std::string heroId;
        int levelBefore = 0;
        int softCurrencySpent = 0;
    };

    void OnLevelUpClicked();
    void OnLevelUpMaxClicked();
    void OnLevelUpStepClicked();
    void OnBatchAnswered(const PendingBatch& batch, bool success);
    // Raises the shown hero's level in the mirror by `levels` for `softCurrency` "SC" taken from
    // the shown balance, opening a batch when none waits.
    void RaiseLevel(PlayerCharacter& hero, int levels, int softCurrency);
    void PlayLevelUpSound();
    void PlayLevelUpLook();
    Routine ShowEffectLater(std::string effectTemplate);
    void InitHeader();
    void ShowCosts(int level, int cap);
    void SetHeroButtonsLocked(bool locked);
    PlayerCharacter* OwnedHero(const std::string& heroId) const;
    // The mirror's "SC" balance, 0 without a mirror or a balance.
    static int SoftCurrency();
    OstrelHelper::LevelUpCostSettings CostSettings() const;

    std::string m_idCharacter;
    float m_levelUpRequestTimer = -1.0f;
    int m_costToMaxLevel = 0;
    int m_maxLevelCount = 0;
    bool m_canClickLevelUp = true;
    bool m_requestInFlight = false;
    std::optional<PendingBatch> m_batch;
    Ref<AudioSource> m_levelUpSpamAudioSource;
    Ref<Object> m_effect;
    EventToken m_levelUpToken = 0;
    EventToken m_levelUpMaxToken = 0;
    EventToken m_levelUpStepToken = 0;
    EventToken m_nextToken = 0;
    EventToken m_prevToken = 0;
    BestItemSearch::Ranked m_bestItems;
};

} // namespace ostrel
