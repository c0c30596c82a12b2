#include "engine/render/ARenderer.h"

#include "engine/io/Assert.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"

namespace ostrel
{

namespace
{

std::uint64_t g_renderersMade = 0;

} // namespace

ARenderer::ARenderer() : m_creationOrder(++g_renderersMade) {}

void ARenderer::OnActivated()
{
    Component::OnActivated();
    RenderSystem::Enlist(*this);
}

void ARenderer::OnDeactivated()
{
    RenderSystem::Dismiss(*this);
    Component::OnDeactivated();
}

void ARenderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    m_sharedMaterial = std::move(material);
    m_ownsMaterial = false;
}

Material& ARenderer::material()
{
    OSTREL_REQUIRE(m_sharedMaterial, "a renderer's own material is copied from a shared one");
    if (!m_ownsMaterial)
    {
        m_sharedMaterial = std::make_shared<Material>(*m_sharedMaterial);
        m_ownsMaterial = true;
    }
    return *m_sharedMaterial;
}

float ARenderer::Opacity() const
{
    if (const auto value = m_propertyBlock.GetFloat("_Opacity"))
        return *value;
    if (m_sharedMaterial)
        if (const auto value = m_sharedMaterial->GetFloat("_Opacity"))
            return *value;
    return 1.0f;
}

DrawSortKey ARenderer::SortKey(const Camera& camera) const
{
    return {camera.depth, SortingLayers::Rank(sortingLayerName), sortingOrder, 0};
}

void ARenderer::AddFadingLine(DrawList& list, const Camera& camera, LineCommand line, float startWidth,
                              float endWidth, Color startColor, Color endColor) const
{
    line.width = (startWidth + endWidth) * 0.5f * camera.PixelsPerUnit();
    const float opacity = Opacity();
    line.startColor = startColor;
    line.startColor.a *= opacity;
    line.endColor = endColor;
    line.endColor.a *= opacity;
    list.AddLine(SortKey(camera), std::move(line));
}

} // namespace ostrel
