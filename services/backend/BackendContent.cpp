#include "services/backend/BackendContent.h"

#include <algorithm>
#include <initializer_list>
#include <set>

#include "engine/json/JsonReader.h"
#include "engine/json/JsonText.h"
#include "progression/rules/RewardRules.h"

namespace ostrel
{
namespace
{

constexpr std::int64_t kMaxAmount = 1'000'000'000;

// Bounded in size and nesting, as every JSON file the game reads.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error)
{
    JsonProblems problems;
    std::optional<nlohmann::json> value = JsonText::ReadFile(file, file.string(), problems);
    if (!value)
        error = problems.Lines().front();
    return value;
}

bool ReadAmount(const nlohmann::json& value, std::int64_t minimum, std::int64_t& out)
{
    if (!value.is_number_integer())
        return false;
    const std::int64_t amount = value.get<std::int64_t>();
    if (amount < minimum || amount > kMaxAmount)
        return false;
    out = amount;
    return true;
}

bool ReadCurrencyMap(const nlohmann::json& value, std::map<std::string, std::int64_t>& out)
{
    if (!value.is_object())
        return false;
    for (const auto& [code, amount] : value.items())
    {
        std::int64_t read = 0;
        if (!IsPlainId(code, 8) || !ReadAmount(amount, 0, read))
            return false;
        out[code] = read;
    }
    return true;
}

bool ReadTextList(const nlohmann::json& value, std::vector<std::string>& out)
{
    if (!value.is_array())
        return false;
    for (const nlohmann::json& item : value)
    {
        if (!item.is_string())
            return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

// A text member through the checked reader: an absent one keeps `out`; false when it is there and
// not a text.
bool ReadTextMember(const nlohmann::json& object, const char* key, std::string& out)
{
    JsonProblems problems;
    JsonReader<nlohmann::json> reader(object, "", problems);
    return reader.Read(key, out);
}

} // namespace

bool IsPlainId(std::string_view text, std::size_t maxLength)
{
    if (text.empty() || text.size() > maxLength)
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c)
                       {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                  (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == '%';
                       });
}

bool BackendContent::IsCatalogVersion(std::string_view version)
{
    return std::find(std::begin(kCatalogVersions), std::end(kCatalogVersions), version) !=
           std::end(kCatalogVersions);
}

std::optional<BackendContent> BackendContent::Load(const std::filesystem::path& folder, std::string& error)
{
    BackendContent content;
    const std::optional<nlohmann::json> rules = ReadJsonFile(folder / kServerRulesFile, error);
    if (!rules)
        return std::nullopt;
    std::optional<ServerRules> parsed = ParseServerRules(*rules, error);
    if (!parsed)
    {
        error = (folder / kServerRulesFile).string() + ": " + error;
        return std::nullopt;
    }
    content.m_rules = std::move(*parsed);

    CatalogReport report;
    std::optional<TitleDataMap> title = LoadTitleDataFile(folder / kTitleDataFile, report);
    if (!title)
    {
        error = report.messages().empty() ? (folder / kTitleDataFile).string() + " is unreadable"
                                          : report.messages().front().text;
        return std::nullopt;
    }
    content.m_titleData = std::move(*title);
    return content;
}

namespace
{

std::filesystem::path CatalogFile(const std::filesystem::path& folder, std::string_view version)
{
    return folder / "catalogs" / (std::string(version) + ".json");
}

} // namespace

bool BackendContent::HasCatalogFile(const std::filesystem::path& folder, std::string_view version)
{
    std::error_code ignored;
    return std::filesystem::exists(CatalogFile(folder, version), ignored);
}

std::optional<std::vector<CatalogEntry>> BackendContent::ReadCatalogFile(const std::filesystem::path& folder,
                                                                         std::string_view version,
                                                                         std::string& error)
{
    CatalogReport report;
    std::optional<std::vector<CatalogEntry>> entries = LoadCatalogFile(CatalogFile(folder, version), report);
    if (!entries)
    {
        error = report.messages().empty() ? "unreadable" : report.messages().front().text;
        return std::nullopt;
    }
    if (!CheckCatalog(version, *entries, error))
        return std::nullopt;
    return entries;
}

std::optional<ServerRules> BackendContent::ParseServerRules(const nlohmann::json& json, std::string& error)
{
    ServerRules rules;
    if (!json.is_object())
    {
        error = "the server rules are not an object";
        return std::nullopt;
    }
    const auto fail = [&error](std::string text)
    {
        error = std::move(text);
        return std::nullopt;
    };
    // A misspelt rule would silently fall back to its default: every member must be known.
    const auto unknownMember = [](const nlohmann::json& object, std::initializer_list<const char*> known)
    {
        for (const auto& [key, value] : object.items())
            if (key != "notes" &&
                std::find_if(known.begin(), known.end(), [&key](const char* name) { return key == name; }) ==
                    known.end())
                return "unknown member \"" + key + "\"";
        return std::string();
    };
    if (const std::string unknown =
            unknownMember(json, {"packageName", "sessionSeconds", "initialAccount", "containers",
                                 "packUnlockSeconds", "openNowCurrency"});
        !unknown.empty())
        return fail(unknown);
    if (json.contains("sessionSeconds") && !ReadAmount(json["sessionSeconds"], 60, rules.sessionSeconds))
        return fail("\"sessionSeconds\" is not a whole number of at least 60");
    if (!json.contains("packageName") || !ReadTextMember(json, "packageName", rules.packageName))
        return fail("\"packageName\" is missing or not a text");
    if (!ReadTextMember(json, "openNowCurrency", rules.openNowCurrency))
        return fail("\"openNowCurrency\" is not a currency code");

    const nlohmann::json initial = json.value("initialAccount", nlohmann::json::object());
    if (!initial.is_object())
        return fail("\"initialAccount\" is not an object");
    if (const std::string unknown = unknownMember(initial, {"displayNamePrefix", "currencies", "grants"});
        !unknown.empty())
        return fail("\"initialAccount\": " + unknown);
    if (!ReadTextMember(initial, "displayNamePrefix", rules.displayNamePrefix) ||
        rules.displayNamePrefix.empty() || rules.displayNamePrefix.size() > 16)
        return fail("\"initialAccount.displayNamePrefix\" must be 1 to 16 characters");
    if (initial.contains("currencies") && !ReadCurrencyMap(initial["currencies"], rules.initialCurrencies))
        return fail("\"initialAccount.currencies\" must map codes to amounts");
    if (initial.contains("grants") && !ReadTextList(initial["grants"], rules.initialGrants))
        return fail("\"initialAccount.grants\" must be a list of offer strings");

    const nlohmann::json containers = json.value("containers", nlohmann::json::object());
    const nlohmann::json unlockTimes = json.value("packUnlockSeconds", nlohmann::json::object());
    if (!containers.is_object() || !unlockTimes.is_object())
        return fail("\"containers\" and \"packUnlockSeconds\" must be objects");
    for (const auto& [id, container] : containers.items())
    {
        ServerRules::Container read;
        const std::string where = "container \"" + id + "\"";
        if (!container.is_object() ||
            !ReadAmount(container.value("cards", nlohmann::json(1)), 0, read.cards) || read.cards > 100)
            return fail(where + ": \"cards\" must be 0 to 100");
        if (const std::string unknown = unknownMember(container, {"cards", "drops", "currencies"});
            !unknown.empty())
            return fail(where + ": " + unknown);
        if (container.contains("currencies") && !ReadCurrencyMap(container["currencies"], read.currencies))
            return fail(where + ": \"currencies\" must map codes to amounts");
        std::int64_t totalWeight = 0;
        const nlohmann::json drops = container.value("drops", nlohmann::json::array());
        if (!drops.is_array())
            return fail(where + ": \"drops\" must be a list");
        for (const nlohmann::json& drop : drops)
        {
            ServerRules::Drop readDrop;
            if (!drop.is_object() || !drop.contains("reward") ||
                !ReadTextMember(drop, "reward", readDrop.reward) ||
                !ReadAmount(drop.value("weight", nlohmann::json(1)), 0, readDrop.weight))
                return fail(where + ": a drop needs a \"reward\" text and a \"weight\" of at least 0");
            totalWeight += readDrop.weight;
            read.drops.push_back(std::move(readDrop));
        }
        if (read.cards > 0 && totalWeight <= 0)
            return fail(where + ": cards are drawn but no drop has a weight");
        rules.containers[id] = std::move(read);
    }
    for (const auto& [id, seconds] : unlockTimes.items())
    {
        std::int64_t read = 0;
        if (!ReadAmount(seconds, 0, read))
            return fail("\"packUnlockSeconds\" of \"" + id + "\" is not a whole number of seconds");
        rules.packUnlockSeconds[id] = read;
    }
    return rules;
}

std::optional<std::vector<CatalogEntry>>
BackendContent::ParseCatalog(std::string_view version, const nlohmann::json& entries, std::string& error)
{
    if (!entries.is_array())
    {
        error = "a catalog is an array of entries";
        return std::nullopt;
    }
    std::vector<CatalogEntry> read;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        CatalogReport report;
        std::optional<CatalogEntry> entry =
            CatalogEntry::FromJson(entries[i], "entry " + std::to_string(i), report);
        if (!entry || !report.empty())
        {
            error = report.messages().empty() ? "entry " + std::to_string(i) + " is refused"
                                              : report.messages().front().text;
            return std::nullopt;
        }
        if (entry->catalogVersion.empty())
            entry->catalogVersion = std::string(version);
        read.push_back(std::move(*entry));
    }
    if (!CheckCatalog(version, read, error))
        return std::nullopt;
    return read;
}

bool BackendContent::CheckCatalog(std::string_view version, const std::vector<CatalogEntry>& entries,
                                  std::string& error)
{
    if (!IsCatalogVersion(version))
    {
        error = "unknown catalog version";
        return false;
    }
    std::set<std::string> seen;
    for (const CatalogEntry& entry : entries)
    {
        if (!IsPlainId(entry.itemId))
        {
            error = "an \"ItemId\" must be 1 to 64 letters, digits or \"_-.%\"";
            return false;
        }
        if (entry.catalogVersion != version)
        {
            error = "\"" + entry.itemId + "\" belongs to another catalog version";
            return false;
        }
        if (!seen.insert(entry.itemId).second)
        {
            error = "\"" + entry.itemId + "\" is listed twice";
            return false;
        }
    }
    return true;
}

std::optional<std::int64_t> BackendContent::PriceIn(const CatalogEntry& entry, std::string_view code)
{
    for (const auto& [currency, price] : entry.virtualCurrencyPrices)
        if (currency == code)
            return price;
    return std::nullopt;
}

bool BackendContent::IsHeroEntry(const CatalogEntry& entry)
{
    // Monsters share the hero catalog and its flags but are never owned.
    return entry.catalogVersion == "Characters" &&
           (entry.itemClass == "Character" ||
            (entry.canBecomeCharacter && entry.itemClass == "CharacterLocked"));
}

void BackendContent::SetCatalog(std::string_view version, std::vector<CatalogEntry> entries)
{
    nlohmann::json wire = nlohmann::json::array();
    for (const CatalogEntry& entry : entries)
    {
        nlohmann::json item = entry.ToJson();
        // How grants stack is the server's business; the game reads none of it.
        for (const char* serverOnly : {"IsStackable", "CanBecomeCharacter", "UsageCount"})
            item.erase(serverOnly);
        wire.push_back(std::move(item));
    }
    m_wire[std::string(version)] = std::move(wire);
    m_catalogs[std::string(version)] = std::move(entries);
}

nlohmann::json BackendContent::CatalogWire(std::string_view version) const
{
    const auto found = m_wire.find(version);
    return found != m_wire.end() ? found->second : nlohmann::json::array();
}

const CatalogEntry* BackendContent::Find(std::string_view version, std::string_view itemId) const
{
    const auto found = m_catalogs.find(version);
    if (found == m_catalogs.end())
        return nullptr;
    for (const CatalogEntry& entry : found->second)
        if (entry.itemId == itemId)
            return &entry;
    return nullptr;
}

bool BackendContent::IsHero(std::string_view id) const
{
    const CatalogEntry* entry = Find("Characters", id);
    return entry != nullptr && IsHeroEntry(*entry);
}

nlohmann::json BackendContent::TitleArray(std::string_view key) const
{
    const auto found = m_titleData.find(std::string(key));
    if (found == m_titleData.end())
        return nlohmann::json::array();
    std::optional<nlohmann::json> value = JsonText::Parse(found->second);
    return value && value->is_array() ? *value : nlohmann::json::array();
}

bool BackendContent::ReadStoreProducts(const std::filesystem::path& file, std::string& error)
{
    constexpr std::size_t kMaxProductListBytes = 256 * 1024;
    JsonProblems problems;
    const std::optional<nlohmann::json> list =
        JsonText::ReadFile(file, file.string(), problems, kMaxProductListBytes);
    if (!list)
    {
        error = problems.empty() ? file.string() + " is unreadable" : problems.problems().front().Line();
        return false;
    }
    const nlohmann::json products =
        list->is_object() ? list->value("products", nlohmann::json()) : nlohmann::json();
    if (!products.is_array())
    {
        error = file.string() + ": \"products\" must be a list";
        return false;
    }
    std::set<std::string, std::less<>> ids;
    for (const nlohmann::json& product : products)
    {
        const nlohmann::json id =
            product.is_object() ? product.value("id", nlohmann::json()) : nlohmann::json();
        if (!id.is_string() || !IsPlainId(id.get_ref<const std::string&>(), 128))
        {
            error = file.string() + ": every product needs a plain \"id\"";
            return false;
        }
        ids.insert(id.get<std::string>());
    }
    m_storeProducts = std::move(ids);
    return true;
}

std::optional<std::vector<InAppDefinition>> BackendContent::StoreOffers() const
{
    const auto found = m_titleData.find("InappDefinitions");
    if (found == m_titleData.end())
        return std::vector<InAppDefinition>();
    CatalogReport report;
    return ReadRecordList<InAppDefinition>(found->second, "InappDefinitions", report);
}

std::optional<std::size_t> BackendContent::FindOffer(const std::vector<InAppDefinition>& offers,
                                                     std::string_view itemId,
                                                     std::optional<std::string>& rarityWord)
{
    // The words of the catalog's rarity tags, which fill "%0" in ids sold per rarity.
    constexpr std::string_view kRarityWords[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary", "Mythic"};
    for (std::size_t i = 0; i < offers.size(); ++i)
    {
        if (offers[i].name == itemId)
            return i;
        if (offers[i].name.find(RewardRules::kRarityPlaceholder) == std::string::npos)
            continue;
        for (const std::string_view word : kRarityWords)
        {
            if (RewardRules::ReplaceRarityPlaceholder(offers[i].name, word) == itemId)
            {
                rarityWord = std::string(word);
                return i;
            }
        }
    }
    return std::nullopt;
}

bool BackendContent::CheckLimitedOffers(const std::vector<InAppDefinition>& offers,
                                        const std::vector<CatalogEntry>& storeEntries, std::string& error)
{
    for (const CatalogEntry& entry : storeEntries)
    {
        std::optional<std::string> rarityWord;
        const std::optional<std::size_t> offer = FindOffer(offers, entry.itemId, rarityWord);
        // Any other class opens, if at all, through a path that keeps no daily counter, so its
        // limit could not hold.
        if (offer && offers[*offer].dailyLimit > 0 && entry.itemClass != "Bundle" &&
            entry.itemClass != "Inapp")
        {
            error = "\"" + entry.itemId + "\" has a daily limit, but its class \"" + entry.itemClass +
                    "\" counts no use";
            return false;
        }
    }
    return true;
}

} // namespace ostrel
