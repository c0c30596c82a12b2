// Builds the leave-game question: a titled frame with Quit and Stay.
#pragma once

namespace ostrel
{

class LeaveGamePopup;
class Object;

struct LeaveGamePopupBuilder
{
    // Builds it under the UI manager's canvas node `canvas`.
    static LeaveGamePopup& Build(Object& canvas);
};

} // namespace ostrel
