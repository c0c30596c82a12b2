#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "tests/engine/core/HookRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace ostrel;
using ostrel::testing::HookRecorder;
using ostrel::testing::Journal;
using ::testing::ElementsAre;

namespace
{

// Only the entries whose hook is one of `hooks`.
Journal Only(const Journal& journal, std::initializer_list<const char*> hooks)
{
    Journal kept;
    for (const auto& line : journal)
        for (const char* hook : hooks)
            if (line.ends_with(std::string(".") + hook))
                kept.push_back(line);
    return kept;
}

// Components declaring only some per-frame hooks, in the ways a game class declares them.
class FrameWriter : public Component
{
public:
    explicit FrameWriter(Journal& journal, int priority = 0) : m_journal(journal), m_priority(priority) {}
    int ExecutionPriority() const override { return m_priority; }

protected:
    void OnFrame() override { m_journal.push_back(GetObject().name() + ".OnFrame"); }
    Journal& m_journal;

private:
    int m_priority;
};

class InheritedFrameWriter : public FrameWriter
{
public:
    using FrameWriter::FrameWriter;
};

class PublicLateWriter : public Component
{
public:
    explicit PublicLateWriter(Journal& journal) : m_journal(journal) {}
    void OnLateFrame() override { m_journal.push_back(GetObject().name() + ".OnLateFrame"); }

private:
    Journal& m_journal;
};

class FixedStepWriter : public FrameWriter
{
public:
    using FrameWriter::FrameWriter;

private:
    void OnFixedStep() override { m_journal.push_back(GetObject().name() + ".OnFixedStep"); }
};

class Silent : public Component
{
};

} // namespace

TEST(Lifecycle, SceneBuildRunsHooksAfterTheWholeTreeInPriorityThenAuthoredOrder)
{
    Journal journal; // outlives the engine, whose teardown still writes to it
    Engine engine;
    engine.scenes().Register("InitScene",
                             [&journal](Engine& e)
                             {
                                 Object* manager = e.CreateObject("Manager");
                                 manager->AddComponent<HookRecorder>(journal);
                                 Object* root = e.CreateObject("Root");
                                 root->AddComponent<HookRecorder>(journal, "", -100);
                                 Object* panel = e.CreateObject("Panel", manager);
                                 panel->AddComponent<HookRecorder>(journal);
                                 panel->SetActive(false);
                                 journal.push_back("built");
                             });
    engine.scenes().LoadScene("InitScene");
    EXPECT_THAT(journal, ElementsAre("built", "Root.OnCreated", "Root.OnActivated", "Manager.OnCreated",
                                     "Manager.OnActivated"));

    journal.clear();
    engine.FindFirstOfType<HookRecorder>(true); // inactive objects stay unbuilt until shown
    Object* panel = engine.roots()[0]->FindChild("Panel");
    panel->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Panel.OnCreated", "Panel.OnActivated"));
}

TEST(Lifecycle, StartedOnceBeforeFirstFrameAndOnlyWhileActive)
{
    Journal journal; // outlives the engine, whose teardown still writes to it
    Engine engine;
    Object* a = engine.CreateObject("A");
    a->AddComponent<HookRecorder>(journal);
    Object* b = engine.CreateObject("B");
    b->AddComponent<HookRecorder>(journal);
    b->SetActive(false);
    engine.Step();
    engine.Step();
    EXPECT_THAT(Only(journal, {"OnStarted", "OnFrame"}),
                ElementsAre("A.OnStarted", "A.OnFrame", "A.OnFrame"));

    journal.clear();
    b->SetActive(true);
    engine.Step();
    b->SetActive(false);
    b->SetActive(true);
    engine.Step();
    EXPECT_THAT(Only(journal, {"OnStarted"}), ElementsAre("B.OnStarted"));
}

