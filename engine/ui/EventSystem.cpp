#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace ostrel
{

void EventSystem::ProcessPointer(int pointerId, PointerPhase phase, Vec2 position)
{
    auto found = m_pointers.find(pointerId);
    if (phase == PointerPhase::Down)
    {
        if (found != m_pointers.end())
            return;
        PointerEventData& data = m_pointers[pointerId];
        data.pointerId = pointerId;
        data.position = position;
        data.pressPosition = position;
        Press(data);
        return;
    }
    if (found == m_pointers.end())
        return;
    PointerEventData& data = found->second;
    data.delta = position - data.position;
    data.position = position;
    if (phase == PointerPhase::Move)
        Move(data);
    else
    {
        Release(data, phase == PointerPhase::Cancel);
        m_pointers.erase(pointerId);
    }
}

const PointerEventData* EventSystem::pointer(int pointerId) const
{
    const auto found = m_pointers.find(pointerId);
    return found != m_pointers.end() ? &found->second : nullptr;
}

Object* EventSystem::RaycastTop(Vec2 position) const
{
    const auto hits = Canvas::RaycastAll(GetEngine(), position);
    return hits.empty() ? nullptr : hits.front().object;
}

void EventSystem::SetSelected(Object* object)
{
    if (m_selected == object)
        return;
    Object* previous = m_selected.Get();
    m_selected = object;
    if (previous)
        ExecuteEvents::Execute<Selectable>(*previous, [](Selectable& control) { control.OnDeselect(); });
    if (object && m_selected == object)
        ExecuteEvents::Execute<Selectable>(*object, [](Selectable& control) { control.OnSelect(); });
}

void EventSystem::Press(PointerEventData& data)
{
    data.pointerEnter = RaycastTop(data.position);
    data.eligibleForClick = true;
    // Deselecting may end an edit whose handlers destroy things, the touched object included;
    // everything after reads the hit through its Ref.
    SetSelected(ExecuteEvents::GetEventHandler<Selectable>(data.pointerEnter.Get()));
    Object* hit = data.pointerEnter.Get();
    data.pointerDrag = ExecuteEvents::GetEventHandler<ADragHandler>(hit);
    Object* press = ExecuteEvents::GetEventHandler<APointerDownHandler>(hit);
    data.pointerPress = press;
    if (press)
        ExecuteEvents::Execute<APointerDownHandler>(*press, [&data](APointerDownHandler& h)
                                                    { h.OnPointerDown(data); });
    else
        data.pointerPress = ExecuteEvents::GetEventHandler<APointerClickHandler>(hit);
}

void EventSystem::Move(PointerEventData& data)
{
    data.pointerEnter = RaycastTop(data.position);
    if (!data.dragging && data.pointerDrag &&
        (data.position - data.pressPosition).SqrLength() >= dragThreshold * dragThreshold)
    {
        data.dragging = true;
        if (Object* drag = data.pointerDrag.Get())
            ExecuteEvents::Execute<ABeginDragHandler>(*drag,
                                                      [&data](ABeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    if (!data.dragging)
        return;
    if (Object* press = data.pointerPress.Get(); press && data.pointerPress != data.pointerDrag)
    {
        ExecuteEvents::Execute<APointerUpHandler>(*press,
                                                  [&data](APointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
    }
    if (Object* drag = data.pointerDrag.Get())
        ExecuteEvents::Execute<ADragHandler>(*drag, [&data](ADragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerEventData& data, bool cancelled)
{
    data.pointerEnter = RaycastTop(data.position);
    if (Object* press = data.pointerPress.Get())
    {
        ExecuteEvents::Execute<APointerUpHandler>(*press,
                                                  [&data](APointerUpHandler& h) { h.OnPointerUp(data); });
        // The up handler may have destroyed the press or the released-on object; Refs read empty.
        Object* clickTarget = ExecuteEvents::GetEventHandler<APointerClickHandler>(data.pointerEnter.Get());
        if (!cancelled && data.eligibleForClick && clickTarget && data.pointerPress == clickTarget)
            ExecuteEvents::Execute<APointerClickHandler>(*clickTarget, [&data](APointerClickHandler& h)
                                                         { h.OnPointerClick(data); });
    }
    if (data.dragging)
        if (Object* drag = data.pointerDrag.Get())
            ExecuteEvents::Execute<AEndDragHandler>(*drag,
                                                    [&data](AEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerPress = nullptr;
}

void EventSystem::SubmitText(std::string_view text)
{
    if (Object* selected = m_selected.Get())
        if (auto* field = selected->GetComponent<InputField>(); field && field->isFocused())
            field->ProcessText(text);
}

void EventSystem::SubmitBackspace()
{
    if (Object* selected = m_selected.Get())
        if (auto* field = selected->GetComponent<InputField>(); field && field->isFocused())
            field->ProcessBackspace();
}

void EventSystem::SubmitEnter()
{
    if (Object* selected = m_selected.Get())
        if (auto* field = selected->GetComponent<InputField>(); field && field->isFocused())
            field->ProcessSubmit();
}

void EventSystem::OnFrame()
{
    if (Input::Exists())
        ReadInput();
}

void EventSystem::OnDeactivated()
{
    std::vector<int> down;
    for (const auto& [id, data] : m_pointers)
        down.push_back(id);
    for (int id : down)
        if (auto found = m_pointers.find(id); found != m_pointers.end())
            ProcessPointer(id, PointerPhase::Cancel, found->second.position);
    m_selected = nullptr;
}

void EventSystem::ReadInput()
{
    const std::vector<Canvas*> canvases = Canvas::RootCanvases(GetEngine());
    if (canvases.empty())
        return;
    const float height = canvases.front()->referenceSize.y;
    Input& input = Input::Current();
    // Copied: a handler may inject input or change the touch list while we dispatch.
    const std::vector<Touch> touches = input.touches();
    for (const Touch& touch : touches)
    {
        const Vec2 position{touch.position.x, height - touch.position.y};
        switch (touch.phase)
        {
        case Touch::Phase::Began:
            ProcessPointer(touch.fingerId, PointerPhase::Down, position);
            break;
        case Touch::Phase::Moved:
            ProcessPointer(touch.fingerId, PointerPhase::Move, position);
            break;
        case Touch::Phase::Stationary:
            break;
        case Touch::Phase::Ended:
            ProcessPointer(touch.fingerId, PointerPhase::Up, position);
            break;
        case Touch::Phase::Canceled:
            ProcessPointer(touch.fingerId, PointerPhase::Cancel, position);
            break;
        }
    }
    if (input.GetKeyDown(KeyCode::Backspace))
        SubmitBackspace();
    if (!input.inputString().empty())
        SubmitText(input.inputString());
    if (input.GetKeyDown(KeyCode::Enter))
        SubmitEnter();
}

EventSystem* EventSystem::Current(const Engine& engine)
{
    return engine.FindFirstOfType<EventSystem>();
}

} // namespace ostrel
