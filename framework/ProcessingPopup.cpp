#include "framework/ProcessingPopup.h"

#include "engine/core/Engine.h"

#include <cmath>

namespace ostrel
{

void ProcessingPopup::OnActivated()
{
    Component::OnActivated();
    m_shownFor = 0.0;
    LightDots();
}

void ProcessingPopup::OnFrame()
{
    Component::OnFrame();
    m_shownFor += GetEngine().time().unscaledDeltaTime;
    LightDots();
}

void ProcessingPopup::LightDots()
{
    if (m_dots.empty())
        return;
    const double cycle = std::fmod(m_shownFor, static_cast<double>(kCycleDuration)) / kCycleDuration;
    const auto lit = static_cast<std::size_t>(cycle * static_cast<double>(m_dots.size())) % m_dots.size();
    for (std::size_t i = 0; i < m_dots.size(); ++i)
        if (UiImage* dot = m_dots[i].Get())
            dot->color.a = i == lit ? 1.0f : kDimAlpha;
}

} // namespace ostrel
