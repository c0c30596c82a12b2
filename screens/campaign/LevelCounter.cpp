#include "screens/campaign/LevelCounter.h"

#include "progression/rules/RewardRules.h"

#include <cstddef>
#include <string>

namespace ostrel
{

LevelCounter::MarkerState LevelCounter::StateOf(int marker, int currentLevel)
{
    if (marker < currentLevel)
        return MarkerState::Done;
    return marker == currentLevel ? MarkerState::Current : MarkerState::Future;
}

int LevelCounter::LevelNumber(int currentWorld, int marker)
{
    return RewardRules::GlobalLevelIndex(currentWorld, marker) + 1;
}

void LevelCounter::Init(int currentWorld, int currentLevel)
{
    for (std::size_t i = 0; i < m_levelBGList.size(); ++i)
    {
        const int marker = static_cast<int>(i);
        const MarkerState state = StateOf(marker, currentLevel);
        if (UiImage* background = m_levelBGList[i].Get())
            background->color = m_levelColorList[static_cast<std::size_t>(state)];
        if (i < m_levelGlowList.size())
            if (Object* glow = m_levelGlowList[i].Get())
                glow->SetActive(state == MarkerState::Current);
        if (i < m_levelTextList.size())
            if (Text* number = m_levelTextList[i].Get())
                number->SetText(std::to_string(LevelNumber(currentWorld, marker)));
    }
}

} // namespace ostrel
