/*
 * Runs the hero panel's equipment tab on the local mirror of the player profile: it draws stats,
 * prices and worn items, and sends level-ups, equipment changes and resets to the backend. Single
 * and maximum level-ups raise the mirror at once and gather in m_batch, which RequestLevelUp
 * sends; a refusal rolls the mirror back. Step level-ups, equipment changes and resets leave the
 * mirror alone here and wait for the answer. While a level-up request is out, m_requestInFlight
 * keeps the level buttons locked. FindBestInSlotItems has to run before InitItems, whose badges
 * read its result.
 */
#include "screens/heroes/HeroEquipmentPanel.h"

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/ui/LocalizedText.h"
#include "framework/AUIManager.h"
#include "framework/SoundKeys.h"
#include "framework/SoundManager.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/OstrelProfileHelper.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "progression/online/PlayerProfileBackend.h"
#include "screens/heroes/CharacterShowcasePanel.h"
#include "screens/heroes/CharacterStatsPopup.h"
#include "screens/heroes/ConfirmResetHeroPopup.h"
#include "screens/heroes/HeroTabLook.h"
#include "screens/heroes/ItemSelectCard.h"
#include "screens/heroes/ItemSelectPopup.h"
#include "screens/heroes/ItemShowPopup.h"
#include "screens/heroes/LevelUpConfirmPopup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace ostrel
{

namespace
{

constexpr const char* kConnectingMessage = "Connecting";
constexpr const char* kEquipmentFailed = "Equipment Failed";
// Auto-equip writes the ranked slots in this order.
constexpr CatalogItem::Type kAutoEquipOrder[] = {CatalogItem::Type::Weapon, CatalogItem::Type::Body,
                                                 CatalogItem::Type::Head, CatalogItem::Type::Feet};
// Ranks count from zero inside the code, so 7 is shown as 8; whoever displays a rank adds the one.
constexpr int kMaxSpellRank = 7;
constexpr int kLevelsPerSpellRank = 40;

// Authored references may be empty. These helpers skip such a widget, so the drawing code need not
// check each one.
void SetText(const Ref<Text>& text, const std::string& value)
{
    if (Text* shown = text.Get())
        shown->SetText(value);
}

void SetShown(Object* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

// A button is a component, so the object that carries it is switched; an empty reference reaches
// the other overload as null.
void SetShown(const Ref<PushButton>& button, bool shown)
{
    SetShown(button ? &button->GetObject() : nullptr, shown);
}

// A currency code the profile does not list counts as a balance of 0, so a price above 0 is then
// not covered.
int Balance(const PlayerProfileManager& profile, const std::string& code)
{
    const auto found = profile.currencies.find(code);
    return found == profile.currencies.end() ? 0 : found->second;
}

void SetInteractable(const Ref<PushButton>& button, bool interactable)
{
    if (PushButton* shown = button.Get())
        shown->SetInteractable(interactable);
}

// The instance id a hero wears in `slot`; empty for a free slot or a type that names none.
std::string WornItem(const PlayerCharacter& hero, CatalogItem::Type slot)
{
    // Indexed by the slot's number, so the order must match CatalogItem::Type: 0 is the weapon, 2
    // the chest. A further slot needs an entry here and a wider bound in the return below.
    static constexpr std::string PlayerCharacter::*kSlots[] = {
        &PlayerCharacter::weaponItemID, &PlayerCharacter::headItemID, &PlayerCharacter::chestItemID,
        &PlayerCharacter::feetItemID,   &PlayerCharacter::ringItemID, &PlayerCharacter::artifactItemID};
    const int index = static_cast<int>(slot);
    return index >= 0 && index < 6 ? hero.*kSlots[index] : std::string();
}

// The catalog slot of owned equipment `instanceId`; None when the mirror or the catalog lacks it.
CatalogItem::Type ItemSlot(const std::string& instanceId)
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const CatalogManager* catalog = CatalogManager::Instance();
    if (!profile || !catalog)
        return CatalogItem::Type::None;
    // Two lookups: the instance id leads to the owned item, and that item's catalog id to the
    // record that knows the slot.
    const auto item = profile->equipmentInventory.find(instanceId);
    if (item == profile->equipmentInventory.end())
        return CatalogItem::Type::None;
    const auto record = catalog->itemCatalog.find(item->second.id);
    return record == catalog->itemCatalog.end() ? CatalogItem::Type::None : record->second.itemType;
}

} // namespace

// The 19 added moves the active ranks 20 levels ahead of the passive ones: level 20 gives 39 / 40
// = 0, level 21 gives 40 / 40 = 1 and level 61 gives 2. Integer division drops the remainder.
int HeroEquipmentPanel::GetActiveSpellRank(int level)
{
    return std::clamp((std::min(level, OstrelHelper::kMaxHeroLevel) + 19) / kLevelsPerSpellRank, 0,
                      kMaxSpellRank);
}

// Level 40 gives 39 / 40 = 0 and level 41 gives 1. A level below 1 counts as 1, which keeps the
// dividend from going negative.
int HeroEquipmentPanel::GetPassiveSpellRank(int level)
{
    return std::clamp((std::max(level, 1) - 1) / kLevelsPerSpellRank, 0, kMaxSpellRank);
}

// Works out what one press of the max button takes. The first level is counted without a look at
// the balance, so the count is at least 1. Further levels are added while the total stays below
// the balance, and the run ends on a gate level or at the top level. With prices of 100, 110 and
// 120 and a balance of 300, the totals are 100 and 210, and 330 is too much: count 2, cost 210.
HeroEquipmentPanel::MaxLevelUp HeroEquipmentPanel::GetMaxLevelUp(int level, int balance) const
{
    const OstrelHelper::LevelUpCostSettings settings = CostSettings();
    const auto cost = [&](int from) { return OstrelHelper::GetLevelUpCost(from, settings).sc; };
    // Summed in 64 bits, as the prices of many levels can exceed an int; the result is capped at
    // INT32_MAX on return.
    std::int64_t total = 0;
    int count = 0;
    do
    {
        total += cost(level + count);
        ++count;
    } while (total + cost(level + count) < balance && !OstrelHelper::IsGateLevel(level + count) &&
             level + count < OstrelHelper::kMaxHeroLevel);
    return {count, static_cast<int>(std::min<std::int64_t>(total, INT32_MAX))};
}

// Draws the tab for a hero. A repeated call for the same hero leaves a gathered batch pending. The
// ranking precedes InitItems, because the item badges are set from it.
void HeroEquipmentPanel::Init(const std::string& heroId)
{
    // A batch gathered for the hero shown before goes out for that hero, never for this one.
    if (m_batch && m_batch->heroId != heroId)
        RequestLevelUp(true);
    m_idCharacter = heroId;
    InitHeader();
    InitCharacterStats();
    FindBestInSlotItems();
    InitItems();
}

// The flag and the three buttons change together. The click handlers test the flag too, so a click
// that still arrives while the buttons are locked does nothing.
void HeroEquipmentPanel::SetCanClickLevelUp(bool canClick)
{
    m_canClickLevelUp = canClick;
    SetInteractable(m_levelUPBtn, canClick);
    SetInteractable(m_levelUPStepBtn, canClick);
    SetInteractable(m_levelUPMaxBtn, canClick);
}

// Sends the gathered levels as one request. Without `force` it acts only while the tap delay is
// counting, and without a batch it does nothing, so it can be called before any step that leaves
// the hero or needs the server's state.
void HeroEquipmentPanel::RequestLevelUp(bool force)
{
    const bool counting = m_levelUpRequestTimer >= 0.0f;
    if ((!force && !counting) || !m_batch)
        return;
    m_levelUpRequestTimer = -1.0f;
    // The batch leaves the member before the request goes out, so a second call finds nothing to
    // send and new taps start a batch of their own. The copy travels with the callback, as a
    // refusal needs the old level and the amount spent.
    const PendingBatch batch = std::move(*m_batch);
    m_batch.reset();
    const PlayerCharacter* hero = OwnedHero(batch.heroId);
    // There is nothing to ask for when the hero is gone or stands no higher than before. The
    // arrows that RaiseLevel locked must be released here, as no answer will come to do it.
    if (!hero || hero->level <= batch.levelBefore)
    {
        SetHeroButtonsLocked(false);
        return;
    }
    SetCanClickLevelUp(false);
    m_requestInFlight = true;
    if (AUIManager* manager = UIManager())
        manager->OpenProcessingPopup(kConnectingMessage);
    // The panel may be gone when the answer comes, so the callback holds a Ref and checks it. The
    // request names the level to reach, not the number of levels: three taps from level 12 ask for
    // 15.
    Ref<HeroEquipmentPanel> self(this);
    PlayerProfileBackend::IncreaseCharacterLevel(batch.heroId, hero->level,
                                                 [self, batch](bool success)
                                                 {
                                                     if (HeroEquipmentPanel* panel = self.Get())
                                                         panel->OnBatchAnswered(batch, success);
                                                 });
}

// The in-flight flag is cleared before the redraw, as ShowCosts would otherwise keep the level
// buttons locked. The rollback concerns the batch's hero and the redraw the hero on screen, and
// these need not be the same.
void HeroEquipmentPanel::OnBatchAnswered(const PendingBatch& batch, bool success)
{
    m_requestInFlight = false;
    if (!success)
    {
        // Nothing of the batch was paid: the mirror goes back to what the server still holds.
        if (PlayerCharacter* hero = OwnedHero(batch.heroId))
            hero->level = batch.levelBefore;
        // Single taps were taken off the local balance and come back here: taps at 100 and 110
        // return 210. A maximum level-up adds 0 to the sum, as its price was not deducted.
        if (batch.softCurrencySpent > 0)
            BackendManager::onUpdateCurrency.Invoke("SC", SoftCurrency() + batch.softCurrencySpent);
    }
    SetHeroButtonsLocked(false);
    if (AUIManager* manager = UIManager())
        manager->CloseProcessingPopup();
    InitCharacterStats();
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
        profile->UpdateCharacterLists();
}

// Takes the answer to a step level-up. The mirror was not raised in advance, so a failure has
// nothing to roll back, and the redraw frees the buttons again if the balances still cover the
// price.
void HeroEquipmentPanel::OnIncreaseCharacterLevelDone(bool success)
{
    m_requestInFlight = false;
    if (AUIManager* manager = UIManager())
        manager->CloseProcessingPopup();
    if (success)
    {
        PlayLevelUpLook();
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySound(SoundKeys::BiggerLevelUpHero);
        if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
            profile->UpdateCharacterLists();
    }
    InitCharacterStats();
}

// Asks for exactly one level above `level`, which takes the hero past the gate. Hero and level
// come from the arguments and not from the tab's state, so they are the ones the confirmation was
// opened with.
void HeroEquipmentPanel::ConfirmStepLevelUp(const std::string& heroId, int level)
{
    m_requestInFlight = true;
    if (AUIManager* manager = UIManager())
        manager->OpenProcessingPopup(kConnectingMessage);
    Ref<HeroEquipmentPanel> self(this);
    PlayerProfileBackend::IncreaseCharacterLevel(heroId, level + 1,
                                                 [self](bool success)
                                                 {
                                                     if (HeroEquipmentPanel* panel = self.Get())
                                                         panel->OnIncreaseCharacterLevelDone(success);
                                                 });
}

// OnLevelUpStepClicked locked the level buttons before it opened the popup; the redraw decides
// anew whether they can be used.
void HeroEquipmentPanel::OnStepLevelUpAborted()
{
    InitCharacterStats();
}

// Draws what depends on the hero's level. It needs the owned hero, the profile and the catalog
// record; if one is lacking, it only hides the reset button. Through ShowCosts it also decides
// whether the level buttons can be used, so a change of level, balance or request state has to be
// followed by a call to it.
void HeroEquipmentPanel::InitCharacterStats()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const PlayerCharacter* hero = OwnedHero(m_idCharacter);
    const CatalogManager* catalog = CatalogManager::Instance();
    const CatalogCharacter* record = nullptr;
    if (catalog)
        if (const auto listed = catalog->characterCatalog.find(m_idCharacter);
            listed != catalog->characterCatalog.end())
            record = &listed->second;
    if (!hero || !profile || !record)
    {
        SetShown(m_resetButton, false);
        return;
    }
    const int level = hero->level;
    const int ascension = hero->ascensionLevel;
    SetShown(m_resetButton, level > 1);

    const StatGrowth growth = catalog->GetStatGrowth();
    const CatalogItem worn = profile->GetCompiledItemForCharacter(*hero, CatalogItem::Type::Key);
    const float power = OstrelProfileHelper::GetPlayerCharaPower(*catalog, *profile, *hero).value_or(0.0f);
    // Widening the first operand makes the whole sum 64-bit, so the hero's value and the worn
    // items' bonus cannot overflow an int.
    const std::int64_t health = std::int64_t{record->GetHealth(level, ascension, growth)} + worn.baseHealth;
    // Worn attack damage and ability power count by their average: 30 and 21 add 51 / 2 = 25, with
    // the half dropped.
    const std::int64_t attack = std::int64_t{record->GetCumulativePower(level, ascension, growth)} +
                                (std::int64_t{worn.baseAttackDamage} + worn.baseAbilityPower) / 2;
    // Armor and magic resistance also enter by their average, each times ten: 4 and 7 give (40 +
    // 70) * 0.5 = 55, and the hero's own defense is added to that.
    const double defense = (worn.baseArmor * 10.0 + worn.baseMagicResistance * 10.0) * 0.5 +
                           record->GetCumulativeDefense(level, ascension, growth);
    SetText(m_strengthText, HeroTabLook::Number(std::floor(power)));
    SetText(m_levelText, std::to_string(level));
    SetText(m_hpText, HeroTabLook::Number(static_cast<double>(health)));
    SetText(m_attackText, HeroTabLook::Number(static_cast<double>(attack)));
    SetText(m_defText, HeroTabLook::Number(std::trunc(defense)));

    // Two limits apply, that of the hero's current ascension and the overall top level; the lower
    // one counts.
    const int cap =
        std::min(OstrelHelper::GetHeroLevelCap(record->rarity, ascension), OstrelHelper::kMaxHeroLevel);
    SetShown(m_needAscendText.Get(), OstrelHelper::NeedsAscension(level, record->rarity, ascension));
    SetShown(m_maxedOutLevel.Get(), level >= OstrelHelper::kMaxHeroLevel);
    ShowCosts(level, cap);

    const std::string rank = LocalizedText::Translate("LVL") + " ";
    if (PushButton* spell = m_spellButton.Get())
        spell->SetText(rank + std::to_string(GetActiveSpellRank(level) + 1));
    if (PushButton* passive = m_passiveButton.Get())
        passive->SetText(rank + std::to_string(GetPassiveSpellRank(level) + 1));
}

