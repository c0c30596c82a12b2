// Builds one milestone of the quest-point bar: a round button holding the reward's picture, its
// badge, and its cost below it.
#pragma once

#include "engine/core/Vector.h"

namespace ostrel
{

class Object;
class QuestProgressionElement;

struct QuestProgressionElementBuilder
{
    static constexpr Vec2 kSize{56.0f, 56.0f};

    // Builds it under the bar's node `parent`; the quest popup anchors it along the bar.
    static QuestProgressionElement& Build(Object& parent);
};

} // namespace ostrel
