// The fight's pause: time stops while it shows; resume, retry the level from team set-up, or go
// back to the hub. However it closes without a choice (the back key, another popup), the fight
// resumes.
#pragma once

#include "engine/core/Ref.h"
#include "framework/AClosablePopup.h"
#include "framework/PushButton.h"

namespace ostrel
{

class GamePanel;

class PausePopup : public AClosablePopup
{
public:
    // Authored.
    Ref<PushButton> m_resumeButton;
    Ref<PushButton> m_retryButton;
    Ref<PushButton> m_menuButton;
    // The fight panel the fight resumes under; none: the time scale alone is restored to 1.
    Ref<GamePanel> m_gamePanel;

    void OnResume();
    void OnRetry();
    void OnMenu();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    // Set by retry and menu, whose own steps replace the resume.
    bool m_leavingFight = false;
};

} // namespace ostrel
