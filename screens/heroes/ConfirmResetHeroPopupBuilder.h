// Builds the reset question: the title, what the reset does, the "HC" price against the balance,
// and the Reset and Cancel buttons.
#pragma once

namespace ostrel
{

class ConfirmResetHeroPopup;
class Object;

struct ConfirmResetHeroPopupBuilder
{
    // Builds the popup under the UI manager's canvas node `canvas`, inactive; the scene registers it.
    static ConfirmResetHeroPopup& Build(Object& canvas);
};

} // namespace ostrel
