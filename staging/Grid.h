// The formation grid: two mirrored blocks of twelve spots, ally spots on the left and enemy spots
// on the right, the previews standing on them, and the touch handling of team set-up (pick, drag,
// drop, swap, tap to send back). The fight set-up reads it as its formation.
#pragma once

#include "combat/FormationGrid.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/render/Camera.h"
#include "framework/Singleton.h"
#include "staging/TutorialGate.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel
{

class CharacterPreview;
class GridSpot;

class Grid : public Singleton<Grid>, public AFormationGrid
{
public:
    // World units: a touch picks a preview nearer than this.
    static constexpr float kPickDistance = 2.0f;
    // Squared world units: a held touch drags once it is this far from the preview's spot.
    static constexpr float kDragThresholdSquared = 0.8f;

    // The new count whenever numAlly changes.
    static inline Event<std::int32_t> OnNumAllyUpdated;

    std::int32_t maxAllyCount = 5;
    std::vector<Ref<GridSpot>> listAllyPos;
    std::vector<Ref<GridSpot>> listEnemyPos;
    std::int32_t numEnemy = 0;
    float m_spaceBetweenSpotX = 1.43f;
    float m_spaceBetweenSpotY = 1.34f;
    float m_spaceBetweenGridsX = 1.34f;
    Ref<Camera> m_camera;
    // Previews placed since the last Clear; destroyed ones are skipped.
    std::vector<Ref<CharacterPreview>> listAllyPreview;
    // Not owned; must outlive the grid. Null: never blocks.
    ATutorialGate* m_tutorial = nullptr;

    std::int32_t numAlly() const override { return m_numAlly; }
    void SetNumAlly(std::int32_t count);

    // The layout rule over this grid's spacing, for its twelve spots a side.
    FormationLayout layout() const;

    // Team set-up reset: takes the main camera, empties the preview list and removes the preview
    // of every used ally spot.
    void Clear();
    // The ally spot nearest to `point` (world); ties go to the earlier spot. Null without spots.
    GridSpot* GetClosestSpot(Vec2 point) const;
    // The preview the touch machine holds, or nullptr.
    CharacterPreview* selectedCharacter() const { return m_selectedCharacter.Get(); }
    bool isDraging() const { return m_isDraging; }

    // The formation as the fight set-up reads it: spots in list order at their world positions.
    const std::vector<FormationSpot>& allySpots() const override;
    const std::vector<FormationSpot>& enemySpots() const override;
    std::optional<SpotOccupant> Occupant(FormationSpot::SpotType type, std::size_t index) const override;
    // Hides the grid's object, spots and previews with it.
    void Hide() override;

protected:
    void OnFrame() override;

private:
    bool AcceptsTouches() const;
    // True when the touch at `screen` (canvas pixels, y down) lands on UI that takes touches.
    bool IsOverUi(Vec2 screen) const;
    Camera* TouchCamera();
    void ResetTouch();
    void PickPreview(Vec2 point);
    void HoldTouch(Vec2 point);
    void EndTouch(Vec2 point);
    void FillSpots(const std::vector<Ref<GridSpot>>& spots, FormationSpot::SpotType type,
                   std::vector<FormationSpot>& out) const;

    std::int32_t m_numAlly = 0;
    bool m_isDraging = false;
    Ref<CharacterPreview> m_selectedCharacter;
    mutable std::vector<FormationSpot> m_allyFormation;
    mutable std::vector<FormationSpot> m_enemyFormation;
};

} // namespace ostrel
