// Fades and gates a whole subtree of the UI.
#pragma once

#include "engine/core/Component.h"

namespace ostrel
{

class Object;

// Fades and gates a whole subtree: its alpha multiplies every graphic below; when not
// `interactable` the controls below ignore touches (but still catch them); when not
// `blocksRaycasts` touches pass through the subtree to whatever lies beneath.
// `ignoreParentGroups` makes it the first group that counts, going up.
class CanvasGroup : public Component
{
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // 0..1; out-of-range values are clamped, a value that is not a number reads 0.
    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha);

    // False when a group on `object` or above it is not interactable (up to and including the
    // first that ignores its parents).
    static bool IsInteractable(const Object& object);

private:
    float m_alpha = 1.0f;
};

} // namespace ostrel
