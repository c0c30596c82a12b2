// The formation grid as team set-up shows it, for tests: the shipped asset registry and preview
// templates, the built grid, a main camera, an event system, silent audio, the game flow in team
// set-up and a driver that injects touches.
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputTestDriver.h"
#include "engine/io/ContentFolder.h"
#include "engine/locale/LocalisationTable.h"
#include "engine/render/ARenderBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LocalizedText.h"
#include "progression/GameAssets.h"
#include "staging/CharacterPreview.h"
#include "staging/GameManager.h"
#include "staging/Grid.h"
#include "staging/GridBuilder.h"
#include "staging/GridSpot.h"
#include "staging/TutorialGate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ostrel::testing
{

class TestTutorialGate final : public ATutorialGate
{
public:
    bool blocking = false;
    bool isTutoBlocking() const override { return blocking; }
};

class GridFixture : public ::testing::Test
{
protected:
    // The team set-up camera: the grid in the upper half of the portrait picture.
    static constexpr float kCameraSize = 9.0f;
    static constexpr float kCameraY = -4.0f;

    GridFixture() : GridFixture(nullptr) {}

    // With a backend, a render system draws every frame through it.
    explicit GridFixture(std::unique_ptr<ARenderBackend> backend)
        : audio(engine, std::make_unique<NullAudioBackend>()),
          render(backend ? std::make_unique<RenderSystem>(engine, std::move(backend)) : nullptr),
          input(engine), driver(engine, input)
    {
        std::vector<std::string> errors;
        assets = GameAssets::Load(ContentFolder::Path(), errors);
        assets.Initialize();
        EXPECT_TRUE(errors.empty()) << errors.front();
        words = LocalisationTable::Load(ContentFolder::Path(), "en", errors);
        previousLookup =
            LocalizedText::SetLookup([this](std::string_view term, std::span<const LocalizedText::Parameter>)
                                     { return words.Translate(term); });

        Object* cameraObject = engine.CreateObject("MainCamera");
        cameraObject->transform().localPosition = {0.0f, kCameraY, 0.0f};
        camera = cameraObject->AddComponent<Camera>();
        camera->SetOrthographicSize(kCameraSize);
        engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
        game = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        game->SetGameState(GameManager::GameStatus::PreGame);

        GridBuilder::RegisterTemplates(engine, assets);
        grid = &GridBuilder::Build(engine, assets);
        grid->m_tutorial = &tutorial;
        grid->Clear();
        allyToken = Grid::OnNumAllyUpdated.Add([this](std::int32_t count) { allyCounts.push_back(count); });
        droppedToken =
            CharacterPreview::onPreviewDropped.Add([this](const std::string& id) { dropped.push_back(id); });
    }

    ~GridFixture() override
    {
        Grid::OnNumAllyUpdated.Remove(allyToken);
        CharacterPreview::onPreviewDropped.Remove(droppedToken);
        LocalizedText::SetLookup(std::move(previousLookup));
    }

    GridSpot& Ally(std::size_t index) { return *grid->listAllyPos.at(index); }
    GridSpot& Enemy(std::size_t index) { return *grid->listEnemyPos.at(index); }

    // Creates the template's preview on the spot and places it, as the bench cards do.
    CharacterPreview& Place(const std::string& templateName, GridSpot& spot, std::int32_t level = 1,
                            bool isEnemy = false)
    {
        Object* object =
            engine.Instantiate(templateName, spot.GetTransform().GetPosition(), 0.0f, &spot.GetObject());
        auto* preview = object->GetComponent<CharacterPreview>();
        preview->SetGridSpot(spot);
        preview->Init(isEnemy, level);
        preview->isInteractable = !isEnemy;
        return *preview;
    }

    // Lets the hop onto the spot end and the glide settle.
    void Settle() { engine.RunFrames(40); }

    // The canvas point (pixels, y down) of a world point.
    Vec2 Screen(Vec2 world) const { return camera->WorldToScreen(Vec3(world)); }

    // Touch phases one frame each (a began, then moves, then an end), at world points.
    void TouchDown(Vec2 world)
    {
        input.InjectTouchDown(0, Screen(world));
        engine.Step();
    }
    void TouchMove(Vec2 world)
    {
        input.InjectTouchMove(0, Screen(world));
        engine.Step();
    }
    void TouchUp(Vec2 world)
    {
        input.InjectTouchUp(0, Screen(world));
        engine.Step();
    }

    Engine engine;
    // Team set-up plays the campaign music.
    AudioSystem audio;
    std::unique_ptr<RenderSystem> render;
    Input input;
    InputTestDriver driver;
    GameAssets assets;
    LocalisationTable words;
    LocalizedText::Lookup previousLookup;
    Camera* camera = nullptr;
    GameManager* game = nullptr;
    Grid* grid = nullptr;
    TestTutorialGate tutorial;
    std::vector<std::int32_t> allyCounts;
    std::vector<std::string> dropped;
    EventToken allyToken = 0;
    EventToken droppedToken = 0;
};

} // namespace ostrel::testing
