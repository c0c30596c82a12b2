// Builds the tutorial: its manager with the authored phases, and the tutorial canvas above the
// main canvas with the veil, the instruction box and the pointing hand.
#pragma once

#include "engine/json/JsonProblems.h"

#include <string>

namespace ostrel
{

class Engine;
class Object;
class RectTransform;
class TutoContent;
class TutoManager;

struct TutoManagerBuilder
{
    // Draws above the main canvas and below the consent popup's canvas.
    static constexpr int kSortingOrder = 50;

    // The steps' controls are looked up under `mainCanvas`; a control that is not there is a
    // problem (with the step's content path) and its step highlights nothing.
    static TutoManager& Build(Engine& engine, Object& mainCanvas, const TutoContent& content,
                              JsonProblems& problems);
    // The box of the control at `path` ("<screen>/<control>", each the first object of that name
    // below the one before) under `mainCanvas`, or nullptr.
    static RectTransform* FindControl(Object& mainCanvas, const std::string& path);
};

} // namespace ostrel
