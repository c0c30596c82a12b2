// Builds the pause popup: a titled frame with the resume, retry and menu buttons.
#pragma once

namespace ostrel
{

class Object;
class PausePopup;

struct PausePopupBuilder
{
    // Under the UI manager's canvas node `canvas`.
    static PausePopup& Build(Object& canvas);
};

} // namespace ostrel
