#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/io/Assert.h"

#include <algorithm>
#include <string>

namespace ostrel
{

namespace
{

Input* g_current = nullptr;

constexpr const char* kKeyNames[] = {"Back",
                                     "Enter",
                                     "Space",
                                     "Tab",
                                     "Backspace",
                                     "Delete",
                                     "Left",
                                     "Right",
                                     "Up",
                                     "Down",
                                     "A",
                                     "B",
                                     "C",
                                     "D",
                                     "E",
                                     "F",
                                     "G",
                                     "H",
                                     "I",
                                     "J",
                                     "K",
                                     "L",
                                     "M",
                                     "N",
                                     "O",
                                     "P",
                                     "Q",
                                     "R",
                                     "S",
                                     "T",
                                     "U",
                                     "V",
                                     "W",
                                     "X",
                                     "Y",
                                     "Z",
                                     "Digit0",
                                     "Digit1",
                                     "Digit2",
                                     "Digit3",
                                     "Digit4",
                                     "Digit5",
                                     "Digit6",
                                     "Digit7",
                                     "Digit8",
                                     "Digit9",
                                     "KeypadDivide",
                                     "KeypadMultiply",
                                     "KeypadPlus",
                                     "KeypadMinus",
                                     "F1",
                                     "F2",
                                     "F3",
                                     "F4",
                                     "F5",
                                     "F6",
                                     "F7",
                                     "F8",
                                     "F9",
                                     "F10",
                                     "F11",
                                     "F12"};
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(KeyCode::Count), "one name a key");

} // namespace

const char* KeyName(KeyCode key)
{
    const auto index = static_cast<std::size_t>(key);
    OSTREL_REQUIRE(index < std::size(kKeyNames), "a key code below KeyCode::Count");
    return kKeyNames[index];
}

std::optional<KeyCode> KeyFromName(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(kKeyNames); ++i)
        if (name == kKeyNames[i])
            return static_cast<KeyCode>(i);
    return std::nullopt;
}

Input::Input(Engine& engine) : m_engine(engine)
{
    OSTREL_REQUIRE(!g_current, "only one Input exists at a time");
    g_current = this;
    m_phaseToken = m_engine.inputPhase.Add([this]() { Update(); });
}

Input::~Input()
{
    m_engine.inputPhase.Remove(m_phaseToken);
    g_current = nullptr;
}

bool Input::Exists()
{
    return g_current != nullptr;
}

Input& Input::Current()
{
    OSTREL_REQUIRE(g_current, "no Input exists");
    return *g_current;
}

void Input::InjectTouchDown(int fingerId, Vec2 position)
{
    Inject({InputEvent::Kind::TouchDown, fingerId, position, KeyCode::Back});
}

void Input::InjectTouchMove(int fingerId, Vec2 position)
{
    Inject({InputEvent::Kind::TouchMove, fingerId, position, KeyCode::Back});
}

void Input::InjectTouchUp(int fingerId, Vec2 position)
{
    Inject({InputEvent::Kind::TouchUp, fingerId, position, KeyCode::Back});
}

void Input::InjectTouchCancel(int fingerId)
{
    Inject({InputEvent::Kind::TouchCancel, fingerId, {}, KeyCode::Back});
}

void Input::InjectKeyDown(KeyCode key)
{
    Inject({InputEvent::Kind::KeyDown, 0, {}, key});
}

void Input::InjectKeyUp(KeyCode key)
{
    Inject({InputEvent::Kind::KeyUp, 0, {}, key});
}

void Input::InjectText(std::string_view text)
{
    InputEvent event;
    event.kind = InputEvent::Kind::Text;
    event.text = text;
    Inject(event);
}

void Input::Inject(const InputEvent& event)
{
    OSTREL_REQUIRE(KeyIndex(event.key) < kKeyCount, "a key code below KeyCode::Count");
    m_queue.push_back(event);
}

void Input::AddSource(AInputSource& source)
{
    if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end())
        m_sources.push_back(&source);
}

void Input::RemoveSource(AInputSource& source)
{
    std::erase(m_sources, &source);
}

const Touch* Input::GetTouch(int fingerId) const
{
    for (const Touch& touch : m_touches)
        if (touch.fingerId == fingerId)
            return &touch;
    return nullptr;
}

std::size_t Input::KeyIndex(KeyCode key)
{
    return static_cast<std::size_t>(key);
}

bool Input::GetKey(KeyCode key) const
{
    return KeyIndex(key) < kKeyCount && m_held[KeyIndex(key)];
}