// Offers either the single and max buttons or the step button, depending on whether the level is a
// gate, and then fills in the prices. The profile is dereferenced without a check, so call this
// only as InitCharacterStats does, after the profile was found.
void HeroEquipmentPanel::ShowCosts(int level, int cap)
{
    const PlayerProfileManager& profile = *PlayerProfileManager::Instance();
    const bool canLevel = level < cap && level < OstrelHelper::kMaxHeroLevel;
    const bool gate = OstrelHelper::IsGateLevel(level);
    SetShown(m_currencyContainer.Get(), canLevel);
    SetShown(m_currencyMaxContainer.Get(), canLevel && !gate);
    SetShown(m_levelUPBtn, !gate);
    SetShown(m_levelUPMaxBtn, !gate);
    SetShown(m_levelUPStepBtn, gate);
    // At the cap there is no next price to show. The buttons keep the visibility chosen above but
    // are locked.
    if (!canLevel)
    {
        SetCanClickLevelUp(false);
        return;
    }
    const OstrelHelper::LevelUpCost cost = OstrelHelper::GetLevelUpCost(level, CostSettings());
    const int sc = Balance(profile, "SC");
    const int he = Balance(profile, "HE");
    SetText(m_softCurrencyText, HeroTabLook::BalanceAgainstCost(sc, cost.sc));
    bool affordable = sc >= cost.sc;
    SetShown(m_rubyCurrencyText ? &m_rubyCurrencyText->GetObject() : nullptr, gate);
    if (gate)
    {
        SetText(m_rubyCurrencyText, HeroTabLook::BalanceAgainstCost(he, cost.he));
        // A gate level costs both currencies, so each balance must reach its own price: enough SC
        // does not help while HE is short.
        affordable = affordable && he >= cost.he;
    }
    else
    {
        const MaxLevelUp max = GetMaxLevelUp(level, sc);
        // Kept for OnLevelUpMaxClicked, so that a press takes the number of levels the button
        // shows.
        m_maxLevelCount = max.count;
        m_costToMaxLevel = max.cost;
        if (PushButton* button = m_levelUPMaxBtn.Get())
            button->SetText("+" + std::to_string(max.count) + " " + LocalizedText::Translate("LVL"));
        SetText(m_levelUPMaxBtnText, HeroTabLook::BalanceAgainstCost(sc, max.cost));
    }
    // A request in flight keeps the buttons locked: its answer may still move this hero's level.
    SetCanClickLevelUp(affordable && !m_requestInFlight);
}

