#include "combat/FightContext.h"

#include "progression/GameConfig.h"

namespace ostrel
{

namespace
{

NullFightCatalog g_nullCatalog;
NullCombatSoundSink g_nullSounds;
NullSpellExecutor g_nullSpellExecutor;
NullMindControl g_nullMindControl;

} // namespace

FightContext::FightContext(std::uint64_t seed)
    : random(seed), catalog(&g_nullCatalog), sounds(&g_nullSounds), spellExecutor(&g_nullSpellExecutor),
      mindControl(&g_nullMindControl)
{
}

void FightContext::ReadSettings(const GameConfig& config)
{
    maxResistanceReduction = config.game.maxResistanceReduction;
}

} // namespace ostrel
