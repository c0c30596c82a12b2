/*
 * Drives components through their lifecycle and runs the per-frame loop. Register puts each new
 * component in m_newComponents and either activates it at once or holds it until the open build
 * ends; MergeNewComponents later sorts it into the hook lists that the frame walks. Destruction
 * works in two stages: handles are released and hooks run at once, while the memory and the raw
 * pointers in the lists stay until FreeDestroyed, so loops already under way can still read a
 * destroyed component's flags. Routines are kept as RoutineState entries, resumed once when
 * started and afterwards from RunRoutines.
 */
#include "engine/core/Engine.h"

#include "engine/core/TweenManager.h"
#include "engine/io/Assert.h"
#include "engine/io/Log.h"

#include <algorithm>

namespace ostrel
{

namespace
{

// Does not own the engine: the constructor sets it, and the destructor clears it as its last step.
Engine* g_current = nullptr;

} // namespace

// Bookkeeping for one started coroutine. Entries are held by unique_ptr, so a reference to one
// stays good when m_routines grows during a resume.
struct Engine::RoutineState
{
    std::uint64_t id = 0;
    Routine::Handle coroutine;
    // Its m_routineCount goes up in StartRoutine and must go down exactly once, wherever finished
    // is set.
    Component* owner = nullptr;
    HandleId ownerId;
    // The first frame number in which RunRoutines may resume this routine, whatever it waits for.
    std::uint64_t earliestFrame = 0;
    // A point on the scaled or the unscaled time line, depending on the promise's wait kind; not
    // used by the other kinds.
    double wakeTime = 0.0;
    // True while resume() is on the stack. The coroutine frame must not be destroyed then, so
    // StopRoutine only sets stopRequested and Resume does the cleanup.
    bool running = false;
    bool stopRequested = false;
    // The coroutine is gone, but the entry stays in the list until the sweep at the end of
    // RunRoutines, so stopping a routine never shifts the indices of a loop in progress.
    bool finished = false;
};

// An exception that escapes a routine's body ends the whole program, so Resume has no failure path
// to restore its flags.
[[noreturn]] void Routine::promise_type::unhandled_exception()
{
    Log::Error("A routine threw an exception; stopping.");
    std::terminate();
}

Time& Time::Get()
{
    return Engine::Current().time();
}

// Also sets the fixed step to one frame at that rate: 50 gives a step of 0.02 s, so a 0.02 s frame
// at time scale 1 is worth one fixed step.
void Time::SetTargetFrameRate(int rate)
{
    OSTREL_REQUIRE(rate > 0, "the target frame rate must be positive");
    targetFrameRate = rate;
    fixedDeltaTime = 1.0f / static_cast<float>(rate);
}

Engine::Engine(EngineSettings settings)
    : m_settings(settings), m_utcClock(std::make_unique<SystemUtcClock>()), m_scenes(*this),
      m_tweens(std::make_unique<TweenManager>())
{
    OSTREL_REQUIRE(g_current == nullptr, "only one engine may exist at a time");
    g_current = this;
    if (settings.manualClock)
    {
        auto clock = std::make_unique<ManualFrameClock>();
        // A second, non-owning view of the frame clock. AdvanceTime steps the clock only while
        // this is set.
        m_manualClock = clock.get();
        m_frameClock = std::move(clock);
    }
    else
    {
        m_frameClock = std::make_unique<RealFrameClock>();
    }
    // Both start from the clock's present reading, so the first frame's delta counts from here and
    // not from the clock's own zero.
    m_startClock = m_lastClock = m_frameClock->NowSeconds();
}

Engine::~Engine()
{
    // Runs while g_current is still set, so OnDeactivated and OnDestroyed hooks can still call
    // Engine::Current().
    DestroyEverything();
    FreeDestroyed();
    // A coroutine handle does not free its frame when it goes out of scope, so those left are
    // destroyed by hand. Finished entries hold an empty handle and are skipped.
    for (auto& state : m_routines)
        if (state->coroutine)
            state->coroutine.destroy();
    m_routines.clear();
    g_current = nullptr;
}

Engine& Engine::Current()
{
    OSTREL_REQUIRE(g_current != nullptr, "no engine exists");
    return *g_current;
}

bool Engine::Exists()
{
    return g_current != nullptr;
}

// ---- objects ---------------------------------------------------------------------------------

Object* Engine::CreateObject(std::string name, Object* parent)
{
    OSTREL_REQUIRE(!parent || !parent->IsDestroyed(), "cannot create an object under a destroyed parent");
    auto object = std::make_unique<Object>(*this, std::move(name));
    Object* created = object.get();
    // The object's index in m_objects; FreeDestroyed updates it when it moves an object to another
    // slot.
    created->m_slot = m_objects.size();
    m_objects.push_back(std::move(object));
    if (parent)
    {
        created->LinkParent(parent);
        created->m_scene = parent->m_scene;
        // Under an inactive parent the new object starts inactive in the hierarchy, so Register
        // does not activate components added to it.
        created->m_activeInHierarchy = parent->m_activeInHierarchy;
        parent->m_children.push_back(created);
    }
    else
    {
        created->m_scene = m_scenes.activeScene();
        AddRoot(*created);
    }
    return created;
}

void Engine::AddRoot(Object& object)
{
    m_roots.push_back(&object);
    if (!object.m_scene)
        object.m_scene = m_scenes.activeScene();
}

void Engine::RemoveRoot(Object& object)
{
    std::erase(m_roots, &object);
}

// Destroyed components stay in the lists until FreeDestroyed runs, so a search has to filter them
// out here.
bool Engine::IsFindable(const Component* component, bool includeInactive)
{
    if (component->IsDestroyed())
        return false;
    return includeInactive || component->GetObject().activeInHierarchy();
}

// Enters a new component into the engine. With no build open and its object active, OnCreated and
// OnActivated run inside this call; on an inactive object the component waits for
// OnObjectActivated.
void Engine::Register(Component& component)
{
    // Read once and cached. The sorted lists depend on this value and on m_sequence staying the
    // same for the component's whole life.
    component.m_priority = component.ExecutionPriority();
    component.m_sequence = m_nextSequence++;
    m_newComponents.push_back(&component);
    if (m_buildDepth > 0)
    {
        component.m_pendingBuild = true;
        m_buildComponents.push_back(&component);
    }
    else if (component.GetObject().activeInHierarchy())
    {
        ActivateComponent(component);
    }
}

void Engine::BeginBuild()
{
    ++m_buildDepth;
}

// Closes one build level; only the outermost call activates what was built. By then the depth is
// 0, so a hook that instantiates a template opens a new outermost build, whose components are
// activated before the rest of this list.
void Engine::EndBuild()
{
    OSTREL_REQUIRE(m_buildDepth > 0, "EndBuild without BeginBuild");
    if (--m_buildDepth > 0)
        return;
    // Taken out of the member first, because hooks run below may register components in builds of
    // their own.
    auto built = std::move(m_buildComponents);
    m_buildComponents.clear();
    std::stable_sort(built.begin(), built.end(),
                     [](const Component* a, const Component* b) { return a->m_priority < b->m_priority; });
    // Cleared for the whole batch before any hook runs. Otherwise a hook that activates another
    // object of the same build would find its components still blocked by m_pendingBuild.
    for (Component* component : built)
        component->m_pendingBuild = false;
    for (Component* component : built)
        if (!component->IsDestroyed() && component->GetObject().activeInHierarchy())
            ActivateComponent(*component);
}

// Brings a component as far as its state allows: OnCreated once, then OnActivated if it is
// enabled, then a place in the queue for OnStarted. Calling it for an active component does
// nothing, and a disabled one gets OnCreated only.
void Engine::ActivateComponent(Component& component)
{
    if (component.IsDestroyed() || component.m_activated || component.m_pendingBuild)
        return;
    if (!component.m_created)
    {
        // Set before the call, so an activation nested inside the hook cannot run OnCreated a
        // second time.
        component.m_created = true;
        component.OnCreated();
        // The creation hook may have destroyed or hidden its own object (a duplicate singleton,
        // a panel hiding itself).
        if (component.IsDestroyed() || !component.GetObject().activeInHierarchy())
            return;
    }
    if (!component.m_enabled)
        return;
    component.m_activated = true;
    component.OnActivated();
    // m_startQueued prevents a double entry when a component is switched off and on again before
    // its start has run.
    if (!component.m_started && !component.m_startQueued && !component.IsDestroyed())
    {
        component.m_startQueued = true;
        m_pendingStarts.push_back(&component);
    }
}

void Engine::DeactivateComponent(Component& component)
{
    if (!component.m_activated)
        return;
    // Cleared before the hook, so a nested deactivation returns early. Routines are stopped first;
    // one that is running right now is only marked and ends at its next suspension.
    component.m_activated = false;
    StopRoutinesOf(component);
    component.OnDeactivated();
}

void Engine::OnObjectActivated(Object& object)
{
    // Index loop: a hook may add components to this very object.
    for (std::size_t i = 0; i < object.m_components.size(); ++i)
    {
        // Checked before each component, since the previous one's hook may have destroyed or
        // hidden the object; the remaining components then stay inactive.
        if (object.IsDestroyed() || !object.m_activeInHierarchy)
            return;
        ActivateComponent(*object.m_components[i]);
    }
}

void Engine::OnObjectDeactivated(Object& object)
{
    for (std::size_t i = 0; i < object.m_components.size(); ++i)
        DeactivateComponent(*object.m_components[i]);
}

void Engine::Destroy(Object* object)
{
    if (!object || object->IsDestroyed())
        return;
    object->DetachFromParent();
    DestroyTree(*object);
}

// Tears down an object and everything below it without freeing memory. Parents come before their
// children: for A with children B and D, and C under B, the hooks run for A, B, C, D.
void Engine::DestroyTree(Object& top)
{
    // The tree is flattened first, so hooks that change child lists cannot disturb the walk.
    std::vector<Object*> tree;
    auto collect = [&tree](auto& self, Object& node) -> void
    {
        tree.push_back(&node);
        for (Object* child : node.m_children)
            self(self, *child);
    };
    collect(collect, top);

    // Absent at once: every reference to the tree reads empty before any hook runs.
    for (Object* node : tree)
    {
        node->ReleaseHandle();
        for (auto& component : node->m_components)
            component->ReleaseHandle();
    }
    for (Object* node : tree)
    {
        for (std::size_t i = 0; i < node->m_components.size(); ++i)
        {
            Component& component = *node->m_components[i];
            DeactivateComponent(component);
            // A component that never got OnCreated, for example on an object that was never
            // active, gets no OnDestroyed either.
            if (component.m_created)
                component.OnDestroyed();
        }
        node->m_activeInHierarchy = false;
    }
    m_componentsDirty = true;
}

void Engine::Destroy(Component* component)
{
    if (!component || component->IsDestroyed())
        return;
    component->ReleaseHandle();
    DeactivateComponent(*component);
    if (component->m_created)
        component->OnDestroyed();
    m_componentsDirty = true;
}

void Engine::DestroyAllExceptPersistent()
{
    // A copy, because Destroy changes m_roots. A root already destroyed by an earlier root's hook
    // is still readable here, and Destroy ignores it.
    const auto roots = m_roots;
    for (Object* root : roots)
        if (!root->m_persistent)
            Destroy(root);
}

void Engine::DestroyEverything()
{
    // Reads the list afresh each time round, so roots created by teardown hooks are destroyed too.
    while (!m_roots.empty())
        Destroy(m_roots.back());
}

// Frees what was destroyed since the last sweep. Raw pointers leave every list before their owners
// are released, or the next frame would walk freed memory.
void Engine::FreeDestroyed()
{
    if (!m_componentsDirty)
        return;
    m_componentsDirty = false;
    auto destroyed = [](const Component* component) { return component->IsDestroyed(); };
    std::erase_if(m_components, destroyed);
    std::erase_if(m_fixedStepHooks, destroyed);
    std::erase_if(m_frameHooks, destroyed);
    std::erase_if(m_lateFrameHooks, destroyed);
    std::erase_if(m_newComponents, destroyed);
    std::erase_if(m_pendingStarts, destroyed);
    std::erase_if(m_buildComponents, destroyed);

    // The index does not advance after a removal, because the object moved into the slot still has
    // to be checked. With A, X, B, C and X destroyed, C moves to slot 1, the list becomes A, C, B,
    // and slot 1 is looked at again.
    for (std::size_t i = 0; i < m_objects.size();)
    {
        Object& object = *m_objects[i];
        if (!object.IsDestroyed())
        {
            auto& components = object.m_components;
            for (auto it = components.begin(); it != components.end();)
            {
                if ((*it)->IsDestroyed())
                {
                    // Parked and released only after the walk, so no destructor runs while these
                    // lists are being changed.
                    m_freeComponents.push_back(std::move(*it));
                    it = components.erase(it);
                }
                else
                {
                    ++it;
                }
            }
            ++i;
            continue;
        }
        // Swap-remove keeps the list dense; the object order carries no meaning.
        m_freeObjects.push_back(std::move(m_objects[i]));
        m_objects[i] = std::move(m_objects.back());
        m_objects.pop_back();
        if (i < m_objects.size())
            m_objects[i]->m_slot = i;
    }
    m_freeComponents.clear();
    m_freeObjects.clear();
}

// ---- templates -------------------------------------------------------------------------------

Object* Engine::Instantiate(const std::string& templateName, Vec3 position, float rotation, Object* parent)
{
    const auto& entry = m_templates.Find(templateName);
    const auto factory = entry.factory;
    Object* created = nullptr;
    {
        // The transform is set inside the scope, so OnCreated and OnActivated already see the
        // final position and rotation. If an outer build is open, the hooks wait for that one and
        // have not run when this returns.
        BuildScope build(*this);
        created = factory(*this, entry.data, parent);
        OSTREL_REQUIRE(created != nullptr, "a template factory returned no object");
        created->transform().SetPosition(position);
        created->transform().SetRotation(rotation);
    }
    return created;
}

void Engine::SetUtcClock(std::unique_ptr<AUtcClock> clock)
{
    OSTREL_REQUIRE(clock != nullptr, "a UTC clock is required");
    m_utcClock = std::move(clock);
}

void Engine::SetFrameClock(std::unique_ptr<AFrameClock> clock)
{
    OSTREL_REQUIRE(clock != nullptr, "a frame clock is required");
    m_frameClock = std::move(clock);
    // Null for any other kind of clock, which makes AdvanceTime stop stepping it.
    m_manualClock = dynamic_cast<ManualFrameClock*>(m_frameClock.get());
    m_lastClock = m_frameClock->NowSeconds();
    // Keeps realtimeSinceStartup continuous across the swap. With 5 s elapsed and a new clock
    // reading 1000, the start becomes 995, so a reading of 1001 gives 6 s.
    m_startClock = m_lastClock - m_time.realtimeSinceStartup;
}

// ---- the frame -------------------------------------------------------------------------------

void Engine::Step()
{
    m_scenes.RunPendingLoad();
    AdvanceTime();
    inputPhase.Invoke();
    MergeNewComponents();
    RunFixedSteps();
    MergeNewComponents();
    RunPendingStarts();
    RunFrameHooks();
    RunRoutines();
    m_tweens->Update(m_time.deltaTime, m_time.unscaledDeltaTime);
    RunLateFrameHooks();
    layoutPhase.Invoke();
    drawPhase.Invoke();
    FreeDestroyed();
}

void Engine::RunFrames(std::uint64_t count)
{
    for (std::uint64_t i = 0; i < count && !m_quit; ++i)
        Step();
}

void Engine::AdvanceTime()
{
    if (m_manualClock)
        m_manualClock->Advance(m_settings.frameStep);
    const double now = m_frameClock->NowSeconds();
    // A clock that runs backwards counts as no time passed, and a long stall is cut to the
    // maximum. After a 2 s stall with the default limit, unscaledTime grows by 1/3 s while
    // realtimeSinceStartup grows by the full 2 s.
    const double delta = std::clamp(now - m_lastClock, 0.0, m_settings.maximumDeltaTime);
    m_lastClock = now;

    ++m_time.frameCount;
    m_time.unscaledDeltaTime = static_cast<float>(delta);
    m_time.deltaTime = static_cast<float>(delta) * m_time.timeScale;
    m_time.unscaledTime += delta;
    m_time.time += static_cast<double>(m_time.deltaTime);
    m_time.realtimeSinceStartup = now - m_startClock;
}

// Moves waiting components into the sorted lists. Only the new ones are sorted; a merge then fits
// them in, so priority 0 with sequence 7 lands after priority 0 with sequence 2 and before
// priority 5.
void Engine::MergeNewComponents()
{
    if (m_newComponents.empty())
        return;
    auto added = std::move(m_newComponents);
    m_newComponents.clear();
    std::erase_if(added, [](const Component* component) { return component->IsDestroyed(); });
    std::stable_sort(added.begin(), added.end(), HookOrder);
    // insert returns an iterator into the possibly reallocated vector, so it marks the start of
    // the new part correctly for the merge.
    const auto middle = m_components.insert(m_components.end(), added.begin(), added.end());
    std::inplace_merge(m_components.begin(), middle, m_components.end(), HookOrder);
    MergeHooks(m_fixedStepHooks, added, Component::kFixedStepHook);
    MergeHooks(m_frameHooks, added, Component::kFrameHook);
    MergeHooks(m_lateFrameHooks, added, Component::kLateFrameHook);
}

void Engine::MergeHooks(std::vector<Component*>& list, const std::vector<Component*>& added,
                        std::uint8_t hook)
{
    // Kept as an offset, not an iterator, because push_back may reallocate the list.
    const auto middle = static_cast<std::ptrdiff_t>(list.size());
    for (Component* component : added)
        if (component->m_frameHooks & hook)
            list.push_back(component);
    if (static_cast<std::ptrdiff_t>(list.size()) > middle)
        std::inplace_merge(list.begin(), list.begin() + middle, list.end(), HookOrder);
}

// Turns scaled frame time into whole fixed steps and carries the remainder over. With a step of
// 0.02 s, a frame of 0.05 s runs two steps and leaves about 0.01 s for the next frame.
void Engine::RunFixedSteps()
{
    if (m_time.timeScale <= 0.0f || m_time.fixedDeltaTime <= 0.0f)
        return;
    m_fixedAccumulator += static_cast<double>(m_time.deltaTime);
    const double step = m_time.fixedDeltaTime;
    const float frameDelta = m_time.deltaTime;
    int steps = 0;
    m_time.inFixedStep = true;
    // Hooks that read deltaTime during a fixed step get the step length; the frame's own value is
    // put back after the loop.
    m_time.deltaTime = m_time.fixedDeltaTime;
    while (m_fixedAccumulator >= step && steps < m_settings.maximumFixedStepsPerFrame)
    {
        m_fixedAccumulator -= step;
        ++steps;
        const std::size_t count = m_fixedStepHooks.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            Component* component = m_fixedStepHooks[i];
            // Starts run after the fixed steps, so a component gets its first OnFixedStep no
            // earlier than the frame after its OnStarted.
            if (component->m_activated && component->m_started)
                component->OnFixedStep();
        }
    }
    // Behind by more than the cap: drop the backlog rather than spiral.
    if (steps == m_settings.maximumFixedStepsPerFrame)
        m_fixedAccumulator = std::min(m_fixedAccumulator, step);
    m_time.inFixedStep = false;
    m_time.deltaTime = frameDelta;
}

