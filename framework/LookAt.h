// Turns an object to face a target (the main camera once started). Our scenes are flat and the
// camera looks straight at them, so facing it with the world's up as up means standing upright
// on screen: the object's world rotation about z is held at 0 while a target exists.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace ostrel
{

class LookAt : public Component
{
public:
    // Replaced by the main camera's object at start; nothing happens while it is empty.
    Ref<Object> m_target;

protected:
    void OnStarted() override;
    void OnFrame() override;
};

} // namespace ostrel
