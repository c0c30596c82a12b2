/*
 * Puts together the inventory popup's nodes and links them to the popup, which fills the grid
 * itself when shown. The item popup that a tapped card opens is not linked here, so taps on cards
 * do nothing until m_itemShowPopup is set.
 */
#include "screens/heroes/InventoryPopupBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "framework/AUIManager.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/InventoryPopup.h"
#include "screens/heroes/ItemCardBuilder.h"
#include "screens/heroes/ItemCardGrid.h"
#include "screens/heroes/ItemPopupFrame.h"

namespace ostrel
{

namespace
{

constexpr const char* kTitleTerm = "INVENTORY_TITLE";
constexpr int kColumns = 4;
constexpr Vec2 kListSize{500.0f, 760.0f};
constexpr float kListY = 10.0f;
// The list reaches down to 10 - 380 = -370, so a 30 unit line centred here, from -390 to -420,
// stays 20 below it.
constexpr float kCountY = -405.0f;

} // namespace

InventoryPopup& InventoryPopupBuilder::Build(Object& canvas, const GameAssets& assets)
{
    CardArt::RegisterPlaceholderArt(assets);
    Object& root = UiFactory::CreateNode(canvas, "InventoryPopup", UiTheme::kScreenSize).GetObject();
    auto& popup = *root.AddComponent<InventoryPopup>();
    popup.m_assets = &assets;
    PushButton* closeModal = nullptr;
    PushButton* close = nullptr;
    const ItemPopupFrame::Built frame =
        ItemPopupFrame::Build(root, kTitleTerm, ItemPopupFrame::kTallSize, {}, closeModal, close);
    popup.m_closeModalButton = closeModal;
    popup.m_closeButton = close;
    ScrollRect& list = ItemPopupFrame::AddList(frame.frame, "InventoryItems", kListSize, {0.0f, kListY});
    ItemCardGrid::Apply(list.content->GetObject(), ItemCardBuilder::kCardSize, kColumns);
    popup.m_scrollRect = &list;
    // The popup destroys all children of this node on a rebuild, so only item cells belong under
    // it.
    popup.m_itemGridRectTFM = &list.content->GetObject();
    popup.m_itemCountText = &UiBuilder::AddText(frame.frame, "ItemCount", "", UiTheme::kCounter,
                                                {0.0f, kCountY}, {300.0f, 30.0f});
    const GameAssets* cardAssets = &assets;
    popup.m_itemCardTemplate = [cardAssets](Object& parent) -> ItemCard&
    { return ItemCardBuilder::Build(parent, "InventoryItem", *cardAssets); };
    root.SetActive(false);
    return popup;
}

} // namespace ostrel