TEST(Lifecycle, FrameOrderFollowsThePhases)
{
    Journal journal; // outlives the engine, whose teardown still writes to it
    Engine engine;
    engine.inputPhase.Add([&journal] { journal.push_back("input"); });
    engine.layoutPhase.Add([&journal] { journal.push_back("layout"); });
    engine.drawPhase.Add([&journal] { journal.push_back("draw"); });
    engine.time().SetTargetFrameRate(60);
    Object* a = engine.CreateObject("A");
    a->AddComponent<HookRecorder>(journal);
    engine.Step(); // starts A
    journal.clear();
    engine.Step();
    EXPECT_THAT(Only(journal, {"OnFixedStep", "OnFrame", "OnLateFrame"}),
                ElementsAre("A.OnFixedStep", "A.OnFrame", "A.OnLateFrame"));
    EXPECT_EQ(journal.front(), "input");
    EXPECT_EQ(journal[journal.size() - 2], "layout");
    EXPECT_EQ(journal.back(), "draw");
}

// Each hook a type declares, through a base, publicly or privately, runs in hook order, among
// components added later with other priorities too.
TEST(Lifecycle, EveryDeclaredFrameHookRunsInHookOrder)
{
    Journal journal; // outlives the engine, whose teardown still writes to it
    Engine engine;
    engine.time().SetTargetFrameRate(60);
    engine.CreateObject("Recorder")->AddComponent<HookRecorder>(journal);
    engine.CreateObject("Silent")->AddComponent<Silent>();
    engine.CreateObject("Inherited")->AddComponent<InheritedFrameWriter>(journal);
    engine.CreateObject("Late")->AddComponent<PublicLateWriter>(journal);
    engine.Step();
    engine.CreateObject("Fixed")->AddComponent<FixedStepWriter>(journal, -1);
    engine.CreateObject("Frame")->AddComponent<FrameWriter>(journal, 1);
    engine.Step();
    journal.clear();
    engine.Step();
    EXPECT_THAT(Only(journal, {"OnFixedStep", "OnFrame", "OnLateFrame"}),
                ElementsAre("Fixed.OnFixedStep", "Recorder.OnFixedStep", "Fixed.OnFrame", "Recorder.OnFrame",
                            "Inherited.OnFrame", "Frame.OnFrame", "Recorder.OnLateFrame",
                            "Late.OnLateFrame"));
}

TEST(Lifecycle, NoFixedStepsWhileTimeStands)
{
    Journal journal; // outlives the engine, whose teardown still writes to it
    Engine engine;
    engine.CreateObject("A")->AddComponent<HookRecorder>(journal);
    engine.Step();
    engine.time().timeScale = 0.0f;
    journal.clear();
    engine.RunFrames(10);
    EXPECT_TRUE(Only(journal, {"OnFixedStep"}).empty());
    engine.time().timeScale = 2.0f;
    journal.clear();
    engine.Step();
    EXPECT_EQ(Only(journal, {"OnFixedStep"}).size(), 2u);
}

TEST(Lifecycle, ActivationIsSynchronousAndReachesTheWholeSubtree)
{
    Journal journal; // outlives the engine, whose teardown still writes to it
    Engine engine;
    Object* parent = engine.CreateObject("Parent");
    parent->AddComponent<HookRecorder>(journal);
    Object* child = engine.CreateObject("Child", parent);
    child->AddComponent<HookRecorder>(journal);
    Object* hidden = engine.CreateObject("Hidden", parent);
    hidden->SetActive(false);
    hidden->AddComponent<HookRecorder>(journal);
    journal.clear();

    parent->SetActive(false);
    EXPECT_THAT(journal, ElementsAre("Parent.OnDeactivated", "Child.OnDeactivated"));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    journal.clear();
    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Parent.OnActivated", "Child.OnActivated"));
    EXPECT_FALSE(hidden->activeInHierarchy());
}

TEST(Lifecycle, DestroyIsImmediatelyAbsentThenHooksThenFreedAtFrameEnd)
{
    Journal journal; // outlives the engine, whose teardown still writes to it
    Engine engine;
    Object* parent = engine.CreateObject("Parent");
    auto* recorder = parent->AddComponent<HookRecorder>(journal);
    Object* child = engine.CreateObject("Child", parent);
    child->AddComponent<HookRecorder>(journal);
    ostrel::Ref<Object> parentRef(parent);
    ostrel::Ref<HookRecorder> recorderRef(recorder);
    engine.Step();
    journal.clear();

    engine.Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(engine.FindFirstOfType<HookRecorder>(), nullptr);
    EXPECT_THAT(journal, ElementsAre("Parent.OnDeactivated", "Parent.OnDestroyed", "Child.OnDeactivated",
                                     "Child.OnDestroyed"));
    EXPECT_TRUE(engine.roots().empty());

    engine.Destroy(parent); // twice is harmless
    engine.Step();
    EXPECT_EQ(journal.size(), 4u);
}

