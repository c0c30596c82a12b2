// The offline earnings: what the squad gathered since the last collection (redrawn every frame from
// the account and the title data, as the server will count it), the time away and the hourly
// rates, collected once, or twice after a rewarded video.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/AClosablePopup.h"
#include "framework/PushButton.h"
#include "progression/rules/ServerAmounts.h"
#include "screens/campaign/AAFKEarningPopup.h"
#include "screens/heroes/EarningUI.h"

#include <cstdint>

namespace ostrel
{

class AFKEarningPopup : public AClosablePopup, public AAFKEarningPopup
{
public:
    // Shared with the win panel's doubling.
    static constexpr const char* kDoublePlacement = "WinPanel_Rv_Double";
    static constexpr const char* kConnectingMessage = "Connecting";
    static constexpr const char* kTimePattern = "hh\\:mm\\:ss";

    // Authored.
    Ref<Text> m_timeText;
    Ref<EarningUI> m_xpEarningUI;
    Ref<EarningUI> m_softEarningUI;
    Ref<EarningUI> m_essenceEarningUI;
    Ref<EarningUI> m_hardEarningUI;
    Ref<PushButton> m_collectButton;
    Ref<PushButton> m_collectX2Button;

    // What a collection at `utcTime` (UTC seconds) pays, from the account mirror and the title
    // data; nothing earned without either.
    static ServerAmounts::TimeEarning Preview(std::uint32_t utcTime);
    // Whole seconds shown as the time away at `utcTime`: 0 to 12 hours.
    static std::int64_t ShownSeconds(std::uint32_t utcTime);

    // Whether a collection now pays anything (the hub's chest follows it).
    bool HaveSomethingToCollect() const override;
    // Shows the popup through its UI manager; nothing when none registered it.
    void Open() override;

    void UpdateCollectInfos();
    void OnGetEarningButtonClick();
    void OnGetEarningx2ButtonClick();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void CollectEarning(int multiplier);
    void OnGetTimeEarningDone(bool success);
    std::uint32_t UtcNow() const;

    EventToken m_collectToken = 0;
    EventToken m_collectX2Token = 0;
};

} // namespace ostrel
