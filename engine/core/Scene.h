// Scenes: named builders registered in index order ("InitScene" = 0, "MainScene" = 1). Loading a
// scene destroys every object that is not persistent, runs the builder as one build (hooks
// after the whole tree exists, in execution-priority order) and raises `sceneLoaded`.
#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostrel
{

class Engine;

class Scene
{
public:
    Scene(std::string name, int index) : m_name(std::move(name)), m_index(index) {}
    const std::string& name() const { return m_name; }
    // The registry index, or -1 for the scene that holds persistent objects.
    int index() const { return m_index; }

private:
    std::string m_name;
    int m_index;
};

class SceneLoader
{
public:
    // Builds a scene's objects with engine.CreateObject / AddComponent / Instantiate.
    using Builder = std::function<void(Engine&)>;

    explicit SceneLoader(Engine& engine);

    // Registers the next index. A precondition: the name is not taken.
    int Register(std::string name, Builder builder);
    bool Has(const std::string& name) const;
    std::size_t count() const { return m_entries.size(); }

    // Synchronous. Unknown index or name: throws EngineError naming it.
    void LoadScene(int index);
    void LoadScene(const std::string& name);
    // Loads at the start of the next frame. Unknown name: throws EngineError now.
    void LoadSceneAsync(const std::string& name);

    // The scene last loaded, or nullptr before any load.
    Scene* activeScene() const { return m_active.get(); }
    Scene& persistentScene() { return m_persistent; }

    // Raised after a load has built the new scene and run its creation hooks.
    Event<Scene&> sceneLoaded;

private:
    friend class Engine;
    struct Entry
    {
        std::string name;
        Builder builder;
    };

    int IndexOf(const std::string& name) const;
    void RunPendingLoad();

    Engine& m_engine;
    std::vector<Entry> m_entries;
    std::unique_ptr<Scene> m_active;
    // A scene replaced by a load stays allocated until the engine goes, so that pointers held
    // by objects freed at the end of the frame stay valid.
    std::vector<std::unique_ptr<Scene>> m_unloaded;
    Scene m_persistent{"DontDestroyOnLoad", -1};
    std::optional<int> m_pendingLoad;
};

} // namespace ostrel
