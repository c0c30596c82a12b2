#include "framework/TouchFXUI.h"

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "framework/InputManager.h"

namespace ostrel
{

void TouchFXUI::OnFrame()
{
    Component::OnFrame();
    if (!InputManager::touchDown())
        return;
    Engine& engine = GetEngine();
    if (!engine.templates().Has(m_onTouchPS))
    {
        if (!m_reportedMissing)
            Log::Error("TouchFXUI on " + GetObject().name() + ": no effect template named \"" + m_onTouchPS +
                       "\"");
        m_reportedMissing = true;
        return;
    }
    engine.Instantiate(m_onTouchPS, InputManager::touchPosition(), 0.0f, &GetObject());
}

} // namespace ostrel
