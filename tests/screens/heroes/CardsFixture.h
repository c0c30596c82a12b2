// The cards on a real scene: the shipped asset registry, catalog and words, the scene's catalog
// and account mirror filled through the handlers the backend client calls, a canvas with an
// event system, and a driver that injects touches.
#pragma once

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputTestDriver.h"
#include "engine/io/ContentFolder.h"
#include "engine/locale/LocalisationTable.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UiFactory.h"
#include "framework/ApplicationManager.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/PlayerProfileManager.h"
#include "progression/rules/CatalogEntry.h"
#include "tests/screens/heroes/ScopedLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace ostrel::testing
{

// Builds a small running scene for card tests and tears it down again. The constructor loads
// assets and words, routes localized text to those words, creates the catalog and profile, feeds
// the catalog files to their handlers, and last adds the event system and canvas. Tests then use
// the Own helpers to put heroes and items in the profile before initialising cards that show them.
// The text lookup outlives a single fixture, so the destructor has to put the previous one back.
class CardsFixture : public ::testing::Test
{
protected:
    CardsFixture() : input(engine), driver(engine, input)
    {
        std::vector<std::string> errors;
        assets = GameAssets::Load(ContentFolder::Path(), errors);
        assets.Initialize();
        words = LocalisationTable::Load(ContentFolder::Path(), "en", errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The lookup is shared state and captures this fixture, so the one it replaces is kept for
        // the destructor to restore. Parameters are ignored: a term is simply translated.
        previousLookup =
            LocalizedText::SetLookup([this](std::string_view term, std::span<const LocalizedText::Parameter>)
                                     { return words.Translate(term); });

        catalog = engine.CreateObject("Catalog")->AddComponent<CatalogManager>();
        profile = engine.CreateObject("Profile")->AddComponent<PlayerProfileManager>();
        CatalogReport report;
        for (const char* file : {"Characters", "Items", "InAppPurchases"})
        {
            const auto entries = LoadCatalogFile(
                ContentFolder::Path() / "backend/catalogs" / (std::string(file) + ".json"), report);
            EXPECT_TRUE(entries.has_value()) << file;
            // Reading an empty optional is undefined, so a file that failed to load is reported
            // above and then passed over.
            if (!entries)
                continue;
            // Characters have a handler of their own; the other two files both go through the item
            // handler.
            if (std::string(file) == "Characters")
                catalog->OnGetCharacterCatalog(*entries);
            else
                catalog->OnGetItemCatalog(*entries);
        }
        engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
        canvas = &UiFactory::CreateCanvas(engine, "UI").GetObject();
        driver.SetNodeLocator([this](const std::string& name)
                              { return Canvas::FindNodeInputPoint(engine, name); });
    }

    ~CardsFixture() override
    {
        // Must happen before words is destroyed, or later text lookups would reach into a dead
        // fixture.
        LocalizedText::SetLookup(previousLookup);
        Platform::UseStandIns();
        // Runs in the destructor's body, while the assets, words and input that the scene may use
        // still exist; members are destroyed after it.
        engine.Quit();
    }

    // An owned hero of type `heroId`, through the character-data handler.
    void OwnHero(const std::string& heroId, int level, int ascension = 0)
    {
        // The record id follows from the hero id, so OwnHero("Lyra", 60, 2) fills "char-Lyra", and
        // tests can add worn items under that id. Numbers are stored as text.
        profile->AddCharacter("char-" + heroId, {{"characterType", {heroId}},
                                                 {"lvl", {std::to_string(level)}},
                                                 {"ascensionLevel", {std::to_string(ascension)}}});
    }

    // An owned equipment instance.
    void OwnEquipment(const std::string& instanceId, const std::string& itemId, int level, int xp)
    {
        ItemInstance instance;
        instance.ItemId = itemId;
        instance.ItemInstanceId = instanceId;
        instance.ItemClass = "Equipment";
        instance.CatalogVersion = "Items";
        instance.CustomData = {{"level", std::to_string(level)}, {"xp", std::to_string(xp)}};
        profile->AddItem(instance);
    }

    // An owned container or store item with `uses`.
    void OwnGeneralItem(const std::string& instanceId, const std::string& itemId, int uses)
    {
        ItemInstance instance;
        instance.ItemId = itemId;
        instance.ItemInstanceId = instanceId;
        instance.ItemClass = "Container";
        instance.CatalogVersion = "Characters";
        // The count of a general item is its remaining uses; level and experience, which equipment
        // carries as custom data, are not set.
        instance.RemainingUses = uses;
        profile->AddItem(instance);
    }

    // Numbers in these tests are written with a decimal point.
    ScopedLocale english{"en_GB.UTF-8"};
    // Declared ahead of the input and the driver, which are constructed from it, and so destroyed
    // after them.
    Engine engine;
    Input input;
    InputTestDriver driver;
    GameAssets assets;
    LocalisationTable words;
    LocalizedText::Lookup previousLookup;
    CatalogManager* catalog = nullptr;
    PlayerProfileManager* profile = nullptr;
    Object* canvas = nullptr;
};

} // namespace ostrel::testing
