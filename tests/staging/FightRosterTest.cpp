// The fight's reading of the account's heroes through the account mirror.
#include "staging/FightRoster.h"
#include "engine/core/Engine.h"
#include "progression/PlayerProfileManager.h"

#include <gtest/gtest.h>

namespace ostrel::testing
{
namespace
{

TEST(FightRosterTest, OwnedHeroesFightAtTheirMirroredLevelAndAscension)
{
    Engine engine;
    FightRoster roster;
    // The roster is made before the profile exists and is asked again later without being rebuilt,
    // so it must find a mirror that appears after its own construction.
    EXPECT_FALSE(roster.GetCharacterData("Kops")) << "no account mirror, no hero";

    auto* profile = engine.CreateObject("Profile")->AddComponent<PlayerProfileManager>();
    profile->characters["backend-Kops"] =
        PlayerCharacter{.id = "Kops", .backendID = "backend-Kops", .level = 12, .ascensionLevel = 2};
    profile->characters["backend-Lyra"] = PlayerCharacter{.id = "Lyra", .backendID = "backend-Lyra"};
    // Each hero is entered in both maps, name to backend ID and backend ID to character; Brutos is
    // in neither and so counts as not owned.
    profile->charactersNameToBackendID["Kops"] = "backend-Kops";
    profile->charactersNameToBackendID["Lyra"] = "backend-Lyra";

    const auto kops = roster.GetCharacterData("Kops");
    ASSERT_TRUE(kops);
    EXPECT_EQ(kops->level, 12);
    EXPECT_EQ(kops->ascensionLevel, 2);
    const auto lyra = roster.GetCharacterData("Lyra");
    ASSERT_TRUE(lyra);
    EXPECT_EQ(lyra->level, 1) << "a hero mirrored before its level arrived fights at level 1";
    EXPECT_FALSE(roster.GetCharacterData("Brutos"));

    // No catalog is created in this test, so the stats come back as zeros, for an owned hero and
    // an unowned one alike.
    const CatalogItem bare = roster.GetCompiledItemForCharacter("Kops");
    EXPECT_EQ(bare.baseHealth, 0);
    EXPECT_EQ(bare.baseAttackDamage, 0);
    EXPECT_EQ(roster.GetCompiledItemForCharacter("Brutos").baseHealth, 0);
}

} // namespace
} // namespace ostrel::testing
