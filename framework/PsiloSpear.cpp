#include "framework/PsiloSpear.h"

#include "engine/core/Engine.h"
#include "engine/core/TransformTweens.h"
#include "engine/core/TweenManager.h"

namespace ostrel
{

void PsiloSpear::OnStarted()
{
    TweenScale(GetTransform(), 0.0f, duration).SetEase(Ease::InQuart);
}

void PsiloSpear::OnDestroyed()
{
    GetEngine().tweens().KillAll(&GetTransform());
}

} // namespace ostrel
