// A triangle mesh in its object's local space (world units) and the renderer that draws it,
// textured by a sprite or plain, tinted by `color` and faded by "_Opacity". Area previews build
// their meshes at run time.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/ARenderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ostrel
{

struct Mesh
{
    std::vector<Vec3> vertices;
    // Per vertex; missing entries count as white.
    std::vector<Color> colors;
    // Per vertex, 0..1 of the sprite; missing entries count as (0, 0).
    std::vector<Vec2> uv;
    // Three vertex indices a triangle.
    std::vector<std::int32_t> triangles;

    void Clear();
    // True when every index names a vertex and the count is a multiple of three.
    bool IsValid() const;
};

class MeshRenderer : public ARenderer
{
public:
    std::shared_ptr<Mesh> mesh;
    std::string sprite;
    Color color = Color::White();

    // A mesh that is not valid is not drawn, with one warning per renderer.
    void Collect(DrawList& list, const Camera& camera) override;

private:
    bool m_warned = false;
};

} // namespace ostrel
