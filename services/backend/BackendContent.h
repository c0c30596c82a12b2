// What the backend knows besides the accounts: its three catalogs, the title data, and the
// server rules (content/backend/server-rules.json) that only the server reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "progression/rules/CatalogEntry.h"
#include "progression/rules/CatalogRecords.h"

namespace ostrel
{

struct ServerRules
{
    struct Drop
    {
        // An offer string "tag:id[:count]"; "%0" takes the rarity word of the campaign position.
        std::string reward;
        std::int64_t weight = 1;
    };
    struct Container
    {
        // Rewards drawn per opening.
        std::int64_t cards = 1;
        std::vector<Drop> drops;
        // Currency code -> amount granted with every opening.
        std::map<std::string, std::int64_t> currencies;
    };

    std::int64_t sessionSeconds = 86'400;
    // The app id store receipts must carry.
    std::string packageName;
    std::string displayNamePrefix = "HERO";
    std::map<std::string, std::int64_t> initialCurrencies;
    // Offer strings granted to a new account, in order; the first hero goes on the formation.
    std::vector<std::string> initialGrants;
    std::map<std::string, Container> containers;
    // Container id -> seconds between two free openings.
    std::map<std::string, std::int64_t> packUnlockSeconds;
    std::string openNowCurrency = "HC";
};

class BackendContent
{
public:
    static constexpr const char* kServerRulesFile = "server-rules.json";
    static constexpr const char* kTitleDataFile = "title-data.json";
    static constexpr std::string_view kCatalogVersions[] = {"Characters", "Items", "InAppPurchases"};

    // Reads the title data and server rules of `folder`; nothing, with the reasons, when a file is
    // missing or malformed.
    static std::optional<BackendContent> Load(const std::filesystem::path& folder, std::string& error);
    // The authored catalog of one version ("catalogs/<version>.json" in the folder, as the catalog
    // files are written). Nothing, with the reasons, when it is missing or unusable.
    static std::optional<std::vector<CatalogEntry>>
    ReadCatalogFile(const std::filesystem::path& folder, std::string_view version, std::string& error);
    static bool HasCatalogFile(const std::filesystem::path& folder, std::string_view version);
    static std::optional<ServerRules> ParseServerRules(const nlohmann::json& rules, std::string& error);
    static bool IsCatalogVersion(std::string_view version);

    // Checks a catalog (an array of entries of that version) and reads it; an error names the bad entry.
    static std::optional<std::vector<CatalogEntry>>
    ParseCatalog(std::string_view version, const nlohmann::json& entries, std::string& error);
    // Checks entries read elsewhere: ids the game can send back, one version, no id twice.
    static bool CheckCatalog(std::string_view version, const std::vector<CatalogEntry>& entries,
                             std::string& error);
    // The price of `entry` in `code`, if it is sold for that currency.
    static std::optional<std::int64_t> PriceIn(const CatalogEntry& entry, std::string_view code);
    // True for an entry whose grant makes or feeds a hero.
    static bool IsHeroEntry(const CatalogEntry& entry);
    // The index of the store offer sold as `itemId`: the offer of that name, or one whose name
    // holds "%0" for a rarity word, which is then put in `rarityWord`. Nothing when none is.
    static std::optional<std::size_t> FindOffer(const std::vector<InAppDefinition>& offers,
                                                std::string_view itemId,
                                                std::optional<std::string>& rarityWord);
    // Checks that every store item of an offer with a daily limit has a class whose path counts
    // the day's uses: "Bundle" (counted when bought) or "Inapp" (counted when consumed).
    static bool CheckLimitedOffers(const std::vector<InAppDefinition>& offers,
                                   const std::vector<CatalogEntry>& storeEntries, std::string& error);

    // Reads the product ids of the store's product list ({"products": [{"id": ...}, ...]}) and
    // keeps them as the only ids a receipt may grant; false, with the reason, when the file is
    // unreadable or an id is not a plain id.
    bool ReadStoreProducts(const std::filesystem::path& file, std::string& error);
    bool IsStoreProduct(std::string_view productId) const { return m_storeProducts.contains(productId); }

    void SetCatalog(std::string_view version, std::vector<CatalogEntry> entries);
    // The entries of one version as the game reads them (an empty array when none).
    nlohmann::json CatalogWire(std::string_view version) const;
    // Nothing when the version has no such item.
    const CatalogEntry* Find(std::string_view version, std::string_view itemId) const;
    // True when the hero catalog holds `id` as a hero ("Character" class).
    bool IsHero(std::string_view id) const;

    const std::map<std::string, std::string>& TitleData() const { return m_titleData; }
    // A title-data value read as a JSON array; empty when absent or not an array.
    nlohmann::json TitleArray(std::string_view key) const;
    // The title data's store offers ("InappDefinitions"); none when absent, nothing when malformed.
    std::optional<std::vector<InAppDefinition>> StoreOffers() const;
    const ServerRules& Rules() const { return m_rules; }

private:
    std::map<std::string, std::vector<CatalogEntry>, std::less<>> m_catalogs;
    // What the game reads of each catalog, made once when the catalog is set.
    std::map<std::string, nlohmann::json, std::less<>> m_wire;
    std::map<std::string, std::string> m_titleData;
    ServerRules m_rules;
    std::set<std::string, std::less<>> m_storeProducts;
};

// True when `text` is 1 to `maxLength` characters of letters, digits and "_-.%" only: the shape
// of every id the game sends (custom ids, item, instance and character ids).
bool IsPlainId(std::string_view text, std::size_t maxLength = 64);

} // namespace ostrel
