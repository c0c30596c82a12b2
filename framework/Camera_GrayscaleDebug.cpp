#include "framework/Camera_GrayscaleDebug.h"

namespace ostrel
{

std::shared_ptr<Material> Camera_GrayscaleDebug::BuildMaterial() const
{
    return std::make_shared<Material>(kShaderName, std::vector<std::pair<std::string, MaterialValue>>{
                                                       {"_Treshold", 0.0f}, {"_Debug", 0.0f}});
}

void Camera_GrayscaleDebug::SetParameters()
{
    if (!material)
        return;
    material->SetFloat("_Treshold", m_threshold);
    material->SetFloat("_Debug", m_debug);
}

} // namespace ostrel
