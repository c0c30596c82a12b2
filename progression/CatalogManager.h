// The scene's catalog: hero, enemy and item records, store offers, campaign worlds and the title
// data's balancing, filled from the backend's catalog and title-data answers; every screen and the
// fight read it. Reading problems are logged; a version mismatch raises `onVersionMissmatch`.
#pragma once

#include "engine/core/Event.h"
#include "framework/Singleton.h"
#include "progression/rules/CatalogData.h"

#include <string>
#include <vector>

namespace ostrel
{

class CatalogManager : public Singleton<CatalogManager>, public CatalogData
{
public:
    using QuestType = ostrel::QuestType;

    // Raised when the installed version is older than the title data's "currentVersion"; the
    // balancing values of that title data are then not read.
    Event<> onVersionMissmatch;

    // The application version the title data's version gate compares with (the configuration's
    // version; "1.0" until the application root sets it).
    void SetInstalledVersion(std::string version) { m_installedVersion = std::move(version); }
    const std::string& GetInstalledVersion() const { return m_installedVersion; }

    // Handlers of the backend client's catalog and title-data answers.
    void OnGetCharacterCatalog(const std::vector<CatalogEntry>& entries);
    void OnGetItemCatalog(const std::vector<CatalogEntry>& entries);
    void OnGetTitleData(const TitleDataMap& titleData);

private:
    static void Write(const CatalogReport& report);

    std::string m_installedVersion = "1.0";
};

} // namespace ostrel
