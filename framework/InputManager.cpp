#include "framework/InputManager.h"

#include "engine/input/Input.h"
#include "engine/io/Assert.h"

namespace ostrel
{

namespace
{

const Touch* FirstTouch()
{
    if (!Input::Exists() || Input::Current().touchCount() == 0)
        return nullptr;
    return &Input::Current().touches().front();
}

bool FirstTouchIn(Touch::Phase phase)
{
    const Touch* touch = FirstTouch();
    return touch && touch->phase == phase;
}

InputManager& Registered()
{
    InputManager* instance = InputManager::Instance();
    OSTREL_REQUIRE(instance != nullptr, "no InputManager is registered");
    return *instance;
}

} // namespace

bool InputManager::touchDown()
{
    return FirstTouchIn(Touch::Phase::Began);
}

bool InputManager::isTouching()
{
    return FirstTouchIn(Touch::Phase::Moved) || FirstTouchIn(Touch::Phase::Stationary);
}

bool InputManager::touchUp()
{
    return FirstTouchIn(Touch::Phase::Ended);
}

Vec3 InputManager::touchPosition()
{
    const Touch* touch = FirstTouch();
    return touch ? Vec3(touch->position, 0.0f) : Vec3{};
}

int InputManager::touchId()
{
    const Touch* touch = FirstTouch();
    return touch ? touch->fingerId : -1;
}

float InputManager::sensitivity()
{
    return Registered().m_sensitivity;
}

void InputManager::SetSensitivity(float sensitivity)
{
    Registered().m_sensitivity = sensitivity;
}

} // namespace ostrel
