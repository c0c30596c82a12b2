#include "framework/ACameraImageEffect.h"

#include "engine/core/Object.h"
#include "engine/io/Log.h"

namespace ostrel
{

void ACameraImageEffect::OnCreated()
{
    Reset();
    m_camera = GetObject().GetComponent<Camera>();
    if (!m_camera)
    {
        Log::Warning("[A] " + GetObject().name() + ": an image check needs a camera on its object");
        return;
    }
    m_imageToken = m_camera->onRenderImage.Add(*this, [this](Camera&) { SetParameters(); });
}

void ACameraImageEffect::OnDestroyed()
{
    if (m_camera)
        m_camera->onRenderImage.Remove(m_imageToken);
    m_imageToken = 0;
}

void ACameraImageEffect::Reset()
{
    material = BuildMaterial();
}

} // namespace ostrel
