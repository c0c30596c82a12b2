// Layout groups: rows, columns and grids that place the children of their node.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

#include <array>
#include <vector>

namespace ostrel
{

// Layout groups place the active children of their node in sibling order (children that are
// inactive, have no box, or ignore layout are left out and left alone). A placed child is anchored
// at its parent's upper-left corner. The group is also a layout source: its minimum and preferred
// sizes are what its children need.
class LayoutGroup : public Component, public ALayoutSource
{
public:
    UiEdges padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children along `axis` (0 = x, 1 = y) inside this node's current box. The layout
    // pass calls it after CalculateLayoutInput of the same axis.
    virtual void SetLayout(int axis) = 0;

    float minSize(int axis) const override { return m_totalMin[Index(axis)]; }
    float preferredSize(int axis) const override { return m_totalPreferred[Index(axis)]; }
    float flexibleSize(int axis) const override { return m_totalFlexible[Index(axis)]; }

protected:
    static std::size_t Index(int axis);
    // The children this group places, in sibling order (valid until the next call).
    const std::vector<RectTransform*>& CollectChildren() const;
    RectTransform& ownRect() const;
    float PaddingAlong(int axis) const;
    // The offset from the upper-left inner corner at which `requiredSpace` (padding excluded)
    // starts inside `available` (this node's size along the axis), by the child alignment.
    float GetStartOffset(int axis, float requiredSpace, float available) const;
    // The alignment share along an axis, measured from the left (x) or the top (y).
    float AlignmentOnAxis(int axis) const;
    // Puts the child's box at `position` (from this node's upper-left corner, downwards for y)
    // with `size` along the axis.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);

    void SetTotals(int axis, float totalMin, float totalPreferred, float totalFlexible);

private:
    mutable Ref<RectTransform> m_rect;
    mutable std::vector<RectTransform*> m_children;
    std::array<float, 2> m_totalMin{};
    std::array<float, 2> m_totalPreferred{};
    std::array<float, 2> m_totalFlexible{};
};

// A row or a column. With `childControl*` the group sizes its children from their layout values
// (spare room goes to flexible children); without, it keeps their sizes. `childForceExpand*`
// counts every child as flexible at least 1.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}

private:
    struct ChildSizes
    {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    ChildSizes GetChildSizes(const RectTransform& child, int axis) const;
    bool controlsSize(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool forcesExpand(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    // True when `axis` runs across the group (y for a row, x for a column).
    bool IsCrossAxis(int axis) const { return m_vertical != (axis == 1); }

    bool m_vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of one size in rows (or columns), from the upper-left corner.
class GridLayoutGroup : public LayoutGroup
{
public:
    enum class Axis
    {
        Horizontal, // fill a row, then the next
        Vertical,   // fill a column, then the next
    };
    enum class Constraint
    {
        Flexible,         // as many columns as fit the width
        FixedColumnCount, // `constraintCount` columns
        FixedRowCount,    // `constraintCount` rows
    };

    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    // At least 1 counts; lower values behave as 1.
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    int count() const { return constraintCount < 1 ? 1 : constraintCount; }
    // How many cells fit along an axis of the current box (at least 1).
    int CellsThatFit(int axis) const;
};

} // namespace ostrel
