#include "progression/CatalogManager.h"

#include "engine/io/Log.h"

namespace ostrel
{

void CatalogManager::Write(const CatalogReport& report)
{
    for (const CatalogReport::Message& message : report.messages())
    {
        if (message.level == CatalogReport::Message::Level::Warning)
            Log::Warning(message.text);
        else
            Log::Error(message.text);
    }
}

void CatalogManager::OnGetCharacterCatalog(const std::vector<CatalogEntry>& entries)
{
    CatalogReport report;
    ReadCharacterCatalog(entries, report);
    Write(report);
}

void CatalogManager::OnGetItemCatalog(const std::vector<CatalogEntry>& entries)
{
    CatalogReport report;
    ReadItemCatalog(entries, report);
    Write(report);
}

void CatalogManager::OnGetTitleData(const TitleDataMap& titleData)
{
    CatalogReport report;
    const TitleDataResult result = ReadTitleData(titleData, m_installedVersion, report);
    Write(report);
    if (result == TitleDataResult::VersionMismatch)
        onVersionMissmatch.Invoke();
}

} // namespace ostrel
