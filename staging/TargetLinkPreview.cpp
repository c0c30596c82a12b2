#include "staging/TargetLinkPreview.h"

#include "engine/core/Engine.h"

#include <memory>

namespace ostrel
{

TargetLinkPreview* TargetLinkPreview::Create(Engine& engine, Object* parent)
{
    Object* object = engine.CreateObject("TargetLinkPreview", parent);
    auto* line = object->AddComponent<LineRenderer>();
    line->positions.resize(2);
    line->startWidth = 0.04f;
    line->endWidth = 0.04f;
    line->SetSharedMaterial(
        std::make_shared<Material>("TargetLine", std::vector<std::pair<std::string, MaterialValue>>{
                                                     {"_Color", Color::White()}, {"_MainTex", Vec2{}}}));
    auto* link = object->AddComponent<TargetLinkPreview>();
    link->m_lineRenderer = line;
    return link;
}

void TargetLinkPreview::Init(Object* from, Object* to, bool entitySide)
{
    m_from = from;
    m_to = to;
    m_entitySide = entitySide;
    LineRenderer* line = m_lineRenderer.Get();
    if (!line)
        return;
    const Color color = m_colors[entitySide ? 0 : 1];
    line->startColor = color;
    line->endColor = color;
    if (line->sharedMaterial())
        line->material().SetColor("_Color", color);
}

void TargetLinkPreview::OnLateFrame()
{
    LineRenderer* line = m_lineRenderer.Get();
    if (!line)
        return;
    m_offset -= 4.0f * GetEngine().time().deltaTime;
    if (line->sharedMaterial())
        line->material().SetVector("_MainTex", Vec2{m_offset, 0.0f});
    const Object* from = m_from.Get();
    if (!from)
        return;
    const Object* to = m_to ? m_to.Get() : from;
    const Vec3 lift{0.0f, m_entitySide ? kSideHeight : -kSideHeight, 0.0f};
    if (line->positionCount() < 2)
        line->positions.resize(2);
    line->useWorldSpace = true;
    line->SetPosition(0, from->transform().GetPosition() + lift);
    line->SetPosition(1, to->transform().GetPosition() + lift);
}

} // namespace ostrel
