// The battlefield's spell visuals for the combat manager: visual-effect records played from their
// templates, loose particles, delivery visuals and the area previews. It lives on the combat
// manager's object, so everything it places goes with the fight.
#pragma once

#include "combat/CombatPorts.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "staging/AoeMeshGenerator.h"

#include <string>
#include <vector>

namespace ostrel
{

class SpellVisuals final : public Component, public ASpellVisuals
{
public:
    // The area previews' generator (its container the manager's object); set at creation.
    Ref<AoeMeshGenerator> aoeMeshGenerator;

    void PlaySpellVisual(const VisualEffectInfo& info, Vec3 position, Vec3 direction, AEntity* parent,
                         AEntity* origin, float scale, std::int32_t stencilRef) override;
    void PlayParticleAt(const std::string& particleTemplate, Vec3 position) override;
    void GenerateAoeMesh(Vec3 position, Vec3 fromPosition, Vec3 direction,
                         const SpellInfo::AreaOfEffect& area, Object* owner) override;
    void PlayDeliveryVisual(const std::string& visualTemplate, Object& owner, AEntity* origin,
                            float facing) override;
    void KeepTrails(Object& delivery) override;

    // Template names asked for that the engine does not know, once each, in order.
    const std::vector<std::string>& missingVisuals() const { return m_missing; }

protected:
    void OnCreated() override;

private:
    // True when the engine knows the template; otherwise noted (with one error line) as missing.
    bool Known(const std::string& name);
    // Destroys `object` after `seconds` of scaled time, unless it went first.
    void DestroyAfter(Object& object, float seconds);

    std::vector<std::string> m_missing;
};

} // namespace ostrel
