// One of the fight panel's two toggles: double speed or auto-play. A click flips the saved flag
// of its kind, raises OnClick for the panel to apply it, and shows the on or the off graphic.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/PushButton.h"

namespace ostrel
{

class GameDatas;

class AutoToggleButton : public Component
{
public:
    enum class ToggleType
    {
        x2 = 0,
        Auto = 1,
    };

    // Authored; the push button is bound to the toggle when this component is created.
    ToggleType m_toggleType = ToggleType::x2;
    Ref<Object> m_onGraphic;
    Ref<Object> m_offGraphic;
    Ref<PushButton> m_pushButton;
    // The saved flags (double speed in the save file, auto-play in the preferences); not owned,
    // outlives the button. Unset: the toggle logs an error and changes nothing.
    GameDatas* datas = nullptr;

    // Raised after each toggle, once the flag holds its new value.
    Event<> OnClick;

    // Shows the graphic of the current setting.
    void Init();
    // Flips the setting, raises OnClick, then shows the graphic of the new setting.
    void Toggle();
    // The setting of this button's kind; false without saved flags.
    bool IsOn() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ShowGraphic(bool on);

    EventToken m_clickToken = 0;
};

} // namespace ostrel
