// Recolours a set of world sprites together: its tint and adjustments are copied to every
// collected ZembrinSpriteRenderer whenever they are applied.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/ZembrinSpriteRenderer.h"

#include <vector>

namespace ostrel
{

class ZembrinSpriteGroup : public Component
{
public:
    Color color = Color::White();
    float hueShift = 0.0f;
    float saturation = 1.0f;
    float value = 1.0f;
    float grayscale = 0.0f;

    // The collected sprites; destroyed ones read empty and are skipped.
    std::vector<Ref<ZembrinSpriteRenderer>> m_zembrinSprites;

    // Collects every ZembrinSpriteRenderer below this object (inactive ones included).
    void FindAllSprites();
    // Copies the settings to every collected sprite and writes its properties (done after each
    // edit of the settings).
    void ApplySettings();
};

} // namespace ostrel
