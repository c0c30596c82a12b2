// Component: behaviour attached to an object. The engine calls its hooks in the order the
// lifecycle rules give (see Engine.h); subclasses override the hooks they need and chain to
// their base's. A component is owned by its object and destroyed with it.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <cstdint>

namespace ostrel
{

class Engine;
class Object;
class Transform;

class Component : public Handled
{
public:
    Component() = default;
    ~Component() override = default;

    // Inline: every fighter asks for these several times a frame.
    Object& GetObject() const { return *m_object; }
    Transform& GetTransform() const { return *m_transform; }
    Engine& GetEngine() const { return *m_engine; }

    bool IsEnabled() const { return m_enabled; }
    // A disabled component gets no frame hooks; enabling or disabling an active component sends
    // OnActivated or OnDeactivated.
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and created.
    bool IsActiveAndEnabled() const { return m_activated; }

    // Components of a type with a lower priority get their hooks first (scene build and every
    // frame); equal priorities keep creation order. Constant per type.
    virtual int ExecutionPriority() const { return 0; }

    // Starts `routine`: its body runs now up to its first wait. Refused, with a log line and an
    // empty handle, when the component is not active and enabled.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine of this component; an ended or empty handle is ignored.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

protected:
    virtual void OnCreated() {}
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    virtual void OnDestroyed() {}
    virtual void OnStarted() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnAppPause(bool paused) { (void)paused; }
    virtual void OnAppQuit() {}

private:
    friend class Engine;
    friend class Object;

    // The per-frame hooks the component's type declares; the engine calls only those.
    enum FrameHook : std::uint8_t
    {
        kFixedStepHook = 1,
        kFrameHook = 2,
        kLateFrameHook = 4,
        kEveryFrameHook = kFixedStepHook | kFrameHook | kLateFrameHook,
    };

    Object* m_object = nullptr;
    Transform* m_transform = nullptr; // the object's
    Engine* m_engine = nullptr;       // the object's
    std::uint64_t m_sequence = 0;     // creation order
    std::uint8_t m_frameHooks = kEveryFrameHook;
    int m_priority = 0;
    bool m_enabled = true;
    bool m_created = false;
    bool m_activated = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_pendingBuild = false; // created inside a build that has not ended yet
    int m_routineCount = 0;
};

} // namespace ostrel
