#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace ostrel
{

namespace
{

// What the walk carries from a node to its children.
struct WalkState
{
    const RectTransform* parent = nullptr;
    RectTransform::Frame frame;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool clipped = false;
    UiRect clip;
};

void ApplyGroups(const RectTransform::Parts& parts, WalkState& state)
{
    for (const CanvasGroup* group : parts.canvasGroups)
    {
        if (!group->IsEnabled() || group->IsDestroyed())
            continue;
        if (group->ignoreParentGroups)
        {
            state.alpha = 1.0f;
            state.blocksRaycasts = true;
        }
        state.alpha *= group->alpha();
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
}

bool ClipsFor(const ScrollRect* scroll, const RectTransform& rect)
{
    return scroll && scroll->IsActiveAndEnabled() && scroll->viewRect() == &rect;
}

// True when `rect` clips what lies below it: a mask, or the viewport of a scroll view (on the
// node itself or on its parent).
bool ClipsChildren(const RectTransform& rect, const RectTransform::Parts& parts, const RectTransform* parent)
{
    if (parts.mask && parts.mask->IsActiveAndEnabled())
        return true;
    return ClipsFor(parts.scrollRect, rect) || (parent && ClipsFor(parent->parts().scrollRect, rect));
}

// Visits every active UI node from `rect` down, parents first, with the node's box.
template <typename Visit>
void Walk(const RectTransform& rect, WalkState state, Visit& visit)
{
    if (!rect.GetObject().activeInHierarchy())
        return;
    const RectTransform* parent = state.parent;
    const RectTransform::Parts& parts = rect.parts();
    state.frame = rect.FrameUnder(parent, state.frame);
    state.parent = &rect;
    ApplyGroups(parts, state);
    const UiRect box = rect.WorldRect(state.frame);
    visit(parts, rect, box, state);
    if (ClipsChildren(rect, parts, parent))
    {
        state.clip = state.clipped ? UiRect::Intersect(state.clip, box) : box;
        state.clipped = true;
    }
    for (const RectTransform* child : rect.childRects())
        Walk(*child, state, visit);
}

template <typename Visit>
void ForEachGraphic(const RectTransform::Parts& parts, Visit visit)
{
    for (AGraphic* graphic : parts.graphics)
        if (graphic->IsActiveAndEnabled())
            visit(*graphic);
}

// The walk's state at a tree's top: the frame of whatever box holds it.
WalkState StartState(const RectTransform& top)
{
    WalkState state;
    if (const RectTransform* parent = top.parentRect())
    {
        state.parent = parent;
        state.frame = parent->ComputeFrame();
    }
    return state;
}

// From the UI's y-up space to the draw list's y-down one.
DrawRect ToDrawRect(const UiRect& rect, float canvasHeight)
{
    return {rect.x, canvasHeight - (rect.y + rect.height), rect.width, rect.height};
}

DrawRect ToDrawUv(const UiRect& uv)
{
    return {uv.x, 1.0f - (uv.y + uv.height), uv.width, uv.height};
}

TextCommand::HorizontalAlign HorizontalOf(TextAnchor anchor)
{
    const float share = AnchorShare(anchor).x;
    return share == 0.0f   ? TextCommand::HorizontalAlign::Left
           : share == 1.0f ? TextCommand::HorizontalAlign::Right
                           : TextCommand::HorizontalAlign::Center;
}

TextCommand::VerticalAlign VerticalOf(TextAnchor anchor)
{
    const float share = AnchorShare(anchor).y;
    return share == 1.0f   ? TextCommand::VerticalAlign::Top
           : share == 0.0f ? TextCommand::VerticalAlign::Bottom
                           : TextCommand::VerticalAlign::Middle;
}

// Active canvases in activation order: hit tests run on every touch, and a search of every
// component of the engine for canvases would cost more than the hit test itself.
std::vector<Canvas*>& ActiveCanvases()
{
    static std::vector<Canvas*> canvases;
    return canvases;
}

bool Overlaps(const UiRect& a, const UiRect& b)
{
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

} // namespace

bool Canvas::isRootCanvas() const
{
    for (const Object* node = GetObject().parent(); node; node = node->parent())
        if (node->GetComponent<Canvas>())
            return false;
    return true;
}

void Canvas::Layout()
{
    auto* rect = GetObject().GetComponent<RectTransform>();
    if (!rect)
        return;
    // A nested canvas is laid out with the tree it sits in.
    if (!isRootCanvas())
        return;
    HookDrawing();
    rect->SetPinned({0.0f, 0.0f}, {0.0f, 0.0f}, referenceSize);
    rect->SetLocalScale({1.0f, 1.0f});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void Canvas::CollectDrawCommands(UiDrawList& out) const
{
    const RectTransform* top = GetObject().GetComponent<RectTransform>();
    if (!top)
        return;
    auto visit = [&out](const RectTransform::Parts& parts, const RectTransform& rect, const UiRect& box,
                        const WalkState& state)
    {
        if (state.alpha <= 0.0f || (state.clipped && !Overlaps(box, state.clip)))
            return;
        const AGraphic::DrawContext context{out,         box,           rect.pivot, state.frame.scale,
                                            state.alpha, state.clipped, state.clip};
        ForEachGraphic(parts, [&context](const AGraphic& graphic) { graphic.Draw(context); });
    };
    const RectTransform::PassScope pass;
    Walk(*top, StartState(*top), visit);
}

void Canvas::Raycast(Vec2 point, std::vector<RaycastResult>& hits) const
{
    const RectTransform* top = GetObject().GetComponent<RectTransform>();
    if (!top)
        return;
    auto visit = [point, &hits](const RectTransform::Parts& parts, const RectTransform&, const UiRect& box,
                                const WalkState& state)
    {
        if (!state.blocksRaycasts || !box.Contains(point) || (state.clipped && !state.clip.Contains(point)))
            return;
        ForEachGraphic(parts,
                       [&hits](AGraphic& graphic)
                       {
                           if (graphic.raycastTarget)
                               hits.push_back({&graphic.GetObject(), &graphic});
                       });
    };
    const RectTransform::PassScope pass;
    Walk(*top, StartState(*top), visit);
}

std::vector<Canvas*> Canvas::RootCanvases(const Engine& engine)
{
    std::vector<Canvas*> canvases = ActiveCanvases();
    std::erase_if(canvases, [&engine](const Canvas* canvas)
                  { return &canvas->GetEngine() != &engine || !canvas->isRootCanvas(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

void Canvas::DrawAll(const Engine& engine, UiDrawList& out)
{
    for (const Canvas* canvas : RootCanvases(engine))
        canvas->CollectDrawCommands(out);
}

std::vector<Canvas::RaycastResult> Canvas::RaycastAll(const Engine& engine, Vec2 point)
{
    std::vector<RaycastResult> hits;
    for (const Canvas* canvas : RootCanvases(engine))
        canvas->Raycast(point, hits);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::optional<Vec2> Canvas::FindNodeInputPoint(const Engine& engine, const std::string& name)
{
    for (const Canvas* canvas : RootCanvases(engine))
    {
        const RectTransform* top = canvas->GetObject().GetComponent<RectTransform>();
        if (!top)
            continue;
        std::optional<Vec2> found;
        auto visit = [&name, &found](const RectTransform::Parts&, const RectTransform& rect,
                                     const UiRect& box, const WalkState&)
        {
            if (!found && rect.GetObject().name() == name)
                found = box.center();
        };
        const RectTransform::PassScope pass;
        Walk(*top, StartState(*top), visit);
        if (found)
            return Vec2{found->x, canvas->referenceSize.y - found->y};
    }
    return std::nullopt;
}

void Canvas::AddToDrawList(const UiDrawList& commands, float canvasHeight, int order, DrawList& list)
{
    const DrawSortKey key{DrawList::kOverlayCamera, 0, order, 0};
    for (const UiDrawCommand& command : commands)
    {
        std::optional<DrawRect> clip;
        if (command.clipped)
            clip = ToDrawRect(command.clip, canvasHeight);
        if (command.kind == UiDrawCommand::Kind::Text)
        {
            TextCommand text;
            text.text = command.text;
            text.font = command.font;
            text.fontSize = static_cast<float>(command.fontSize);
            text.color = command.textColor;
            text.rect = ToDrawRect(command.quad.rect, canvasHeight);
            text.horizontalAlign = HorizontalOf(command.alignment);
            text.verticalAlign = VerticalOf(command.alignment);
            text.richText = command.richText;
            list.AddText(key, std::move(text), clip);
            continue;
        }
        QuadCommand quad;
        quad.sprite = command.texture;
        quad.rect = ToDrawRect(command.quad.rect, canvasHeight);
        quad.uv = ToDrawUv(command.quad.uv);
        const auto& corners = command.quad.colors; // bottom-left, top-left, top-right, bottom-right
        quad.cornerColors = {corners[1], corners[2], corners[3], corners[0]};
        list.AddQuad(key, std::move(quad), clip);
    }
}

void Canvas::OnActivated()
{
    ActiveCanvases().push_back(this);
    m_layoutToken = GetEngine().layoutPhase.Add(*this, [this] { Layout(); });
    HookDrawing();
}

void Canvas::HookDrawing()
{
    // A render system made after the canvas (start-up order) is joined at the next layout. The
    // subscription is never removed by token (a later render system's tokens could match it); it
    // ends with the canvas, and draws nothing while the canvas is inactive or nested.
    if (!RenderSystem::Exists() || &RenderSystem::Current() == m_drawSystem)
        return;
    RenderSystem& system = RenderSystem::Current();
    m_drawSystem = &system;
    system.collectOverlay.Add(*this,
                              [this](DrawList& list)
                              {
                                  if (!IsActiveAndEnabled() || !isRootCanvas())
                                      return;
                                  m_commands.clear();
                                  CollectDrawCommands(m_commands);
                                  AddToDrawList(m_commands, referenceSize.y, sortingOrder, list);
                              });
}

void Canvas::OnDeactivated()
{
    std::erase(ActiveCanvases(), this);
    GetEngine().layoutPhase.Remove(m_layoutToken);
    m_layoutToken = 0;
}

} // namespace ostrel
