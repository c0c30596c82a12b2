// One row of the item chooser: the item's card, its power, the portrait of the hero wearing it,
// and the Equip button (a free item) or the Replace button (an item some hero wears).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"
#include "screens/heroes/ItemCard.h"

#include <string>
#include <vector>

namespace ostrel
{

class GameAssets;

class ItemSelectCard : public Component
{
public:
    // Raised with the row's item instance id by any row's Equip, resp. Replace, button.
    static inline Event<const std::string&> onEquipButtonClicked;
    static inline Event<const std::string&> onReplaceButtonClicked;

    // Authored. Shown when the item is worn by some hero, resp. free.
    std::vector<Ref<Object>> m_equippedListGO;
    std::vector<Ref<Object>> m_nonEquippedListGO;
    Ref<PushButton> m_equipBtn;
    Ref<PushButton> m_replaceBtn;
    Ref<Text> m_itemAttributeText;
    // The wearer's portrait.
    Ref<UiImage> m_alreadyEquipedCharacter;
    Ref<ItemCard> itemCard;
    // Not owned; must outlive the row.
    const GameAssets* m_assets = nullptr;

    // Draws the owned equipment `instanceId`: its card, "POWER : <power>" and who wears it.
    // `characterID` (the hero choosing) changes nothing. An id the equipment inventory lacks
    // leaves the card's empty slot and the rest of the row as it was.
    void Init(const std::string& instanceId, const std::string& characterID);

    const std::string& GetItemID() const { return m_id; }
    bool HaveXP() const { return m_haveXP; }

protected:
    void OnCreated() override;

private:
    std::string m_backendID;
    std::string m_id;
    bool m_haveXP = false;
};

} // namespace ostrel
