// Builds the busy indicator's node: a veil over the whole screen that takes every touch, and in
// its middle a box of dots lit in turn, left inactive for the UI manager to show while a server
// call runs.
#pragma once

namespace ostrel
{

class Object;
class ProcessingPopup;

struct ProcessingPopupBuilder
{
    // Builds it under the UI manager's canvas node `canvas`; build it last, so it covers the rest.
    static ProcessingPopup& Build(Object& canvas);
};

} // namespace ostrel
