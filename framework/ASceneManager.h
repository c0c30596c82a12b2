// Base of each scene's manager: it registers itself with the application root, hands itself to
// the scene's UI manager, and tells the root when the scene is ready. A scene started without
// the root replaces itself with the first scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/AUIManager.h"

namespace ostrel
{

class ASceneManager : public Component, public ASceneQuitHandler
{
public:
    // The scenes in build order.
    enum class Scene
    {
        InitScene = 0,
        MainScene = 1,
    };
    static const char* SceneName(Scene scene);

    // Authored: the scene's UI manager.
    Ref<AUIManager> m_UIManager;

    // Raised by SetSceneReady.
    static inline Event<> onSceneReady;

    virtual AUIManager* UI() const { return m_UIManager.Get(); }
    void SetSceneReady() { onSceneReady.Invoke(); }
    void OnQuit() override {}

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

} // namespace ostrel