TEST(Lifecycle, DestroyedChildLeavesItsSiblingsAtOnce)
{
    Engine engine;
    Object* parent = engine.CreateObject("Parent");
    Object* first = engine.CreateObject("First", parent);
    engine.CreateObject("Second", parent);
    engine.Destroy(first);
    ASSERT_EQ(parent->childCount(), 1u);
    EXPECT_EQ(parent->GetChild(0).name(), "Second");
}

TEST(Lifecycle, ComponentAddedAtRunTimeRunsItsHooksInsideTheCall)
{
    Journal journal; // outlives the engine, whose teardown still writes to it
    Engine engine;
    Object* holder = engine.CreateObject("Holder");
    holder->AddComponent<HookRecorder>(journal);
    EXPECT_THAT(journal, ElementsAre("Holder.OnCreated", "Holder.OnActivated"));
}

TEST(Lifecycle, AppPauseOnlyOnRealTransitionsAndQuitBeforeTeardown)
{
    Journal journal; // outlives the engine, whose teardown still writes to it
    Engine engine;
    engine.CreateObject("A")->AddComponent<HookRecorder>(journal);
    journal.clear();
    engine.SetApplicationPaused(false);
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    engine.Quit();
    engine.Quit();
    EXPECT_THAT(journal, ElementsAre("A.OnAppPause(true)", "A.OnAppPause(false)", "A.OnAppQuit",
                                     "A.OnDeactivated", "A.OnDestroyed"));
}

TEST(Lifecycle, DisabledComponentGetsNoFrameHooks)
{
    Journal journal; // outlives the engine, whose teardown still writes to it
    Engine engine;
    auto* recorder = engine.CreateObject("A")->AddComponent<HookRecorder>(journal);
    engine.Step();
    recorder->SetEnabled(false);
    engine.RunFrames(3);
    EXPECT_EQ(recorder->frames, 1);
    recorder->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(recorder->frames, 2);
}

TEST(Lifecycle, SiblingOrderCanBeChanged)
{
    Engine engine;
    Object* parent = engine.CreateObject("Parent");
    Object* a = engine.CreateObject("A", parent);
    Object* b = engine.CreateObject("B", parent);
    Object* c = engine.CreateObject("C", parent);
    a->SetAsLastSibling();
    EXPECT_EQ(a->GetSiblingIndex(), 2u);
    c->SetSiblingIndex(0);
    EXPECT_EQ(parent->GetChild(0).name(), "C");
    EXPECT_EQ(parent->GetChild(1).name(), "B");
    b->SetSiblingIndex(99);
    EXPECT_EQ(parent->GetChild(2).name(), "B");
}

TEST(Lifecycle, ComponentQueriesSkipDestroyedAndInactive)
{
    Journal journal; // outlives the engine, whose teardown still writes to it
    Engine engine;
    Object* parent = engine.CreateObject("Parent");
    Object* child = engine.CreateObject("Child", parent);
    auto* first = child->AddComponent<HookRecorder>(journal);
    auto* second = child->AddComponent<HookRecorder>(journal);
    EXPECT_EQ(parent->GetComponentInChildren<HookRecorder>(), first);
    engine.Destroy(first);
    EXPECT_EQ(parent->GetComponentInChildren<HookRecorder>(), second);
    child->SetActive(false);
    EXPECT_EQ(parent->GetComponentInChildren<HookRecorder>(), nullptr);
    EXPECT_EQ(parent->GetComponentsInChildren<HookRecorder>(true).size(), 1u);
}

TEST(LifecycleDeath, BrokenPreconditionStopsWithFileAndLine)
{
    Engine engine;
    Object* parent = engine.CreateObject("Parent");
    EXPECT_DEATH(parent->GetChild(3), "Object.cpp:[0-9]+: precondition failed");
}