// Applies one level locally at once and leaves the request for later. Price and balance are read
// before RaiseLevel, because the price depends on the level: with a balance of 500 and a price of
// 100, the balance becomes 400 and the next tap is priced at the new level.
void HeroEquipmentPanel::OnLevelUpClicked()
{
    PlayerCharacter* hero = OwnedHero(m_idCharacter);
    if (!m_canClickLevelUp || !hero)
        return;
    PlayLevelUpSound();
    const int cost = OstrelHelper::GetLevelUpCost(hero->level, CostSettings()).sc;
    const int balance = SoftCurrency();
    RaiseLevel(*hero, 1, cost);
    BackendManager::onUpdateCurrency.Invoke("SC", balance - cost);
    // Each tap restarts the delay, so quick taps end up in one request.
    m_levelUpRequestTimer = kLevelUpRequestDelay;
    InitCharacterStats();
    PlayLevelUpLook();
    // Past a gate level the hero moves on only through the confirmation, so the gathered levels go
    // out now and not after the delay.
    if (OstrelHelper::IsGateLevel(hero->level))
        RequestLevelUp(true);
}

// Applies the count that ShowCosts stored with the button's text. If single taps are still
// waiting, the levels join their batch, whose old level remains the one before the first tap.
void HeroEquipmentPanel::OnLevelUpMaxClicked()
{
    PlayerCharacter* hero = OwnedHero(m_idCharacter);
    if (!m_canClickLevelUp || !hero)
        return;
    PlayLevelUpSound();
    // The balance is left as it is: the server's answer brings the one it charged.
    RaiseLevel(*hero, m_maxLevelCount, 0);
    InitCharacterStats();
    PlayLevelUpLook();
    // Has to follow the redraw: InitCharacterStats may free the level buttons, and the request
    // locks them again.
    RequestLevelUp(true);
}

