#include "engine/ui/LayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/io/Assert.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostrel
{

namespace
{

float Along(Vec2 v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

// Cell counts come from floats; a huge or broken value must not overflow the int.
int ToCount(float value)
{
    if (!(value >= 1.0f))
        return 1;
    if (value >= static_cast<float>(std::numeric_limits<int>::max() / 2))
        return std::numeric_limits<int>::max() / 2;
    return static_cast<int>(value);
}

// For a count of at least 0 and a divisor of at least 1; never overflows.
int CeilDivide(int numerator, int denominator)
{
    return numerator / denominator + (numerator % denominator != 0 ? 1 : 0);
}

} // namespace

std::size_t LayoutGroup::Index(int axis)
{
    OSTREL_REQUIRE(axis == 0 || axis == 1, "an axis is 0 (x) or 1 (y)");
    return static_cast<std::size_t>(axis);
}

const std::vector<RectTransform*>& LayoutGroup::CollectChildren() const
{
    m_children.clear();
    for (RectTransform* child : ownRect().childRects())
        if (child->GetObject().activeInHierarchy() && !LayoutUtility::IgnoresLayout(*child))
            m_children.push_back(child);
    return m_children;
}

RectTransform& LayoutGroup::ownRect() const
{
    if (RectTransform* cached = m_rect.Get())
        return *cached;
    auto* rect = GetObject().GetComponent<RectTransform>();
    OSTREL_REQUIRE(rect, "a layout group sits on a UI node (with a RectTransform)");
    m_rect = rect;
    return *rect;
}

float LayoutGroup::PaddingAlong(int axis) const
{
    return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
}

float LayoutGroup::AlignmentOnAxis(int axis) const
{
    const Vec2 share = AnchorShare(childAlignment);
    return axis == 0 ? share.x : 1.0f - share.y;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpace, float available) const
{
    const float surplus = available - (requiredSpace + PaddingAlong(axis));
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size)
{
    if (axis == 0)
    {
        child.anchorMin.x = 0.0f;
        child.anchorMax.x = 0.0f;
        child.sizeDelta.x = size;
        child.anchoredPosition.x = position + size * child.pivot.x;
    }
    else
    {
        child.anchorMin.y = 1.0f;
        child.anchorMax.y = 1.0f;
        child.sizeDelta.y = size;
        child.anchoredPosition.y = -position - size * (1.0f - child.pivot.y);
    }
}

void LayoutGroup::SetTotals(int axis, float totalMin, float totalPreferred, float totalFlexible)
{
    m_totalMin[Index(axis)] = totalMin;
    m_totalPreferred[Index(axis)] = totalPreferred;
    m_totalFlexible[Index(axis)] = totalFlexible;
}

HorizontalOrVerticalLayoutGroup::ChildSizes
HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis) const
{
    ChildSizes sizes;
    if (controlsSize(axis))
    {
        const LayoutUtility::Sizes said = LayoutUtility::GetSizes(child, axis);
        sizes = {said.min, said.preferred, said.flexible};
    }
    else
    {
        sizes.min = Along(child.size(), axis);
        sizes.preferred = sizes.min;
    }
    if (forcesExpand(axis))
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis)
{
    const float paddingSum = PaddingAlong(axis);
    float totalMin = paddingSum;
    float totalPreferred = paddingSum;
    float totalFlexible = 0.0f;
    const bool across = IsCrossAxis(axis);
    const auto& children = CollectChildren();
    for (const RectTransform* child : children)
    {
        const ChildSizes sizes = GetChildSizes(*child, axis);
        if (across)
        {
            totalMin = std::max(totalMin, sizes.min + paddingSum);
            totalPreferred = std::max(totalPreferred, sizes.preferred + paddingSum);
            totalFlexible = std::max(totalFlexible, sizes.flexible);
        }
        else
        {
            totalMin += sizes.min + spacing;
            totalPreferred += sizes.preferred + spacing;
            totalFlexible += sizes.flexible;
        }
    }
    if (!across && !children.empty())
    {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis)
{
    const float size = Along(ownRect().size(), axis);
    const float alignment = AlignmentOnAxis(axis);
    const auto& children = CollectChildren();
    if (IsCrossAxis(axis))
    {
        const float inner = size - PaddingAlong(axis);
        for (RectTransform* child : children)
        {
            const ChildSizes sizes = GetChildSizes(*child, axis);
            const float upper = sizes.flexible > 0.0f ? size : sizes.preferred;
            const float space = std::clamp(inner, sizes.min, std::max(sizes.min, upper));
            const float start = GetStartOffset(axis, space, size);
            if (controlsSize(axis))
                SetChildAlongAxis(*child, axis, start, space);
            else
            {
                const float own = Along(child->size(), axis);
                SetChildAlongAxis(*child, axis, start + (space - own) * alignment, own);
            }
        }
        return;
    }

    float position = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0.0f;
    const float surplus = size - preferredSize(axis);
    if (surplus > 0.0f)
    {
        if (flexibleSize(axis) == 0.0f)
            position = GetStartOffset(axis, preferredSize(axis) - PaddingAlong(axis), size);
        else
            flexibleMultiplier = surplus / flexibleSize(axis);
    }
    float minToPreferred = 0.0f;
    if (minSize(axis) != preferredSize(axis))
        minToPreferred =
            std::clamp((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)), 0.0f, 1.0f);

    for (RectTransform* child : children)
    {
        const ChildSizes sizes = GetChildSizes(*child, axis);
        const float childSize =
            sizes.min + (sizes.preferred - sizes.min) * minToPreferred + sizes.flexible * flexibleMultiplier;
        if (controlsSize(axis))
            SetChildAlongAxis(*child, axis, position, childSize);
        else
        {
            const float own = Along(child->size(), axis);
            SetChildAlongAxis(*child, axis, position + (childSize - own) * alignment, own);
        }
        position += childSize + spacing;
    }
}

int GridLayoutGroup::CellsThatFit(int axis) const
{
    const float step = Along(cellSize, axis) + Along(spacing, axis);
    const float inner = Along(ownRect().size(), axis) - PaddingAlong(axis) + Along(spacing, axis);
    if (step <= 0.0f)
        return std::numeric_limits<int>::max() / 2;
    return ToCount(std::floor((inner + 0.001f) / step));
}

void GridLayoutGroup::CalculateLayoutInput(int axis)
{
    const int cells = static_cast<int>(CollectChildren().size());
    const float cell = Along(cellSize, axis);
    const float gap = Along(spacing, axis);
    int minimum = 1;
    int preferred = 1;
    if (axis == 0)
    {
        if (constraint == Constraint::FixedColumnCount)
            minimum = preferred = count();
        else if (constraint == Constraint::FixedRowCount)
            minimum = preferred = std::max(1, CeilDivide(cells, count()));
        else
            preferred = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(cells)))));
    }
    else
    {
        if (constraint == Constraint::FixedColumnCount)
            minimum = CeilDivide(cells, count());
        else if (constraint == Constraint::FixedRowCount)
            minimum = count();
        else
            minimum = CeilDivide(cells, CellsThatFit(0));
        preferred = minimum;
    }
    const auto span = [&](int n)
    { return PaddingAlong(axis) + (n > 0 ? (cell + gap) * static_cast<float>(n) - gap : 0.0f); };
    SetTotals(axis, span(minimum), span(preferred), -1.0f);
}

