// Wei's passive shown as a glow on the weapon. It writes the weapon's shared material, so every
// model drawn with that material glows alike.
#pragma once

#include "engine/render/ARenderer.h"
#include "staging/APassiveVisual.h"

namespace ostrel
{

class WeiPassiveVisual : public APassiveVisual
{
public:
    Ref<AHeroicEntity> m_weiEntity;
    // The weapon; its shared material declares "_Fade" and "_Passive".
    Ref<ARenderer> m_sword;

    // Seconds the weapon takes to fade in on start.
    static constexpr float kFadeInDuration = 2.0f;

protected:
    Ref<AHeroicEntity>& HeroEntity() override { return m_weiEntity; }
    // Fades "_Fade" to 1 and sets "_Passive" to 0.
    void OnVisualStarted() override;
    void OnStrengthChanged(float strength) override;
};

} // namespace ostrel
