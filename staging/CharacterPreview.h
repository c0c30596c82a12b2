// A hero or monster figure standing on a spot of the formation grid before a fight: placed,
// moved, swapped and sent back to the bench by the grid's touch handling, gliding to its target.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/core/Vector.h"

#include <cstdint>
#include <string>

namespace ostrel
{

class CharacterPreviewCanvas;
class GridSpot;

class CharacterPreview : public Component
{
public:
    // Share of the remaining distance to the target covered each frame (not scaled by time).
    static constexpr float kGlideFactor = 0.3f;
    // Seconds of the hop onto a spot.
    static constexpr float kPlaceDuration = 0.1f;

    // A preview took a spot (the tutorial listens).
    static inline Event<> onCharacterSetOnGrid;
    // A hero went back to the bench (its hero id).
    static inline Event<const std::string&> onPreviewDropped;

    Ref<CharacterPreviewCanvas> m_characterPreviewCanvas;
    // The figure, mirrored for enemies.
    Ref<Object> m_previewTransform;
    // The template's hero or monster id.
    std::string m_idCharacter;
    // Added to the finger's world position while dragging.
    Vec2 m_mouseOffset{0.0f, 0.5f};
    bool isInteractable = true;
    bool isTweened = false;

    // Stores the level, fills the label, mirrors an enemy's figure and takes the current
    // position as the target.
    void Init(bool isEnemy, std::int32_t level);
    // Leaves the current spot (freeing it), takes `gridSpot` and hops onto it.
    void SetGridSpot(GridSpot& gridSpot);
    // Exchanges spots with `other`; used flags and counts stay.
    void SwapGridSpot(CharacterPreview& other);
    // Frees the spot (when there is one) and leaves the grid's preview list once.
    void ResetGridSpot();
    // ResetGridSpot, then destroys the preview's object.
    void RemoveCharacter();
    // The label's bonus badge for the spot's bonus.
    void ApplyGridSpotModifier(GridSpot& gridSpot);
    void BeginDrag();
    // World point of the finger.
    void Drag(Vec2 point);
    // World point of the finger; `drag` false is a tap, which sends the hero back to the bench.
    void EndDrag(Vec2 point, bool drag);
    // A tap on the figure itself. The grid's touch handling already treats taps, so the scene
    // binds this to nothing; it stays for a scene that has no grid touch handling.
    void OnPointerClick();

    GridSpot* PreviewGridSpot() const { return m_previewGridSpot.Get(); }
    // A different spot moves the highlight to it; nullptr only hides the old one.
    void SetPreviewGridSpot(GridSpot* spot);

    const std::string& GetCharacterID() const { return m_idCharacter; }
    std::int32_t GetLevel() const { return m_level; }
    GridSpot* GetGridSpot() const { return m_gridSpot.Get(); }

    // World x-y point the figure glides to.
    Vec2 targetPosition() const { return m_targetPosition; }
    void SetTargetPosition(Vec2 target) { m_targetPosition = target; }

protected:
    void OnFrame() override;

private:
    // Gives the occupant sent towards this preview's start its earlier target back.
    void RestoreOldTargeted();
    // Hops to the spot with isTweened set, then plays the spot's smoke.
    void MoveToSpot(GridSpot& spot);

    Ref<GridSpot> m_gridSpot;
    Ref<GridSpot> m_previewGridSpot;
    Vec2 m_basePos;
    Vec2 m_targetPosition;
    Ref<CharacterPreview> m_oldPreviewTargeted;
    Vec2 m_oldOtherPreviewPos;
    Tween m_moveTween;
    std::int32_t m_level = 1;
};

} // namespace ostrel