void GridLayoutGroup::SetLayout(int axis)
{
    const auto& children = CollectChildren();
    const int cells = static_cast<int>(children.size());
    if (cells == 0)
        return;
    int columns = 1;
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount)
    {
        columns = count();
        rows = CeilDivide(cells, columns);
    }
    else if (constraint == Constraint::FixedRowCount)
    {
        rows = count();
        columns = CeilDivide(cells, rows);
    }
    else
    {
        columns = CellsThatFit(0);
        rows = CellsThatFit(1);
    }
    const int perLine = std::max(1, startAxis == Axis::Horizontal ? columns : rows);
    const int lines = CeilDivide(cells, perLine);
    const int usedColumns =
        startAxis == Axis::Horizontal ? std::clamp(columns, 1, cells) : std::clamp(columns, 1, lines);
    const int usedRows =
        startAxis == Axis::Horizontal ? std::clamp(rows, 1, lines) : std::clamp(rows, 1, cells);
    const int used = axis == 0 ? usedColumns : usedRows;

    const float cell = Along(cellSize, axis);
    const float gap = Along(spacing, axis);
    const float required = cell * static_cast<float>(used) + gap * static_cast<float>(used - 1);
    const float start = GetStartOffset(axis, required, Along(ownRect().size(), axis));
    for (int i = 0; i < cells; ++i)
    {
        const bool alongLine = (startAxis == Axis::Horizontal) == (axis == 0);
        const int slot = alongLine ? i % perLine : i / perLine;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], axis,
                          start + (cell + gap) * static_cast<float>(slot), cell);
    }
}

} // namespace ostrel
