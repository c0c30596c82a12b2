// The loading screen: the backend loading's progress, the version line, then one full-screen
// touch that enters the campaign hub after a successful loading or logs in again after a failed
// one. The first successful loading of an account may show a first-run popup.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIPanel.h"
#include "framework/PushButton.h"

#include <string>

namespace ostrel
{

class LoadingPanel : public AUIPanel
{
public:
    static constexpr const char* kLoadingTerm = "LOADING";
    static constexpr const char* kTouchToStartTerm = "TOUCH_TO_START";
    static constexpr const char* kConnectionFailedTerm = "CONNECTION_FAILED";

    // Authored.
    Ref<UiImage> m_loadingSlider;
    Ref<PushButton> m_modalCloseButton;
    Ref<Object> m_progressBar;
    Ref<Text> m_progressText;
    Ref<LocalizedText> m_loadingTextLocalisation;
    Ref<Text> m_versionText;
    // The game's store page, opened after the version-mismatch popup closes.
    std::string m_storePageUrl;

    bool initComplete() const { return m_initComplete; }
    bool versionMissmatch() const { return m_versionMissmatch; }

    // (finished, started) steps of the loading.
    void OnLoadingProgress(int finished, int started);
    void OnBackendInit(bool success, const std::string& playerID);
    void OnVersionMissmatch();
    // The full-screen touch: the campaign hub, or a new login through the application root's
    // services (a precondition: the root exists).
    void Close();

protected:
    void OnStarted() override;
    // Every showing starts waiting for a loading.
    void OnActivated() override;

private:
    void OnVersionMissmachPopupClosed();
    void OnConfirmBetaPopupDeclined();
    // Touch off, progress bar shown, "loading", not ready.
    void Wait();
    void SetStatus(const char* term);

    bool m_initComplete = false;
    bool m_versionMissmatch = false;
};

} // namespace ostrel
