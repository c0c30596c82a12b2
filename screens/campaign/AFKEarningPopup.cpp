#include "screens/campaign/AFKEarningPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "framework/AUIManager.h"
#include "framework/ApplicationManager.h"
#include "framework/MainSceneManager.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "screens/campaign/FightExit.h"

#include <algorithm>
#include <limits>
#include <string>

namespace ostrel
{

namespace
{

// The mirror keeps UTC milliseconds unsigned; the earnings are counted signed, so a stored time
// past the signed range reads as the latest time there is rather than wrapping to the past.
std::int64_t Signed(std::uint64_t milliseconds)
{
    return static_cast<std::int64_t>(
        std::min<std::uint64_t>(milliseconds, std::numeric_limits<std::int64_t>::max()));
}

std::int64_t Milliseconds(std::uint32_t utcTime)
{
    return std::int64_t{utcTime} * 1000;
}

void ShowRow(EarningUI* row, int amount, int perHour)
{
    if (row == nullptr)
        return;
    row->Show(amount > 0);
    row->SetValue(std::to_string(amount));
    row->SetSpeed(std::to_string(perHour) + "/h");
}

} // namespace

ServerAmounts::TimeEarning AFKEarningPopup::Preview(std::uint32_t utcTime)
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const CatalogManager* catalog = CatalogManager::Instance();
    if (profile == nullptr || catalog == nullptr)
        return {};
    const ServerAmounts::EarningSettings settings{
        catalog->passiveEarningSC_base, catalog->passiveEarningSC_gain, catalog->passiveEarningHE_base,
        catalog->passiveEarningHE_gain, catalog->passiveEarning_stepInterval};
    const ServerAmounts::EarningState state{Signed(profile->earningGetTime),
                                            Signed(profile->lastLvlUpTime),
                                            profile->stockedXP,
                                            profile->stockedSC,
                                            profile->stockedHE,
                                            profile->stockedHC,
                                            profile->currentWorld};
    return ServerAmounts::GetTimeEarning(settings, state, Milliseconds(utcTime));
}

std::int64_t AFKEarningPopup::ShownSeconds(std::uint32_t utcTime)
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (profile == nullptr)
        return 0;
    return ServerAmounts::GetShownEarningSeconds(Signed(profile->earningGetTime), Milliseconds(utcTime));
}

bool AFKEarningPopup::HaveSomethingToCollect() const
{
    return ServerAmounts::HasEarnings(Preview(UtcNow()));
}

void AFKEarningPopup::Open()
{
    if (AUIManager* ui = UIManager.Get())
        ui->OpenPopup(*this);
}

void AFKEarningPopup::OnCreated()
{
    AClosablePopup::OnCreated();
    if (PushButton* collect = m_collectButton.Get())
        m_collectToken = collect->onClick.Add(*this, [this] { OnGetEarningButtonClick(); });
    if (PushButton* doubled = m_collectX2Button.Get())
        m_collectX2Token = doubled->onClick.Add(*this, [this] { OnGetEarningx2ButtonClick(); });
}

void AFKEarningPopup::OnDestroyed()
{
    if (PushButton* collect = m_collectButton.Get())
        collect->onClick.Remove(m_collectToken);
    if (PushButton* doubled = m_collectX2Button.Get())
        doubled->onClick.Remove(m_collectX2Token);
    AClosablePopup::OnDestroyed();
}

void AFKEarningPopup::OnActivated()
{
    AClosablePopup::OnActivated();
    UpdateCollectInfos();
    // The first frame shows the gem row from the second world on, whatever its amount.
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (EarningUI* gems = m_hardEarningUI.Get())
        gems->Show(profile != nullptr && profile->currentWorld > 0);
}

void AFKEarningPopup::OnFrame()
{
    UpdateCollectInfos();
}

void AFKEarningPopup::UpdateCollectInfos()
{
    const std::uint32_t now = UtcNow();
    const ServerAmounts::TimeEarning earning = Preview(now);
    if (Text* time = m_timeText.Get())
        time->SetText(ApplicationManager::currentCulture().FormatTimeSpan(ShownSeconds(now), kTimePattern));
    ShowRow(m_xpEarningUI.Get(), earning.xp, ServerAmounts::kExperiencePerHour);
    ShowRow(m_softEarningUI.Get(), earning.sc, earning.scPerHour);
    ShowRow(m_essenceEarningUI.Get(), earning.he, earning.hePerHour);
    ShowRow(m_hardEarningUI.Get(), earning.hc, 0);
}

void AFKEarningPopup::OnGetEarningButtonClick()
{
    CollectEarning(1);
}

void AFKEarningPopup::OnGetEarningx2ButtonClick()
{
    MainSceneManager* scene = FightExit::Scene(UIManager.Get());
    if (scene == nullptr)
        return;
    Ref<AFKEarningPopup> self(this);
    scene->ShowRewardedVideo(
        [self](MainSceneManager::AdEvent event)
        {
            if (AFKEarningPopup* popup = self.Get(); popup && event == MainSceneManager::AdEvent::Rewarded)
                popup->CollectEarning(2);
        },
        kDoublePlacement);
}

void AFKEarningPopup::CollectEarning(int multiplier)
{
    if (AUIManager* ui = UIManager.Get())
        ui->OpenProcessingPopup(kConnectingMessage);
    Ref<AFKEarningPopup> self(this);
    BackendManager::GetTimeEarning(multiplier,
                                   [self](bool success)
                                   {
                                       if (AFKEarningPopup* popup = self.Get())
                                           popup->OnGetTimeEarningDone(success);
                                   });
}

void AFKEarningPopup::OnGetTimeEarningDone(bool success)
{
    if (AUIManager* ui = UIManager.Get())
        ui->CloseProcessingPopup();
    if (success)
        Close();
}

std::uint32_t AFKEarningPopup::UtcNow() const
{
    return GetEngine().utcClock().NowSeconds();
}

} // namespace ostrel
