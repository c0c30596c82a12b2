/*
 * Fills a confirmation that compares a hero before and after ascension, then turns the confirm tap
 * into a server request. Init stores the hero and the ascension tab, draws the cards and writes
 * two columns of figures; OnConfirm and Close rely on what it stored. A confirm runs through
 * OnConfirm, the backend call and OnRankAnswered, which on success tells the tab and then closes.
 * A refusal only restores the button.
 */
#include "screens/heroes/AscensionConfirmPopup.h"

#include "engine/locale/LocalisationTable.h"
#include "engine/ui/LocalizedText.h"
#include "framework/AUIManager.h"
#include "framework/SoundKeys.h"
#include "framework/SoundManager.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "progression/rules/CatalogNames.h"
#include "progression/rules/OstrelHelper.h"
#include "screens/heroes/HeroAscensionPanel.h"

#include <algorithm>

namespace ostrel
{

namespace
{

// Passed to OpenProcessingPopup while the rank request is out.
constexpr const char* kConnectingMessage = "Connecting";

// An unset label is skipped, so a layout may leave out some of the texts.
void SetText(const Ref<Text>& text, const std::string& value)
{
    if (Text* shown = text.Get())
        shown->SetText(value);
}

// The upper-case rarity name is the key that Init hands to LocalizedText::Translate.
std::string RarityTerm(RarityType rarity)
{
    return LocalisationTable::ToUpperAscii(CatalogNames::kRarities.Name(rarity));
}

} // namespace

void AscensionConfirmPopup::Init(const std::string& heroId, HeroAscensionPanel& heroAscensionPanel)
{
    // Both are stored before the early return below, so Close can still reach the tab when the
    // stats cannot be filled.
    m_idCharacter = heroId;
    m_heroAscensionPanel = &heroAscensionPanel;
    const OstrelHelper::RarityInfo& rarity = heroAscensionPanel.rarityInfo();
    if (CharacterCard* now = m_currentPortrait.Get())
        now->InitCharGraphics(heroId);
    if (CharacterCard* next = m_nextPortrait.Get())
    {
        next->InitCharGraphics(heroId);
        // Comes after InitCharGraphics so that the next rarity and its bonus are drawn last.
        next->InitRarityGraphics(rarity.nextRarity, rarity.nextAscensionBonus);
    }
    SetText(m_currentRarity, LocalizedText::Translate(RarityTerm(rarity.rarity)));
    std::string ascended = LocalizedText::Translate(RarityTerm(rarity.nextRarity));
    // A bonus of 2 appends " +2" to the rarity; a bonus of 0 leaves the bare name.
    if (rarity.nextAscensionBonus > 0)
        ascended += " +" + std::to_string(rarity.nextAscensionBonus);
    SetText(m_ascendedRarity, ascended);

    const CatalogManager* catalog = CatalogManager::Instance();
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const PlayerCharacter* hero = profile ? profile->GetCharacterData(heroId) : nullptr;
    const auto listed =
        catalog ? catalog->characterCatalog.find(heroId) : decltype(catalog->characterCatalog.end())();
    // The null test on the catalog must come before the iterator comparison, which dereferences
    // it.
    if (!hero || !catalog || listed == catalog->characterCatalog.end())
        return;
    const CatalogCharacter& record = listed->second;
    const StatGrowth growth = catalog->GetStatGrowth();
    const int level = hero->level;
    // One side of the comparison: an ascension level and the six labels it fills. The label order
    // must match the order of `values` below, level cap first.
    struct Column
    {
        int ascension;
        const Ref<Text>* texts[6];
    };
    // Both columns use the hero's present level, so the difference shown comes from the ascension
    // alone: a hero at ascension 3 is compared with 3 and 4.
    const Column columns[] = {
        {hero->ascensionLevel,
         {&m_currentMaxLevel, &m_currentHealth, &m_currentAttackDamage, &m_currentAbilityPower,
          &m_currentArmor, &m_currentMagicResist}},
        {hero->ascensionLevel + 1,
         {&m_ascendedMaxLevel, &m_ascendedHealth, &m_ascendedAttackDamage, &m_ascendedAbilityPower,
          &m_ascendedArmor, &m_ascendedMagicResist}},
    };
    for (const Column& column : columns)
    {
        // The cap that rarity and ascension allow may not pass the overall hero maximum.
        const int cap = std::min(OstrelHelper::GetHeroLevelCap(record.rarity, column.ascension),
                                 OstrelHelper::kMaxHeroLevel);
        const int values[6] = {cap,
                               record.GetHealth(level, column.ascension, growth),
                               record.GetAttackDamage(level, column.ascension, growth),
                               record.GetAbilityPower(level, column.ascension, growth),
                               record.GetArmor(level, column.ascension, growth),
                               record.GetMagicResistance(level, column.ascension, growth)};
        for (int i = 0; i < 6; ++i)
            SetText(*column.texts[i], std::to_string(values[i]));
    }
}

// The tab hears OnAscensionAborted after a successful ascension too, because OnRankAnswered ends
// here; OnAscensionDone has reached it by then.
void AscensionConfirmPopup::Close()
{
    AClosablePopup::Close();
    if (HeroAscensionPanel* tab = m_heroAscensionPanel.Get())
        tab->OnAscensionAborted();
}

void AscensionConfirmPopup::OnConfirm()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const std::optional<std::string> backendId =
        profile ? profile->GetBackendID(m_idCharacter) : std::nullopt;
    // Leaves before the sound, the button change and the processing popup, so nothing has to be
    // undone.
    if (!backendId)
        return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(SoundKeys::AscensionHero);
    // Keeps a second tap from sending another request until OnRankAnswered enables the button
    // again.
    if (PushButton* confirm = m_confirmButton.Get())
        confirm->SetInteractable(false);
    if (AUIManager* manager = UIManager.Get())
        manager->OpenProcessingPopup(kConnectingMessage);
    // The answer may come later, so the callback goes through a Ref and does nothing if the popup
    // can no longer be reached.
    Ref<AscensionConfirmPopup> self(this);
    BackendManager::IncreaseCharacterRank(*backendId, m_idCharacter,
                                          [self](bool success)
                                          {
                                              if (AscensionConfirmPopup* popup = self.Get())
                                                  popup->OnRankAnswered(success);
                                          });
}

void AscensionConfirmPopup::OnRankAnswered(bool success)
{
    // Undone for both outcomes, before `success` is looked at; otherwise a refusal would leave the
    // processing popup up and the button dead.
    if (AUIManager* manager = UIManager.Get())
        manager->CloseProcessingPopup();
    if (PushButton* confirm = m_confirmButton.Get())
        confirm->SetInteractable(true);
    if (!success)
        return;
    if (HeroAscensionPanel* tab = m_heroAscensionPanel.Get())
        tab->OnAscensionDone(true);
    Close();
}

void AscensionConfirmPopup::OnCreated()
{
    AClosablePopup::OnCreated();
    // The token is kept so that OnDestroyed can remove exactly this subscription.
    if (m_confirmButton)
        m_confirmToken = m_confirmButton->onClick.Add(*this, [this] { OnConfirm(); });
}

void AscensionConfirmPopup::OnDestroyed()
{
    if (m_confirmButton)
        m_confirmButton->onClick.Remove(m_confirmToken);
    AClosablePopup::OnDestroyed();
}

} // namespace ostrel
