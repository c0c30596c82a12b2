// An orthographic 2D camera: it films a rectangle of the world centred on its object's position
// onto the canvas (or a viewport of it, or a picture). Cameras draw in depth order; the main
// camera is the first active canvas camera marked `isMain`, else the one of lowest depth.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"

#include <optional>
#include <string>
#include <vector>

namespace ostrel
{

class Camera : public Component
{
public:
    Camera();

    // Half the filmed height, world units; the width follows the viewport's aspect. Kept above 0.
    float orthographicSize() const { return m_orthographicSize; }
    // A precondition: size > 0.
    void SetOrthographicSize(float size);

    // Lower depths draw first (under higher ones).
    int depth = 0;
    bool isMain = true;
    // The canvas rectangle this camera fills (canvas pixels, y down).
    Vec2 viewportOrigin{0.0f, 0.0f};
    Vec2 viewportSize{540.0f, 960.0f};
    // The colour behind this camera's picture; none: the render system's clear colour.
    std::optional<Color> backgroundColor;
    // The name of a picture this camera films into instead of the canvas, as big as its
    // viewport (keep the viewport origin at 0, 0), which a quad or UI image shows as the
    // sprite of that name. Such a camera is never the main camera.
    std::string targetTexture;
    // Object layers this camera films; empty films every object.
    std::vector<std::string> cullingLayers;
    // Raised with this camera each time the render system has collected its picture (once a
    // frame while it films), before the picture is drawn: full-screen image effects set their
    // material's parameters for that picture here.
    Event<Camera&> onRenderImage;

    // Canvas pixels per world unit.
    float PixelsPerUnit() const;
    // A canvas point (pixels, y down) to the world (z = 0), and a world point to the canvas.
    // The camera does not rotate.
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;
    bool Films(const Object& object) const;

    // The main camera of the running engine, or nullptr.
    static Camera* main();
    // The main camera among `cameras` (in creation order), or nullptr.
    static Camera* MainOf(const std::vector<Camera*>& cameras);

    // Rises with each camera made in the process: cameras of equal depth draw in this order.
    std::uint64_t creationOrder() const { return m_creationOrder; }

protected:
    // Enlist with the render system while active and enabled.
    void OnActivated() override;
    void OnDeactivated() override;

private:
    std::uint64_t m_creationOrder;
    float m_orthographicSize = 5.0f;
};

} // namespace ostrel