// Only opens the confirmation; the level stays as it is. The popup receives the panel, the hero
// and the level to answer with. The buttons are locked first and stay so until
// ConfirmStepLevelUp's answer or OnStepLevelUpAborted redraws the stats.
void HeroEquipmentPanel::OnLevelUpStepClicked()
{
    const PlayerCharacter* hero = OwnedHero(m_idCharacter);
    LevelUpConfirmPopup* popup = m_levelUpConfirmPopup.Get();
    AUIManager* manager = UIManager();
    if (!m_canClickLevelUp || !hero || !popup || !manager)
        return;
    SetCanClickLevelUp(false);
    const int level = hero->level;
    // Gates alternate: an odd multiple of the gate interval concerns the active spell, an even one
    // the passive.
    const bool passive = level % (2 * OstrelHelper::kLevelGateInterval) == 0;
    const GameAssets::CharacterAssetsSO* art =
        m_assets ? m_assets->GetCharacterAssets(m_idCharacter) : nullptr;
    const std::string kind = passive ? "PASSIVE" : "ACTIVE";
    const int rank = (passive ? GetPassiveSpellRank(level) : GetActiveSpellRank(level)) + 1;
    manager->OpenPopup(*popup);
    popup->Init(kind, art ? (passive ? art->passiveSprite : art->spellSprite) : std::string(),
                LocalizedText::Translate(HeroTabLook::HeroTerm(m_idCharacter, "_" + kind)), rank, *this,
                m_idCharacter, level);
}

// The batch must be created before the level changes, as its old level is what a refusal restores.
// Later calls only add to the amount spent: from level 12, taps at 100 and 110 leave the old level
// at 12 with 210 spent. The arrows are locked so that the player stays on this hero until the
// batch is settled.
void HeroEquipmentPanel::RaiseLevel(PlayerCharacter& hero, int levels, int softCurrency)
{
    if (!m_batch)
        m_batch = PendingBatch{hero.id, hero.level, 0};
    m_batch->softCurrencySpent += softCurrency;
    hero.level = std::min(hero.level + levels, OstrelHelper::kMaxHeroLevel);
    SetHeroButtonsLocked(true);
}

