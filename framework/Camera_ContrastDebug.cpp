#include "framework/Camera_ContrastDebug.h"

#include "engine/render/RenderSystem.h"

namespace ostrel
{

std::shared_ptr<Material> Camera_ContrastDebug::BuildMaterial() const
{
    return std::make_shared<Material>(kShaderName, std::vector<std::pair<std::string, MaterialValue>>{
                                                       {"_Width", 0.0f},
                                                       {"_Threshold", 0.0f},
                                                       {"_ScreenRes", Vec2{}},
                                                       {"_Color", Color::White()},
                                                       {"_Source", 1.0f},
                                                   });
}

void Camera_ContrastDebug::SetParameters()
{
    if (!material)
        return;
    material->SetFloat("_Width", static_cast<float>(m_width));
    material->SetFloat("_Threshold", m_threshold);
    // The shader's vector carries two unused components; ours holds the two that mean something.
    if (RenderSystem::Exists())
        material->SetVector("_ScreenRes", RenderSystem::Current().canvasSize());
    material->SetColor("_Color", m_color);
    material->SetFloat("_Source", m_source);
}

} // namespace ostrel
