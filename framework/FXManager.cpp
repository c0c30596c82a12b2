#include "framework/FXManager.h"

#include "engine/io/Assert.h"
#include "engine/ui/UiTweens.h"
#include "framework/ApplicationManager.h"

#include <algorithm>

namespace ostrel
{

void FXManager::OnCreated()
{
    Singleton<FXManager>::OnCreated();
    if (IsDestroyed())
        return;
    OSTREL_REQUIRE(m_fadeColors.size() >= 2, "the fade needs a clear and a covered colour");
    if (m_fadeImg)
    {
        m_fadeImg->color = m_fadeColors[0];
        m_fadeImg->SetEnabled(false);
    }
}

float FXManager::FadeDuration() const
{
    return ApplicationManager::isInitialized() ? ApplicationManager::services().fadeTransitionDuration()
                                               : fadeTransitionDuration;
}

void FXManager::FadeIn()
{
    m_fade.Kill();
    if (!m_fadeImg)
    {
        onFadeInFinishedAction.InvokeOnce();
        return;
    }
    m_fadeImg->SetEnabled(true);
    m_fade = UiTweens::ColorTo(*m_fadeImg, m_fadeColors[1], FadeDuration())
                 .SetEase(Ease::OutSine)
                 .SetClock(Tween::Clock::Real)
                 .OnComplete([] { onFadeInFinishedAction.InvokeOnce(); });
}

void FXManager::FadeOut()
{
    m_fade.Kill();
    if (!m_fadeImg)
    {
        onFadeOutFinishedAction.InvokeOnce();
        return;
    }
    m_fade = UiTweens::ColorTo(*m_fadeImg, m_fadeColors[0], FadeDuration())
                 .SetEase(Ease::InSine)
                 .SetClock(Tween::Clock::Real)
                 .OnComplete(
                     [image = m_fadeImg]
                     {
                         if (image)
                             image->SetEnabled(false);
                         onFadeOutFinishedAction.InvokeOnce();
                     });
}

void FXManager::PlayMoney(bool isRewarded)
{
    if (!m_moneyPS)
        return;
    constexpr int kRepeats = 8;
    constexpr float kInterval = 0.05f;
    std::vector<ParticleSystem::Burst> bursts;
    const std::vector<float> waves = isRewarded ? std::vector<float>{0.0f, 0.25f} : std::vector<float>{0.0f};
    const int count = isRewarded ? 20 : 10;
    for (const float wave : waves)
        for (int repeat = 0; repeat < kRepeats; ++repeat)
            bursts.push_back({wave + kInterval * static_cast<float>(repeat), count});
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const ParticleSystem::Burst& x, const ParticleSystem::Burst& y)
                     { return x.time < y.time; });
    m_moneyPS->bursts = std::move(bursts);
    m_moneyPS->Play();
}

} // namespace ostrel
