// Builds the loading screen: the product's name (a localisation term), the loading's progress bar and
// counter, the status line, the version line and the full-screen touch area drawn above them.
#pragma once

namespace ostrel
{

class LoadingPanel;
class Object;

struct LoadingPanelBuilder
{
    // Builds it under the UI manager's canvas node `canvas`.
    static LoadingPanel& Build(Object& canvas);
};

} // namespace ostrel
