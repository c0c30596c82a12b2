// The item chooser of one equipment slot of one hero: a row per owned item that fits the slot and
// the hero's class, best first, each with Equip (a free item) or Replace (an item another hero
// wears). A tap on either button closes the chooser; the equipment tab does the equipping.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/AClosablePopup.h"
#include "progression/rules/CatalogItem.h"
#include "screens/heroes/ItemSelectCard.h"

#include <functional>
#include <string>
#include <vector>

namespace ostrel
{

class ItemSelectPopup : public AClosablePopup
{
public:
    // Makes one row under the given container node and returns it.
    using ItemSelectCardTemplate = std::function<ItemSelectCard&(Object& parent)>;

    // Authored.
    ItemSelectCardTemplate m_itemSelectCardTemplate;
    Ref<Object> m_scrollRectTFM;
    Ref<Text> m_titleText;

    // Lists the items for `slot` of owned hero `characterId`, leaving out `baseItemBackendId`
    // (the item now in the slot; empty for none). The caller opens the popup first. A hero the
    // account or the catalog lacks lists nothing.
    void Init(const std::string& characterId, const std::string& baseItemBackendId, CatalogItem::Type slot);

    const std::vector<Ref<ItemSelectCard>>& itemSelectCardList() const { return m_itemSelectCardList; }
    const std::string& characterID() const { return m_characterID; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ClearRows();

    std::string m_characterID;
    std::string m_baseItemBackendID;
    std::vector<Ref<ItemSelectCard>> m_itemSelectCardList;
    EventToken m_equipToken = 0;
    EventToken m_replaceToken = 0;
};

} // namespace ostrel
