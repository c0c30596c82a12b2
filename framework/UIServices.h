// What the UI controls ask of services that live above the framework: the feedback sounds, the
// click analytics event and the preferences store. The application root wires them at start
// (sound service, analytics manager, saved-data preferences); until then sounds and click
// reports go nowhere.
#pragma once

#include "engine/core/Event.h"

#include <string>

namespace ostrel
{

class APreferences;

struct UIServices
{
    // The four UI feedback sounds of the sound library.
    enum class Sound
    {
        MenuFeedback,
        SelectionFeedback,
        ClosingFeedback,
        ValidationFeedback,
    };

    // Raised for each feedback sound a control plays (volume 1, pitch 1).
    static inline Event<Sound> playSound;
    // Raised with the button object's name for each accepted click: the "Button_Click" event.
    static inline Event<const std::string&> buttonClicked;
    // The store the switch buttons read and write; not owned. Unset: a switch cannot work, which
    // is a set-up error the switch stops on.
    static inline APreferences* preferences = nullptr;
};

} // namespace ostrel
