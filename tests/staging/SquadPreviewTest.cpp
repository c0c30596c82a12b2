// The hub's squad refresh (figures per spawn point, order, the default formation written once or
// not at all), the hero preview keeping its model, and the faction backdrops with darkeners.
#include "staging/HeroSquadFightPreview.h"

#include "engine/io/MemoryPreferences.h"
#include "progression/GameDatas.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "staging/BackgroundManager.h"
#include "staging/CharacterModel.h"
#include "staging/HeroPreview.h"
#include "staging/HeroSquadFightPreviewBuilder.h"
#include "staging/SquadFightEntity.h"
#include "tests/progression/online/ScriptedTransport.h"
#include "tests/staging/StagingContent.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrel::testing
{
namespace
{

// A hero whose asset has a model but no squad figure.
constexpr const char* kHeroWithoutFigure =
    R"([{"name": "Ghost", "factionType": "Norn", "classType": "Mage", "characterModel": "model_Kops"}])";

// Gives each test a fresh engine with the shipped content plus the figureless hero, a profile that
// starts without heroes or formation, and a squad preview built over them. Backend requests end in
// the scripted transport, where a test can count and read them.
class SquadPreviewTest : public ::testing::Test
{
protected:
    SquadPreviewTest() : content(engine, kHeroWithoutFigure), datas(preferences, folder.path())
    {
        // The backend manager and its transport are static, so what an earlier test left is
        // cleared before this fixture's transport goes in.
        BackendManager::Reset();
        BackendManager::SetTransport(&transport);
        profile = engine.CreateObject("Profile")->AddComponent<PlayerProfileManager>();
        squad = HeroSquadFightPreviewBuilder::Build(engine, nullptr, content.assets, datas);
    }
    ~SquadPreviewTest() override
    {
        // The transport is a member and dies with the fixture, so the static pointer to it must be
        // dropped here.
        BackendManager::Reset();
        BackendManager::SetTransport(nullptr);
    }

    // Adds heroes to the profile without removing earlier ones. The order of the list matters,
    // because the tests expect figures in this order and not in that of the formation.
    void Own(const std::vector<std::string>& heroes)
    {
        for (const std::string& hero : heroes)
            profile->characters["backend-" + hero] =
                PlayerCharacter{.id = hero, .backendID = "backend-" + hero};
    }

    // The hero id of the figure on each spawn point, "" for an empty one.
    std::vector<std::string> Figures() const
    {
        std::vector<std::string> shown;
        for (const Ref<Object>& spawn : squad->m_characterSpawns)
        {
            // Figures left over from an earlier refresh would show up here as a second child.
            EXPECT_LE(spawn->childCount(), 1u) << spawn->name();
            // Six characters stand before the hero id in a figure's name, and substr throws when
            // the name is shorter than that.
            shown.push_back(spawn->childCount() == 0 ? "" : spawn->GetChild(0).name().substr(6));
        }
        return shown;
    }

    // Declaration order is construction order: the content registers its templates on the engine,
    // and the saved data needs the preferences and the folder.
    Engine engine;
    StagingContent content;
    TempDataDir folder;
    MemoryPreferences preferences;
    GameDatas datas;
    ScriptedTransport transport;
    PlayerProfileManager* profile = nullptr;
    HeroSquadFightPreview* squad = nullptr;
};

TEST_F(SquadPreviewTest, FiguresFollowTheOwnedOrderAndTwoRefreshesLeaveOneFigurePerPoint)
{
    // The formation works as a filter on this list: dropping Brutos leaves Lyra, Ghost, Kops and
    // Izael for points 0 to 3, and point 4 stays empty.
    Own({"Lyra", "Ghost", "Kops", "Izael", "Brutos"});
    profile->campaignGrid = {"Kops", "", "Lyra", "Ghost", "Zhang", "Izael"};
    squad->Init();
    squad->Init();
    // Zhang is in the formation but not owned; Brutos is owned but not in it; Ghost has no figure
    // and keeps its point empty.
    EXPECT_EQ(Figures(), (std::vector<std::string>{"Lyra", "", "Kops", "Izael", ""}));
    // Three figures made by each of two refreshes give six entries; the first three are destroyed
    // by the second refresh, and their references then test false.
    std::size_t alive = 0;
    for (const Ref<SquadFightEntity>& figure : squad->m_squadFightEntities)
        alive += figure ? 1 : 0;
    EXPECT_EQ(squad->m_squadFightEntities.size(), 6u) << "the list only grows";
    EXPECT_EQ(alive, 3u);
    // The profile already has a formation, so no default has to be written.
    EXPECT_EQ(transport.Count(BackendRequestName::UpdateUserData), 0u);
}

TEST_F(SquadPreviewTest, HeroesPastTheLastSpawnPointAreLeftOut)
{
    // Seven heroes meet five spawn points, so Damian and Neit get none. Owned order and formation
    // order are the same here.
    const std::vector<std::string> heroes{"Kops", "Brutos", "Izael", "Psilo", "Lyra", "Damian", "Neit"};
    Own(heroes);
    profile->campaignGrid = heroes;
    squad->Init();
    EXPECT_EQ(Figures(), (std::vector<std::string>{"Kops", "Brutos", "Izael", "Psilo", "Lyra"}));
}

TEST_F(SquadPreviewTest, AnEmptyFormationTakesTheSavedDefaultOnceAndAnEmptyDefaultIsNotWritten)
{
    // The profile's formation and the saved default are both empty at this point, so this refresh
    // must leave the profile as it is.
    Own({"Kops", "Lyra"});
    squad->Init();
    EXPECT_EQ(transport.Count(BackendRequestName::UpdateUserData), 0u) << "nothing to write";
    EXPECT_TRUE(profile->campaignGrid.empty());

    // GetCampaignGrid gives access to the stored grid itself, so this assignment sets the default
    // that the next refresh takes.
    datas.GetCampaignGrid() = {"Lyra", "Kops"};
    squad->Init();
    // Kops comes first although the default starts with Lyra, since owned order decides the
    // points.
    EXPECT_EQ(Figures(), (std::vector<std::string>{"Kops", "Lyra", "", "", ""}));
    ASSERT_EQ(transport.Count(BackendRequestName::UpdateUserData), 1u);
    // The grid travels as JSON text inside the request's data, so it has to be parsed once more to
    // reach its entries.
    const nlohmann::json written = nlohmann::json::parse(transport.Last(BackendRequestName::UpdateUserData)
                                                             ->argument["Data"]["campaignGrid"]
                                                             .get<std::string>());
    // The two saved names are padded with empty strings to 15 spots, so the last index is 14.
    ASSERT_EQ(written.size(), 15u);
    EXPECT_EQ(written[0], "Lyra");
    EXPECT_EQ(written[1], "Kops");
    EXPECT_EQ(written[14], "");

    // Index 0 exists because the refresh above filled the profile's formation.
    profile->campaignGrid[0] = "Izael";
    EXPECT_EQ(datas.GetCampaignGrid()[0], "Lyra") << "the mirror holds a copy";
    // The formation is no longer empty, so a third refresh sends nothing and the count stays at
    // one.
    squad->Init();
    EXPECT_EQ(transport.Count(BackendRequestName::UpdateUserData), 1u);
}

TEST_F(SquadPreviewTest, TheHeroPreviewKeepsItsModelForTheSameHeroButRedrawsTheBackdrop)
{
    // The preview is not handed this manager, yet its Init is expected to change the backdrop, so
    // the manager is built first.
    BackgroundManager* background = BackgroundManagerBuilder::Build(engine, nullptr, content.assets);
    auto* preview = engine.CreateObject("HeroPreview")->AddComponent<HeroPreview>();
    preview->m_assets = &content.assets;
    preview->m_characterTFM = engine.CreateObject("Stand", &preview->GetObject());

    preview->Init("Kops");
    CharacterModel* first = preview->characterModel();
    ASSERT_NE(first, nullptr);
    const Object* firstBackdrop = background->instantiatedBackground();
    ASSERT_NE(firstBackdrop, nullptr);
    EXPECT_EQ(firstBackdrop->name(), content.assets.GetFaction(FactionType::Quetzal).background);
    EXPECT_TRUE(background->m_darkeners[0]->activeSelf());

    preview->Init("Kops");
    EXPECT_EQ(preview->characterModel(), first);
    EXPECT_NE(background->instantiatedBackground(), firstBackdrop) << "the backdrop is made again";
    // A count of one shows that the repeated call added no second model beside the kept one.
    EXPECT_EQ(preview->m_characterTFM->childCount(), 1u);

    preview->Init("Brutos");
    EXPECT_NE(preview->characterModel(), nullptr);
    EXPECT_NE(preview->characterModel(), first);
    // The model of the previous hero has to leave the stand when another hero's model arrives.
    EXPECT_EQ(preview->m_characterTFM->childCount(), 1u);
    EXPECT_EQ(background->instantiatedBackground()->name(),
              content.assets.GetFaction(FactionType::Olympus).background);
}

TEST_F(SquadPreviewTest, ABackdropFactionOutsideTheTableShowsTheFirstRow)
{
    BackgroundManager* background = BackgroundManagerBuilder::Build(engine, nullptr, content.assets);
    // The value 9 has no row in the faction table; the expected fallback is Quetzal's backdrop.
    // The second argument switches the darkeners, here off.
    background->ChangeBackground(static_cast<FactionType>(9), false);
    ASSERT_NE(background->instantiatedBackground(), nullptr);
    EXPECT_EQ(background->instantiatedBackground()->name(),
              content.assets.GetFaction(FactionType::Quetzal).background);
    EXPECT_FALSE(background->m_darkeners[0]->activeSelf());
    EXPECT_EQ(background->m_background->childCount(), 1u);
    background->ChangeBackground(FactionType::Norn, true);
    // Still one child after a second change: the new backdrop replaces the old one instead of
    // covering it.
    EXPECT_EQ(background->m_background->childCount(), 1u);
    EXPECT_TRUE(background->m_darkeners[0]->activeSelf());
}

} // namespace
} // namespace ostrel::testing
