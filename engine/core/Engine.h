// The engine: owns every object, runs the frame loop and the routines, keeps time, loads
// scenes and instantiates templates. One engine exists at a time (`Engine::Current`).
//
// Lifecycle rules every subsystem relies on:
// 1. Build (a scene load, a template instantiation, or an explicit BuildScope): hooks wait until
//    the outermost build ends; then, in execution-priority order (creation order within a
//    priority), each component on an object active in the hierarchy gets OnCreated then
//    OnActivated. Components on inactive objects get OnCreated at their first activation.
// 2. OnStarted runs once per component, before its first OnFrame, only while it is active.
// 3. A frame: input phase; fixed steps (scaled time / fixed step, none at time scale 0) with
//    OnFixedStep; pending OnStarted; OnFrame; routines; tweens; OnLateFrame; layout phase;
//    draw phase; deferred frees.
// 4. SetActive(false) sends OnDeactivated to every active component below and stops their
//    routines; SetActive(true) runs a pending OnCreated, then OnActivated. Both synchronous.
// 5. Destroy: the object is absent at once (handles read empty), OnDeactivated if it was
//    active, then OnDestroyed; memory is freed at the end of the frame.
// 6. OnAppPause only on real transitions; OnAppQuit before teardown.
#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Vector.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ostrel
{

class TweenManager;

// An unknown scene or template name, and other requests the engine cannot honour.
class EngineError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct EngineSettings
{
    // The manual clock advances by `frameStep` seconds each frame; the real clock reads the
    // machine's steady clock.
    bool manualClock = true;
    double frameStep = 1.0 / 60.0;
    // A real frame longer than this counts as this long (seconds), so a stall does not burst.
    double maximumDeltaTime = 1.0 / 3.0;
    // At most this many fixed steps run in one frame.
    int maximumFixedStepsPerFrame = 8;
};

class Engine
{
public:
    explicit Engine(EngineSettings settings = {});
    // Destroys everything left (OnDeactivated, OnDestroyed), without OnAppQuit.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // A precondition: an engine exists.
    static Engine& Current();
    static bool Exists();

    // Objects. A new object is active and joins the active scene (or its parent's).
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Destroying twice, or nullptr, is a no-op.
    void Destroy(Object* object);
    void Destroy(Component* component);
    // The first live component of type T in hook order (components added this frame last), on an
    // object active in the hierarchy unless `includeInactive`.
    template <typename T>
    T* FindFirstOfType(bool includeInactive = false) const
    {
        for (const auto* list : {&m_components, &m_newComponents})
            for (Component* component : *list)
                if (IsFindable(component, includeInactive))
                    if (auto* found = dynamic_cast<T*>(component))
                        return found;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindAllOfType(bool includeInactive = false) const
    {
        std::vector<T*> found;
        for (const auto* list : {&m_components, &m_newComponents})
            for (Component* component : *list)
                if (IsFindable(component, includeInactive))
                    if (auto* typed = dynamic_cast<T*>(component))
                        found.push_back(typed);
        return found;
    }
    // Top-level objects of the loaded scenes, persistent ones included, in creation order.
    const std::vector<Object*>& roots() const { return m_roots; }

    // Everything created while a BuildScope lives gets its hooks when the outermost scope ends.
    class BuildScope
    {
    public:
        explicit BuildScope(Engine& engine) : m_engine(engine) { m_engine.BeginBuild(); }
        ~BuildScope() { m_engine.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& m_engine;
    };

    SceneLoader& scenes() { return m_scenes; }
    TemplateRegistry& templates() { return m_templates; }
    // Builds the named template at a world position and z rotation under `parent`. Unknown
    // name: throws EngineError naming it.
    Object* Instantiate(const std::string& templateName, Vec3 position = {}, float rotation = 0.0f,
                        Object* parent = nullptr);

    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    TweenManager& tweens() { return *m_tweens; }
    const AUtcClock& utcClock() const { return *m_utcClock; }
    void SetUtcClock(std::unique_ptr<AUtcClock> clock);
    // Replaces the frame clock (e.g. a real clock for the window build).
    void SetFrameClock(std::unique_ptr<AFrameClock> clock);
    ManualFrameClock* manualClock() { return m_manualClock; }

    // Runs one frame. On the manual clock it first advances the clock by the frame step.
    void Step();
    void RunFrames(std::uint64_t count);

    // Application focus: OnAppPause(paused) reaches every active component only on a change.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return m_applicationPaused; }
    // OnAppQuit to every active component, then everything is destroyed. Idempotent.
    void Quit();
    // Asks the main loop to quit after this frame.
    void RequestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    // Phases of the frame for the layers above the core (input devices, UI layout, drawing).
    Event<> inputPhase;
    Event<> layoutPhase;
    Event<> drawPhase;

    // Routines (through Component::StartRoutine).
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    bool IsRoutineRunning(RoutineHandle handle) const;
    std::size_t runningRoutineCount() const;

private:
    friend class Object;
    friend class Component;
    friend class SceneLoader;

    struct RoutineState;

    static bool IsFindable(const Component* component, bool includeInactive);
    static bool HookOrder(const Component* a, const Component* b);

    void BeginBuild();
    void EndBuild();
    void Register(Component& component);
    void OnObjectActivated(Object& object);
    void OnObjectDeactivated(Object& object);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void DestroyTree(Object& object);
    void DestroyComponentNow(Component& component);
    void AddRoot(Object& object);
    void RemoveRoot(Object& object);
    void DestroyAllExceptPersistent();
    void DestroyEverything();

    void AdvanceTime();
    void RunFixedSteps();
    void RunPendingStarts();
    void RunFrameHooks();
    void RunRoutines();
    void RunLateFrameHooks();
    void FreeDestroyed();
    void MergeNewComponents();
    // Merges the sorted `added` components that declare `hook` into `list`, keeping hook order.
    static void MergeHooks(std::vector<Component*>& list, const std::vector<Component*>& added,
                           std::uint8_t hook);
    void Resume(RoutineState& state);

    EngineSettings m_settings;
    Time m_time;
    std::unique_ptr<AFrameClock> m_frameClock;
    ManualFrameClock* m_manualClock = nullptr;
    std::unique_ptr<AUtcClock> m_utcClock;
    double m_startClock = 0.0;
    double m_lastClock = 0.0;
    double m_fixedAccumulator = 0.0;

    std::vector<std::unique_ptr<Object>> m_objects;
    std::vector<Object*> m_roots;
    // Every component in hook order (priority, then creation); new ones wait in
    // m_newComponents until the next safe point so that iteration never sees a moving list.
    std::vector<Component*> m_components;
    // The components of m_components whose type declares the hook, in the same order: most
    // components have no per-frame hook, and a fight's frame walks only those that do.
    std::vector<Component*> m_fixedStepHooks;
    std::vector<Component*> m_frameHooks;
    std::vector<Component*> m_lateFrameHooks;
    std::vector<Component*> m_newComponents;
    std::vector<Component*> m_pendingStarts;
    std::vector<Component*> m_buildComponents;
    std::vector<std::unique_ptr<Object>> m_freeObjects;
    std::vector<std::unique_ptr<Component>> m_freeComponents;
    bool m_componentsDirty = false;
    std::uint64_t m_nextSequence = 1;
    int m_buildDepth = 0;

    std::vector<std::unique_ptr<RoutineState>> m_routines;
    std::uint64_t m_nextRoutineId = 1;

    SceneLoader m_scenes;
    TemplateRegistry m_templates;
    std::unique_ptr<TweenManager> m_tweens;

    bool m_applicationPaused = false;
    bool m_quit = false;
    bool m_quitRequested = false;
};

} // namespace ostrel
