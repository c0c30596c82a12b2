#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/io/Assert.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <vector>

namespace ostrel
{

namespace
{

struct PassState
{
    std::uint64_t pass = 0;
    int depth = 0;
};

PassState& Passes()
{
    static PassState state;
    return state;
}

float SafeInverse(float scale)
{
    return scale != 0.0f ? 1.0f / scale : 0.0f;
}

} // namespace

RectTransform* RectTransform::parentRect() const
{
    Object* parent = GetObject().parent();
    if (!parent)
        return nullptr;
    if (parent->handleId() == m_parentObject)
        if (RectTransform* cached = m_parentRect.Get())
            return cached;
    RectTransform* rect = parent->GetComponent<RectTransform>();
    m_parentObject = parent->handleId();
    m_parentRect = rect;
    return rect;
}

RectTransform::PassScope::PassScope()
{
    if (Passes().depth++ == 0)
        ++Passes().pass;
}

RectTransform::PassScope::~PassScope()
{
    --Passes().depth;
}

std::uint64_t RectTransform::CurrentPass()
{
    return Passes().depth > 0 ? Passes().pass : 0;
}

bool RectTransform::PartsAreCurrent() const
{
    if (!m_partsRead)
        return false;
    const std::uint64_t pass = CurrentPass();
    if (pass != 0 && m_partsPass == pass)
        return true;
    std::size_t next = 0;
    for (const auto& component : GetObject().components())
    {
        if (component->IsDestroyed())
            continue;
        if (next >= m_partIds.size() || m_partIds[next] != component->handleId())
            return false;
        ++next;
    }
    if (next != m_partIds.size())
        return false;
    m_partsPass = pass;
    return true;
}

const RectTransform::Parts& RectTransform::parts() const
{
    if (PartsAreCurrent())
        return m_parts;
    m_parts = {};
    m_partIds.clear();
    for (const auto& owned : GetObject().components())
    {
        Component* component = owned.get();
        if (component->IsDestroyed())
            continue;
        m_partIds.push_back(component->handleId());
        if (auto* graphic = dynamic_cast<AGraphic*>(component))
            m_parts.graphics.push_back(graphic);
        if (auto* source = dynamic_cast<ALayoutSource*>(component))
            m_parts.layoutSources.emplace_back(component, source);
        if (auto* group = dynamic_cast<LayoutGroup*>(component))
            m_parts.layoutGroups.push_back(group);
        if (auto* fitter = dynamic_cast<ContentSizeFitter*>(component))
            m_parts.fitters.push_back(fitter);
        if (auto* canvasGroup = dynamic_cast<CanvasGroup*>(component))
            m_parts.canvasGroups.push_back(canvasGroup);
        if (auto* mask = dynamic_cast<RectMask*>(component); mask && !m_parts.mask)
            m_parts.mask = mask;
        if (auto* scroll = dynamic_cast<ScrollRect*>(component); scroll && !m_parts.scrollRect)
            m_parts.scrollRect = scroll;
    }
    m_partsRead = true;
    m_partsPass = CurrentPass();
    return m_parts;
}

bool RectTransform::ChildrenAreCurrent() const
{
    const auto& children = GetObject().children();
    if (!m_childrenRead || children.size() != m_childEntries.size())
        return false;
    const std::uint64_t pass = CurrentPass();
    if (pass != 0 && m_childrenPass == pass)
        return true;
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        const ChildEntry& entry = m_childEntries[i];
        if (children[i]->handleId() != entry.object)
            return false;
        if (entry.rect.id())
        {
            if (!entry.rect) // its box was destroyed
                return false;
        }
        else if (children[i]->GetComponent<RectTransform>()) // it became a UI node
            return false;
    }
    m_childrenPass = pass;
    return true;
}

