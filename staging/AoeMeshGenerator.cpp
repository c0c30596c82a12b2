#include "staging/AoeMeshGenerator.h"

#include "engine/core/Engine.h"
#include "engine/core/TweenManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/Math2D.h"
#include "staging/SpellVisualSystem.h"

#include <cmath>
#include <numbers>

namespace ostrel
{

namespace
{

constexpr float kDegreesPerSegment = 10.0f;

using Zone = AreaOfEffectInfo::Zone;
using Shape = AreaOfEffectInfo::Shape;

float Distance(Vec3 a, Vec3 b)
{
    const Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// The sector's rotation: its x axis along `towards`, then turned by (z - y / 2) degrees so that
// the sector of y degrees opens around the aim turned by z.
float SectorRotation(Vec3 from, Vec3 towards, const std::array<float, 3>& p)
{
    return Math2D::LookAt2DRight(from, towards) + (p[2] - p[1] / 2.0f);
}

} // namespace

std::shared_ptr<Material> AoeMeshGenerator::NewAreaMaterial()
{
    return std::make_shared<Material>("AreaOfEffect", std::vector<std::pair<std::string, MaterialValue>>{
                                                          {"_Color", Color::White()}, {"_Opacity", 0.0f}});
}

std::shared_ptr<Mesh> AoeMeshGenerator::GenerateCircleAoe(float radius, float alpha)
{
    auto mesh = std::make_shared<Mesh>();
    if (!(alpha > 0.0f) || !std::isfinite(alpha))
        return mesh;
    const int n = static_cast<int>(std::ceil(alpha / kDegreesPerSegment));
    const float step = alpha / static_cast<float>(n);
    mesh->vertices.push_back(Vec3());
    for (int k = 0; k <= n; ++k)
    {
        const float radians = static_cast<float>(k) * step * std::numbers::pi_v<float> / 180.0f;
        mesh->vertices.push_back(Vec3(std::cos(radians) * radius, std::sin(radians) * radius, 0.0f));
    }
    for (int k = 0; k < n; ++k)
        mesh->triangles.insert(mesh->triangles.end(), {0, k + 2, k + 1});
    return mesh;
}

std::shared_ptr<Mesh> AoeMeshGenerator::GenerateRectAoe(float x, float y)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {Vec3(-x / 2.0f, -y / 2.0f, 0.0f), Vec3(-x / 2.0f, y / 2.0f, 0.0f),
                      Vec3(x / 2.0f, y / 2.0f, 0.0f), Vec3(x / 2.0f, -y / 2.0f, 0.0f)};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

AoeMeshGenerator::Placement AoeMeshGenerator::Place(Vec3 pos, Vec3 fromPos, Vec3 direction,
                                                    const SpellInfo::AreaOfEffect& area)
{
    const AreaOfEffectInfo& info = *area.aoeInfo;
    const std::array<float, 3>& p = area.areaParameters;
    if (info.zone == Zone::WorldSpaceArea)
        return {pos, std::nullopt,
                info.worldSpaceArea == AreaOfEffectInfo::WorldSpaceArea::Rect
                    ? GenerateRectAoe(p[0], p[1])
                    : GenerateCircleAoe(p[0], 360.0f)};
    if (info.directionalArea.progression == AreaOfEffectInfo::Progression::Projectile)
        return {fromPos, Math2D::LookAt2DRight(fromPos, pos), GenerateCircleAoe(p[1], 360.0f)};
    const float d = Distance(pos, fromPos);
    switch (info.directionalArea.shape)
    {
    case Shape::Line:
    {
        const Vec3 position = fromPos + direction * (p[0] / 2.0f);
        return {position, Math2D::LookAt2D(position, fromPos + direction * p[0]),
                GenerateRectAoe(p[1], p[0])};
    }
    case Shape::Angular:
        return {fromPos, SectorRotation(fromPos, fromPos + direction * p[0], p),
                GenerateCircleAoe(p[0], p[1])};
    case Shape::Orthogonal:
    case Shape::OrthogonalTargeted:
    {
        const Vec3 position =
            fromPos + direction * (info.directionalArea.shape == Shape::Orthogonal ? p[0] : d);
        return {position, Math2D::LookAt2D(position, position + direction), GenerateRectAoe(p[1], p[2])};
    }
    case Shape::Circle:
        return {pos + direction * p[0], std::nullopt, GenerateCircleAoe(p[1], 360.0f)};
    case Shape::CircleTargeted:
        return {fromPos + direction * d, std::nullopt, GenerateCircleAoe(p[1], 360.0f)};
    case Shape::AngularForward:
    {
        const float side = direction.x >= 0.0f ? 1.0f : -1.0f;
        return {fromPos, SectorRotation(fromPos, fromPos + Vec3(side * p[0], 0.0f, 0.0f), p),
                GenerateCircleAoe(p[0], p[1])};
    }
    }
    return {pos, std::nullopt, std::make_shared<Mesh>()};
}

Object* AoeMeshGenerator::GenerateAoeMesh(Vec3 position, Vec3 fromPosition, Vec3 direction,
                                          const SpellInfo::AreaOfEffect& area, bool autoDestroy)
{
    if (!area.aoeInfo)
        return nullptr;
    Object* container = m_container ? m_container.Get() : SpellVisualSystem::VisualRoot();
    Object* object = GetEngine().CreateObject("aoe", container);
    const Placement placement = Place(position, fromPosition, direction, area);
    object->transform().SetPosition(placement.position);
    if (placement.rotation)
        object->transform().SetRotation(*placement.rotation);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = placement.mesh;
    renderer->sortingOrder = m_sortingOrder;
    auto material = std::make_shared<Material>(m_aoeMaterial ? *m_aoeMaterial : *NewAreaMaterial());
    renderer->SetSharedMaterial(material);
    if (!autoDestroy)
    {
        material->SetFloat("_Opacity", m_opacity);
        return object;
    }
    const float authored = material->GetFloat("_Opacity").value_or(0.0f);
    material->SetFloat("_Opacity", m_opacity);
    Material* faded = material.get();
    Ref<Object> kept(object);
    GetEngine()
        .tweens()
        .To([faded] { return *faded->GetFloat("_Opacity"); },
            [faded](float value) { faded->SetFloat("_Opacity", value); }, authored, m_fadeDuration, faded)
        .SetEase(Ease::OutSine)
        .LinkTo(object->handleId())
        .OnComplete(
            [kept]
            {
                if (kept)
                    kept->engine().Destroy(kept.Get());
            });
    return object;
}

} // namespace ostrel
