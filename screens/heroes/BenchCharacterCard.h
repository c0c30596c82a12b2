// A hero's card on the team set-up bench: dragged upwards (or tapped) it puts the hero on the
// first free ally spot of the formation grid, tapped again it takes the hero back; a sideways or
// downward drag scrolls the bench instead.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "screens/heroes/CharacterCard.h"
#include "staging/CharacterPreview.h"
#include "staging/GridSpot.h"

#include <cstdint>
#include <string>

namespace ostrel
{

class BenchCharacterCard : public CharacterCard,
                           public ABeginDragHandler,
                           public ADragHandler,
                           public AEndDragHandler,
                           public APointerClickHandler
{
public:
    enum class DraggingState : std::int32_t
    {
        Enabled = 0,
        Dragged = 1,
        Disabled = 2,
        Scrolling = 3,
        None = 4,
    };

    // The mask's alpha while the card is dragged, and its grey while the hero is on the grid.
    static constexpr float kDraggedAlpha = 0.5f;
    static constexpr float kDisabledGrey = 0.5f;

    // True when a drag of `drag` (canvas units from the press, y up) scrolls the bench: its angle
    // from straight up exceeds 45 degrees (sideways, or any downward drag). The zero vector
    // neither scrolls nor picks the hero up.
    static bool ScrollsBench(Vec2 drag);

    // Set by the card's template; a missing image is skipped.
    Ref<UiImage> m_maskImage;
    Ref<UiImage> m_enabledImage;
    Ref<UiImage> m_draggedImage;
    Ref<UiImage> m_disabledImage;

    // Draws the hero with its current rarity, stores its grid figure's template and the bench's
    // scroll view, and takes the starting state (Disabled for a hero already on the grid, else
    // Enabled). Needs what InitCharGraphics needs.
    void Init(const std::string& characterID, ScrollRect* scrollRect, DraggingState baseDraggingState);

    // The figure this card's hero has on the grid, for a card made Disabled by the team set-up.
    void SetCharacterPreviewInstance(CharacterPreview* preview);
    CharacterPreview* characterPreviewInstance() const;
    // The hero `heroId` left the grid: a Disabled card of that hero becomes Enabled.
    void TryResetInfo(const std::string& heroId);

    DraggingState draggingState() const { return m_draggingState; }
    // Shows the state's look; nothing when the state does not change. Scrolling remembers the
    // state it interrupts; None changes nothing.
    void SetDraggingState(DraggingState state);
    // The free spot last hovered by the dragged card, until the drop.
    GridSpot* previewGridSpot() const { return m_previewGridSpot.Get(); }
    // The grid figure's template name ("preview_<id>"), empty before Init.
    const std::string& characterPreviewTemplate() const { return m_characterPreview; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnCreated() override;
    // Ends a drag or scroll that its screen cut short.
    void OnDeactivated() override;

private:
    // Up to Init; the first Init then always shows its state's look.
    DraggingState m_draggingState = DraggingState::None;
    DraggingState m_oldDraggingState = DraggingState::None;

    static void Show(const Ref<UiImage>& image, bool shown);
    bool GridHasRoom() const;
    // Puts a new figure of the hero on the first free ally spot; the card becomes Disabled.
    void PlaceCharacter();
    // The free grid spot under a canvas point (y up), or nullptr.
    GridSpot* FreeSpotUnder(Vec2 canvasPoint) const;
    void HoverSpot(GridSpot* spot);
    // The dragged card leaves the bench's clipping view for the node above it, keeps the point
    // where the finger (canvas units) took it under the finger, and comes back to its place
    // (`m_basePos` under its old parent) at the drop.
    Object* LiftTarget() const;
    void Lift(Vec2 finger);
    void Follow(Vec2 finger);
    void PutBack();

    std::string m_characterPreview;
    Ref<CharacterPreview> m_characterPreviewInstance;
    Ref<ScrollRect> m_scrollRect;
    // The card's place on the bench before a drag: parent, sibling index, anchors and position.
    Vec2 m_basePos;
    Vec2 m_baseAnchorMin;
    Vec2 m_baseAnchorMax;
    Ref<Object> m_baseParent;
    Vec2 m_grabOffset;
    std::size_t m_baseSiblingIndex = 0;
    Ref<GridSpot> m_previewGridSpot;
};

} // namespace ostrel
