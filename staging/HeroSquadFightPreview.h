// The campaign hub's squad: one figure per hero of the account's formation, on the hub's spawn
// points. Refreshing it also makes sure the account has a formation, taking the device's saved
// one when the account holds none.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <vector>

namespace ostrel
{

class GameAssets;
class GameDatas;
class SquadFightEntity;

class HeroSquadFightPreview : public Component
{
public:
    // Neither is owned; both must outlive this component.
    const GameAssets* m_assets = nullptr;
    GameDatas* m_gameDatas = nullptr;
    // One per figure, in figure order.
    std::vector<Ref<Object>> m_characterSpawns;
    std::vector<Ref<Object>> m_ennemySpawns;
    // Every figure made by the refreshes (it only grows; destroyed figures read empty).
    std::vector<Ref<SquadFightEntity>> m_squadFightEntities;

    // The refresh, each time the hub shows: removes the figures of the last refresh; when the
    // account mirror's formation is empty and the device's saved one is not, copies it into the
    // mirror and writes it to the backend's user data "campaignGrid" (15 texts, no report);
    // then places a figure for each owned hero of the formation, in the account's arrival order,
    // on the next spawn point. A hero without a figure template leaves its point empty; heroes
    // past the last spawn point are left out. Without the account mirror it only removes the figures.
    void Init();
};

} // namespace ostrel