bool Input::GetKeyDown(KeyCode key) const
{
    return KeyIndex(key) < kKeyCount && m_down[KeyIndex(key)];
}

bool Input::GetKeyUp(KeyCode key) const
{
    return KeyIndex(key) < kKeyCount && m_up[KeyIndex(key)];
}

Input::Finger* Input::FindFinger(int fingerId)
{
    for (Finger& finger : m_fingers)
        if (finger.fingerId == fingerId)
            return &finger;
    return nullptr;
}

void Input::Update()
{
    for (AInputSource* source : std::vector<AInputSource*>(m_sources))
        source->Poll(*this);

    std::erase_if(m_fingers, [](const Finger& finger) { return !finger.down; });
    for (Finger& finger : m_fingers)
    {
        finger.previous = finger.position;
        finger.began = finger.moved = false;
    }
    m_down.fill(false);
    m_up.fill(false);
    m_frameEvents.clear();
    m_inputString.clear();

    while (!m_queue.empty())
    {
        const InputEvent& event = m_queue.front();
        // An event that would hide what this frame already shows (a tap's down, a key's press)
        // waits for the next frame, and everything after it with it, so order is kept.
        const Finger* finger = FindFinger(event.fingerId);
        const std::size_t key = KeyIndex(event.key);
        const bool isText = event.kind == InputEvent::Kind::Text;
        const bool isTouch =
            !isText && event.kind != InputEvent::Kind::KeyDown && event.kind != InputEvent::Kind::KeyUp;
        // Text joins this frame's string, so it never waits.
        const bool defer =
            !isText && (isTouch ? finger && ((finger->began && event.kind != InputEvent::Kind::TouchMove) ||
                                             (!finger->down && event.kind == InputEvent::Kind::TouchDown))
                                : (event.kind == InputEvent::Kind::KeyUp && m_down[key]) ||
                                      (event.kind == InputEvent::Kind::KeyDown && m_up[key]));
        if (defer)
            break;
        Apply(event);
        m_queue.pop_front();
    }

    std::sort(m_fingers.begin(), m_fingers.end(),
              [](const Finger& a, const Finger& b) { return a.fingerId < b.fingerId; });
    m_touches.clear();
    for (const Finger& finger : m_fingers)
    {
        Touch touch;
        touch.fingerId = finger.fingerId;
        touch.position = finger.position;
        touch.deltaPosition = finger.began ? Vec2{} : finger.position - finger.previous;
        touch.phase = finger.began      ? Touch::Phase::Began
                      : finger.canceled ? Touch::Phase::Canceled
                      : finger.ended    ? Touch::Phase::Ended
                      : finger.moved    ? Touch::Phase::Moved
                                        : Touch::Phase::Stationary;
        m_touches.push_back(touch);
    }
    updated.Invoke();
}

void Input::Apply(const InputEvent& event)
{
    Finger* finger = FindFinger(event.fingerId);
    switch (event.kind)
    {
    case InputEvent::Kind::TouchDown:
        if (finger)
        {
            finger->moved = finger->moved || finger->position != event.position;
            finger->position = event.position;
        }
        else
        {
            Finger added;
            added.fingerId = event.fingerId;
            added.position = added.previous = event.position;
            added.down = added.began = true;
            m_fingers.push_back(added);
        }
        break;
    case InputEvent::Kind::TouchMove:
        if (!finger || !finger->down)
            return;
        finger->moved = finger->moved || finger->position != event.position;
        finger->position = event.position;
        break;
    case InputEvent::Kind::TouchUp:
    case InputEvent::Kind::TouchCancel:
        if (!finger || !finger->down)
            return;
        if (event.kind == InputEvent::Kind::TouchUp)
            finger->position = event.position;
        finger->down = false;
        finger->ended = event.kind == InputEvent::Kind::TouchUp;
        finger->canceled = event.kind == InputEvent::Kind::TouchCancel;
        break;
    case InputEvent::Kind::KeyDown:
        if (!m_held[KeyIndex(event.key)])
            m_down[KeyIndex(event.key)] = true;
        m_held[KeyIndex(event.key)] = true;
        break;
    case InputEvent::Kind::KeyUp:
        if (!m_held[KeyIndex(event.key)])
            return;
        m_held[KeyIndex(event.key)] = false;
        m_up[KeyIndex(event.key)] = true;
        break;
    case InputEvent::Kind::Text:
        if (event.text.empty())
            return;
        m_inputString += event.text;
        break;
    }
    m_frameEvents.push_back(event);
}

} // namespace ostrel
