// Base of the developer's full-screen checks on a camera: a material built from a hidden shader
// on creation and on reset, whose parameters are set on every picture the camera on the same
// object films. Our renderer has no shaders, so the picture is drawn as usual and the material
// carries the parameters for whoever reads them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

#include <memory>

namespace ostrel
{

class ACameraImageEffect : public Component
{
public:
    // Rebuilt by Reset; none: the pictures go through untouched.
    std::shared_ptr<Material> material;

    // Builds the material again from its shader, with its parameters at their defaults.
    void Reset();
    // Writes the check's parameters into the material (nothing without one).
    virtual void SetParameters() = 0;

protected:
    // Needs a camera on the same object; without one the check stays idle, with a warning.
    void OnCreated() override;
    void OnDestroyed() override;
    virtual std::shared_ptr<Material> BuildMaterial() const = 0;

private:
    Ref<Camera> m_camera;
    EventToken m_imageToken = 0;
};

} // namespace ostrel
