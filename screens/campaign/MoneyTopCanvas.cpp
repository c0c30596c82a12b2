/*
 * Keeps the currency counters in step with the player's profile. Init picks which counters are
 * active; SetVisible then sets them to the current balances and slides them, so Init should come
 * before it. From OnStarted until OnDestroyed the profile's three currency events also reach the
 * counters through OnCurrencyUpdate, which counts to the new value instead of jumping. Counter and
 * Code translate a currency type into its widget and its profile key.
 */
#include "screens/campaign/MoneyTopCanvas.h"

#include "engine/core/Object.h"
#include "progression/PlayerProfileManager.h"

#include <algorithm>

namespace ostrel
{

namespace
{

// Counters show whole amounts, large ones in engineering notation ("12.5K").
constexpr const char* kAmountFormat = "0";
constexpr float kDefaultCountTime = -1.0f;

// Lets the loops below visit each counter; a new currency has to be added here as well as in
// Counter and Code.
constexpr MoneyTopCanvas::CurrencyType kAllTypes[] = {
    MoneyTopCanvas::CurrencyType::SC, MoneyTopCanvas::CurrencyType::HC, MoneyTopCanvas::CurrencyType::HE};

// The strings are the keys of the profile's currency map, so they must match it exactly.
const char* Code(MoneyTopCanvas::CurrencyType type)
{
    switch (type)
    {
    case MoneyTopCanvas::CurrencyType::SC:
        return "SC";
    case MoneyTopCanvas::CurrencyType::HC:
        return "HC";
    case MoneyTopCanvas::CurrencyType::HE:
        return "HE";
    }
    // Reached only by a value outside the enum; the lookup in Balance then uses an empty key.
    return "";
}

int Balance(MoneyTopCanvas::CurrencyType type)
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    // No profile and a currency missing from it both read as 0.
    if (profile == nullptr)
        return 0;
    const auto found = profile->currencies.find(Code(type));
    return found == profile->currencies.end() ? 0 : found->second;
}

} // namespace

// Null for a counter that is not set, so callers test the result.
CurrencyCounter* MoneyTopCanvas::Counter(CurrencyType type) const
{
    switch (type)
    {
    case CurrencyType::SC:
        return m_softCounter.Get();
    case CurrencyType::HC:
        return m_hardCounter.Get();
    case CurrencyType::HE:
        return m_heroEssenceCounter.Get();
    }
    return nullptr;
}

void MoneyTopCanvas::OnCreated()
{
    AUITopCanvas::OnCreated();
    // Moved to the hidden place without animation, so that the first showing has somewhere to
    // slide in from. The soft counter is placed whether or not it is active, just as SetVisible
    // moves it in either case.
    if (m_softCounter)
        m_softCounter->SetVisible(false, true);
    if (m_hardCounter && m_hardCounter->GetObject().activeSelf())
        m_hardCounter->SetVisible(false, true);
}

void MoneyTopCanvas::OnStarted()
{
    AUITopCanvas::OnStarted();
    PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (profile == nullptr)
        return;
    // The order soft, hard, essence matters: OnDestroyed removes the tokens by index. The events'
    // first argument is not used, only the balance.
    m_mirrorTokens = {
        profile->onSoftCurrencyUpdate.Add(*this, [this](int, int balance)
                                          { OnCurrencyUpdate(CurrencyType::SC, balance); }),
        profile->onHardCurrencyUpdate.Add(*this, [this](int, int balance)
                                          { OnCurrencyUpdate(CurrencyType::HC, balance); }),
        profile->onHeroEssenceCurrencyUpdate.Add(*this, [this](int, int balance)
                                                 { OnCurrencyUpdate(CurrencyType::HE, balance); }),
    };
}

void MoneyTopCanvas::OnDestroyed()
{
    // Three tokens mean that OnStarted found a profile and subscribed; otherwise there is nothing
    // to remove.
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance();
        profile && m_mirrorTokens.size() == 3)
    {
        profile->onSoftCurrencyUpdate.Remove(m_mirrorTokens[0]);
        profile->onHardCurrencyUpdate.Remove(m_mirrorTokens[1]);
        profile->onHeroEssenceCurrencyUpdate.Remove(m_mirrorTokens[2]);
    }
    m_mirrorTokens.clear();
    AUITopCanvas::OnDestroyed();
}

void MoneyTopCanvas::OnCurrencyUpdate(CurrencyType type, int balance)
{
    // The balance is raised to at least 0 before the cast, since a negative one would turn into a
    // huge unsigned amount: -5 shows as 0.
    if (CurrencyCounter* counter = Counter(type))
        counter->UpdateDisplay(static_cast<std::uint64_t>(std::max(balance, 0)), "", kDefaultCountTime, true,
                               kAmountFormat);
}

void MoneyTopCanvas::Init(const std::vector<CurrencyType>& currencyTypesToShow)
{
    // Counters not listed are switched off, so an empty list hides all three; order and duplicates
    // in the list make no difference.
    for (CurrencyType type : kAllTypes)
        if (CurrencyCounter* counter = Counter(type))
            counter->GetObject().SetActive(std::find(currencyTypesToShow.begin(), currencyTypesToShow.end(),
                                                     type) != currencyTypesToShow.end());
}

void MoneyTopCanvas::Init(const std::vector<std::string>& currencies)
{
    std::vector<CurrencyType> types;
    // Codes are matched exactly, including case. {"SC", "HE"} becomes the soft and essence types,
    // and the other overload then switches the hard counter off.
    for (const std::string& code : currencies)
    {
        if (code == "SC")
            types.push_back(CurrencyType::SC);
        else if (code == "HC")
            types.push_back(CurrencyType::HC);
        else if (code == "HE")
            types.push_back(CurrencyType::HE);
    }
    Init(types);
}

void MoneyTopCanvas::SetVisible(bool visible)
{
    AUITopCanvas::SetVisible(visible);
    // The first showing creates the bar, which hides its counters at once: they slide in after.
    if (visible)
        GetObject().SetActive(true);
    // Runs after the bar is activated on showing and before it is deactivated on hiding, so the
    // counters are told to move while their parent is still active.
    for (CurrencyType type : kAllTypes)
    {
        CurrencyCounter* counter = Counter(type);
        // The soft counter follows the bar even when a screen left it out.
        if (counter == nullptr || (type != CurrencyType::SC && !counter->GetObject().activeSelf()))
            continue;
        // Set without counting up before the slide, so the counter comes in already showing the
        // right amount, including changes made while it was switched off.
        counter->SetCurrencyInstant(Balance(type), "", true, kAmountFormat);
        counter->SetVisible(visible, false);
    }
    if (!visible)
        GetObject().SetActive(false);
}

void MoneyTopCanvas::ShakeSoftDisplay()
{
    if (m_softCounter)
        m_softCounter->ShakeFx();
}

void MoneyTopCanvas::ShakeHardDisplay()
{
    if (m_hardCounter)
        m_hardCounter->ShakeFx();
}

void MoneyTopCanvas::ShakeHeroEssenceDisplay()
{
    if (m_heroEssenceCounter)
        m_heroEssenceCounter->ShakeFx();
}

} // namespace ostrel
