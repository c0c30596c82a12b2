/*
 * Shows a hero's present and next rarity with the tokens an ascension costs, and starts the
 * ascension through a confirm popup. Init is the one full redraw: it stores the hero id and rarity
 * info that the drawing, payment and click methods read afterwards, so it must run before them. A
 * click locks the button and opens the popup; OnAscensionDone and OnAscensionAborted work out the
 * button's state again, the former after redrawing on success.
 */
#include "screens/heroes/HeroAscensionPanel.h"

#include "engine/core/Engine.h"
#include "engine/locale/LocalisationTable.h"
#include "engine/ui/LocalizedText.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/OstrelProfileHelper.h"
#include "progression/PlayerProfileManager.h"
#include "progression/rules/CatalogNames.h"
#include "screens/heroes/AscensionConfirmPopup.h"
#include "screens/heroes/HeroTabLook.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{

namespace
{

void SetText(const Ref<Text>& text, const std::string& value)
{
    if (Text* shown = text.Get())
        shown->SetText(value);
}

// Hiding goes through alpha, so the group's object stays active. Raycasts must be switched off
// with it, or the invisible group would still catch taps.
void SetGroupShown(const Ref<CanvasGroup>& group, bool shown)
{
    if (CanvasGroup* faded = group.Get())
    {
        faded->SetAlpha(shown ? 1.0f : 0.0f);
        faded->blocksRaycasts = shown;
    }
}

// The rarity's enum name upper-cased, with " +bonus" above 0.
std::string RarityLine(RarityType rarity, int bonus)
{
    std::string line = LocalisationTable::ToUpperAscii(CatalogNames::kRarities.Name(rarity));
    // A bonus of 2 on Mythic reads "MYTHIC +2", a bonus of 0 just "MYTHIC".
    if (bonus > 0)
        line += " +" + std::to_string(bonus);
    return line;
}

} // namespace

void HeroAscensionPanel::Init(const std::string& heroId)
{
    m_idCharacter = heroId;
    const CatalogManager* catalog = CatalogManager::Instance();
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const PlayerCharacter* hero = profile ? profile->GetCharacterData(heroId) : nullptr;
    // The power reads as 0 when the catalog, the profile or the hero is missing, or when no power
    // can be worked out.
    SetText(m_powerText,
            HeroTabLook::Number(
                catalog && hero
                    ? OstrelProfileHelper::GetPlayerCharaPower(*catalog, *profile, *hero).value_or(0.0f)
                    : 0.0f));
    m_rarityInfo = catalog && profile ? OstrelProfileHelper::GetRarityInfo(*catalog, *profile, heroId, false)
                                            .value_or(OstrelHelper::RarityInfo{})
                                      : OstrelHelper::RarityInfo{};
    // The id is written first as a fallback; the name from the hero's art replaces it when there
    // is one.
    SetText(m_characterNameTxt, heroId);
    SetText(m_characterTitleTxt, LocalizedText::Translate(HeroTabLook::HeroTerm(heroId, "_TITLE")));
    if (m_assets)
    {
        if (const GameAssets::CharacterAssetsSO* art = m_assets->GetCharacterAssets(heroId))
            SetText(m_characterNameTxt, art->name);
        if (UiImage* diamond = m_diamondImage.Get())
            diamond->sprite.texture = m_assets->GetRarity(m_rarityInfo.rarity).rarityDiamondSprite;
    }
    if (HeroPreview* preview = m_heroPanelPreview.Get())
        preview->Init(heroId);

    const bool maxedOut = MaxedOut();
    if (PushButton* button = m_ascensionBtn.Get())
        button->SetInteractable(!maxedOut);
    SetGroupShown(m_maxOutCanvasGroup, maxedOut);
    SetGroupShown(m_ascensionCanvasGroup, !maxedOut);
    // Stopping here keeps the button disabled: DrawTokens would set it again from the token count
    // alone. The token line and the cards keep what they last showed.
    if (maxedOut)
        return;
    DrawTokens();
    DrawCards();
}

// One use of the hero's item is held back from the count. With 11 uses and a cost of 10 the line
// reads "10/10" and the bar is full; with 10 uses it reads "9/10" and the bar is at 0.9. A hero
// not owned gets "0/1", an empty bar and no button.
void HeroAscensionPanel::DrawTokens()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const PlayerItem* token =
        profile ? profile->GetItemByName("Characters", "Character", m_idCharacter) : nullptr;
    const bool owned = profile && profile->GetCharacterData(m_idCharacter) && token;
    if (PushButton* button = m_ascensionBtn.Get())
        button->GetObject().SetActive(owned);
    // Only the bar's divisor is raised to 1, against dividing by a cost of 0; the text shows the
    // cost unchanged.
    const int cost = std::max(m_rarityInfo.ascensionCost, 1);
    const int tokens = owned ? token->uses - 1 : 0;
    SetText(m_charPieceCurrencyText,
            owned ? std::to_string(tokens) + "/" + std::to_string(m_rarityInfo.ascensionCost) : "0/1");
    if (PushButton* button = m_ascensionBtn.Get(); button && owned)
        button->SetInteractable(CanPay());
    if (UiImage* fill = m_xpBarFillImg.Get())
        fill->SetFillAmount(owned ? static_cast<float>(tokens) / static_cast<float>(cost) : 0.0f);
}

