// The layout pass over a UI tree, run every frame and on demand.
#pragma once

namespace ostrel
{

class RectTransform;

// The layout pass: a pure function of the tree, run for every canvas in the engine's layout phase
// (after the late frame hooks, before drawing) and on demand. Per axis, x first: every layout
// source computes its inputs children first, then fitters and groups set sizes and positions
// parents first. Running it twice on an unchanged tree changes nothing.
struct LayoutRebuilder
{
    // Lays out `root`'s active subtree now, in its current box (the root's own size is what its
    // parent gave it, or what its fitter asks). For code that reads positions right after a
    // change (a filter that hides cards, a list that just got rows).
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

} // namespace ostrel
