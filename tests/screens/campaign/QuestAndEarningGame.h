// The real game in the hub with its own quest and offline-earnings popups in place of the hub
// fixture's stand-ins, a way to hold the account's server data and its mirror alike (as a
// server-side level-up would leave them), and readings of the popups' rows.
#pragma once

#include "engine/io/DataFolder.h"
#include "engine/ui/Text.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "screens/campaign/AFKEarningPopup.h"
#include "screens/campaign/QuestPopup.h"
#include "services/backend/SqliteDatabase.h"
#include "tests/screens/campaign/HubGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ostrel::testing
{

class QuestAndEarningGame
{
public:
    static constexpr std::uint32_t kHour = 3600;

    // `game` must outlive this object.
    explicit QuestAndEarningGame(HubGame& game) : m_game(&game) {}

    HubGame& game() { return *m_game; }
    AFKEarningPopup& earnings() const { return m_game->ui().GetPopup<AFKEarningPopup>(); }
    QuestPopup& quests() const { return m_game->ui().GetPopup<QuestPopup>(); }
    int Balance(const std::string& code) const
    {
        const auto& currencies = m_game->profile().currencies;
        return currencies.contains(code) ? currencies.at(code) : 0;
    }

    // Into the hub (the account as `prepare` leaves the mirror), with the hub's own popups.
    bool EnterHub(const std::function<void(PlayerProfileManager&)>& prepare = {})
    {
        if (!m_game->EnterHub(prepare))
            return false;
        CampaignPanel& hub = m_game->hub();
        hub.m_afkEarningPopup = Ref<AAFKEarningPopup>(&earnings(), &earnings());
        hub.m_questPopup = Ref<AQuestPopup>(&quests(), &quests());
        m_game->Read();
        return true;
    }

    // Writes one user-data value of the (only) account on the server, then hands the same value
    // to the mirror as the server's answers do.
    void SetAccountValue(const std::string& key, const std::string& value)
    {
        std::string error;
        std::unique_ptr<SqliteDatabase> database =
            SqliteDatabase::Open(DataFolder::Path() / "backend.sqlite", error);
        ASSERT_TRUE(database) << error;
        database
            ->Prepare(
                "INSERT OR REPLACE INTO user_data (account_id, key, value) SELECT id, ?, ? FROM accounts")
            .Bind(1, key)
            .Bind(2, value)
            .Run();
        BackendManager::onGetUserData.Invoke(UserDataMap{{key, UserDataRecord{value}}});
    }

    // Waits for the busy indicator to close after a server call.
    bool WaitForAnswer()
    {
        const bool answered = m_game->AdvanceUntil([this] { return !m_game->ui().isProcessingPopupOpen(); });
        m_game->Read();
        return answered;
    }

    static std::string TextOf(const Ref<Text>& text) { return text ? text->text() : ""; }
    static bool RowShown(const Ref<EarningUI>& row) { return HubGame::Shown(row.Get()); }
    static int Amount(const Ref<EarningUI>& row)
    {
        return RowShown(row) ? std::stoi(TextOf(row->m_earningValue)) : 0;
    }
    // The row of the shown quest tab for a quest kind.
    QuestElement* Row(QuestType type) const
    {
        for (const Ref<QuestElement>& row : quests().questElements())
            if (row && row->questType() == type)
                return row.Get();
        return nullptr;
    }

private:
    HubGame* m_game;
};

} // namespace ostrel::testing
