// The real game played from the hub into a fight of the current level: the hub's start button,
// then what team set-up does once its fight button is pressed (the squad placed, the battle
// counted, the fight's sides built, the fight panel opened), with the fight's screens found in
// the scene.
#pragma once

#include "combat/CombatManager.h"
#include "framework/FXManager.h"
#include "progression/GameAssets.h"
#include "progression/online/BackendManager.h"
#include "progression/rules/CatalogRecords.h"
#include "screens/campaign/GamePanel.h"
#include "screens/campaign/LosePopup.h"
#include "screens/campaign/PausePopup.h"
#include "screens/campaign/WinPanel.h"
#include "staging/CharacterPreview.h"
#include "staging/GameManager.h"
#include "staging/Grid.h"
#include "staging/GridSpot.h"
#include "tests/screens/campaign/HubGame.h"

#include <algorithm>
#include <memory>
#include <string>

namespace ostrel::testing
{

class FightGame
{
public:
    explicit FightGame(std::unique_ptr<HubGame> game = std::make_unique<HubGame>()) : m_game(std::move(game))
    {
    }

    // A fight drawn by the software renderer, for pictures; none (a test failure) without one.
    static std::unique_ptr<FightGame> Pictured()
    {
        std::string error;
        std::unique_ptr<HubGame> game = HubGame::Pictured(error);
        if (!game)
        {
            ADD_FAILURE() << error;
            return nullptr;
        }
        return std::make_unique<FightGame>(std::move(game));
    }

    HubGame& game() { return *m_game; }
    GamePanel& fightPanel() const { return m_game->ui().GetPanel<GamePanel>(); }
    WinPanel& winPanel() const { return m_game->ui().GetPanel<WinPanel>(); }
    LosePopup& losePanel() const { return m_game->ui().GetPanel<LosePopup>(); }
    PausePopup& pause() const { return m_game->ui().GetPopup<PausePopup>(); }
    static CombatManager& combat() { return *CombatManager::Instance(); }
    float timeScale() { return m_game->engine().time().timeScale; }

    // Into the hub, then the level through the start button up to team set-up.
    bool ReachTeamSetUp()
    {
        if (!m_game->EnterHub())
            return false;
        m_game->Read();
        return m_game->player().ClickNode("Start") && WaitForTeamSetUp(1);
    }
    // Team set-up asked for `count` times in all, with the screen uncovered again.
    bool WaitForTeamSetUp(int count)
    {
        return m_game->AdvanceUntil(
            [this, count]
            {
                const FXManager* fade = FXManager::Instance();
                return m_game->screens().preGameOpened >= count && !(fade && fade->isFading());
            });
    }
    // What team set-up's fight button does: the squad placed on its ally spots, the fight's
    // sides built, the fight panel shown.
    bool StartFight(bool autoPlay)
    {
        PlaceSquad();
        // The server counts the started battle before it accepts the level's completion.
        BackendManager::IncreaseQuestCounter(static_cast<int>(QuestType::StartBattle), [](bool) {});
        combat().SetCombatState(ACombatManager::CombatState::Waiting);
        combat().SetUpCombaInfos();
        if (combat().GetEntities(true).empty())
            return false;
        m_game->ui().OpenPanel<GamePanel>().Init();
        // Team set-up uncovers the screen its fight button faded.
        if (FXManager* fade = FXManager::Instance())
            fade->FadeOut();
        if (autoPlay != fightPanel().m_autoToggle->IsOn())
            fightPanel().m_autoToggle->Toggle();
        return true;
    }
    bool Shows(const AUIPanel& panel) const
    {
        return m_game->ui().currentPanel() == &panel && HubGame::Shown(&panel);
    }
    // Plays until `panel` is the one shown, at most a fight and a half of frames.
    bool PlayUntilShown(const AUIPanel& panel)
    {
        for (int frame = 0; frame < kFightFrames && !Shows(panel); ++frame)
            m_game->player().AdvanceFrames(1);
        return Shows(panel);
    }

private:
    // Team set-up's restored formation: the first owned hero on ally spot 0.
    void PlaceSquad()
    {
        GameManager& game = *GameManager::Instance();
        game.grid->GetObject().SetActive(true);
        const auto& owned = m_game->profile().sortedUnlockedCharacterList;
        GridSpot* spot = game.grid->listAllyPos.empty() ? nullptr : game.grid->listAllyPos.front().Get();
        if (owned.empty() || spot == nullptr || spot->isUsed())
            return;
        const auto* hero = m_game->run().services().assets().TryGetCharacterAssets(owned.front().id);
        if (hero == nullptr)
            return;
        Object& spotObject = spot->GetObject();
        Object* created = m_game->engine().Instantiate(
            hero->characterPreview, spotObject.transform().GetPosition(), 0.0f, &spotObject);
        if (CharacterPreview* preview = created ? created->GetComponent<CharacterPreview>() : nullptr)
        {
            preview->SetGridSpot(*spot);
            preview->Init(false, std::max(owned.front().level, 1));
        }
    }

    // A whole fight's time at double speed and more.
    static constexpr int kFightFrames = 60 * 120;

    std::unique_ptr<HubGame> m_game;
};

} // namespace ostrel::testing
