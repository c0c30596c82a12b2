// The box of a UI node: anchors and pivot as shares of the parent's box, an anchored position and a
// size delta in canvas units; the scale is the object's transform scale (x and y). Every UI node
// carries one; a node whose parent has none is a root placed at its anchored position.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/ui/UiRect.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace ostrel
{

class AGraphic;
class ALayoutSource;
class CanvasGroup;
class ContentSizeFitter;
class LayoutGroup;
class RectMask;
class ScrollRect;

class RectTransform : public Component
{
public:
    // Anchors: where the box's corners hang in the parent's box (0..1 each axis; equal min and
    // max pin a point, different ones stretch with the parent).
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    // The point of the box that the anchored position places (0..1 of its own size).
    Vec2 pivot{0.5f, 0.5f};
    // Pivot offset from the anchor reference point, in parent units.
    Vec2 anchoredPosition;
    // Size beyond what the anchors span: with equal anchors it is the size itself.
    Vec2 sizeDelta{100.0f, 100.0f};

    // The parent's RectTransform, or nullptr for a root.
    RectTransform* parentRect() const;

    // The box in its own space, relative to its pivot (units of this node, before its scale).
    UiRect rect() const;
    Vec2 size() const { return rect().size(); }
    // Sets sizeDelta so that the size along the axis (0 = x, 1 = y) becomes `size`, whatever the
    // anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    Vec2 localScale() const;
    void SetLocalScale(Vec2 scale);

    // The box in canvas units, with every scale up the chain applied (no rotation in the UI).
    UiRect GetWorldRect() const;
    // The canvas point of a point given in this node's pivot space, and back. A zero scale
    // somewhere up the chain maps every canvas point to the pivot.
    Vec2 LocalToCanvas(Vec2 local) const;
    Vec2 CanvasToLocal(Vec2 canvas) const;
    // The combined scale of this node and every parent.
    Vec2 lossyScale() const;

    // Shorthand for a fixed-size box pinned at one point of its parent (anchors and pivot).
    void SetPinned(Vec2 anchorAndPivot, Vec2 position, Vec2 size);
    // Shorthand for a box filling its parent, inset by nothing.
    void SetStretchToParent();

    // Where a node stands in canvas space: the canvas point of its pivot, its combined scale and
    // its own size. The UI walk computes these parents first, so each node costs O(1).
    struct Frame
    {
        Vec2 origin;
        Vec2 scale{1.0f, 1.0f};
        Vec2 size;
    };
    // This node's frame from its parent's (nullptr parent: this node is a root).
    Frame FrameUnder(const RectTransform* parent, const Frame& parentFrame) const;
    // Walks the chain from the root down once, so a deep node costs its depth, not its square.
    Frame ComputeFrame() const;
    // The box in canvas units for this node's frame.
    UiRect WorldRect(const Frame& frame) const;

    // The UI components on this node's object, typed once. The lists are re-read when the
    // object's components change (compared by id, so a reused address never passes for the old
    // component); whether each one is enabled is for the reader to check. Valid until the
    // object's components next change.
    struct Parts
    {
        std::vector<AGraphic*> graphics;
        std::vector<std::pair<const Component*, ALayoutSource*>> layoutSources;
        std::vector<LayoutGroup*> layoutGroups;
        std::vector<ContentSizeFitter*> fitters;
        std::vector<CanvasGroup*> canvasGroups;
        RectMask* mask = nullptr;
        ScrollRect* scrollRect = nullptr;
    };
    const Parts& parts() const;
    // The boxes of the child objects that are UI nodes (active or not), in sibling order;
    // re-read when the children change. Valid until they next change.
    const std::vector<RectTransform*>& childRects() const;

    // Marks a walk over the tree (layout, drawing, a hit test) during which no component or child
    // is added or removed: each node's lists are then checked once per walk instead of at every
    // read. Nested scopes join the outer one.
    class PassScope
    {
    public:
        PassScope();
        ~PassScope();
        PassScope(const PassScope&) = delete;
        PassScope& operator=(const PassScope&) = delete;
    };

private:
    static std::uint64_t CurrentPass();

    bool PartsAreCurrent() const;
    bool ChildrenAreCurrent() const;

    mutable Parts m_parts;
    mutable std::vector<HandleId> m_partIds;
    mutable bool m_partsRead = false;
    mutable std::uint64_t m_partsPass = 0;
    mutable std::uint64_t m_childrenPass = 0;
    struct ChildEntry
    {
        HandleId object;
        Ref<RectTransform> rect;
    };
    mutable std::vector<ChildEntry> m_childEntries;
    mutable std::vector<RectTransform*> m_childRects;
    mutable bool m_childrenRead = false;
    mutable HandleId m_parentObject;
    mutable Ref<RectTransform> m_parentRect;
};

} // namespace ostrel
