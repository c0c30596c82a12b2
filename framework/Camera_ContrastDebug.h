// A developer check of the picture's contrast: on every picture of its camera it gives the
// contrast material the band width, the threshold, the screen's size, the marking colour and the
// share of the source picture kept.
#pragma once

#include "engine/core/Color.h"
#include "framework/ACameraImageEffect.h"

#include <cstdint>

namespace ostrel
{

class Camera_ContrastDebug : public ACameraImageEffect
{
public:
    static constexpr const char* kShaderName = "Hidden/ContrastDebugger";

    float m_threshold = 0.0f;
    // Pixels.
    std::int32_t m_width = 5;
    Color m_color = Color::White();
    float m_source = 1.0f;

    // "_Width", "_Threshold", "_ScreenRes" (canvas width and height, in pixels), "_Color", "_Source".
    void SetParameters() override;

protected:
    std::shared_ptr<Material> BuildMaterial() const override;
};

} // namespace ostrel
