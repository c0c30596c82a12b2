#include "framework/ZembrinCanvasGroup.h"

#include "engine/core/Object.h"

namespace ostrel
{

void ZembrinCanvasGroup::SetGrayscale(float amount)
{
    m_grayscale = amount;
    UpdateGeometry();
}

void ZembrinCanvasGroup::SetValue(float val)
{
    m_value = val;
    UpdateGeometry();
}

void ZembrinCanvasGroup::SetSaturation(float sat)
{
    m_saturation = sat;
    UpdateGeometry();
}

void ZembrinCanvasGroup::SetHueShift(float hue)
{
    m_hueShift = hue;
    UpdateGeometry();
}

void ZembrinCanvasGroup::FindAllSprites()
{
    m_zembrinImages.clear();
    for (ZembrinImage* image : GetObject().GetComponentsInChildren<ZembrinImage>(true))
        m_zembrinImages.emplace_back(image);
}

void ZembrinCanvasGroup::UpdateGeometry()
{
    for (const Ref<ZembrinImage>& image : m_zembrinImages)
        if (image)
            image->grayscale = m_grayscale;
}

} // namespace ostrel
