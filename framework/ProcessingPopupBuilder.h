// Builds the busy indicator's node: the whole screen, left inactive for the UI manager to show
// while a server call runs.
#pragma once

namespace ostrel
{

class Object;
class ProcessingPopup;

struct ProcessingPopupBuilder
{
    // Builds it under the UI manager's canvas node `canvas`.
    static ProcessingPopup& Build(Object& canvas);
};

} // namespace ostrel
