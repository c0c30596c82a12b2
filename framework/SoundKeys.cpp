#include "framework/SoundKeys.h"

#include "engine/io/Log.h"
#include "framework/SoundLibrairyInfo.h"

#include <array>
#include <string>

namespace ostrel
{

std::span<const SoundKeys::Slot> SoundKeys::Slots()
{
    static const std::array<Slot, 26> kSlots{{
        {&CampaignTheme, "Campaign Theme"},
        {&MenuTheme, "Menu Theme"},
        {&CombatTheme, "Combat Theme"},
        {&BossTheme, "Boss Theme"},
        {&VictoryJingle, "Victory Jingle"},
        {&DefeatJingle, "Defeat Jingle"},
        {&CombatStartJingle, "Combat Start Jingle"},
        {&HitSoundWarrior, "Hit Sound Warrior"},
        {&HitSoundTank, "Hit Sound Tank"},
        {&HitSoundAssassin, "Hit Sound Assassin"},
        {&HitSoundRanger, "Hit Sound Ranger"},
        {&HitSoundMage, "Hit Sound Mage"},
        {&HitSoundSupport, "Hit Sound Support"},
        {&UltimateCast, "Ultimate Cast"},
        {&MenuFeedback, "Menu Feedback"},
        {&SelectionFeedback, "Selection Feedback"},
        {&ClosingFeedback, "Closing Feedback"},
        {&ValidationFeedback, "Validation Feedback"},
        {&AscensionHero, "Ascension Hero"},
        {&LevelUpHero, "Level Up Hero"},
        {&BiggerLevelUpHero, "Bigger Level Up Hero"},
        {&CurrencyGain, "Currency Gain"},
        {&PackOpening, "Pack Opening"},
        {&CardOpened, "Card Opened"},
        {&OfflineEarningMenu, "Offline Earning Menu"},
        {&FightButton, "Fight Button"},
    }};
    return kSlots;
}

void SoundKeys::Fill(const SoundLibrairyInfo* library)
{
    if (!library)
        return;
    for (const Slot& slot : Slots())
    {
        if (const SoundInfo* entry = library->Find(slot.libraryName))
        {
            *slot.key = *entry;
            continue;
        }
        *slot.key = SoundInfo{};
        Log::Warning("Key " + std::string(slot.libraryName) +
                     " has not been found in selected sound librairy");
    }
}

} // namespace ostrel
