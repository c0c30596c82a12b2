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
#include <vector>

namespace ostrel
{

class CharacterPreview;
class GridSpot;

class Grid : public Singleton<Grid>
{
public:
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

    std::int32_t numAlly() const { return m_numAlly; }
    void SetNumAlly(std::int32_t count);

    void Clear();
    // The ally spot nearest to `point` (world); ties go to the earlier spot. Null without spots.
    GridSpot* GetClosestSpot(Vec2 point) const;

private:
    std::int32_t m_numAlly = 0;
    bool m_isDraging = false;
    Ref<CharacterPreview> m_selectedCharacter;
};

} // namespace ostrel
