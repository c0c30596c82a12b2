// Scales a background to the screen's aspect ratio: on a screen wider or narrower than the target
// aspect, the matching resize mode decides whether it zooms. Refits when the screen size changes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

#include <functional>

namespace ostrel
{

class SpriteFitter : public Component
{
public:
    enum class ResizeMode
    {
        None = 0,
        Zoom = 1,
    };

    // Authored.
    float targetScale = 1.0f;
    Vec2 targetAspectRatio{9.0f, 16.0f};
    ResizeMode largestResizeMode = ResizeMode::None;
    ResizeMode narrowResizeMode = ResizeMode::None;
    // Also set when the camera's size changed: the next frame refits.
    bool ortographicSizeChanged = false;
    // Places the object at the screen's centre at creation.
    bool m_counterSafeZone = false;

    // The size last fitted (pixels).
    Vec2 screenSize;

    // Where the screen size comes from (pixels): unset, the render system's canvas, or the
    // portrait 540 x 960 without one.
    static inline std::function<Vec2()> screenSizeSource;
    static Vec2 CurrentScreenSize();

    // Sets the target scale; the next frame refits.
    void SetScale(float scale);
    float GetScale() const { return targetScale; }
    void Fit();

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;
};

} // namespace ostrel
