// The real game against a backend stand-in that reads the game's injected UTC clock, with the
// account put in the state a test needs before the game logs in, played with injected touches up
// to the vault.
#pragma once

#include "engine/io/ContentFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/ADeviceId.h"
#include "engine/platform/Platform.h"
#include "framework/AUIManager.h"
#include "screens/campaign/ChangelogPopup.h"
#include "screens/campaign/VaultPanel.h"
#include "screens/heroes/CharacterShowcasePanel.h"
#include "services/backend/BackendService.h"
#include "services/backend/InProcessTransport.h"
#include "services/backend/ServerHelpers.h"
#include "services/store/StoreCatalog.h"
#include "tests/screens/campaign/HubGame.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ostrel::testing
{

class VaultGame
{
public:
    using Json = nlohmann::json;
    static constexpr const char* kSetUpRequest = "TestSetUp";

    explicit VaultGame(bool pictured = false)
    {
        std::string error;
        m_game = pictured ? HubGame::Pictured(error) : std::make_unique<HubGame>();
        if (!m_game)
        {
            ADD_FAILURE() << error;
            return;
        }
        m_service = BackendService::Open({DataFolder::Path(), ContentFolder::Path() / "backend",
                                          [this] { return Now(); }, ServerHelpers::SeededRandom(11),
                                          ContentFolder::Path() / StoreCatalog::kFileName},
                                         error);
        if (!m_service)
        {
            ADD_FAILURE() << error;
            return;
        }
        m_service->RegisterRequest(kSetUpRequest, SetUp);
        m_transport = std::make_unique<InProcessTransport>(*m_service);
        BackendManager::SetTransport(m_transport.get());
    }
    ~VaultGame()
    {
        // Quitting may still send a save: the stand-in then keeps the last time it read.
        m_lastNow = Now();
        m_gameGone = true;
        m_game.reset();
    }
    VaultGame(const VaultGame&) = delete;
    VaultGame& operator=(const VaultGame&) = delete;

    bool ready() const { return m_game && m_service; }
    HubGame& game() { return *m_game; }
    InputTestDriver& player() { return m_game->player(); }
    InProcessTransport& transport() { return *m_transport; }
    VaultPanel& vault() const { return m_game->ui().GetPanel<VaultPanel>(); }
    VaultPackSection& heroes() const { return *vault().m_characterPackSection; }
    VaultPackSection& items() const { return *vault().m_itemPackSection; }
    CharacterShowcasePanel& showcase() const { return m_game->ui().GetPanel<CharacterShowcasePanel>(); }

    // Creates the device's account now, as the game's first login would, then applies `setUp`:
    // "offers" granted in order, "userData" written, "add" added to the balances. The tutorial is
    // marked done. False when the stand-in refuses.
    bool PrepareAccount(Json setUp = Json::object())
    {
        const BackendAnswer login = m_service->Handle({BackendRequestName::LoginWithCustomId,
                                                       {{"CustomId", Platform::deviceId().UniqueId()},
                                                        {"CreateAccount", true},
                                                        {"InfoRequest", Json::object()}}});
        if (!login.IsSuccess())
        {
            ADD_FAILURE() << login.Error().report;
            return false;
        }
        setUp["userData"]["tutoStepIndex"] = "999";
        const BackendAnswer done =
            m_service->Handle({kSetUpRequest, setUp, login.Result()["SessionTicket"].get<std::string>()});
        if (!done.IsSuccess())
            ADD_FAILURE() << done.Error().report;
        return done.IsSuccess();
    }

    // Into the hub (closing the first-run changelog), then the Vault tab; true when the vault shows.
    bool EnterVault()
    {
        if (!m_game->ReachTouchToStart())
            return Fail("the loading never offered its touch");
        if (HubGame::Shown(&m_game->ui().GetPopup<ChangelogPopup>()) && !m_game->player().ClickNode("Close"))
            return Fail("the changelog cannot be closed");
        m_game->Read();
        if (!m_game->TouchIntoHub())
            return Fail("the loading's touch does not open the hub");
        if (!m_game->InHub() || !m_game->player().ClickNode("VaultTab"))
            return Fail("the hub does not show its Vault tab");
        m_game->Read();
        return m_game->ui().currentPanel() == &vault();
    }
    // Taps `node` and waits until the backend has answered (the busy indicator is down).
    bool TapAndWait(const std::string& node)
    {
        if (!m_game->player().ClickNode(node))
            return false;
        const bool answered = m_game->AdvanceUntil([this] { return !m_game->ui().isProcessingPopupOpen(); });
        m_game->Read();
        return answered;
    }
    // From the closed pack's touch to the cards laid out and listening.
    bool OpenBooster()
    {
        if (!HubGame::Shown(vault().m_vaultPanelPreview.Get()))
            return false;
        m_game->player().ClickNode("VaultPanelPreview");
        return m_game->AdvanceUntil([this] { return vault().listensToCards(); });
    }
    // Turns every card with open-all, waits for collect and taps it.
    bool OpenAllAndCollect()
    {
        if (!m_game->player().ClickNode("OpenAll"))
            return false;
        if (!m_game->AdvanceUntil([this] { return HubGame::Shown(vault().m_collectButton.Get()); }))
            return false;
        const bool collected = m_game->player().ClickNode("Collect");
        m_game->Read();
        return collected;
    }
    int Balance(const std::string& code) const
    {
        const auto found = m_game->profile().currencies.find(code);
        return found == m_game->profile().currencies.end() ? 0 : found->second;
    }

private:
    static bool Fail(const char* why)
    {
        ADD_FAILURE() << why;
        return false;
    }
    std::int64_t Now() const
    {
        return m_gameGone ? m_lastNow : static_cast<std::int64_t>(m_game->clock().NowSeconds()) * 1000;
    }

    static Json SetUp(BackendRequestContext& context)
    {
        BackendAccount::Grants grants;
        const Json offers = context.argument.value("offers", Json::array());
        const Json userData = context.argument.value("userData", Json::object());
        const Json add = context.argument.value("add", Json::object());
        for (const Json& offer : offers)
            context.account.GrantOffer(offer.get<std::string>(), grants);
        for (const auto& [key, value] : userData.items())
            context.account.SetUserValue(key, value.get<std::string>());
        for (const auto& [code, amount] : add.items())
            context.account.AddBalance(code, amount.get<std::int64_t>());
        return Json::object();
    }

    // Declared first, destroyed last: the game may still talk to them while it quits.
    std::unique_ptr<BackendService> m_service;
    std::unique_ptr<InProcessTransport> m_transport;
    std::unique_ptr<HubGame> m_game;
    std::int64_t m_lastNow = 0;
    bool m_gameGone = false;
};

} // namespace ostrel::testing
