// The rate-me prompt's alert adapter, carried by the game's rating popup: the prompt asks its
// question by opening that popup, whose buttons give the answer.
#pragma once

#include "engine/core/Component.h"

namespace ostrel
{

class Engine;

class RateMeAlertAdapter : public Component
{
public:
    // Opens the popup on this object through its UI manager; nothing without a popup.
    void ShowAlert();
    // Hands the first adapter of `engine`'s scene (inactive ones too) to the rate-me prompt,
    // which asks through it while it exists; nothing without one.
    static void HandOver(Engine& engine);
};

} // namespace ostrel
