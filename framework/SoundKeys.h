// The sounds game code asks for by key (`SoundKeys::MenuFeedback`): copies of library entries,
// filled by exact library name when the sound service starts. An unfilled key plays nothing.
#pragma once

#include "framework/SoundInfo.h"

#include <span>

namespace ostrel
{

class SoundLibrairyInfo;

struct SoundKeys
{
    // Music
    static inline SoundInfo CampaignTheme;
    static inline SoundInfo MenuTheme;
    static inline SoundInfo CombatTheme;
    static inline SoundInfo BossTheme;
    // Sfx
    static inline SoundInfo VictoryJingle;
    static inline SoundInfo DefeatJingle;
    static inline SoundInfo CombatStartJingle;
    static inline SoundInfo HitSoundWarrior;
    static inline SoundInfo HitSoundTank;
    static inline SoundInfo HitSoundAssassin;
    static inline SoundInfo HitSoundRanger;
    static inline SoundInfo HitSoundMage;
    static inline SoundInfo HitSoundSupport;
    static inline SoundInfo UltimateCast;
    // UI
    static inline SoundInfo MenuFeedback;
    static inline SoundInfo SelectionFeedback;
    static inline SoundInfo ClosingFeedback;
    static inline SoundInfo ValidationFeedback;
    static inline SoundInfo AscensionHero;
    static inline SoundInfo LevelUpHero;
    static inline SoundInfo BiggerLevelUpHero;
    static inline SoundInfo CurrencyGain;
    static inline SoundInfo PackOpening;
    static inline SoundInfo CardOpened;
    static inline SoundInfo OfflineEarningMenu;
    static inline SoundInfo FightButton;

    struct Slot
    {
        SoundInfo* key;
        const char* libraryName;
    };
    // Every key with the library name it is filled from.
    static std::span<const Slot> Slots();

    // Fills every key from the first entry of exactly its name; a key whose name is missing is
    // emptied and logged as a warning. With no library nothing changes.
    static void Fill(const SoundLibrairyInfo* library);
};

} // namespace ostrel
