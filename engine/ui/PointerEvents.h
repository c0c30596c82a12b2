// Pointer events of the UI: what a handler learns about a touch, and the handler interfaces a
// component implements to receive them. The event system calls a handler on the nearest object,
// from the touched graphic up, that has one.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

#include <utility>
#include <vector>

namespace ostrel
{

// One touch (or the mouse as finger 0) from press to release. Positions are canvas units.
struct PointerEventData
{
    int pointerId = 0;
    Vec2 position;
    // Movement since the previous event of this touch.
    Vec2 delta;
    Vec2 pressPosition;
    // The object whose graphic the touch hits now (empty over nothing).
    Ref<Object> pointerEnter;
    // The object that took the press (it gets up, and click when still eligible).
    Ref<Object> pointerPress;
    // The object that takes drag events (found at press; empty when nothing there drags).
    Ref<Object> pointerDrag;
    // True between begin-drag and end-drag.
    bool dragging = false;
    // False once a drag taken by another object than the press: no click at release.
    bool eligibleForClick = false;
};

class APointerDownHandler
{
public:
    virtual ~APointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class APointerUpHandler
{
public:
    virtual ~APointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class APointerClickHandler
{
public:
    virtual ~APointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class ABeginDragHandler
{
public:
    virtual ~ABeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class ADragHandler
{
public:
    virtual ~ADragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class AEndDragHandler
{
public:
    virtual ~AEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// Finds and calls handlers on the engine's objects.
struct ExecuteEvents
{
    // Calls `call(handler)` on every active and enabled component of `object` that implements
    // Handler, in component order. A handler that destroys the object ends the calls. Returns
    // true when some handler was called.
    template <typename Handler, typename Call>
    static bool Execute(Object& object, Call call)
    {
        std::vector<std::pair<Ref<Component>, Handler*>> handlers;
        for (const auto& component : object.components())
            if (component->IsActiveAndEnabled())
                if (auto* handler = dynamic_cast<Handler*>(component.get()))
                    handlers.emplace_back(Ref<Component>(component.get()), handler);
        for (auto& [alive, handler] : handlers)
            if (alive && alive->IsActiveAndEnabled())
                call(*handler);
        return !handlers.empty();
    }

    // The nearest object from `start` up (itself included) with an active and enabled Handler.
    template <typename Handler>
    static Object* GetEventHandler(Object* start)
    {
        for (Object* node = start; node; node = node->parent())
            if (node->activeInHierarchy() && HasHandler<Handler>(*node))
                return node;
        return nullptr;
    }

    // The same search strictly above `start`: what a child forwards an event to (a card inside
    // a scroll view handing its drag to the scroll view).
    template <typename Handler>
    static Object* GetParentEventHandler(const Object& start)
    {
        return GetEventHandler<Handler>(start.parent());
    }

    // Calls `call(handler)` on the nearest handler strictly above `start`; false when there is
    // none. E.g. ExecuteOnParent<ADragHandler>(card, [&](ADragHandler& h) { h.OnDrag(data); }).
    template <typename Handler, typename Call>
    static bool ExecuteOnParent(const Object& start, Call call)
    {
        Object* parent = GetParentEventHandler<Handler>(start);
        return parent && Execute<Handler>(*parent, call);
    }

    template <typename Handler>
    static bool HasHandler(const Object& object)
    {
        for (const auto& component : object.components())
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()))
                return true;
        return false;
    }
};

} // namespace ostrel
