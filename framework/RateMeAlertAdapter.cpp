#include "framework/RateMeAlertAdapter.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/platform/Platform.h"
#include "framework/AUIManager.h"
#include "framework/AUIPopup.h"

namespace ostrel
{

void RateMeAlertAdapter::ShowAlert()
{
    AUIPopup* popup = GetObject().GetComponent<AUIPopup>();
    if (!popup)
        return;
    if (AUIManager* ui = popup->UIManager.Get())
        ui->OpenPopup(*popup);
}

void RateMeAlertAdapter::HandOver(Engine& engine)
{
    RateMeAlertAdapter* adapter = engine.FindFirstOfType<RateMeAlertAdapter>(true);
    if (!adapter)
        return;
    // The prompt outlives the scene: it holds a handle, so a later scene's adapter replaces a
    // destroyed one without the prompt ever reaching it.
    Platform::rateMePrompt().SetAlert(
        [handle = Ref<RateMeAlertAdapter>(adapter)]
        {
            if (RateMeAlertAdapter* shown = handle.Get())
                shown->ShowAlert();
        });
}

} // namespace ostrel