// The first call keeps its audio source, and later taps play through that one for as long as it
// exists, instead of taking a new source each.
void HeroEquipmentPanel::PlayLevelUpSound()
{
    SoundManager* sound = SoundManager::Instance();
    if (!sound)
        return;
    if (AudioSource* kept = m_levelUpSpamAudioSource.Get())
        sound->PlaySound(SoundKeys::LevelUpHero, *kept);
    else
        m_levelUpSpamAudioSource = sound->PlaySound(SoundKeys::LevelUpHero, PlaySoundOptions::Keep());
}

void HeroEquipmentPanel::PlayLevelUpLook()
{
    StartRoutine(ShowEffectLater(m_levelUPParticleSystem));
    if (HeroPreview* preview = m_heroPanelPreview.Get())
        preview->PlaySpecialAnim();
}

// The name is taken by value: the coroutine resumes after its caller has returned, when a
// reference might no longer be valid.
Routine HeroEquipmentPanel::ShowEffectLater(std::string effectTemplate)
{
    co_await WaitSeconds(kEffectDelay);
    // The result is stored so that the next call can hand over the previous effect and
    // OnDeactivated can destroy the current one.
    m_effect = HeroTabLook::ShowEffect(GetEngine(), effectTemplate, m_heroPanelPreview, m_effect);
}

// The hero id is written as the name first, so that a hero without assets still has a heading; the
// name from the assets replaces it further down.
void HeroEquipmentPanel::InitHeader()
{
    SetText(m_characterNameTxt, m_idCharacter);
    SetText(m_characterTitleTxt, LocalizedText::Translate(HeroTabLook::HeroTerm(m_idCharacter, "_TITLE")));
    const GameAssets::CharacterAssetsSO* art =
        m_assets ? m_assets->GetCharacterAssets(m_idCharacter) : nullptr;
    if (HeroPreview* preview = m_heroPanelPreview.Get())
        preview->Init(m_idCharacter);
    if (!art)
        return;
    SetText(m_characterNameTxt, art->name);
    if (PushButton* spell = m_spellButton.Get())
        spell->SetIcon(UiSprite{art->spellSprite});
    if (PushButton* passive = m_passiveButton.Get())
        passive->SetIcon(UiSprite{art->passiveSprite});
    // Dereferencing m_assets is valid here, as `art` can be non-null only when m_assets is.
    HeroTabLook::Draw(*m_assets, m_idCharacter,
                      {m_diamondImage, m_factionImage, m_factionImageBG, m_classImage, m_classImageBG},
                      {m_factionTooltip, m_activeSpellTooltip, m_passiveSpellTooltip, m_classTooltip});
}

void HeroEquipmentPanel::SetHeroButtonsLocked(bool locked)
{
    SetInteractable(m_nextHeroBtn, !locked);
    SetInteractable(m_prevHeroBtn, !locked);
}

int HeroEquipmentPanel::SoftCurrency()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    return profile ? Balance(*profile, "SC") : 0;
}

// Goes from the hero id to the backend id to the mirror's entry, and returns null when a step
// finds nothing. The pointer leads into the mirror itself, so writing through it changes the local
// state of the account. The answers to requests look the hero up again by id instead of holding on
// to a pointer.
PlayerCharacter* HeroEquipmentPanel::OwnedHero(const std::string& heroId) const
{
    PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (!profile)
        return nullptr;
    const std::optional<std::string> backendId = profile->GetBackendID(heroId);
    if (!backendId)
        return nullptr;
    const auto found = profile->characters.find(*backendId);
    return found == profile->characters.end() ? nullptr : &found->second;
}

// Without a catalog the prices are worked out from default-constructed settings.
OstrelHelper::LevelUpCostSettings HeroEquipmentPanel::CostSettings() const
{
    const CatalogManager* catalog = CatalogManager::Instance();
    if (!catalog)
        return {};
    return {catalog->heroLevelUpCostSC_base, catalog->heroLevelUpCostSC_coeff,
            catalog->heroLevelUpCostHE_base, catalog->heroLevelUpCostHE_coeff};
}

