// What a node tells the layout pass about its size, and how several sources on one node combine.
#pragma once

namespace ostrel
{

class RectTransform;

// What a node tells the layout pass about its size along an axis (0 = x, 1 = y): a minimum, a
// preferred size and a flexible share of spare room. Layout groups, texts and layout elements are
// sources; when several on one object say something, the highest priority wins (the largest value
// among equals). A value below 0 says nothing. Sources are read inside a layout walk: they must not
// add or remove components or objects.
class ALayoutSource
{
public:
    virtual ~ALayoutSource() = default;

    // Called children first, before the values of `axis` are read; the x axis is settled (sizes
    // set) before the y inputs are asked for, so a height may follow the width.
    virtual void CalculateLayoutInput(int axis) { (void)axis; }
    virtual float minSize(int axis) const = 0;
    virtual float preferredSize(int axis) const = 0;
    virtual float flexibleSize(int axis) const = 0;
    virtual int layoutPriority() const { return 0; }
    // True: the node's parent group leaves it where it is.
    virtual bool ignoreLayout() const { return false; }
};

// Reads the combined values of a node's enabled layout sources (0 when none says anything).
struct LayoutUtility
{
    struct Sizes
    {
        float min = 0.0f;
        float preferred = 0.0f; // never below the minimum
        float flexible = 0.0f;
    };
    static Sizes GetSizes(const RectTransform& node, int axis);
    static float GetMinSize(const RectTransform& node, int axis) { return GetSizes(node, axis).min; }
    static float GetPreferredSize(const RectTransform& node, int axis)
    {
        return GetSizes(node, axis).preferred;
    }
    static float GetFlexibleSize(const RectTransform& node, int axis)
    {
        return GetSizes(node, axis).flexible;
    }
    static bool IgnoresLayout(const RectTransform& node);
};

} // namespace ostrel
