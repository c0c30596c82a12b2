// Turns touches into UI events: hit tests, press, release, click and drags, and typed text for
// the focused input field.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <map>
#include <string_view>

namespace ostrel
{

class Engine;

// Turns touches into UI events. A press hit-tests the canvases (topmost graphic first, skipping
// what canvas groups let through) and sends pointer-down to the nearest handler up from the hit
// (or, with none, remembers the nearest click handler). Moving past `dragThreshold` from the
// press starts a drag on the nearest drag handler found at press: begin-drag, then drag on every
// move; a press object that is not the drag object then gets its pointer-up and loses its click.
// The release sends pointer-up, then click when the release lands on the same click handler and
// the touch is still eligible, then end-drag. Text typed while an input field has the focus goes
// to it. One event system serves the engine; positions are canvas units (y up).
//
// While an Input exists, the event system reads this frame's touches, typed text and the erase
// and enter keys in its frame hook (touch positions are y down on the canvas of the first root
// canvas' height). Tests may also
// call ProcessPointer directly.
class EventSystem : public Component
{
public:
    enum class PointerPhase
    {
        Down,
        Move,
        Up,
        Cancel, // the touch is lost: pointer-up and end-drag, no click
    };

    // Canvas units a touch must move from its press before a drag begins.
    float dragThreshold = 10.0f;

    // Handles one touch sample now. A move or release of a touch that never went down, or a second
    // press of a touch already down, is ignored.
    void ProcessPointer(int pointerId, PointerPhase phase, Vec2 position);
    void PointerDown(int pointerId, Vec2 position)
    {
        ProcessPointer(pointerId, PointerPhase::Down, position);
    }
    void PointerMove(int pointerId, Vec2 position)
    {
        ProcessPointer(pointerId, PointerPhase::Move, position);
    }
    void PointerUp(int pointerId, Vec2 position) { ProcessPointer(pointerId, PointerPhase::Up, position); }

    // The touch's state while it is down, or nullptr.
    const PointerEventData* pointer(int pointerId) const;
    // The topmost object whose graphic takes touches at `position`, or nullptr.
    Object* RaycastTop(Vec2 position) const;

    // The control that took the last press (input fields read keys while selected).
    Object* currentSelected() const { return m_selected.Get(); }
    void SetSelected(Object* object);

    // Keyboard input for the selected input field (UTF-8 text, the erase key, the enter key).
    void SubmitText(std::string_view text);
    void SubmitBackspace();
    void SubmitEnter();

    // The first active event system of the engine, or nullptr.
    static EventSystem* Current(const Engine& engine);

protected:
    void OnFrame() override;
    // Touches still down end as cancelled: no drag is left half done.
    void OnDeactivated() override;

private:
    void ReadInput();
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data, bool cancelled);

    std::map<int, PointerEventData> m_pointers;
    Ref<Object> m_selected;
};

} // namespace ostrel
