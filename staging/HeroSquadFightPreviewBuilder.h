// The campaign hub's squad on the battlefield: the squad preview with its five spawn points, in a
// shallow arc facing right.
#pragma once

#include <cstddef>

namespace ostrel
{

class Engine;
class GameAssets;
class GameDatas;
class HeroSquadFightPreview;
class Object;

struct HeroSquadFightPreviewBuilder
{
    // As many as the grid takes heroes.
    static constexpr std::size_t kSpawnCount = 5;

    // `assets` and `datas` are not owned and must outlive the preview.
    static HeroSquadFightPreview* Build(Engine& engine, Object* parent, const GameAssets& assets,
                                        GameDatas& datas);
};

} // namespace ostrel
