#include "staging/WeiPassiveVisual.h"

#include "engine/core/Engine.h"
#include "engine/core/TweenManager.h"

#include <memory>

namespace ostrel
{

void WeiPassiveVisual::OnVisualStarted()
{
    const ARenderer* sword = m_sword.Get();
    if (!sword || !sword->sharedMaterial())
        return;
    std::shared_ptr<Material> material = sword->sharedMaterial();
    material->SetFloat("_Passive", 0.0f);
    GetEngine()
        .tweens()
        .To([material] { return material->GetFloat("_Fade").value_or(0.0f); },
            [material](float fade) { material->SetFloat("_Fade", fade); }, 1.0f, kFadeInDuration,
            material.get())
        .LinkTo(handleId());
}

void WeiPassiveVisual::OnStrengthChanged(float strength)
{
    if (const ARenderer* sword = m_sword.Get(); sword && sword->sharedMaterial())
        sword->sharedMaterial()->SetFloat("_Passive", strength);
}

} // namespace ostrel
