// The plain hero of a squad: every hero without a fighting routine of its own is one.
#pragma once

#include "combat/AHeroicEntity.h"

namespace ostrel
{

class CharacterEntity final : public AHeroicEntity
{
public:
    using AHeroicEntity::AHeroicEntity;
};

} // namespace ostrel
