// The scene's catalog and account mirror for the bench and fight card tests: the shipped hero
// catalog read into the scene's CatalogManager, and owned heroes added through the handler the
// backend client calls.
#pragma once

#include "engine/core/Engine.h"
#include "engine/io/ContentFolder.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/rules/CatalogEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrel::testing
{

struct HeroAccount
{
    explicit HeroAccount(Engine& engine)
        : catalog(engine.CreateObject("Catalog")->AddComponent<CatalogManager>()),
          profile(engine.CreateObject("Profile")->AddComponent<PlayerProfileManager>())
    {
        CatalogReport report;
        const auto entries =
            LoadCatalogFile(ContentFolder::Path() / "backend/catalogs/Characters.json", report);
        EXPECT_TRUE(entries.has_value());
        if (entries)
            catalog->OnGetCharacterCatalog(*entries);
    }

    void Own(const std::string& heroId, int level, int ascension = 0)
    {
        profile->AddCharacter("char-" + heroId, {{"characterType", {heroId}},
                                                 {"lvl", {std::to_string(level)}},
                                                 {"ascensionLevel", {std::to_string(ascension)}}});
    }

    CatalogManager* catalog;
    PlayerProfileManager* profile;
};

} // namespace ostrel::testing
