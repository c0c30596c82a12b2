// The first touch as game-world input reads it (the formation grid's drag): a first-wins
// single instance and a static facade over the engine's touch list. Only touch 0 of the list
// counts; a cancelled touch is reported by none of the queries. With no input system there is
// no touch.
#pragma once

#include "engine/core/Vector.h"
#include "framework/Singleton.h"

namespace ostrel
{

class InputManager : public Singleton<InputManager>
{
public:
    // The first touch began this frame.
    static bool touchDown();
    // The first touch moved or stayed this frame.
    static bool isTouching();
    // The first touch ended this frame.
    static bool touchUp();
    // The first touch's position (canvas pixels, y down) as (x, y, 0); (0, 0, 0) with no touch.
    static Vec3 touchPosition();
    // The first touch's finger id; -1 with no touch.
    static int touchId();

    // The registered instance's sensitivity (stored for designers; nothing reads it). A
    // precondition: an instance is registered.
    static float sensitivity();
    static void SetSensitivity(float sensitivity);

    // Authored.
    float m_sensitivity = 1.0f;
};

} // namespace ostrel
