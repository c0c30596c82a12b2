// The lost fight's panel: retry the level from team set-up, the fight's statistics, and either a
// revive for a rewarded video or the shop, drawn against the title data's probability; back
// goes to the hub after an interstitial.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIPanel.h"
#include "framework/PushButton.h"
#include "screens/campaign/AShopPanel.h"
#include "staging/CombatStatsPopup.h"

#include <vector>

namespace ostrel
{

class GameAssets;

class LosePopup : public AUIPanel
{
public:
    static constexpr const char* kRevivePlacement = "LosePanel_Rv_Revive";
    static constexpr float kFadeInDuration = 0.5f;

    // Authored.
    Ref<CanvasGroup> m_canvasGroup;
    Ref<PushButton> m_retryButton;
    Ref<PushButton> m_reviveButton;
    Ref<PushButton> m_shopButton;
    Ref<PushButton> m_statsButton;
    std::vector<Ref<UiImage>> m_portraits;
    Ref<CombatStatsPopup> m_statsPopup;
    // The portraits' art; not owned, must outlive the panel.
    const GameAssets* m_assets = nullptr;
    // The shop of other work; the null twin when unset.
    Ref<AShopPanel> m_shopPanel;

    // Revive when the draw (0 to 99) is below the probability (percent), else the shop.
    static bool OffersRevive(int draw, int reviveProbability) { return draw < reviveProbability; }
    // A lost fight whose entities are still there can be revived; a cleared one cannot.
    static bool FightResumable();

    // The fight's statistics from the combat manager's lists.
    void Init();
    void OnRetry();
    void OnRevive();
    void OnShop();
    // Shows an interstitial, then the hub; refuses the manager's back.
    bool OnBackAction() override;

    // The draw's own stream, for tests.
    Random& random() { return m_random; }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void Revive();

    Tween m_fade;
    Random m_random;
};

} // namespace ostrel
