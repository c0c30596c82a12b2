#include "engine/render/MeshRenderer.h"

#include "engine/core/Object.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"

namespace ostrel
{

void Mesh::Clear()
{
    vertices.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
}

bool Mesh::IsValid() const
{
    if (triangles.size() % 3 != 0)
        return false;
    for (const std::int32_t index : triangles)
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size())
            return false;
    return true;
}

void MeshRenderer::Collect(DrawList& list, const Camera& camera)
{
    if (!mesh || mesh->triangles.empty())
        return;
    if (!mesh->IsValid())
    {
        if (!m_warned)
            Log::Warning("Mesh of \"" + GetObject().name() +
                         "\" has triangles outside its vertices; not drawn");
        m_warned = true;
        return;
    }
    const Transform& transform = GetTransform();
    Color tint = color;
    tint.a *= Opacity();

    MeshCommand command;
    command.sprite = sprite;
    command.vertices.reserve(mesh->vertices.size());
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i)
    {
        MeshCommand::Vertex vertex;
        vertex.position = camera.WorldToScreen(transform.TransformPoint(mesh->vertices[i]));
        vertex.color = (i < mesh->colors.size() ? mesh->colors[i] : Color::White()) * tint;
        vertex.uv = i < mesh->uv.size() ? mesh->uv[i] : Vec2{};
        command.vertices.push_back(vertex);
    }
    command.indices.assign(mesh->triangles.begin(), mesh->triangles.end());
    list.AddMesh(SortKey(camera), std::move(command));
}

} // namespace ostrel
