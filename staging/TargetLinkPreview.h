// The debug fight's target line: joins a fighter to its target in its side's colour, its texture
// scrolling, the two sides' lines kept apart in height.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"

#include <array>

namespace ostrel
{

class Engine;

class TargetLinkPreview : public Component
{
public:
    // Its material declares "_Color" and the texture offset "_MainTex".
    Ref<LineRenderer> m_lineRenderer;
    // Player side, enemy side.
    std::array<Color, 2> m_colors{Color::FromRgb(0x40C0FF), Color::FromRgb(0xFF5040)};
    Ref<Object> m_from;
    Ref<Object> m_to;
    // Texture scroll (texture widths), falling 4 per second of game time.
    float m_offset = 0.0f;
    // True for the player side.
    bool m_entitySide = true;

    // Height (world units) of the player side's line above both ends; the enemy side's is below.
    static constexpr float kSideHeight = 0.05f;

    // A target line on a new object under `parent`: its line renderer (two points, thin, with a
    // material of its own kind) linked, waiting for Init.
    static TargetLinkPreview* Create(Engine& engine, Object* parent);

    // Stores both ends and the side and colours the line; `to` may be null (no target).
    void Init(Object* from, Object* to, bool entitySide);

protected:
    // Scrolls the texture and, while the fighter exists, puts the points on both ends (on the
    // fighter alone when the target is gone).
    void OnLateFrame() override;
};

} // namespace ostrel
