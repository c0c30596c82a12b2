// The store stand-in's product list: ids, types and localised prices, authored in
// content/store/products.json. Checked when read: a broken file is refused as a whole.
#pragma once

#include "services/store/StoreProduct.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class StoreCatalog
{
public:
    struct Entry
    {
        ProductDefinition definition;
        ProductMetadata metadata;
    };

    static constexpr const char* kFileName = "store/products.json";

    // Reads content/store/products.json of the content folder. Nothing, with the reason, when the
    // file is missing, too large or not a valid catalog.
    static std::optional<StoreCatalog> Load(const std::filesystem::path& contentFolder, std::string& error);
    static std::optional<StoreCatalog> Parse(std::string_view text, std::string& error);

    // The application's id in the store ("com.qzv.ostrelfane"), written into every receipt.
    const std::string& packageName() const { return m_packageName; }
    const std::vector<Entry>& entries() const { return m_entries; }
    const Entry* Find(std::string_view productId) const;
    // The ids and types, as the game declares its products when it starts the service.
    std::vector<ProductDefinition> Definitions() const;

    // True for a price text of digits with at most one point and four decimals ("4.99", "5").
    static bool IsDecimalPrice(std::string_view text);

private:
    std::string m_packageName;
    std::vector<Entry> m_entries;
};

} // namespace ostrel
