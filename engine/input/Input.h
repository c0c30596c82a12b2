// Touches and keys as the game reads them each frame. Devices (the SDL window, a replayed
// file, a test) feed events through the injection API; the input phase of each engine frame
// turns what arrived into this frame's touches and keys. Positions are logical canvas pixels
// (540 x 960 in portrait), origin top-left, y down.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class Engine;

struct Touch
{
    enum class Phase
    {
        Began,
        Moved,
        Stationary,
        Ended,
        Canceled
    };

    // The mouse is finger 0.
    int fingerId = 0;
    Phase phase = Phase::Began;
    Vec2 position;
    // Movement since the previous frame (canvas pixels).
    Vec2 deltaPosition;
};

enum class KeyCode
{
    // Escape on the desktop: the phone's back key.
    Back,
    Enter,
    Space,
    Tab,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    KeypadDivide,
    KeypadMultiply,
    KeypadPlus,
    KeypadMinus,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    // Not a key: the number of keys.
    Count
};

// The key's name as replay files write it ("Back", "P", "KeypadPlus"), and back; an unknown
// name gives nothing.
const char* KeyName(KeyCode key);
[[nodiscard]] std::optional<KeyCode> KeyFromName(std::string_view name);

// One raw device event, as injected or recorded.
struct InputEvent
{
    enum class Kind
    {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        // Text the player typed (the system's keyboard layout and composition applied).
        Text
    };
    Kind kind = Kind::TouchDown;
    int fingerId = 0;
    Vec2 position;
    KeyCode key = KeyCode::Back;
    // Text events only: UTF-8 as the device gave it; readers check it before use.
    std::string text;
};

class Input;

// A device polled at the start of each input phase (the SDL window, a replay file).
class AInputSource
{
public:
    virtual ~AInputSource() = default;
    // Appends what happened since the last poll to `input` (through Inject*).
    virtual void Poll(Input& input) = 0;
};

class Input
{
public:
    // Hooks this frame's update into `engine.inputPhase`. One Input exists at a time
    // (`Input::Current`); it must not outlive the engine.
    explicit Input(Engine& engine);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static bool Exists();
    // A precondition: an Input exists.
    static Input& Current();

    // Injection: queued, taking effect at the next input phase in the order given. A move or
    // up of a finger that is not down is dropped; a down of a finger already down counts as a
    // move.
    void InjectTouchDown(int fingerId, Vec2 position);
    void InjectTouchMove(int fingerId, Vec2 position);
    void InjectTouchUp(int fingerId, Vec2 position);
    void InjectTouchCancel(int fingerId);
    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);
    // Typed text (UTF-8); empty text is dropped.
    void InjectText(std::string_view text);
    void Inject(const InputEvent& event);

    // Sources polled every input phase, in the order added; not owned, and removed before they
    // die.
    void AddSource(AInputSource& source);
    void RemoveSource(AInputSource& source);

    // This frame's touches, in finger order. A finger that went down and up between two frames
    // shows as Began this frame and Ended the next, so no tap is lost.
    const std::vector<Touch>& touches() const { return m_touches; }
    std::size_t touchCount() const { return m_touches.size(); }
    // nullptr when that finger is not on the screen this frame.
    const Touch* GetTouch(int fingerId) const;

    bool GetKey(KeyCode key) const;     // held
    bool GetKeyDown(KeyCode key) const; // went down this frame
    bool GetKeyUp(KeyCode key) const;   // went up this frame
    // The text typed this frame, joined in order (UTF-8 as the devices gave it, unchecked).
    const std::string& inputString() const { return m_inputString; }

    // Every event applied in this frame's input phase, in order (for recording).
    const std::vector<InputEvent>& frameEvents() const { return m_frameEvents; }

    // Raised at the end of each input phase, after touches and keys are updated.
    Event<> updated;

    // Runs one input phase now (the engine does this each frame).
    void Update();

private:
    struct Finger
    {
        int fingerId = 0;
        Vec2 position;
        Vec2 previous;
        bool down = false;
        bool began = false;
        bool ended = false;
        bool canceled = false;
        bool moved = false;
    };

    void Apply(const InputEvent& event);
    Finger* FindFinger(int fingerId);
    static std::size_t KeyIndex(KeyCode key);

    Engine& m_engine;
    std::uint64_t m_phaseToken = 0;
    std::deque<InputEvent> m_queue;
    std::vector<AInputSource*> m_sources;
    std::vector<Finger> m_fingers;
    std::vector<Touch> m_touches;
    std::vector<InputEvent> m_frameEvents;
    std::string m_inputString;
    static constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);
    std::array<bool, kKeyCount> m_held{};
    std::array<bool, kKeyCount> m_down{};
    std::array<bool, kKeyCount> m_up{};
};

} // namespace ostrel
