// A volume filler kept on authored objects: its spawning is switched off, so it only holds its
// settings; its parent defaults to its own object.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>

namespace ostrel
{

class VolumeSpawner : public Component
{
public:
    // The template name to spawn.
    std::string spawnTemplate;
    Ref<Object> m_parentTransform;
    float m_capsuleHeight = 2.0f;
    float m_capsuleRadius = 4.5f;
    float m_fillingObjectRadius = 0.2f;
    float m_spacing = 0.0f;
    float m_angleVariationFactor = 0.0f;
    bool m_drawGizmo = false;
    Color m_capsuleColor = Color::White();
    Color m_sphereColor = Color::White();

    // Spawns nothing.
    void Spawn() {}

protected:
    void OnCreated() override;
};

} // namespace ostrel
