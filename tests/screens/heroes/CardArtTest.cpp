// The cards' placeholder art is registered once a registry, yet a registry that reads more
// records, or another registry, still gets pictures for its new names.
#include "screens/heroes/CardArt.h"

#include "engine/render/SpriteRegistry.h"
#include "progression/GameAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace ostrel
{
namespace
{

// Feeds item records to asset registries, asks for their placeholder art and looks in the shared
// sprite registry for the result. ReadItem can be called again on the same registry, which is how
// a late record is made.
void ReadItem(GameAssets& assets, const std::string& id, const std::string& sprite)
{
    std::vector<std::string> errors;
    assets.ReadItems(nlohmann::json::array({{{"name", id}, {"sprite", sprite}}}), "assets/items.json",
                     errors);
    assets.Initialize();
    ASSERT_TRUE(errors.empty()) << errors.front();
}

bool Painted(const std::string& sprite)
{
    // Revision 0 stands for a name with no picture. The registry is shared, so the tests use
    // sprite names found nowhere else, or an earlier picture could hide a missing one.
    return SpriteRegistry::Get().Revision(sprite) != 0;
}

TEST(CardArtTest, ARegistryIsWalkedOnceButItsNewRecordsAndOtherRegistriesGetTheirPictures)
{
    GameAssets first;
    ReadItem(first, "walked_once_sword", "walked_once_sword_sprite");
    CardArt::RegisterPlaceholderArt(first);
    ASSERT_TRUE(Painted("walked_once_sword_sprite"));
    // The last revision covers the whole registry, so an equal value after the repeated call shows
    // that no sprite at all was registered again.
    const std::uint64_t revision = SpriteRegistry::Get().lastRevision();
    CardArt::RegisterPlaceholderArt(first);
    EXPECT_EQ(SpriteRegistry::Get().lastRevision(), revision) << "a second call registers nothing";

    ReadItem(first, "walked_once_shield", "walked_once_shield_sprite");
    CardArt::RegisterPlaceholderArt(first);
    EXPECT_TRUE(Painted("walked_once_shield_sprite")) << "a record read after the walk";

    GameAssets second;
    ReadItem(second, "walked_once_helmet", "walked_once_helmet_sprite");
    CardArt::RegisterPlaceholderArt(second);
    EXPECT_TRUE(Painted("walked_once_helmet_sprite")) << "another registry";
}

} // namespace
} // namespace ostrel