void HeroEquipmentPanel::OnCreated()
{
    HeroSubPanel::OnCreated();
    // A tooltip's body uses the term of its title with _DESC added, such as LEVEL and LEVEL_DESC,
    // so the localization table needs both.
    for (const auto& [tooltip, term] :
         {std::pair{&m_levelTooltip, "LEVEL"}, std::pair{&m_healthTooltip, "HEALTH_POINT"},
          std::pair{&m_attackTooltip, "CUMULATIVE_STRENGTH"}, std::pair{&m_defenseTooltip, "DEFENSE"}})
        if (Tooltip* shown = tooltip->Get())
        {
            shown->SetParameter(Tooltip::kTitleParameter, LocalizedText::Translate(term));
            shown->SetParameter(Tooltip::kBodyParameter,
                                LocalizedText::Translate(std::string(term) + "_DESC"));
        }
    if (m_levelUPBtn)
        m_levelUpToken = m_levelUPBtn->onClick.Add(*this, [this] { OnLevelUpClicked(); });
    if (m_levelUPMaxBtn)
        m_levelUpMaxToken = m_levelUPMaxBtn->onClick.Add(*this, [this] { OnLevelUpMaxClicked(); });
    if (m_levelUPStepBtn)
        m_levelUpStepToken = m_levelUPStepBtn->onClick.Add(*this, [this] { OnLevelUpStepClicked(); });
    if (m_nextHeroBtn)
        m_nextToken = m_nextHeroBtn->onClick.Add(*this, [this] { InitNextCharacter(); });
    if (m_prevHeroBtn)
        m_prevToken = m_prevHeroBtn->onClick.Add(*this, [this] { InitPrevCharacter(); });
    if (m_statsInfoButton)
        m_statsInfoButton->onClick.Add(*this, [this] { OpenStatsPopup(); });
    if (m_showcaseBtn)
        m_showcaseBtn->onClick.Add(*this, [this] { OpenShowcase(); });
    // The card's index in the list serves as its slot number. It is captured by value, because the
    // loop variable is gone by the time of a click.
    for (std::size_t slot = 0; slot < m_itemCardList.size(); ++slot)
        if (ItemCard* card = m_itemCardList[slot].Get(); card && card->pushButton)
            card->pushButton->onClick.Add(*this, [this, slot]
                                          { OnClickEquipmentBtn(static_cast<CatalogItem::Type>(slot)); });
    if (m_autoEquipBtn)
        m_autoEquipBtn->onClick.Add(*this, [this] { AutoEquip(); });
    if (m_removeEquipBtn)
        m_removeEquipBtn->onClick.Add(*this, [this] { RemoveAllEquipments(); });
    if (m_resetButton)
        m_resetButton->onClick.Add(*this, [this] { OpenResetPopup(); });
    // The chooser's rows raise static events; only the tab on screen equips.
    const auto shown = [this] { return GetObject().activeInHierarchy(); };
    ItemSelectCard::onEquipButtonClicked.Add(*this,
                                             [this, shown](const std::string& instanceId)
                                             {
                                                 if (shown())
                                                     EquipItem(instanceId);
                                             });
    ItemSelectCard::onReplaceButtonClicked.Add(*this,
                                               [this, shown](const std::string& instanceId)
                                               {
                                                   if (shown())
                                                       ReplaceItem(instanceId);
                                               });
    AUIPopup::onPopupClosed.Add(*this, [this](AUIPopup& popup) { OnPopupClosed(popup); });
}

void HeroEquipmentPanel::OpenStatsPopup()
{
    if (AUIManager* manager = UIManager())
        manager->OpenPopup<CharacterStatsPopup>().Init(m_idCharacter);
}

// Levels still waiting are sent before the tab gives way to the showcase, so they do not depend on
// the delay running out here.
void HeroEquipmentPanel::OpenShowcase()
{
    if (m_idCharacter.empty())
        return;
    RequestLevelUp(true);
    if (AUIManager* manager = UIManager())
        manager->OpenPanel<CharacterShowcasePanel>(true).Init(
            {m_idCharacter}, CharacterShowcasePanel::PanelTypeToReturn::Hero, false);
}

void HeroEquipmentPanel::OnDestroyed()
{
    if (m_levelUPBtn)
        m_levelUPBtn->onClick.Remove(m_levelUpToken);
    if (m_levelUPMaxBtn)
        m_levelUPMaxBtn->onClick.Remove(m_levelUpMaxToken);
    if (m_levelUPStepBtn)
        m_levelUPStepBtn->onClick.Remove(m_levelUpStepToken);
    if (m_nextHeroBtn)
        m_nextHeroBtn->onClick.Remove(m_nextToken);
    if (m_prevHeroBtn)
        m_prevHeroBtn->onClick.Remove(m_prevToken);
    HeroSubPanel::OnDestroyed();
}

void HeroEquipmentPanel::OnActivated()
{
    HeroSubPanel::OnActivated();
    HeroTabLook::ShowPreview(m_heroPanelPreview, true);
    // One shared null bar stands in for an empty reference, so Init can be called without a
    // branch.
    static NullMoneyTopBar none;
    (m_moneyTopBar ? *m_moneyTopBar : static_cast<AMoneyTopBar&>(none)).Init({"SC", "HE", "HC"});
}

void HeroEquipmentPanel::OnDeactivated()
{
    // Levels gathered on a tab that is no longer seen would wait for its next showing.
    RequestLevelUp(false);
    HeroTabLook::ShowPreview(m_heroPanelPreview, false);
    // An effect that is still there is removed with the tab, so it does not play on beside another
    // one.
    if (Object* effect = m_effect.Get())
        GetEngine().Destroy(effect);
    HeroSubPanel::OnDeactivated();
}

// A negative timer means that nothing is counting. Once the countdown passes zero the send must be
// forced, as an unforced RequestLevelUp would read the negative timer as idle and return.
void HeroEquipmentPanel::OnFrame()
{
    if (m_levelUpRequestTimer < 0.0f)
        return;
    m_levelUpRequestTimer -= GetEngine().time().deltaTime;
    if (m_levelUpRequestTimer < 0.0f)
        RequestLevelUp(true);
}

// The ranking is cleared first, so after an early return the lists are empty, the badges go out
// and AutoEquip finds nothing to change. A hero the player does not own gets no ranking.
void HeroEquipmentPanel::FindBestInSlotItems()
{
    m_bestItems = {};
    const CatalogManager* catalog = CatalogManager::Instance();
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (!catalog || !profile || !OwnedHero(m_idCharacter))
        return;
    const auto record = catalog->characterCatalog.find(m_idCharacter);
    if (record == catalog->characterCatalog.end())
        return;
    m_bestItems =
        BestItemSearch::FindBestInSlotItems(*catalog, *profile, m_idCharacter, record->second.classType);
}

