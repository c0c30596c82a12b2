// A developer check of the picture in grays: on every picture of its camera it gives the
// grayscale material its threshold and its debug amount.
#pragma once

#include "framework/ACameraImageEffect.h"

namespace ostrel
{

class Camera_GrayscaleDebug : public ACameraImageEffect
{
public:
    static constexpr const char* kShaderName = "Hidden/GrayscaleDebugger";

    float m_threshold = 0.0f;
    float m_debug = 0.0f;

    // "_Treshold" and "_Debug", as the shader spells them.
    void SetParameters() override;

protected:
    std::shared_ptr<Material> BuildMaterial() const override;
};

} // namespace ostrel
