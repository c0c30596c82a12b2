// Builds the main scene's battlefield in code: the main and focus cameras, the game flow, the
// formation grid, the background with its darkeners, the squad preview's spawn points, the height
// sorter manager, the spell focus's veil and the combat manager wired to all of them.
#pragma once

#include "combat/CombatManager.h"
#include "combat/FightSpawner.h"
#include "combat/FormationGrid.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/JsonProblems.h"
#include "staging/CombatGameFlow.h"
#include "staging/EntityPresenter.h"
#include "staging/FightRoster.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace ostrel
{

class BackgroundManager;
class Camera;
class CombatContent;
class Engine;
class FightContext;
class GameAssets;
class GameDatas;
class GameManager;
class Grid;
class HeroSquadFightPreview;
class IsometricSpriteSorterManager;
class ModelTemplates;
class SpriteRenderer;

// The ports the battlefield gives its combat manager, kept on the manager's object so that they
// go with it.
class BattlefieldPorts final : public Component
{
public:
    // None is owned; each must outlive the manager's object.
    BattlefieldPorts(const CombatContent& combat, const ModelTemplates& models, const GameDatas& datas)
        : presentation(models), spawner(combat, &presentation), gameFlow(datas)
    {
    }

    FighterPresentation presentation;
    FightSpawner spawner;
    FightRoster roster;
    CombatGameFlow gameFlow;
};

// The spell focus as the battlefield shows it, following the combat manager every late frame:
// the veil darkens the battlefield while a focus runs without the focus model, and the focus
// camera films only while there is a focus model to film.
class SpellFocusView final : public Component
{
public:
    Ref<SpriteRenderer> m_blackVeil;
    Ref<Camera> m_focusCamera;

protected:
    void OnLateFrame() override;
};

// What the battlefield was built with, for the scene and its tests.
struct Battlefield
{
    Camera* mainCamera = nullptr;
    Camera* focusCamera = nullptr;
    GameManager* gameManager = nullptr;
    Grid* grid = nullptr;
    BackgroundManager* background = nullptr;
    HeroSquadFightPreview* squad = nullptr;
    IsometricSpriteSorterManager* sorterManager = nullptr;
    SpriteRenderer* veil = nullptr;
    CombatManager* combatManager = nullptr;
};

class BattlefieldBuilder
{
public:
    // The main camera's half height (world units): the whole grid and both sides' columns fit
    // the portrait picture.
    static constexpr float kCameraSize = 9.0f;
    // Where the focus camera films: the focus model stands on this point.
    static constexpr float kFocusX = 100.0f;
    static constexpr float kFocusY = 100.0f;
    // The veil draws over every figure of the battlefield (whose sorted orders stay far below)
    // and under the sprites a cast raises to the "UI" layer.
    static constexpr std::int32_t kVeilOrder = 1000000000;
    // The grid's tiles draw at this order (plus their own), over the backdrop and its darkener and
    // under every figure.
    static constexpr std::int32_t kGroundOrder = -900000000;

    // The shipped content the battlefield reads; none is owned, each must outlive the scene.
    struct Content
    {
        const GameAssets& assets;
        const ModelTemplates& models;
        const CombatContent& combat;
        GameDatas& datas;
        FightContext& fight;
        // Team set-up's fight button, which starts each fight; none: the null twin, never raised.
        AFightButton* fightButton = nullptr;
    };

    // A fighter placed by hand for a debug fight: its id, side, spot index and level (1 or more).
    struct DebugFighter
    {
        std::string id;
        FormationSpot::SpotType side = FormationSpot::SpotType::Ally;
        std::size_t spot = 0;
        std::int32_t level = 1;
    };

    // Registers the templates the battlefield instantiates: the grid's previews and smoke, every
    // fighter's model and squad figure, the faction backdrops and the spell visuals
    // (staging/spell_visuals.json), with the grid's placeholder art. Content problems go to `problems`.
    static void RegisterTemplates(Engine& engine, const GameAssets& assets, const ModelTemplates& models,
                                  JsonProblems& problems);

    // Builds the battlefield at the top level of the scene being built. With debug fighters the
    // combat manager runs the debug fight of them, placed on their grid spots (an id without a
    // template or a spot out of range places nothing, with an error line); otherwise it waits
    // for team set-up.
    static Battlefield Build(Engine& engine, const Content& content,
                             std::span<const DebugFighter> debugFighters = {});

private:
    static void BuildCameras(Engine& engine, Battlefield& battlefield);
    static void PlaceDebugFighters(CombatManager& manager, AFightSpawner& spawner, const Grid& grid,
                                   std::span<const DebugFighter> fighters);
};

} // namespace ostrel
