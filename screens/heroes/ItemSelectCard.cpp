/*
 * Fills one chooser row from the account mirror and passes its button taps on. Init looks the
 * instance up among the owned equipment, then sets the portrait, the Equip or Replace group, the
 * card and the power line. OnCreated wires both buttons once, and they raise the static events
 * with the id that Init stored last.
 */
#include "screens/heroes/ItemSelectCard.h"

#include "engine/io/Assert.h"
#include "engine/io/Log.h"
#include "engine/locale/Culture.h"
#include "engine/ui/LocalizedText.h"
#include "framework/ApplicationManager.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/OstrelProfileHelper.h"
#include "progression/PlayerProfileManager.h"
#include "screens/heroes/CardElements.h"

#include <cmath>
#include <limits>

namespace ostrel
{

namespace
{

// The power cut to a whole number; a figure outside the int range shows its nearest end.
int Truncated(float power)
{
    // NaN fails both comparisons below and would reach the cast, whose result is undefined for it.
    if (std::isnan(power))
        return 0;
    constexpr float kLimit = 2147483520.0f; // the largest float below 2^31
    // Converting a float outside the int range is undefined, so both ends are caught before the
    // cast. A power of 3e9 shows as 2147483647.
    if (power >= kLimit)
        return std::numeric_limits<int>::max();
    if (power <= -kLimit)
        return std::numeric_limits<int>::min();
    return static_cast<int>(power);
}

} // namespace

void ItemSelectCard::Init(const std::string& instanceId, const std::string& characterID)
{
    (void)characterID;
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const CatalogManager* catalog = CatalogManager::Instance();
    OSTREL_REQUIRE(profile && catalog, "an item chooser row needs the scene's catalog and account mirror");
    OSTREL_REQUIRE(m_assets, "an item chooser row is built with the asset registry");
    // Stored before the lookup because the button handlers read it.
    m_backendID = instanceId;
    const auto found = profile->equipmentInventory.find(instanceId);
    if (found == profile->equipmentInventory.end())
    {
        Log::Warning("ItemSelectCard: no owned equipment " + instanceId);
        if (ItemCard* card = itemCard.Get())
            card->InitItemGraphics(instanceId, true, false);
        return;
    }
    const PlayerItem& item = found->second;
    const bool worn = !item.equipedCharacterID.empty();
    if (worn)
        if (const GameAssets::CharacterAssetsSO* wearer =
                m_assets->GetCharacterAssets(item.equipedCharacterID))
            if (UiImage* portrait = m_alreadyEquipedCharacter.Get())
                portrait->sprite.texture = wearer->characterPortraitSprite;
    // The two groups are switched as opposites, so a row offers either Equip or Replace, never
    // both.
    CardElements::ShowAll(m_equippedListGO, worn);
    CardElements::ShowAll(m_nonEquippedListGO, !worn);
    m_id = item.id;
    m_haveXP = item.xp > 0;
    if (ItemCard* card = itemCard.Get())
        card->InitItemGraphics(instanceId, true, false);
    // The fraction is cut, not rounded: a power of 153.9 reads 153. An item without a computed
    // power reads 0.
    if (Text* text = m_itemAttributeText.Get())
        text->SetText(ApplicationManager::currentCulture().ToUpper(LocalizedText::Translate("POWER")) +
                      " : " +
                      std::to_string(
                          Truncated(OstrelProfileHelper::GetPlayerItemPower(*catalog, item).value_or(0.0f))));
}

// The handlers read m_backendID at the tap, so they report the item of the latest Init. A button
// reference still unset at this point is skipped and gets no handler later.
void ItemSelectCard::OnCreated()
{
    // Subscriptions owned by the row end with it.
    if (PushButton* equip = m_equipBtn.Get())
        equip->onClick.Add(*this, [this] { onEquipButtonClicked.Invoke(m_backendID); });
    if (PushButton* replace = m_replaceBtn.Get())
        replace->onClick.Add(*this, [this] { onReplaceButtonClicked.Invoke(m_backendID); });
}

} // namespace ostrel
