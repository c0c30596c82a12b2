/*
 * Rebuilds the squad's figures from the account's characters and its campaign formation. Init
 * clears the spawn points, lets EnsureFormation fill an empty formation from the device data, then
 * walks the characters and gives each match the next point. It can be run repeatedly, because a
 * refresh begins by removing the earlier figures.
 */
#include "staging/HeroSquadFightPreview.h"

#include "engine/core/Engine.h"
#include "progression/GameAssets.h"
#include "progression/GameDatas.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "staging/SquadFightEntity.h"

#include <algorithm>

namespace ostrel
{
namespace
{

// An empty saved formation is not written: the backend keeps the formation as 15 texts, and an
// empty list in its place would break that format.
void EnsureFormation(PlayerProfileManager& profile, GameDatas* datas)
{
    if (!profile.campaignGrid.empty() || !datas || datas->GetCampaignGrid().empty())
        return;
    profile.campaignGrid = datas->GetCampaignGrid();
    BackendManager::UpdateUserData(
        {{"campaignGrid", PlayerProfileManager::CampaignGridToJson(profile.campaignGrid)}}, nullptr);
}

} // namespace

void HeroSquadFightPreview::Init()
{
    Engine& engine = GetEngine();
    for (const Ref<Object>& spawn : m_characterSpawns)
        if (const Object* point = spawn.Get(); point && point->childCount() > 0)
            engine.Destroy(&point->GetChild(0));

    PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (!profile)
        return;
    EnsureFormation(*profile, m_gameDatas);

    const std::vector<std::string>& formation = profile->campaignGrid;
    std::size_t index = 0;
    // Walking the characters rather than the formation means a hero listed twice there does not
    // take a second point.
    for (const auto& [backendId, character] : profile->characters)
    {
        if (index >= m_characterSpawns.size())
            break;
        // An empty id is dropped first, because it would match an empty text in the formation.
        if (character.id.empty() ||
            std::find(formation.begin(), formation.end(), character.id) == formation.end())
            continue;
        const GameAssets::CharacterAssetsSO* hero =
            m_assets ? m_assets->TryGetCharacterAssets(character.id) : nullptr;
        // The point is used up before the checks below. If the second of three heroes has no
        // template, the figures stand on points 0 and 2.
        Object* spawn = m_characterSpawns[index++].Get();
        if (!hero || hero->squadFightEntity.empty() || !spawn ||
            !engine.templates().Has(hero->squadFightEntity))
            continue;
        Object* figure = engine.Instantiate(hero->squadFightEntity, {}, 0.0f, spawn);
        figure->transform().localPosition = {};
        if (SquadFightEntity* entity = figure->GetComponent<SquadFightEntity>())
            m_squadFightEntities.emplace_back(entity);
    }
}

} // namespace ostrel
