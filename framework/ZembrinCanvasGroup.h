// Greys out a whole panel: passes its grayscale amount on to every recolouring image collected
// below it. Its hue shift, saturation and value are kept but reach no image.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/ZembrinImage.h"

#include <vector>

namespace ostrel
{

class ZembrinCanvasGroup : public Component
{
public:
    // Store the value, then UpdateGeometry().
    void SetGrayscale(float amount);
    void SetValue(float val);
    void SetSaturation(float sat);
    void SetHueShift(float hue);

    float grayscale() const { return m_grayscale; }
    float value() const { return m_value; }
    float saturation() const { return m_saturation; }
    float hueShift() const { return m_hueShift; }

    // Collects every ZembrinImage below this object (inactive ones included), replacing the list.
    void FindAllSprites();
    // Copies the grayscale to every collected image still alive.
    void UpdateGeometry();

    // The collected images; destroyed ones read empty.
    std::vector<Ref<ZembrinImage>> m_zembrinImages;

private:
    float m_hueShift = 0.0f;
    float m_saturation = 1.0f;
    float m_value = 1.0f;
    float m_grayscale = 0.0f;
};

} // namespace ostrel
