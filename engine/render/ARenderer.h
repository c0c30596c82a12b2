// The base of every world renderer (sprite, mesh, line, trail, particles): sorting layer and
// order, a shared material or the renderer's own copy, and a property block. Renderers keep
// state only; the render system asks each active one to add its commands for each camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ostrel
{

class Camera;

class ARenderer : public Component
{
public:
    ARenderer();

    std::string sortingLayerName = "Default";
    std::int32_t sortingOrder = 0;

    // The material shared with other renderers (may be null: plain drawing).
    const std::shared_ptr<Material>& sharedMaterial() const { return m_sharedMaterial; }
    // Sharing again drops this renderer's own copy.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: copied from the shared one on first use, so changing it
    // changes no other renderer. A precondition: a shared material is set.
    Material& material();
    bool hasOwnMaterial() const { return m_ownsMaterial; }

    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_propertyBlock = block; }
    const MaterialPropertyBlock& propertyBlock() const { return m_propertyBlock; }

    // The "_Opacity" in force (property block, then material), 1 when neither has it.
    float Opacity() const;
    // The sort key this renderer draws with under `camera`.
    DrawSortKey SortKey(const Camera& camera) const;

    // Adds this renderer's commands as `camera` films them.
    virtual void Collect(DrawList& list, const Camera& camera) = 0;

    // Rises with each renderer made in the process: renderers with equal sort keys draw in
    // this order, the order they were created.
    std::uint64_t creationOrder() const { return m_creationOrder; }

protected:
    // Adds `line` (points already on screen) with a width fading from `startWidth` to
    // `endWidth` world units, averaged, and colours faded by this renderer's opacity.
    void AddFadingLine(DrawList& list, const Camera& camera, LineCommand line, float startWidth,
                       float endWidth, Color startColor, Color endColor) const;

    // Enlist with the render system while active and enabled; subclasses chain to these.
    void OnActivated() override;
    void OnDeactivated() override;

private:
    std::uint64_t m_creationOrder;
    std::shared_ptr<Material> m_sharedMaterial;
    bool m_ownsMaterial = false;
    MaterialPropertyBlock m_propertyBlock;
};

} // namespace ostrel
