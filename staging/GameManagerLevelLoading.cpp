// The level loading of the game flow: a campaign level put onto the formation grid.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Log.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/PlayerProfileManager.h"
#include "staging/CharacterPreview.h"
#include "staging/GameManager.h"
#include "staging/Grid.h"
#include "staging/GridSpot.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace ostrel
{

namespace
{

// Level lists may be shorter than the grid: a missing entry is the list's neutral value.
template <typename T>
T EntryOr(const std::vector<T>& list, std::size_t index, T missing)
{
    // With three entries, index 2 reads the last one and index 3 gives `missing`.
    return index < list.size() ? list[index] : missing;
}

// The template of the hero or monster `id` names; empty when neither asset table holds it.
std::string PreviewTemplate(const GameAssets& assets, HeroEnum::Heroes id)
{
    const std::string_view name = HeroEnum::Id(id);
    if (name.empty())
        return {};
    // Heroes are looked up first, so a name held by both tables gives the hero's template, even
    // when that template is empty.
    if (const auto* hero = assets.TryGetCharacterAssets(name))
        return hero->characterPreview;
    if (const auto* monster = assets.TryGetMonsterAssets(name))
        return monster->monsterPreview;
    return {};
}

} // namespace

void GameManager::LoadLevel(std::int32_t levelIndex)
{
    // Checked first because PlaceLevel uses the grid without testing it.
    if (!grid)
    {
        Log::Error("GameManager: no grid to load level " + std::to_string(levelIndex) + " onto");
        return;
    }
    const LevelSO* level = FindLevel(levelIndex);
    if (level == nullptr)
        return;
    PlaceLevel(*level);
    // Raised after the last spot is filled, so listeners find the finished grid.
    OnLevelLoaded.Invoke();
}

const LevelSO* GameManager::FindLevel(std::int32_t levelIndex) const
{
    // Comes before the catalog and account checks, so a custom level loads without either, and
    // levelIndex is ignored.
    if (m_useCustomLevel)
        return &m_customLevel;
    const CatalogManager* catalog = CatalogManager::Instance();
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (catalog == nullptr || profile == nullptr)
    {
        Log::Error("GameManager: no catalog or account to load a level from");
        return nullptr;
    }
    const std::vector<WorldsSO>& worlds = catalog->GetWorlds();
    const int world = profile->currentWorld;
    // Worlds count from zero: with three worlds, currentWorld 3 means the campaign is finished.
    // The negative test stands before the cast, which would turn -1 into a huge index.
    if (world < 0 || static_cast<std::size_t>(world) >= worlds.size())
    {
        Log::Info("GameManager: world " + std::to_string(world) + " is past the campaign's " +
                  std::to_string(worlds.size()) + " worlds, no level to load");
        return nullptr;
    }
    const std::vector<LevelSO>& levels = worlds[static_cast<std::size_t>(world)].levels;
    if (levels.empty())
    {
        Log::Warning("GameManager: world " + std::to_string(world) + " has no levels to load");
        return nullptr;
    }
    // The list is not empty here, so the subtraction cannot wrap. With five levels `last` is 4:
    // index 7 loads level 4 and index -1 loads level 0.
    const std::size_t last = levels.size() - 1;
    const std::size_t index = levelIndex < 0 ? 0 : std::min(static_cast<std::size_t>(levelIndex), last);
    return &levels[index];
}

void GameManager::PlaceLevel(const LevelSO& level)
{
    // The loops run over the grid, not the level's lists, so surplus list entries are ignored.
    // Ally spots receive their bonus and keep the heroes standing on them.
    for (std::size_t i = 0; i < grid->listAllyPos.size(); ++i)
        if (GridSpot* spot = grid->listAllyPos[i].Get())
            spot->SetBonusType(EntryOr(level.allyBonusList, i, SpotBonus::None));
    for (std::size_t i = 0; i < grid->listEnemyPos.size(); ++i)
    {
        GridSpot* spot = grid->listEnemyPos[i].Get();
        if (spot == nullptr)
            continue;
        // The old enemy leaves before the new one is placed, so loading a second level does not
        // stack two previews on one spot. It also clears spots for which the new level names no
        // enemy.
        if (spot->isUsed())
            if (CharacterPreview* previous = spot->characterPreview())
                previous->RemoveCharacter();
        PlaceEnemy(*spot, EntryOr(level.idEnemies, i, HeroEnum::Heroes::none),
                   EntryOr(level.enemyLevels, i, 1));
    }
}

void GameManager::PlaceEnemy(GridSpot& spot, HeroEnum::Heroes id, std::int32_t level)
{
    if (id == HeroEnum::Heroes::none)
        return;
    if (m_assets == nullptr)
    {
        Log::Error("GameManager: no asset registry to create the enemy previews from");
        return;
    }
    const std::string templateName = PreviewTemplate(*m_assets, id);
    if (templateName.empty())
        return;
    Engine& engine = GetEngine();
    if (!engine.templates().Has(templateName))
    {
        Log::Error("GameManager: the preview template \"" + templateName + "\" does not exist");
        return;
    }
    // The preview becomes a child of the spot and starts at the spot's world position, so hiding
    // the grid hides it too.
    Object& spotObject = spot.GetObject();
    Object* created =
        engine.Instantiate(templateName, spotObject.transform().GetPosition(), 0.0f, &spotObject);
    CharacterPreview* preview = created->GetComponent<CharacterPreview>();
    if (preview == nullptr)
    {
        Log::Error("GameManager: the preview template \"" + templateName + "\" has no character preview");
        // The object already hangs under the spot at this point; without the destroy it would stay
        // there with no preview to remove it through.
        engine.Destroy(created);
        return;
    }
    preview->SetGridSpot(spot);
    // A level of 0 or -3 in the list is raised to 1.
    preview->Init(true, std::max(level, 1));
    // Grid::PickPreview passes over previews with this flag down, so a touch cannot pick up an
    // enemy.
    preview->isInteractable = false;
}

} // namespace ostrel
