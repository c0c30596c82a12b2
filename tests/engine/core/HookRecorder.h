// A component that writes each hook it receives to a shared journal, as "<name>.<Hook>".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace ostrel::testing
{

using Journal = std::vector<std::string>;

class HookRecorder : public Component
{
public:
    HookRecorder(Journal& journal, std::string label = {}, int priority = 0)
        : m_journal(journal), m_label(std::move(label)), m_priority(priority)
    {
    }

    int ExecutionPriority() const override { return m_priority; }
    int frames = 0;

protected:
    void OnCreated() override { Write("OnCreated"); }
    void OnActivated() override { Write("OnActivated"); }
    void OnDeactivated() override { Write("OnDeactivated"); }
    void OnDestroyed() override { Write("OnDestroyed"); }
    void OnStarted() override { Write("OnStarted"); }
    void OnFrame() override
    {
        ++frames;
        Write("OnFrame");
    }
    void OnLateFrame() override { Write("OnLateFrame"); }
    void OnFixedStep() override { Write("OnFixedStep"); }
    void OnAppPause(bool paused) override { Write(paused ? "OnAppPause(true)" : "OnAppPause(false)"); }
    void OnAppQuit() override { Write("OnAppQuit"); }

private:
    void Write(const char* hook)
    {
        m_journal.push_back((m_label.empty() ? GetObject().name() : m_label) + "." + hook);
    }

    Journal& m_journal;
    std::string m_label;
    int m_priority;
};

} // namespace ostrel::testing
