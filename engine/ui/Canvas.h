// The root of a UI tree: a screen-space box of `referenceSize` canvas units (y up, origin at the
// lower-left corner), laid out every frame and drawn on the render system's overlay.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/ui/UiDrawCommand.h"

#include <optional>
#include <string>
#include <vector>

namespace ostrel
{

class AGraphic;
class DrawList;
class Engine;
class Object;

// A screen-space box of `referenceSize` canvas units (y up, origin at the lower-left corner) that
// every frame lays out its tree in the engine's layout phase and, while a render system exists,
// adds its tree to the frame's overlay. Canvases draw in `sortingOrder` (then activation order),
// each tree parents before children and siblings in order; hit tests see the same order reversed.
// A canvas inside another canvas's tree is just part of it.
class Canvas : public Component
{
public:
    Vec2 referenceSize{540.0f, 960.0f};
    int sortingOrder = 0;

    // What a touch hit: valid until the tree next changes (use it at once).
    struct RaycastResult
    {
        Object* object = nullptr;
        AGraphic* graphic = nullptr;
    };

    // True when no canvas sits above this one in the tree.
    bool isRootCanvas() const;

    // Sizes the canvas box and lays out its tree (see LayoutRebuilder).
    void Layout();
    // Appends this tree's draw commands, back to front.
    void CollectDrawCommands(UiDrawList& out) const;
    // Appends the raycast targets under `point` (canvas units), back to front.
    void Raycast(Vec2 point, std::vector<RaycastResult>& hits) const;

    // Root canvases of `engine` that are active and enabled, in drawing order.
    static std::vector<Canvas*> RootCanvases(const Engine& engine);
    // Every canvas' commands in drawing order.
    static void DrawAll(const Engine& engine, UiDrawList& out);
    // Converts UI commands (y up) into overlay commands of the render system's draw list (y down)
    // on a canvas `canvasHeight` units tall, sorting at `order` on the overlay camera.
    static void AddToDrawList(const UiDrawList& commands, float canvasHeight, int order, DrawList& list);
    // Every raycast target under `point`, topmost first.
    static std::vector<RaycastResult> RaycastAll(const Engine& engine, Vec2 point);
    // The centre of the first active UI node called `name` (root canvases in drawing order, each
    // tree depth first) in the input layer's coordinates (canvas units, y down), for test drivers
    // that click nodes by name; nothing when there is none.
    [[nodiscard]] static std::optional<Vec2> FindNodeInputPoint(const Engine& engine,
                                                                const std::string& name);

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void HookDrawing();

    EventToken m_layoutToken = 0;
    // The render system whose overlay this canvas joined (compared, never dereferenced after).
    const void* m_drawSystem = nullptr;
    // Reused every frame so drawing allocates little once warm.
    UiDrawList m_commands;
};

} // namespace ostrel
