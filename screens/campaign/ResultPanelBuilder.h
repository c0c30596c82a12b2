// The pieces the win and lose panels share: a faded full-screen backdrop with its title, and the
// portrait row of the squad.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"

#include <string>
#include <vector>

namespace ostrel
{

class CanvasGroup;
class Object;

struct ResultPanelBuilder
{
    // Portraits on each result panel: the grid's largest squad.
    static constexpr int kPortraitCount = 5;

    // The panel's object under `canvas` named `name`, titled with `titleTerm`, with its fading
    // group in `group`.
    static Object& AddPanel(Object& canvas, const std::string& name, const std::string& titleTerm,
                            CanvasGroup*& group);
    // The row of hidden portraits at height `y`.
    static std::vector<Ref<UiImage>> AddPortraits(Object& panel, float y);
};

} // namespace ostrel
