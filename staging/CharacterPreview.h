// A hero or monster figure standing on a spot of the formation grid before a fight: placed,
// moved, swapped and sent back to the bench by the grid's touch handling, gliding to its target.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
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

    void Init(bool isEnemy, std::int32_t level);
    void SetGridSpot(GridSpot& gridSpot);
    void SwapGridSpot(CharacterPreview& other);
    void ResetGridSpot();
    void RemoveCharacter();
    void ApplyGridSpotModifier(GridSpot& gridSpot);
    void BeginDrag();
    void Drag(Vec2 point);
    void EndDrag(Vec2 point, bool drag);

    GridSpot* PreviewGridSpot() const { return m_previewGridSpot.Get(); }
    void SetPreviewGridSpot(GridSpot* spot);

    const std::string& GetCharacterID() const { return m_idCharacter; }
    std::int32_t GetLevel() const { return m_level; }
    GridSpot* GetGridSpot() const { return m_gridSpot.Get(); }

private:
    Ref<GridSpot> m_gridSpot;
    Ref<GridSpot> m_previewGridSpot;
    std::int32_t m_level = 1;
};

} // namespace ostrel
