// Builds the first-run popup of a new account: a titled frame with Play and Quit.
#pragma once

namespace ostrel
{

class ConfirmBetaPopup;
class Object;

struct ConfirmBetaPopupBuilder
{
    // Builds it under the UI manager's canvas node `canvas`.
    static ConfirmBetaPopup& Build(Object& canvas);
};

} // namespace ostrel
