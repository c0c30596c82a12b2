// The battlefield's debug fight (five heroes, eight enemies) set up and still entering the field,
// so nothing hits anyone until a test does: each fighter already carries its fight display.
#pragma once

#include "combat/AHeroicEntity.h"
#include "combat/CombatManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "staging/DamageIndicator.h"
#include "staging/EntityCombatUI.h"
#include "staging/EntityPresenter.h"
#include "tests/staging/CatalogStatsFight.h"

#include <gtest/gtest.h>

#include <memory>

namespace ostrel::testing
{

class CombatUiFixture : public ::testing::Test
{
protected:
    // There is no render backend, so tests read the displays' values and not pixels. `scene` must
    // stay declared before `manager`, because members are built in that order and the set-up works
    // on the finished scene.
    CombatUiFixture() : scene(nullptr, MidFightSquads()), manager(&SetUpWithCatalogStats(scene)) {}

    // Throws if the index is out of range or the fighter isn't a heroic entity, so a wrong squad
    // ends the test here.
    AHeroicEntity& Hero(std::size_t index = 0) const
    {
        return dynamic_cast<AHeroicEntity&>(*manager->playerEntities.at(index));
    }
    ASensibleEntity& Enemy(std::size_t index = 0) const { return *manager->enemyEntities.at(index); }

    static EntityCombatUI& DisplayOf(const ASensibleEntity& entity)
    {
        auto* presenter = dynamic_cast<EntityPresenter*>(&entity.presenter());
        EXPECT_NE(presenter, nullptr) << entity.id;
        EXPECT_NE(presenter->combatUi(), nullptr) << entity.id;
        return *presenter->combatUi();
    }

    // The bars are filled by scaling their node sideways: 0 is empty and 1 is the full width.
    static float ScaleX(const Ref<UiImage>& image)
    {
        return image->GetObject().GetComponent<RectTransform>()->localScale().x;
    }

    static float LocalY(const Ref<DamageIndicator>& indicator)
    {
        return indicator->GetObject().GetComponent<RectTransform>()->anchoredPosition.y;
    }

    // A crit doubles the amount when the hit is resolved: `Hit(100, true)` lands as 200 if nothing
    // reduces it. No source is set, so the damage is credited to nobody.
    static Damage Hit(std::int32_t amount, bool crit = false, DamageType type = DamageType::Physical)
    {
        Damage damage;
        damage.damage = amount;
        damage.criticalHit = crit;
        damage.criticalDamage = crit ? 2.0f : 1.0f;
        damage.damageType = type;
        return damage;
    }

    void RunSeconds(float seconds) { scene.RunSeconds(seconds); }

    BattlefieldScene scene;
    CombatManager* manager = nullptr;
};

} // namespace ostrel::testing
