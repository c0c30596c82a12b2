/*
 * Runs a bench card as a small state machine driven by pointer events, with SetDraggingState as
 * the one place that changes the state and its look. OnBeginDrag chooses between scrolling, whose
 * events are passed on to the bench's ScrollRect, and lifting the card, which then follows the
 * finger. OnEndDrag puts the card back before PlaceCharacter creates the figure on the grid; a tap
 * on an Enabled card reaches PlaceCharacter directly. A tap on a Disabled card removes the figure,
 * and onPreviewDropped brings a card back when its hero leaves the grid by another way.
 */
#include "screens/heroes/BenchCharacterCard.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "framework/UIServices.h"
#include "progression/GameAssets.h"
#include "staging/CharacterPreview.h"
#include "staging/Grid.h"
#include "staging/GridSpot.h"
#include "staging/GridSpotCollider.h"

#include <cmath>

namespace ostrel
{

namespace
{

void LightImpact()
{
    Platform::haptics().Play(AHaptics::Pattern::LightImpact);
}

// The object of the canvas at the top of `object`'s tree, or nullptr outside a canvas.
Object* RootCanvasObject(Object& object)
{
    Object* root = nullptr;
    // Walks on to the root instead of stopping at the first canvas, so with nested canvases the
    // outermost one wins.
    for (Object* node = &object; node; node = node->parent())
        if (node->GetComponent<Canvas>())
            root = node;
    return root;
}

} // namespace

// A drag of (10, 8) scrolls and (8, 10) picks up; (0, -5) scrolls because 0 is greater than -5.
bool BenchCharacterCard::ScrollsBench(Vec2 drag)
{
    // The angle from straight up exceeds 45 degrees exactly when the sideways part outgrows the
    // upward one (every downward drag included). Compared so, a drag of exactly 45 degrees stays
    // a pick-up whatever an arc cosine would round to, and the zero vector fails the test.
    return std::fabs(drag.x) > drag.y;
}

void BenchCharacterCard::OnCreated()
{
    // Tied to the card: the subscription ends when the card is destroyed (team set-up makes new
    // cards at every opening).
    CharacterPreview::onPreviewDropped.Add(*this,
                                           [this](const std::string& heroId) { TryResetInfo(heroId); });
}

void BenchCharacterCard::Init(const std::string& characterID, ScrollRect* scrollRect,
                              DraggingState baseDraggingState)
{
    InitCharGraphics(characterID);
    // InitCharGraphics stops on a hero missing from the registry, so the lookup holds here.
    m_characterPreview = assets().GetCharacterAssets(characterID)->characterPreview;
    SetDraggingState(baseDraggingState);
    m_scrollRect = scrollRect;
}

// OnPointerClick removes this figure when the Disabled card is tapped.
void BenchCharacterCard::SetCharacterPreviewInstance(CharacterPreview* preview)
{
    m_characterPreviewInstance = preview;
}

CharacterPreview* BenchCharacterCard::characterPreviewInstance() const
{
    return m_characterPreviewInstance.Get();
}

void BenchCharacterCard::Show(const Ref<UiImage>& image, bool shown)
{
    if (UiImage* target = image.Get())
        target->GetObject().SetActive(shown);
}

void BenchCharacterCard::SetDraggingState(DraggingState state)
{
    // The same-state test also protects m_oldDraggingState: entering Scrolling twice would
    // otherwise save Scrolling as the state to return to.
    if (state == m_draggingState || state == DraggingState::None)
        return;
    Color maskColor = Color::White();
    bool maskTakesTouches = true;
    switch (state)
    {
    case DraggingState::Enabled:
        Show(m_enabledImage, true);
        Show(m_draggedImage, false);
        Show(m_disabledImage, false);
        break;
    case DraggingState::Dragged:
        Show(m_enabledImage, false);
        Show(m_draggedImage, true);
        Show(m_disabledImage, false);
        maskColor.a = kDraggedAlpha;
        break;
    case DraggingState::Disabled:
        Show(m_enabledImage, true);
        Show(m_draggedImage, false);
        Show(m_disabledImage, true);
        maskColor = {kDisabledGrey, kDisabledGrey, kDisabledGrey, 1.0f};
        maskTakesTouches = false;
        break;
    case DraggingState::Scrolling:
        // OnEndDrag and OnDeactivated return to this saved state. The three images are left
        // showing its look meanwhile.
        m_oldDraggingState = m_draggingState;
        break;
    case DraggingState::None:
        break;
    }
    m_draggingState = state;
    if (UiImage* mask = m_maskImage.Get())
    {
        mask->color = maskColor;
        mask->raycastTarget = maskTakesTouches;
    }
}

// Every card hears every dropped hero, so the id picks out the right one; only a Disabled card has
// anything to reset.
void BenchCharacterCard::TryResetInfo(const std::string& heroId)
{
    if (heroId == m_idCharacter && m_draggingState == DraggingState::Disabled)
        SetDraggingState(DraggingState::Enabled);
}

// Without a grid there is no room. With a maximum of 5, four allies leave room and five do not.
bool BenchCharacterCard::GridHasRoom() const
{
    const Grid* grid = Grid::Instance();
    return grid && grid->numAlly() < grid->maxAllyCount;
}

void BenchCharacterCard::PlaceCharacter()
{
    Grid* grid = Grid::Instance();
    if (!grid)
        return;
    GridSpot* free = nullptr;
    // The order of listAllyPos decides which spot is filled first.
    for (const Ref<GridSpot>& spot : grid->listAllyPos)
        if (spot && !spot->isUsed())
        {
            free = spot.Get();
            break;
        }
    if (!free)
        return;
    // The template is looked up before Instantiate, so a hero without a figure ends in a log line
    // and nothing is created.
    if (m_characterPreview.empty() || !GetEngine().templates().Has(m_characterPreview))
    {
        Log::Error("No grid figure for the hero " + m_idCharacter);
        return;
    }
    Object* object = GetEngine().Instantiate(m_characterPreview, free->GetTransform().GetPosition(), 0.0f,
                                             &free->GetObject());
    CharacterPreview* preview = object->GetComponent<CharacterPreview>();
    if (!preview)
    {
        Log::Error("The grid figure " + m_characterPreview + " has no preview");
        // Without a CharacterPreview the new object could not be tracked or taken back, so it must
        // not stay on the spot.
        GetEngine().Destroy(object);
        return;
    }
    preview->SetGridSpot(*free);
    preview->Init(false, level);
    m_characterPreviewInstance = preview;
    // Comes once the figure is stored, so the next tap finds the figure it has to remove.
    SetDraggingState(DraggingState::Disabled);
}

GridSpot* BenchCharacterCard::FreeSpotUnder(Vec2 canvasPoint) const
{
    const Camera* camera = Camera::main();
    // RootCanvasObject takes a mutable object but only reads the tree, so the cast changes
    // nothing.
    Object* canvasObject = RootCanvasObject(const_cast<Object&>(GetObject()));
    if (!camera || !canvasObject)
        return nullptr;
    // Touches reach the cameras y down on the canvas; the UI reads them y up.
    const float height = canvasObject->GetComponent<Canvas>()->referenceSize.y;
    // On a canvas 1000 units high, a point at y 900 is passed to the camera as y 100.
    const Vec2 world = camera->ScreenToWorld({canvasPoint.x, height - canvasPoint.y}).xy();
    GridSpot* spot = GridSpotCollider::SpotAt(GetEngine(), world);
    return spot && !spot->isUsed() ? spot : nullptr;
}

void BenchCharacterCard::HoverSpot(GridSpot* spot)
{
    // Leaving all spots keeps the last free one remembered, and staying on the same spot does not
    // call ShowPreview again at each move.
    if (!spot || spot == m_previewGridSpot.Get())
        return;
    m_previewGridSpot = spot;
    spot->ShowPreview();
}

Object* BenchCharacterCard::LiftTarget() const
{
    // Just above the bench's scroll view: out of its clipping viewport, still inside the screen
    // that holds the bench, so the card hides with it.
    if (const ScrollRect* scroll = m_scrollRect.Get())
        if (Object* holder = scroll->GetObject().parent())
            return holder;
    return RootCanvasObject(const_cast<Object&>(GetObject()));
}

void BenchCharacterCard::Lift(Vec2 finger)
{
    RectTransform* rect = GetObject().GetComponent<RectTransform>();
    Object* target = LiftTarget();
    RectTransform* targetRect = target ? target->GetComponent<RectTransform>() : nullptr;
    // Returns before m_baseParent is set. Follow and PutBack take an empty m_baseParent to mean
    // that the card was not lifted, and do nothing.
    if (!rect || !targetRect)
        return;
    // The bench place has to be read before SetParent, which changes the parent and sibling index
    // that PutBack restores.
    m_basePos = rect->anchoredPosition;
    m_baseAnchorMin = rect->anchorMin;
    m_baseAnchorMax = rect->anchorMax;
    m_baseParent = GetObject().parent();
    m_baseSiblingIndex = GetObject().GetSiblingIndex();
    // Taken in canvas units under the old parent, so the card can be set at the same point under
    // the new one and does not jump.
    const Vec2 pivot = rect->LocalToCanvas({0.0f, 0.0f});
    GetObject().SetParent(target);
    GetObject().SetAsLastSibling();
    // Anchored at the new parent's pivot, the position is the parent's local point.
    rect->anchorMin = rect->anchorMax = targetRect->pivot;
    rect->anchoredPosition = targetRect->CanvasToLocal(pivot);
    // With the pivot at (100, 50) and the finger at (90, 70), the offset is (10, -20); when the
    // finger reaches (190, 170), Follow sets the card to (200, 150).
    m_grabOffset = rect->anchoredPosition - targetRect->CanvasToLocal(finger);
}

void BenchCharacterCard::Follow(Vec2 finger)
{
    RectTransform* rect = GetObject().GetComponent<RectTransform>();
    const RectTransform* parent = rect ? rect->parentRect() : nullptr;
    if (m_baseParent && parent)
        rect->anchoredPosition = parent->CanvasToLocal(finger) + m_grabOffset;
}

void BenchCharacterCard::PutBack()
{
    RectTransform* rect = GetObject().GetComponent<RectTransform>();
    Object* parent = m_baseParent.Get();
    if (!rect || !parent)
        return;
    // Parent first: the sibling index counts among the old parent's children, and the position is
    // relative to the restored anchors.
    GetObject().SetParent(parent);
    GetObject().SetSiblingIndex(m_baseSiblingIndex);
    rect->anchorMin = m_baseAnchorMin;
    rect->anchorMax = m_baseAnchorMax;
    rect->anchoredPosition = m_basePos;
    // Marks the card as no longer lifted, so a second PutBack does nothing.
    m_baseParent = nullptr;
}

void BenchCharacterCard::OnDeactivated()
{
    // The screen hid during a drag whose end the card will not hear: nothing is placed.
    if (m_draggingState == DraggingState::Dragged)
    {
        if (GridSpot* hovered = m_previewGridSpot.Get())
            hovered->HidePreview(false);
        m_previewGridSpot = nullptr;
        PutBack();
        // OnBeginDrag lifts only Enabled cards, so Enabled is the state to go back to.
        SetDraggingState(DraggingState::Enabled);
    }
    else if (m_draggingState == DraggingState::Scrolling)
        SetDraggingState(m_oldDraggingState);
}

void BenchCharacterCard::OnBeginDrag(PointerEventData& data)
{
    const Vec2 drag = data.position - data.pressPosition;
    // Tested before the state, so a Disabled card can still be used to scroll the bench.
    if (ScrollsBench(drag))
    {
        SetDraggingState(DraggingState::Scrolling);
        if (ScrollRect* scroll = m_scrollRect.Get())
            scroll->OnBeginDrag(data);
        return;
    }
    if (drag == Vec2{} || m_draggingState != DraggingState::Enabled)
        return;
    LightImpact();
    SetDraggingState(DraggingState::Dragged);
    Lift(data.position);
}

void BenchCharacterCard::OnDrag(PointerEventData& data)
{
    if (m_draggingState == DraggingState::Scrolling)
    {
        if (ScrollRect* scroll = m_scrollRect.Get())
            scroll->OnDrag(data);
        return;
    }
    // Passes over drags that OnBeginDrag refused, such as an upward drag on a Disabled card.
    if (m_draggingState != DraggingState::Dragged)
        return;
    HoverSpot(FreeSpotUnder(data.position));
    Follow(data.position);
}

void BenchCharacterCard::OnEndDrag(PointerEventData& data)
{
    if (m_draggingState == DraggingState::Scrolling)
    {
        if (ScrollRect* scroll = m_scrollRect.Get())
            scroll->OnEndDrag(data);
        SetDraggingState(m_oldDraggingState);
        return;
    }
    if (m_draggingState != DraggingState::Dragged)
        return;
    LightImpact();
    if (GridSpot* hovered = m_previewGridSpot.Get())
        hovered->HidePreview(true);
    m_previewGridSpot = nullptr;
    PutBack();
    // The hovered spot was only a highlight: the hero takes the first free spot.
    if (GridHasRoom())
        PlaceCharacter();
    else
        SetDraggingState(DraggingState::Enabled);
}

void BenchCharacterCard::OnPointerClick(PointerEventData&)
{
    // A release that ends a drag or scroll must not count as a tap too.
    if (m_draggingState == DraggingState::Dragged || m_draggingState == DraggingState::Scrolling)
        return;
    LightImpact();
    if (m_draggingState != DraggingState::Enabled)
    {
        if (CharacterPreview* preview = m_characterPreviewInstance.Get())
            preview->RemoveCharacter();
        m_characterPreviewInstance = nullptr;
        // If the removal has already come back through TryResetInfo, the card is Enabled and this
        // call changes nothing.
        SetDraggingState(DraggingState::Enabled);
        UIServices::playSound.Invoke(UIServices::Sound::ClosingFeedback);
        return;
    }
    // With a full grid the tap gives the haptic but no sound and no placement.
    if (!GridHasRoom())
        return;
    UIServices::playSound.Invoke(UIServices::Sound::SelectionFeedback);
    PlaceCharacter();
}

} // namespace ostrel
