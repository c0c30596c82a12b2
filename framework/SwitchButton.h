// Turns a push button into an on/off switch kept in a preference (1 on, 0 off; on by default),
// showing the "on" or the "off" image.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"

#include <string>

namespace ostrel
{

class SwitchButton : public Component
{
public:
    // Authored.
    Ref<PushButton> m_pushButton;
    std::string m_playerPrefName;
    Ref<UiImage> m_activateVisualCircle;
    Ref<UiImage> m_deactivateVisualCircle;

    bool isActivated = true;

protected:
    // Reads the preference from UIServices::preferences; a precondition: it is installed.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnClick();
    void UpdateVisuals();

    EventToken m_clickToken = 0;
};

} // namespace ostrel
