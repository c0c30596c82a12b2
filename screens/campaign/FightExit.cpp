#include "screens/campaign/FightExit.h"

#include "combat/CombatManager.h"
#include "engine/core/Engine.h"
#include "framework/AUIManager.h"
#include "framework/MainSceneManager.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "screens/campaign/CampaignPanel.h"
#include "staging/GameManager.h"

namespace ostrel
{

void FightExit::LeaveFight(Engine& engine)
{
    engine.time().timeScale = 1.0f;
    CombatManager* combat = CombatManager::Instance();
    if (combat == nullptr)
        return;
    if (AHeroicEntity* focused = combat->focusedEntity())
        combat->StopSpellFeedback(*focused);
    combat->ClearAllEntity();
}

void FightExit::ToTeamSetUp(Engine& engine, AUIManager& ui, int levelIndex)
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const CatalogManager* catalog = CatalogManager::Instance();
    GameManager* game = GameManager::Instance();
    const bool worldLeft = profile != nullptr && catalog != nullptr && profile->currentWorld >= 0 &&
                           static_cast<std::size_t>(profile->currentWorld) < catalog->GetWorlds().size();
    if (!worldLeft || game == nullptr)
    {
        ToHub(engine, ui);
        return;
    }
    LeaveFight(engine);
    game->LoadLevel(levelIndex);
}

void FightExit::ToHub(Engine& engine, AUIManager& ui)
{
    LeaveFight(engine);
    if (CombatManager* combat = CombatManager::Instance())
        combat->SetCombatState(ACombatManager::CombatState::End);
    ui.OpenPanel<CampaignPanel>();
}

MainSceneManager* FightExit::Scene(const AUIManager* ui)
{
    const auto* main = dynamic_cast<const MainSceneUIManager*>(ui);
    return main ? main->mainSceneManager() : nullptr;
}

} // namespace ostrel
