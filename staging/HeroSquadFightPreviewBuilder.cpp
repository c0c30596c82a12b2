/*
 * Assembles the squad preview object, hands it its data and adds its spawn points in table order.
 * Figures appear once Init is called on the result, which Build leaves to the caller.
 */
#include "staging/HeroSquadFightPreviewBuilder.h"

#include "engine/core/Engine.h"
#include "staging/HeroSquadFightPreview.h"

#include <array>
#include <string>

namespace ostrel
{
namespace
{

// World positions of the figures' feet, front figure lowest so it is drawn in front.
constexpr std::array<Vec2, HeroSquadFightPreviewBuilder::kSpawnCount> kSpawns{
    {{-0.2f, -1.6f}, {-1.4f, -1.0f}, {1.0f, -1.0f}, {-2.2f, -0.3f}, {1.8f, -0.3f}}};

} // namespace

HeroSquadFightPreview* HeroSquadFightPreviewBuilder::Build(Engine& engine, Object* parent,
                                                           const GameAssets& assets, GameDatas& datas)
{
    // Stays open until the return, so the data pointers and spawn points are all set within it.
    Engine::BuildScope build(engine);
    Object* root = engine.CreateObject("HeroSquadFightPreview", parent);
    auto* preview = root->AddComponent<HeroSquadFightPreview>();
    preview->m_assets = &assets;
    preview->m_gameDatas = &datas;
    for (std::size_t i = 0; i < kSpawns.size(); ++i)
    {
        Object* spawn = engine.CreateObject("CharacterSpawn" + std::to_string(i), root);
        // Set relative to the root, so these equal the table's world positions only while the
        // root's parents add no offset, turn or scale.
        spawn->transform().localPosition = {kSpawns[i].x, kSpawns[i].y, 0.0f};
        // Order matters: Init fills points by index, so the first hero gets the front one at
        // (-0.2, -1.6).
        preview->m_characterSpawns.emplace_back(spawn);
    }
    return preview;
}

} // namespace ostrel
