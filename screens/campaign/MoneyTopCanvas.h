// The money bar: animated counters of the soft currency, the hard currency and the hero essence,
// following the account mirror's balances. Each screen picks which counters it shows.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/AUIManager.h"
#include "framework/AUITopCanvas.h"
#include "framework/CurrencyCounter.h"
#include "screens/heroes/AMoneyTopBar.h"

#include <string>

#include <vector>

namespace ostrel
{

class MoneyTopCanvas : public AUITopCanvas, public AMoneyTopBar
{
public:
    // The values are the order of the counters; the backend's currency codes are the same words.
    enum class CurrencyType
    {
        SC = 0,
        HC = 1,
        HE = 2,
    };

    // Authored.
    Ref<CurrencyCounter> m_softCounter;
    Ref<CurrencyCounter> m_hardCounter;
    Ref<CurrencyCounter> m_heroEssenceCounter;

    // Activates exactly the counters of the listed currencies.
    void Init(const std::vector<CurrencyType>& currencyTypesToShow);
    // The same by the backend's currency codes ("SC", "HC", "HE"), as the hero screens name them;
    // another code is left out.
    void Init(const std::vector<std::string>& currencies) override;
    // Shows or hides the bar; sets the soft counter, and the other counters whose objects are
    // active, at once to the account's balance (0 before the login brings one) and slides them in
    // or out.
    void SetVisible(bool visible) override;

    void ShakeSoftDisplay();
    void ShakeHardDisplay();
    void ShakeHeroEssenceDisplay();

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    CurrencyCounter* Counter(CurrencyType type) const;
    // Counts the counter of `type` to `balance`.
    void OnCurrencyUpdate(CurrencyType type, int balance);

    std::vector<EventToken> m_mirrorTokens;
};

} // namespace ostrel