void HeroAscensionPanel::DrawCards()
{
    if (CharacterCard* now = m_characterCardList[0].Get())
        now->InitCharGraphics(m_idCharacter);
    if (CharacterCard* next = m_characterCardList[1].Get())
    {
        next->InitCharGraphics(m_idCharacter);
        // Must follow InitCharGraphics, which draws the hero with its current rarity; this
        // replaces it with the next one.
        next->InitRarityGraphics(m_rarityInfo.nextRarity, m_rarityInfo.nextAscensionBonus);
    }
    SetText(m_characterRarityTxtList[0], RarityLine(m_rarityInfo.rarity, m_rarityInfo.ascensionBonus));
    SetText(m_characterRarityTxtList[1],
            RarityLine(m_rarityInfo.nextRarity, m_rarityInfo.nextAscensionBonus));
}

// Mythic with a bonus of 0 or 1 can still ascend.
bool HeroAscensionPanel::MaxedOut() const
{
    return m_rarityInfo.rarity == RarityType::Mythic && m_rarityInfo.ascensionBonus == 2;
}

// The strict comparison matches the held-back use in DrawTokens: a cost of 10 needs at least 11
// uses.
bool HeroAscensionPanel::CanPay() const
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const PlayerItem* token =
        profile ? profile->GetItemByName("Characters", "Character", m_idCharacter) : nullptr;
    return token && m_rarityInfo.ascensionCost < token->uses;
}

void HeroAscensionPanel::OnAscensionClicked()
{
    AscensionConfirmPopup* popup = m_ascensionConfirmPopup.Get();
    AUIManager* manager = UIManager();
    // Leaving before the button is disabled matters: without a popup nothing would enable it
    // again.
    if (!popup || !manager)
        return;
    if (PushButton* button = m_ascensionBtn.Get())
        button->SetInteractable(false);
    manager->OpenPopup(*popup);
    popup->Init(m_idCharacter, *this);
}

void HeroAscensionPanel::OnAscensionDone(bool success)
{
    if (success)
    {
        // Init comes first because it refreshes m_rarityInfo, from which the effect for the rarity
        // now reached is chosen.
        Init(m_idCharacter);
        if (m_assets)
            StartRoutine(ShowEffectLater(m_assets->GetRarity(m_rarityInfo.rarity).rarityLevelParticleSystem));
        if (HeroPreview* preview = m_heroPanelPreview.Get())
            preview->PlaySpecialAnim();
        if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
            profile->UpdateCharacterLists();
    }
    // Runs on success too, where it only settles the button's state.
    OnAscensionAborted();
}

void HeroAscensionPanel::OnAscensionAborted()
{
    // CanPay looks at tokens alone, so a hero at the top rarity with tokens to spare needs the
    // second test.
    if (PushButton* button = m_ascensionBtn.Get())
        button->SetInteractable(CanPay() && !MaxedOut());
}

// The name is taken by value so that the coroutine owns it across the wait; a reference could
// outlive its string.
Routine HeroAscensionPanel::ShowEffectLater(std::string effectTemplate)
{
    co_await WaitSeconds(kEffectDelay);
    // Kept in m_effect so that OnDeactivated can destroy it.
    m_effect = HeroTabLook::ShowEffect(GetEngine(), effectTemplate, m_heroPanelPreview, m_effect);
}

void HeroAscensionPanel::OnCreated()
{
    HeroSubPanel::OnCreated();
    if (m_ascensionBtn)
        m_ascensionToken = m_ascensionBtn->onClick.Add(*this, [this] { OnAscensionClicked(); });
    if (m_nextHeroBtn)
        m_nextToken = m_nextHeroBtn->onClick.Add(*this, [this] { InitNextCharacter(); });
    if (m_prevHeroBtn)
        m_prevToken = m_prevHeroBtn->onClick.Add(*this, [this] { InitPrevCharacter(); });
}

// Each token is removed from the event that issued it, under the same null check as in OnCreated.
void HeroAscensionPanel::OnDestroyed()
{
    if (m_ascensionBtn)
        m_ascensionBtn->onClick.Remove(m_ascensionToken);
    if (m_nextHeroBtn)
        m_nextHeroBtn->onClick.Remove(m_nextToken);
    if (m_prevHeroBtn)
        m_prevHeroBtn->onClick.Remove(m_prevToken);
    HeroSubPanel::OnDestroyed();
}

void HeroAscensionPanel::OnActivated()
{
    HeroSubPanel::OnActivated();
    HeroTabLook::ShowPreview(m_heroPanelPreview, true);
    // The cast gives both branches the type AMoneyTopBar&, so Init is called the same way whether
    // or not a bar is set. The object is static and is shared by every later activation.
    static NullMoneyTopBar none;
    (m_moneyTopBar ? *m_moneyTopBar : static_cast<AMoneyTopBar&>(none)).Init({});
}

void HeroAscensionPanel::OnDeactivated()
{
    HeroTabLook::ShowPreview(m_heroPanelPreview, false);
    if (Object* effect = m_effect.Get())
        GetEngine().Destroy(effect);
    HeroSubPanel::OnDeactivated();
}

} // namespace ostrel