// The bound of 6 matches the slots WornItem knows. Without an owned hero, the cards are drawn with
// an empty item id.
void HeroEquipmentPanel::InitItems()
{
    const PlayerCharacter* hero = OwnedHero(m_idCharacter);
    for (std::size_t slot = 0; slot < m_itemCardList.size() && slot < 6; ++slot)
    {
        ItemCard* card = m_itemCardList[slot].Get();
        if (!card)
            continue;
        card->InitItemGraphics(hero ? WornItem(*hero, static_cast<CatalogItem::Type>(slot)) : std::string());
        RefreshEquipmentBtn(static_cast<CatalogItem::Type>(slot));
    }
}

// Marks a slot when its best-ranked item is not on this hero. An item worn by another hero counts
// too, since only the wearer's id is compared; an item that has left the inventory does not.
void HeroEquipmentPanel::RefreshEquipmentBtn(CatalogItem::Type slot)
{
    const auto index = static_cast<std::size_t>(slot);
    if (index >= m_itemCardList.size() || !m_itemCardList[index] || !m_itemCardList[index]->pushButton)
        return;
    PushButton& button = *m_itemCardList[index]->pushButton;
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    bool better = false;
    if (profile && index < m_bestItems.size() && !m_bestItems[index].empty())
    {
        const auto best = profile->equipmentInventory.find(m_bestItems[index].front());
        better =
            best != profile->equipmentInventory.end() && best->second.equipedCharacterID != m_idCharacter;
    }
    if (better)
        button.ShowNotification(0);
    else
        button.HideNotification();
}

// An empty slot opens the chooser for that slot, a filled one the worn item's own popup. Nothing
// opens for a hero the player does not own.
void HeroEquipmentPanel::OnClickEquipmentBtn(CatalogItem::Type slot)
{
    const PlayerCharacter* hero = OwnedHero(m_idCharacter);
    AUIManager* manager = UIManager();
    if (!hero || !manager)
        return;
    // Levels waiting to be sent go first, so that the popup's answers meet the server's hero.
    RequestLevelUp(true);
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    std::string worn = WornItem(*hero, slot);
    // A slot naming an item the account no longer holds is an empty slot.
    if (profile && profile->equipmentInventory.find(worn) == profile->equipmentInventory.end())
        worn.clear();
    if (worn.empty())
    {
        if (ItemSelectPopup* chooser = m_itemSelectPopup.Get())
        {
            manager->OpenPopup(*chooser);
            chooser->Init(m_idCharacter, std::string(), slot);
        }
        return;
    }
    if (ItemShowPopup* popup = m_itemShowPopup.Get())
    {
        manager->OpenPopup(*popup);
        popup->Init(worn, ItemShowPopup::ItemShowState::Options, m_idCharacter);
    }
}

// The event reports other popups as well, so the address is compared with the tab's two, and a tab
// that is not on screen stays as it is.
void HeroEquipmentPanel::OnPopupClosed(const AUIPopup& popup)
{
    const bool ours = &popup == m_itemSelectPopup.Get() || &popup == m_itemShowPopup.Get();
    if (ours && GetObject().activeInHierarchy())
        ReturnFromPopup();
}

// The popup may have changed what the hero wears, which affects the ranking and the stats as well
// as the cards.
void HeroEquipmentPanel::ReturnFromPopup()
{
    FindBestInSlotItems();
    InitCharacterStats();
    InitItems();
}

// The slot comes from the item's catalog record, not from the card that was tapped. An item
// without a known slot is logged before the processing popup opens, so nothing is left to close.
void HeroEquipmentPanel::EquipItem(const std::string& instanceId)
{
    const CatalogItem::Type slot = ItemSlot(instanceId);
    if (slot == CatalogItem::Type::None)
    {
        Log::Error(kEquipmentFailed);
        return;
    }
    if (AUIManager* manager = UIManager())
        manager->OpenProcessingPopup(kConnectingMessage);
    SendEquipment(m_idCharacter, {{slot, instanceId}}, true);
}

// Moves an item from its wearer to the shown hero in two requests. The second goes out only after
// the first has succeeded, so the item is off its old wearer before the new one asks for it. The
// processing popup stays open across both, and the answer to the second closes it. An item that
// nobody wears needs only EquipItem.
void HeroEquipmentPanel::ReplaceItem(const std::string& instanceId)
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    // The default iterator only gives the expression a value without a profile. The condition
    // below tests the profile first, so that value is not compared.
    const auto item = profile ? profile->equipmentInventory.find(instanceId)
                              : decltype(profile->equipmentInventory.end())();
    if (!profile || item == profile->equipmentInventory.end() || item->second.equipedCharacterID.empty())
    {
        EquipItem(instanceId);
        return;
    }
    if (AUIManager* manager = UIManager())
        manager->OpenProcessingPopup(kConnectingMessage);
    const CatalogItem::Type slot = ItemSlot(instanceId);
    Ref<HeroEquipmentPanel> self(this);
    // An empty instance id stands for clearing the slot.
    PlayerProfileBackend::UpdateEquipment(
        item->second.equipedCharacterID, {{slot, std::string()}},
        [self, slot, instanceId](bool success)
        {
            HeroEquipmentPanel* panel = self.Get();
            if (!panel)
                return;
            if (success)
            {
                panel->SendEquipment(panel->m_idCharacter, {{slot, instanceId}}, true);
                return;
            }
            Log::Error(kEquipmentFailed);
            if (AUIManager* manager = panel->UIManager())
                manager->CloseProcessingPopup();
        });
}

