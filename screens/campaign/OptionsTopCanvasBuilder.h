// Builds the options bar: a strip holding the no-ads button, waiting above the top of the screen
// until a screen slides it in below the money bar.
#pragma once

namespace ostrel
{

class Object;
class OptionsTopCanvas;

struct OptionsTopCanvasBuilder
{
    // Builds it, hidden, under the UI manager's canvas node `canvas`.
    static OptionsTopCanvas& Build(Object& canvas);
};

} // namespace ostrel
