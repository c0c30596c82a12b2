// Builds UI nodes in code: an object with a RectTransform, under a parent node or as a canvas.
#pragma once

#include "engine/core/Vector.h"

#include <string>

namespace ostrel
{

class Canvas;
class Engine;
class Object;
class RectTransform;

struct UiFactory
{
    // A root canvas of `referenceSize` units, with its RectTransform.
    static Canvas& CreateCanvas(Engine& engine, std::string name, Vec2 referenceSize = {540.0f, 960.0f});
    // A node under `parent` (which must be a UI node), pinned at the parent's centre with `size`.
    static RectTransform& CreateNode(Object& parent, std::string name, Vec2 size = {100.0f, 100.0f});
};

} // namespace ostrel
