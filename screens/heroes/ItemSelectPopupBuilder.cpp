/*
 * Puts the item chooser together from the shared popup frame and a scrolling column. The
 * backdrop's button gets its own close handler, while the close mark goes to the popup's
 * m_closeButton. The rows are not made here: the popup receives a template function and calls it
 * for each item it lists.
 */
#include "screens/heroes/ItemSelectPopupBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "framework/AUIManager.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "screens/heroes/CardArt.h"
#include "screens/heroes/ItemPopupFrame.h"
#include "screens/heroes/ItemSelectCardBuilder.h"
#include "screens/heroes/ItemSelectPopup.h"

namespace ostrel
{

namespace
{

// The list, 800 high and centred at -20, covers -420 to 380 of the 900 high frame, below the
// title, which ends at 395. A row takes 168 plus 8 of spacing, so four whole rows and part of a
// fifth show.
constexpr Vec2 kListSize{ItemSelectCardBuilder::kRowSize.x, 800.0f};
constexpr float kListY = -20.0f;
constexpr float kRowSpacing = 8.0f;

} // namespace

ItemSelectPopup& ItemSelectPopupBuilder::Build(Object& canvas, const GameAssets& assets)
{
    CardArt::RegisterPlaceholderArt(assets);
    Object& root = UiFactory::CreateNode(canvas, "ItemSelectPopup", UiTheme::kScreenSize).GetObject();
    auto& popup = *root.AddComponent<ItemSelectPopup>();
    PushButton* closeModal = nullptr;
    PushButton* close = nullptr;
    const ItemPopupFrame::Built frame =
        ItemPopupFrame::Build(root, "", ItemPopupFrame::kTallSize, {}, closeModal, close);
    popup.m_closeButton = close;
    closeModal->onClick.Add(popup, [&popup] { popup.Close(); });
    // The title is the slot's name, written by the chooser.
    popup.m_titleText = &frame.title;

    ScrollRect& list = ItemPopupFrame::AddList(frame.frame, "ItemRows", kListSize, {0.0f, kListY});
    Object& content = list.content->GetObject();
    auto* column = content.AddComponent<VerticalLayoutGroup>();
    column->spacing = kRowSpacing;
    // The column places the rows but leaves their size alone, so they keep
    // ItemSelectCardBuilder::kRowSize.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    column->childAlignment = TextAnchor::UpperCenter;
    popup.m_scrollRectTFM = &content;
    // The lambda copies this pointer and runs long after Build has returned.
    const GameAssets* rowAssets = &assets;
    popup.m_itemSelectCardTemplate = [rowAssets](Object& parent) -> ItemSelectCard&
    { return ItemSelectCardBuilder::Build(parent, "ItemSelectCard", *rowAssets); };
    root.SetActive(false);
    return popup;
}

} // namespace ostrel