void Engine::RunPendingStarts()
{
    if (m_pendingStarts.empty())
        return;
    // The queue is taken out first, so a component activated by an OnStarted hook is queued for
    // the next frame.
    auto starts = std::move(m_pendingStarts);
    m_pendingStarts.clear();
    std::stable_sort(starts.begin(), starts.end(), HookOrder);
    for (Component* component : starts)
    {
        // Cleared even when the start is skipped, so a component deactivated in the meantime can
        // be queued again at its next activation.
        component->m_startQueued = false;
        if (component->m_activated && !component->m_started)
        {
            component->m_started = true;
            component->OnStarted();
        }
    }
}

void Engine::RunFrameHooks()
{
    const std::size_t count = m_frameHooks.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* component = m_frameHooks[i];
        if (component->m_activated && component->m_started)
            component->OnFrame();
    }
}

void Engine::RunLateFrameHooks()
{
    const std::size_t count = m_lateFrameHooks.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* component = m_lateFrameHooks[i];
        if (component->m_activated && component->m_started)
            component->OnLateFrame();
    }
}

void Engine::SetApplicationPaused(bool paused)
{
    if (paused == m_applicationPaused)
        return;
    m_applicationPaused = paused;
    // Brings in components created since the last merge, which would otherwise miss the notice.
    MergeNewComponents();
    const std::size_t count = m_components.size();
    for (std::size_t i = 0; i < count; ++i)
        if (m_components[i]->m_activated)
            m_components[i]->OnAppPause(paused);
}

