// Ren's passive shown as particles around the model: the stronger the passive, the longer and
// faster its particles live.
#pragma once

#include "engine/render/ParticleSystem.h"
#include "staging/APassiveVisual.h"

#include <vector>

namespace ostrel
{

class RenPassiveVisual : public APassiveVisual
{
public:
    Ref<AHeroicEntity> m_renEntity;
    // Played on start; their start lifetime and speed follow the passive.
    std::vector<Ref<ParticleSystem>> m_visualEffects;

    // The speed factor: the single-precision value just below 0.8, as the game always used.
    static constexpr float kSpeedFactor = 0.79999995f;

protected:
    Ref<AHeroicEntity>& HeroEntity() override { return m_renEntity; }
    void OnVisualStarted() override;
    void OnStrengthChanged(float strength) override;
};

} // namespace ostrel
