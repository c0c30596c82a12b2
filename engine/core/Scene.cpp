#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/io/Assert.h"

#include <algorithm>

namespace ostrel
{

SceneLoader::SceneLoader(Engine& engine) : m_engine(engine) {}

int SceneLoader::Register(std::string name, Builder builder)
{
    OSTREL_REQUIRE(IndexOf(name) < 0, "a scene of that name is registered already");
    OSTREL_REQUIRE(builder != nullptr, "a scene needs a builder");
    m_entries.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(m_entries.size()) - 1;
}

bool SceneLoader::Has(const std::string& name) const
{
    return IndexOf(name) >= 0;
}

int SceneLoader::IndexOf(const std::string& name) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&name](const Entry& entry) { return entry.name == name; });
    return found == m_entries.end() ? -1 : static_cast<int>(found - m_entries.begin());
}

void SceneLoader::LoadScene(int index)
{
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        throw EngineError("No scene is registered at index " + std::to_string(index));
    // Copied: a builder may register further scenes while it runs.
    const Entry entry = m_entries[static_cast<std::size_t>(index)];
    m_pendingLoad.reset();
    m_engine.DestroyAllExceptPersistent();
    if (m_active)
        m_unloaded.push_back(std::move(m_active));
    m_active = std::make_unique<Scene>(entry.name, index);
    {
        Engine::BuildScope build(m_engine);
        entry.builder(m_engine);
    }
    sceneLoaded.Invoke(*m_active);
}

void SceneLoader::LoadScene(const std::string& name)
{
    const int index = IndexOf(name);
    if (index < 0)
        throw EngineError("No scene is registered under the name '" + name + "'");
    LoadScene(index);
}

void SceneLoader::LoadSceneAsync(const std::string& name)
{
    const int index = IndexOf(name);
    if (index < 0)
        throw EngineError("No scene is registered under the name '" + name + "'");
    m_pendingLoad = index;
}

void SceneLoader::RunPendingLoad()
{
    if (!m_pendingLoad)
        return;
    const int index = *m_pendingLoad;
    m_pendingLoad.reset();
    LoadScene(index);
}

} // namespace ostrel
