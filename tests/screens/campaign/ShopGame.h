// The real game started headless against the backend stand-in, in the shop: entered from the hub
// through the tab bar, with the list scrolled by drags to the card a test taps, and the answers
// of the stand-in waited for.
#pragma once

#include "framework/PushButton.h"
#include "screens/campaign/ShopPanel.h"
#include "screens/heroes/RewardClaimPopup.h"
#include "tests/screens/campaign/HubGame.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace ostrel::testing
{

class ShopGame
{
public:
    // The list's view in input coordinates (canvas units, y down), a margin inside its edges.
    static constexpr float kViewTop = 230.0f;
    static constexpr float kViewBottom = 810.0f;
    // Drags start on the cards' left side, away from their buttons.
    static constexpr float kDragX = 60.0f;

    explicit ShopGame(std::unique_ptr<HubGame> game = std::make_unique<HubGame>()) : m_game(std::move(game))
    {
    }

    // Up to the shop through the hub's shop tab; false when it does not show. The tutorial is
    // saved on the backend as done before the hub shows, so that nothing veils the screens.
    bool EnterShop()
    {
        if (!m_game->ReachTouchToStart())
            return false;
        std::optional<bool> saved;
        BackendManager::UpdateUserData({{"tutoStepIndex", "999"}},
                                       [&saved](bool success) { saved = success; });
        if (!m_game->AdvanceUntil([&saved] { return saved.has_value(); }) || !*saved ||
            !m_game->TouchIntoHub())
            return false;
        m_game->Read();
        return m_game->player().ClickNode("ShopTab") && HubGame::Shown(&shop());
    }

    HubGame& game() { return *m_game; }
    ShopPanel& shop() const { return *m_game->engine().FindFirstOfType<ShopPanel>(true); }
    RewardClaimPopup& rewards() const { return *m_game->engine().FindFirstOfType<RewardClaimPopup>(true); }
    int Balance(const std::string& code) const
    {
        const auto& currencies = m_game->profile().currencies;
        const auto found = currencies.find(code);
        return found != currencies.end() ? found->second : 0;
    }

    // Scrolls the list by drags until the node `name` shows inside it; false when it does not.
    bool ScrollTo(const std::string& name)
    {
        for (int drag = 0; drag < 30; ++drag)
        {
            const std::optional<Vec2> point = Canvas::FindNodeInputPoint(m_game->engine(), name);
            if (!point)
                return false;
            if (point->y >= kViewTop && point->y <= kViewBottom)
                return true;
            const float middle = 0.5f * (kViewTop + kViewBottom);
            const float step = std::clamp(middle - point->y, -250.0f, 250.0f);
            m_game->player().Drag({kDragX, middle}, {kDragX, middle + step}, 30);
            m_game->player().AdvanceFrames(60);
        }
        return false;
    }
    // Scrolls to the node `name`, then taps it after a reading pause.
    bool Tap(const std::string& name)
    {
        if (!ScrollTo(name))
            return false;
        m_game->Read();
        return m_game->player().ClickNode(name);
    }
    // Waits for the busy indicator to go (the stand-in answered); false when it stays.
    bool WaitForAnswer()
    {
        m_game->player().AdvanceFrames(2);
        return m_game->AdvanceUntil([this] { return !m_game->ui().isProcessingPopupOpen(); });
    }
    bool RewardsShown() const
    {
        return HubGame::Shown(&rewards()) && m_game->ui().activePopup() == &rewards();
    }
    // Closes the reward popup; false when it was not open.
    bool CloseRewards()
    {
        if (!RewardsShown())
            return false;
        m_game->Read();
        return m_game->player().ClickNode("Close") && !RewardsShown();
    }

private:
    std::unique_ptr<HubGame> m_game;
};

} // namespace ostrel::testing