// Ranks the items afresh and gathers the slots whose best item is not yet on this hero, so a hero
// who wears them all causes no request. The changes go out together in one request. Ring and
// artifact are not part of kAutoEquipOrder and stay as they are.
void HeroEquipmentPanel::AutoEquip()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (!profile || !OwnedHero(m_idCharacter))
        return;
    FindBestInSlotItems();
    PlayerProfileManager::EquipmentPairs changes;
    for (const CatalogItem::Type slot : kAutoEquipOrder)
    {
        const std::vector<std::string>& ranked = m_bestItems[static_cast<std::size_t>(slot)];
        if (ranked.empty())
            continue;
        const auto best = profile->equipmentInventory.find(ranked.front());
        if (best != profile->equipmentInventory.end() && best->second.equipedCharacterID != m_idCharacter)
            changes.emplace_back(slot, ranked.front());
    }
    if (changes.empty())
        return;
    if (AUIManager* manager = UIManager())
        manager->OpenProcessingPopup(kConnectingMessage);
    // With failure logging off, a refusal also passes through OnEquipmentAnswered, which closes
    // the processing popup and redraws the tab.
    SendEquipment(m_idCharacter, changes, false);
}

void HeroEquipmentPanel::RemoveAllEquipments()
{
    if (!OwnedHero(m_idCharacter))
        return;
    if (AUIManager* manager = UIManager())
        manager->OpenProcessingPopup(kConnectingMessage);
    SendRemoveEquipments();
}

// Shared by the remove button and the reset, both of which have opened the processing popup by
// now. The result is ignored, as OnEquipmentAnswered closes the popup and redraws from the mirror
// in either case.
void HeroEquipmentPanel::SendRemoveEquipments()
{
    Ref<HeroEquipmentPanel> self(this);
    PlayerProfileBackend::RemoveEquipments(m_idCharacter,
                                           [self](bool)
                                           {
                                               if (HeroEquipmentPanel* panel = self.Get())
                                                   panel->OnEquipmentAnswered();
                                           });
}

// `logFailure` chooses what a refusal does: true logs it and closes the processing popup without a
// redraw, false handles it like a success.
void HeroEquipmentPanel::SendEquipment(const std::string& heroId,
                                       const PlayerProfileManager::EquipmentPairs& pairs, bool logFailure)
{
    Ref<HeroEquipmentPanel> self(this);
    PlayerProfileBackend::UpdateEquipment(heroId, pairs,
                                          [self, logFailure](bool success)
                                          {
                                              HeroEquipmentPanel* panel = self.Get();
                                              if (!panel)
                                                  return;
                                              if (!success && logFailure)
                                              {
                                                  Log::Error(kEquipmentFailed);
                                                  if (AUIManager* manager = panel->UIManager())
                                                      manager->CloseProcessingPopup();
                                                  return;
                                              }
                                              panel->OnEquipmentAnswered();
                                          });
}

// The stats are redrawn along with the cards, because worn items count towards power, health,
// attack and defense.
void HeroEquipmentPanel::OnEquipmentAnswered()
{
    if (AUIManager* manager = UIManager())
        manager->CloseProcessingPopup();
    FindBestInSlotItems();
    InitCharacterStats();
    InitItems();
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
        profile->UpdateItemList();
}

void HeroEquipmentPanel::OpenResetPopup()
{
    ConfirmResetHeroPopup* popup = m_confirmResetHeroPopup.Get();
    AUIManager* manager = UIManager();
    if (!popup || !manager || !OwnedHero(m_idCharacter))
        return;
    // Levels still waiting go out before the reset can be confirmed, so that they are not sent
    // after it.
    RequestLevelUp(true);
    manager->OpenPopup(*popup);
    popup->onConfirm.Add(*this, [this] { ConfirmReset(); });
}

// Sends the first of two requests. When it succeeds, OnResetAnswered sends the second, which takes
// off the hero's items, and the processing popup opened here stays up until that one is answered.
void HeroEquipmentPanel::ConfirmReset()
{
    if (!OwnedHero(m_idCharacter))
        return;
    if (AUIManager* manager = UIManager())
        manager->OpenProcessingPopup(kConnectingMessage);
    Ref<HeroEquipmentPanel> self(this);
    PlayerProfileBackend::ResetCharacter(m_idCharacter,
                                         [self](bool success)
                                         {
                                             if (HeroEquipmentPanel* panel = self.Get())
                                                 panel->OnResetAnswered(success);
                                         });
}

void HeroEquipmentPanel::OnResetAnswered(bool success)
{
    if (!success)
    {
        // A refused reset (the "HC" price not covered) keeps the hero as it was, items included.
        if (AUIManager* manager = UIManager())
            manager->CloseProcessingPopup();
        InitCharacterStats();
        InitItems();
        return;
    }
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
        profile->UpdateCharacterLists();
    // The answer to this request closes the processing popup and redraws the tab, which is why the
    // success path does neither itself.
    SendRemoveEquipments();
}

} // namespace ostrel
