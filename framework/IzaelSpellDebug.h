// A developer harness for one hero's spell visuals, placed in a test scene: key P plays the
// sequence (the bow and eye effects grow, the arrow is cast from the shock wave, flies up and
// falls on the target), key S stops it and puts everything back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

namespace ostrel
{

class IzaelSpellDebug : public Component
{
public:
    // The bow tip's material parameter that the glow grows with.
    static constexpr const char* kEffectSizeProperty = "_Effect_Size";

    // Authored; durations and delays in seconds of scaled time.
    Ref<Object> m_target;
    float m_characterFxDuration = 0.0f;
    std::vector<Ref<ParticleSystem>> m_bowPs;
    // Its material must declare kEffectSizeProperty.
    Ref<MeshRenderer> m_bowTip;
    std::vector<Ref<ParticleSystem>> m_eyesPS;
    float m_arrowCastDelay = 0.0f;
    Ref<ParticleSystem> m_arrowPs;
    float m_arrowTravelDelay = 0.0f;
    float m_arrowTravelDuration = 0.0f;
    Ref<ParticleSystem> m_shockWavePs;

    // Starts the sequence (a running one goes on beside it).
    void PlaySpell();
    // Stops the running sequence and its moves, the bow and eye effects' emission and the
    // shock wave, and puts the arrow back, hidden.
    void StopSpell();

protected:
    // Reads keys P and S when an input exists.
    void OnFrame() override;

private:
    Routine PlaySpellRoutine();
    void GrowCharacterEffects();
    void CastArrow();
    void LaunchArrow();
    void StopCharacterEffects();
    void SetEffectSize(float size);
    // The arrow at the shock wave, lifted to the bow's height.
    void PlaceArrowAtBow();

    RoutineHandle m_routine;
    std::vector<Tween> m_tweens;
};

} // namespace ostrel
