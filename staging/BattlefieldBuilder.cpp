/*
 * Assembles the fight scene in code: RegisterTemplates fills the engine's template registry, then
 * Build creates the objects and links them by pointer. Build runs in dependency order: cameras
 * first, then the sorter manager, background, squad preview and grid, then the GameManager, and
 * last the CombatManager, which is handed ports to what came before. From then on SpellFocusView
 * polls the CombatManager each late frame to drive the veil and the focus camera. The returned
 * Battlefield holds plain pointers into the scene and owns nothing.
 */
#include "staging/BattlefieldBuilder.h"

#include "combat/CombatManager.h"
#include "engine/core/Engine.h"
#include "engine/io/ContentFolder.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/GameAssets.h"
#include "staging/BackgroundManager.h"
#include "staging/BackgroundManagerBuilder.h"
#include "staging/GameManager.h"
#include "staging/Grid.h"
#include "staging/GridBuilder.h"
#include "staging/GridSpot.h"
#include "staging/HeroSquadFightPreviewBuilder.h"
#include "staging/IsometricSpriteSorterManagerBuilder.h"
#include "staging/ModelTemplates.h"
#include "staging/SpellVisualContent.h"
#include "staging/SpellVisuals.h"

namespace ostrel
{

namespace
{

// The start sequence's pauses (seconds): the entrance slide, the pause after it and the wait
// for back-line jumps.
constexpr float kEnteringFieldDelay = 1.0f;
constexpr float kStartCombatDelay = 0.4f;
constexpr float kBackLineJumpPhaseDuration = 0.6f;

// The focus camera films a square above the focus model's feet into the picture of this name.
constexpr const char* kFocusTexture = "focus";
constexpr float kFocusPicture = 256.0f; // pixels
constexpr float kFocusLookUp = 0.8f;    // world units above the feet

SpriteRenderer* BuildVeil(Engine& engine, Object& mainCamera, Camera& focusCamera)
{
    // Parented to the main camera, so the veil stays in front of the view wherever that camera
    // goes.
    Object* object = engine.CreateObject("BlackVeil", &mainCamera);
    auto* veil = object->AddComponent<SpriteRenderer>("ui/white");
    // Twice the filmed height covers the picture at any aspect the window takes.
    veil->size = {BattlefieldBuilder::kCameraSize * 4.0f, BattlefieldBuilder::kCameraSize * 4.0f};
    veil->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    veil->sortingOrder = BattlefieldBuilder::kVeilOrder;
    // Only the renderer is switched off. The view added below sits on the same object and turns it
    // back on once the veil's alpha rises above zero.
    veil->SetEnabled(false);
    auto* view = object->AddComponent<SpellFocusView>();
    view->m_blackVeil = veil;
    view->m_focusCamera = &focusCamera;
    return veil;
}

// The grid's tiles and glows are the ground of the battlefield: a debug fight keeps the grid
// shown, and its fighters, sorted by height, must all stand on it. They keep their own layering.
void LayOnTheGround(Grid& grid)
{
    // The shift is added, so tiles keep their order among themselves: a tile at 3 ends at
    // -899999997, still above the backdrop's -1000000000. Apply it once per grid; a second pass
    // would put tiles near -1800000000, under the backdrop.
    for (SpriteRenderer* tile : grid.GetObject().GetComponentsInChildren<SpriteRenderer>(true))
        tile->sortingOrder += BattlefieldBuilder::kGroundOrder;
}

} // namespace

// The manager is looked up afresh each frame. Without one the veil drops to alpha 0 and the focus
// camera is switched off, the same state as no focus.
void SpellFocusView::OnLateFrame()
{
    const CombatManager* manager = CombatManager::Instance();
    if (SpriteRenderer* veil = m_blackVeil.Get())
    {
        veil->color.a = manager ? manager->veilAlpha() : 0.0f;
        // A clear veil would cover the whole picture for nothing.
        veil->SetEnabled(veil->color.a > 0.0f);
    }
    // Filming depends on the focus model alone, not on the veil's alpha, so the two are switched
    // independently.
    if (Camera* camera = m_focusCamera.Get())
        camera->SetEnabled(manager && manager->focusedModel());
}

void BattlefieldBuilder::RegisterTemplates(Engine& engine, const GameAssets& assets,
                                           const ModelTemplates& models, JsonProblems& problems)
{
    GridBuilder::RegisterTemplates(engine, assets);
    models.Register(engine.templates(), assets, problems);
    BackgroundManagerBuilder::RegisterBackdropTemplates(engine.templates(), assets);
    // The loaded content is a temporary that lives only until the end of this statement, so
    // registration has to finish within it.
    SpellVisualContent::Load(ContentFolder::Path(), problems).RegisterTemplates(engine);
}

void BattlefieldBuilder::BuildCameras(Engine& engine, Battlefield& battlefield)
{
    Object* main = engine.CreateObject("Main Camera");
    battlefield.mainCamera = main->AddComponent<Camera>();
    battlefield.mainCamera->SetOrthographicSize(kCameraSize);

    Object* focus = engine.CreateObject("Focus Camera");
    // With the look-up offset the camera sits at (100, 100.8). Its half height of 4.5 on a square
    // picture films 9 by 9 units, so y runs from 96.3 to 105.3 and the feet at y = 100 stay in the
    // picture.
    focus->transform().localPosition = {kFocusX, kFocusY + kFocusLookUp, 0.0f};
    Camera* camera = focus->AddComponent<Camera>();
    // Camera::main() has to keep finding the battlefield's own camera, because the preview labels
    // project their positions through it.
    camera->isMain = false;
    camera->depth = 1;
    camera->targetTexture = kFocusTexture;
    camera->viewportSize = {kFocusPicture, kFocusPicture};
    camera->SetOrthographicSize(kCameraSize * 0.5f);
    battlefield.focusCamera = camera;
    camera->SetEnabled(false);
    // Comes last because the veil hangs under the main camera and its view keeps a reference to
    // the focus camera.
    battlefield.veil = BuildVeil(engine, *main, *camera);
}

void BattlefieldBuilder::PlaceDebugFighters(CombatManager& manager, AFightSpawner& spawner, const Grid& grid,
                                            std::span<const DebugFighter> fighters)
{
    for (const DebugFighter& fighter : fighters)
    {
        const bool ally = fighter.side == FormationSpot::SpotType::Ally;
        const auto& spots = ally ? grid.listAllyPos : grid.listEnemyPos;
        // The index counts from 0 within the fighter's own side. An index past the end and a spot
        // that no longer exists both give null, which skips the spawn below.
        const GridSpot* spot = fighter.spot < spots.size() ? spots[fighter.spot].Get() : nullptr;
        ASensibleEntity* entity =
            spot ? spawner.Spawn(fighter.id, manager.GetObject(), spot->GetTransform().GetPosition(), manager)
                 : nullptr;
        // A bad entry costs only that fighter; the rest of the list is still placed.
        if (!entity)
        {
            Log::Error("Battlefield: the debug fighter \"" + fighter.id + "\" has no template or spot");
            continue;
        }
        entity->id = fighter.id;
        // Levels below 1 are raised to 1, so 0 or -3 both fight at level 1.
        entity->level = std::max(1, fighter.level);
        (ally ? manager.playerEntities : manager.enemyEntities).emplace_back(entity);
    }
}

Battlefield BattlefieldBuilder::Build(Engine& engine, const Content& content,
                                      std::span<const DebugFighter> debugFighters)
{
    Battlefield battlefield;
    // The scope is a local, so it stays open until Build returns and covers every object created
    // below.
    Engine::BuildScope build(engine);
    BuildCameras(engine, battlefield);
    battlefield.sorterManager =
        IsometricSpriteSorterManagerBuilder::Build(engine, nullptr, *battlefield.mainCamera);
    battlefield.background = BackgroundManagerBuilder::Build(engine, nullptr, content.assets);
    battlefield.squad = HeroSquadFightPreviewBuilder::Build(engine, nullptr, content.assets, content.datas);

    Grid& grid = GridBuilder::Build(engine, content.assets);
    grid.m_camera = battlefield.mainCamera;
    LayOnTheGround(grid);
    battlefield.grid = &grid;

    auto* flow = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    flow->mainCamera = battlefield.mainCamera;
    flow->focusCamera = battlefield.focusCamera;
    flow->m_cameraTransform = &battlefield.mainCamera->GetObject();
    flow->grid = &grid;
    flow->m_assets = &content.assets;
    flow->m_datas = &content.datas;
    battlefield.gameManager = flow;

    // The managers' objects come after the battlefield they read, so their creation finds it.
    Object* managerObject = engine.CreateObject("CombatManager");
    auto* ports =
        managerObject->AddComponent<BattlefieldPorts>(content.combat, content.models, content.datas);
    // The ports are addresses of members inside the BattlefieldPorts component, which is why that
    // component is added to the manager's object before the manager itself.
    CombatManager::Ports wired;
    wired.grid = &grid;
    wired.spawner = &ports->spawner;
    wired.roster = &ports->roster;
    wired.gameFlow = &ports->gameFlow;
    wired.fightButton = content.fightButton;
    wired.spellVisuals = managerObject->AddComponent<SpellVisuals>();
    // The last argument selects the debug fight, and is true as soon as one debug fighter is
    // given, even if that fighter later fails to spawn.
    auto* manager = managerObject->AddComponent<CombatManager>(content.fight, wired, !debugFighters.empty());
    manager->enteringFieldDelay = kEnteringFieldDelay;
    manager->startCombatDelay = kStartCombatDelay;
    manager->backLineJumpPhaseDuration = kBackLineJumpPhaseDuration;
    manager->smokeImpactParticle = content.assets.miscEffects().smokeImpact;
    // Needs the finished manager: each fighter is spawned with the manager's object and then added
    // straight to its player or enemy list.
    PlaceDebugFighters(*manager, ports->spawner, grid, debugFighters);
    battlefield.combatManager = manager;
    return battlefield;
}

} // namespace ostrel