void Engine::Quit()
{
    if (m_quit)
        return;
    // Set before the hooks, so a nested Quit returns at once; it also ends the loop in RunFrames.
    m_quit = true;
    MergeNewComponents();
    const std::size_t count = m_components.size();
    for (std::size_t i = 0; i < count; ++i)
        if (m_components[i]->m_activated)
            m_components[i]->OnAppQuit();
    DestroyEverything();
    FreeDestroyed();
}

// ---- routines --------------------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine)
{
    if (!owner.IsActiveAndEnabled())
    {
        Log::Warning("Routine couldn't be started because the object '" + owner.GetObject().name() +
                     "' is inactive.");
        return {};
    }
    Routine::Handle coroutine = routine.Release();
    if (!coroutine)
        return {};
    auto state = std::make_unique<RoutineState>();
    state->id = m_nextRoutineId++;
    state->coroutine = coroutine;
    state->owner = &owner;
    state->ownerId = owner.handleId();
    RoutineState& started = *state;
    m_routines.push_back(std::move(state));
    ++owner.m_routineCount;
    Resume(started);
    return {started.id};
}

// Runs the coroutine to its next suspension, then either cleans it up or works out when it may go
// on.
void Engine::Resume(RoutineState& state)
{
    state.running = true;
    state.coroutine.resume();
    state.running = false;
    if (state.coroutine.done() || state.stopRequested)
    {
        state.coroutine.destroy();
        state.coroutine = {};
        state.finished = true;
        --state.owner->m_routineCount;
        return;
    }
    const auto& promise = state.coroutine.promise();
    // Every wait lasts at least until the next frame. A routine started from OnFrame in frame 10
    // is passed over by RunRoutines in frame 10, even if it waits for 0 seconds.
    state.earliestFrame = m_time.frameCount + 1;
    switch (promise.wait)
    {
    case RoutineWait::ScaledSeconds:
        // Counted from this frame's time, so the wait ends in the first frame at or past it: with
        // 1/60 s frames, 0.04 s takes three frames.
        state.wakeTime = m_time.time + promise.seconds;
        break;
    case RoutineWait::RealSeconds:
        state.wakeTime = m_time.unscaledTime + promise.seconds;
        break;
    case RoutineWait::NextFrame:
    case RoutineWait::Condition:
        break;
    }
}

