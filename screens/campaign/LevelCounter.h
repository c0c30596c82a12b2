// The campaign hub's five level markers of the current world: the levels done, the current one
// glowing, and the ones ahead, each numbered from 1 across the worlds.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <array>
#include <vector>

namespace ostrel
{

class LevelCounter : public Component
{
public:
    enum class MarkerState
    {
        Done = 0,
        Current = 1,
        Future = 2,
    };

    // Authored: the colours of the three states, and one background, glow and number a marker.
    std::array<Color, 3> m_levelColorList{};
    std::vector<Ref<UiImage>> m_levelBGList;
    std::vector<Ref<Object>> m_levelGlowList;
    std::vector<Ref<Text>> m_levelTextList;

    static MarkerState StateOf(int marker, int currentLevel);
    // The shown number of a marker: world x 5 + marker + 1.
    static int LevelNumber(int currentWorld, int marker);

    // Redraws every marker for the 0-based world and level; a marker missing one of its parts
    // leaves that part out.
    void Init(int currentWorld, int currentLevel);
};

} // namespace ostrel
