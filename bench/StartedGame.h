// The real game started headless on a new data folder against the in-process backend stand-in
// and brought to the loading screen's touch, for benchmarks of what follows; and the process
// state a start leaves behind, forgotten between runs.
#pragma once

#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/InputTestDriver.h"
#include "engine/ui/Canvas.h"
#include "framework/ApplicationManager.h"
#include "framework/GDPRPopup.h"
#include "framework/MainSceneManager.h"
#include "progression/online/AdsManager.h"
#include "progression/online/BackendManager.h"
#include "screens/campaign/CampaignPanel.h"
#include "screens/campaign/ConfirmBetaPopup.h"
#include "screens/campaign/LoadingPanel.h"
#include "tests/support/TempDataDir.h"

#include <memory>
#include <optional>
#include <string>

namespace ostrel::bench
{

inline constexpr Vec2 kCanvasSize{540.0f, 960.0f};
inline constexpr int kFrameLimit = 1200;
// More than a button's cool-down between two clicks.
inline constexpr int kReadingFrames = 90;

inline void ForgetProcessState()
{
    ApplicationManager::ResetStatics();
    BackendManager::Reset();
    AdsManager::Reset();
}

class StartedGame
{
public:
    explicit StartedGame(std::unique_ptr<ARenderBackend> render)
        : m_run(Prepare(), std::move(render), std::make_unique<NullAudioBackend>(), {}),
          m_player(m_run.engine(), m_run.input())
    {
        m_player.SetNodeLocator([this](const std::string& name)
                                { return Canvas::FindNodeInputPoint(m_run.engine(), name); });
    }

    Engine& engine() { return m_run.engine(); }
    InputTestDriver& player() { return m_player; }

    template <typename T>
    bool Shown()
    {
        const T* found = m_run.engine().FindFirstOfType<T>(true);
        return found != nullptr && found->GetObject().activeInHierarchy();
    }

    bool ReachTouchToStart()
    {
        Engine& engine = m_run.engine();
        const auto ready = [&engine]
        {
            const LoadingPanel* loading = engine.FindFirstOfType<LoadingPanel>(true);
            return loading != nullptr &&
                   loading->m_loadingTextLocalisation->term() == LoadingPanel::kTouchToStartTerm;
        };
        for (int frame = 0; frame < kFrameLimit && !ready(); ++frame)
            m_player.AdvanceFrames(1);
        m_player.AdvanceFrames(kReadingFrames);
        if (Shown<GDPRPopup>())
            m_player.ClickNode("Accept");
        if (Shown<ConfirmBetaPopup>())
            m_player.ClickNode("Play");
        m_player.AdvanceFrames(kReadingFrames);
        return ready();
    }
    bool TouchIntoHub() { return m_player.ClickNode("TouchArea"); }
    bool InHub() const
    {
        const MainSceneUIManager* ui = m_run.engine().FindFirstOfType<MainSceneUIManager>(true);
        return ui != nullptr && dynamic_cast<const CampaignPanel*>(ui->currentPanel()) != nullptr;
    }

private:
    // The data folder of the environment, as main prepares it.
    static CommandLine Prepare()
    {
        ForgetProcessState();
        std::string error;
        std::optional<CommandLine> line = CommandLine::Parse({"--headless"}, error);
        if (line)
            GameRun::PrepareFolders(*line);
        return line.value_or(CommandLine{});
    }

    testing::TempDataDir m_data;
    GameRun m_run;
    InputTestDriver m_player;
};

} // namespace ostrel::bench