void Engine::RunRoutines()
{
    // Index loop: a resumed routine may start others, which wait for the next frame anyway.
    for (std::size_t i = 0; i < m_routines.size(); ++i)
    {
        RoutineState& state = *m_routines[i];
        if (state.finished || state.running || m_time.frameCount < state.earliestFrame)
            continue;
        auto& promise = state.coroutine.promise();
        bool ready = false;
        switch (promise.wait)
        {
        case RoutineWait::NextFrame:
            ready = true;
            break;
        case RoutineWait::ScaledSeconds:
            // Scaled time stands still at time scale 0, so these waits hold until it rises again,
            // while real-seconds waits go on.
            ready = m_time.time >= state.wakeTime;
            break;
        case RoutineWait::RealSeconds:
            ready = m_time.unscaledTime >= state.wakeTime;
            break;
        case RoutineWait::Condition:
            // An empty condition counts as met, so the routine simply goes on in the next frame.
            ready = !promise.condition || promise.condition();
            break;
        }
        // The condition may have stopped this very routine.
        if (ready && !m_routines[i]->finished)
            Resume(*m_routines[i]);
    }
    std::erase_if(m_routines, [](const auto& state) { return state->finished && !state->running; });
}

// Ends a routine at once if it is suspended, or at its next suspension if it is running, as when a
// routine stops itself. Empty handles and finished or unknown ids are ignored.
void Engine::StopRoutine(RoutineHandle handle)
{
    if (!handle)
        return;
    for (auto& state : m_routines)
    {
        if (state->id != handle.id || state->finished)
            continue;
        if (state->running)
        {
            state->stopRequested = true;
            return;
        }
        state->coroutine.destroy();
        state->coroutine = {};
        state->finished = true;
        --state->owner->m_routineCount;
        return;
    }
}

void Engine::StopRoutinesOf(const Component& owner)
{
    if (owner.m_routineCount == 0)
        return;
    // StopRoutine marks entries but does not remove them, so calling it inside this loop is
    // allowed.
    for (auto& state : m_routines)
        if (state->owner == &owner && !state->finished)
            StopRoutine({state->id});
}

bool Engine::IsRoutineRunning(RoutineHandle handle) const
{
    for (const auto& state : m_routines)
        if (state->id == handle.id)
            return !state->finished && !state->stopRequested;
    // Finished routines are eventually swept from the list, so an id that is not found counts as
    // not running.
    return false;
}

std::size_t Engine::runningRoutineCount() const
{
    return static_cast<std::size_t>(std::count_if(m_routines.begin(), m_routines.end(),
                                                  [](const auto& state)
                                                  { return !state->finished && !state->stopRequested; }));
}

// A strict order without ties, since each registered component has its own sequence number. Every
// sort and merge of the hook lists must use it, because the merges need both parts sorted the same
// way.
bool Engine::HookOrder(const Component* a, const Component* b)
{
    if (a->m_priority != b->m_priority)
        return a->m_priority < b->m_priority;
    return a->m_sequence < b->m_sequence;
}

} // namespace ostrel