const std::vector<RectTransform*>& RectTransform::childRects() const
{
    if (ChildrenAreCurrent())
        return m_childRects;
    m_childEntries.clear();
    m_childRects.clear();
    for (Object* child : GetObject().children())
    {
        RectTransform* rect = child->GetComponent<RectTransform>();
        m_childEntries.push_back({child->handleId(), rect});
        if (rect)
            m_childRects.push_back(rect);
    }
    m_childrenRead = true;
    m_childrenPass = CurrentPass();
    return m_childRects;
}

UiRect RectTransform::rect() const
{
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->size() : Vec2{};
    const Vec2 size{parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                    parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    OSTREL_REQUIRE(axis == 0 || axis == 1, "an axis is 0 (x) or 1 (y)");
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->size() : Vec2{};
    if (axis == 0)
        sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
}

Vec2 RectTransform::localScale() const
{
    const Vec3& scale = GetTransform().localScale;
    return {scale.x, scale.y};
}

void RectTransform::SetLocalScale(Vec2 scale)
{
    GetTransform().localScale = Vec3{scale.x, scale.y, GetTransform().localScale.z};
}

RectTransform::Frame RectTransform::FrameUnder(const RectTransform* parent, const Frame& parentFrame) const
{
    const Vec2 parentSize = parent ? parentFrame.size : Vec2{};
    const Vec2 parentMin =
        parent ? Vec2{-parentSize.x * parent->pivot.x, -parentSize.y * parent->pivot.y} : Vec2{};
    const Vec2 anchorShare{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                           anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    const Vec2 local{parentMin.x + parentSize.x * anchorShare.x + anchoredPosition.x,
                     parentMin.y + parentSize.y * anchorShare.y + anchoredPosition.y};
    const Vec2 base = parent ? parentFrame.scale : Vec2{1.0f, 1.0f};
    const Vec2 origin = parent ? parentFrame.origin : Vec2{};
    const Vec2 own = localScale();
    Frame frame;
    frame.origin = {origin.x + base.x * local.x, origin.y + base.y * local.y};
    frame.scale = {base.x * own.x, base.y * own.y};
    frame.size = {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                  parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return frame;
}

RectTransform::Frame RectTransform::ComputeFrame() const
{
    std::vector<const RectTransform*> chain;
    for (const RectTransform* node = this; node; node = node->parentRect())
        chain.push_back(node);
    Frame frame;
    const RectTransform* parent = nullptr;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        frame = (*it)->FrameUnder(parent, frame);
        parent = *it;
    }
    return frame;
}

UiRect RectTransform::WorldRect(const Frame& frame) const
{
    const Vec2 a{frame.origin.x - pivot.x * frame.size.x * frame.scale.x,
                 frame.origin.y - pivot.y * frame.size.y * frame.scale.y};
    const Vec2 b{a.x + frame.size.x * frame.scale.x, a.y + frame.size.y * frame.scale.y};
    // A negative scale mirrors the box; the rectangle still runs from its lower to its upper corner.
    return UiRect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                              {std::max(a.x, b.x), std::max(a.y, b.y)});
}

UiRect RectTransform::GetWorldRect() const
{
    return WorldRect(ComputeFrame());
}

Vec2 RectTransform::LocalToCanvas(Vec2 local) const
{
    const Frame frame = ComputeFrame();
    return {frame.origin.x + frame.scale.x * local.x, frame.origin.y + frame.scale.y * local.y};
}

Vec2 RectTransform::CanvasToLocal(Vec2 canvas) const
{
    const Frame frame = ComputeFrame();
    return {(canvas.x - frame.origin.x) * SafeInverse(frame.scale.x),
            (canvas.y - frame.origin.y) * SafeInverse(frame.scale.y)};
}

Vec2 RectTransform::lossyScale() const
{
    return ComputeFrame().scale;
}

void RectTransform::SetPinned(Vec2 anchorAndPivot, Vec2 position, Vec2 size)
{
    anchorMin = anchorAndPivot;
    anchorMax = anchorAndPivot;
    pivot = anchorAndPivot;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::SetStretchToParent()
{
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {};
    sizeDelta = {};
}

} // namespace ostrel
