#include "framework/ASceneManager.h"

#include "engine/core/Engine.h"
#include "framework/ApplicationManager.h"

namespace ostrel
{

const char* ASceneManager::SceneName(Scene scene)
{
    return scene == Scene::InitScene ? "InitScene" : "MainScene";
}

void ASceneManager::OnCreated()
{
    Component::OnCreated();
    if (!ApplicationManager::isInitialized())
    {
        // A scene played on its own has no root: the first scene brings one.
        GetEngine().scenes().LoadSceneAsync(SceneName(Scene::InitScene));
        return;
    }
    ApplicationManager::SetCurrentSceneManager(this);
    if (m_UIManager)
        m_UIManager->SetSceneManager(Ref<ASceneQuitHandler>(this, this));
}

void ASceneManager::OnDestroyed()
{
    if (ApplicationManager::currentSceneManager() == this)
        ApplicationManager::SetCurrentSceneManager(nullptr);
    Component::OnDestroyed();
}

} // namespace ostrel
