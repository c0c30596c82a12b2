#include "services/store/StoreCatalog.h"

#include "engine/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <set>

namespace ostrel
{

namespace
{

constexpr std::size_t kMaxCatalogBytes = 256 * 1024;
constexpr std::size_t kMaxTextLength = 128;

bool IsPlainText(const nlohmann::json& value)
{
    return value.is_string() && !value.get_ref<const std::string&>().empty() &&
           value.get_ref<const std::string&>().size() <= kMaxTextLength;
}

bool IsCurrencyCode(const std::string& text)
{
    if (text.size() != 3)
        return false;
    for (char c : text)
        if (c < 'A' || c > 'Z')
            return false;
    return true;
}

std::optional<ProductDefinition::Type> ReadType(const std::string& text)
{
    if (text == "Consumable")
        return ProductDefinition::Type::Consumable;
    if (text == "NonConsumable")
        return ProductDefinition::Type::NonConsumable;
    return std::nullopt;
}

} // namespace

std::optional<StoreCatalog> StoreCatalog::Load(const std::filesystem::path& contentFolder, std::string& error)
{
    const std::filesystem::path path = contentFolder / kFileName;
    const std::optional<std::string> text = JsonText::ReadText(path, kMaxCatalogBytes, error);
    if (!text)
    {
        error = path.string() + ": " + error;
        return std::nullopt;
    }
    std::optional<StoreCatalog> catalog = Parse(*text, error);
    if (!catalog)
        error = path.string() + ": " + error;
    return catalog;
}

std::optional<StoreCatalog> StoreCatalog::Parse(std::string_view text, std::string& error)
{
    const nlohmann::json json = JsonText::Parse(text).value_or(nlohmann::json());
    if (!json.is_object())
    {
        error = "not a JSON object";
        return std::nullopt;
    }
    StoreCatalog catalog;
    if (!json.contains("packageName") || !IsPlainText(json["packageName"]))
    {
        error = "\"packageName\" is missing or not a short text";
        return std::nullopt;
    }
    catalog.m_packageName = json["packageName"].get<std::string>();
    if (!json.contains("products") || !json["products"].is_array())
    {
        error = "\"products\" is missing or not an array";
        return std::nullopt;
    }
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < json["products"].size(); ++i)
    {
        const nlohmann::json& product = json["products"][i];
        const std::string where = "products[" + std::to_string(i) + "]";
        if (!product.is_object())
        {
            error = where + " is not an object";
            return std::nullopt;
        }
        for (const char* key : {"id", "type", "price", "currency", "priceText"})
            if (!product.contains(key) || !IsPlainText(product[key]))
            {
                error = where + ": \"" + key + "\" is missing or not a short text";
                return std::nullopt;
            }
        Entry entry;
        entry.definition.id = product["id"].get<std::string>();
        const std::optional<ProductDefinition::Type> type = ReadType(product["type"].get<std::string>());
        entry.metadata.localizedPrice = product["price"].get<std::string>();
        entry.metadata.isoCurrencyCode = product["currency"].get<std::string>();
        entry.metadata.localizedPriceString = product["priceText"].get<std::string>();
        if (!type)
        {
            error = where + ": \"type\" is neither \"Consumable\" nor \"NonConsumable\"";
            return std::nullopt;
        }
        if (!IsDecimalPrice(entry.metadata.localizedPrice))
        {
            error = where + ": \"price\" is not a decimal price";
            return std::nullopt;
        }
        if (!IsCurrencyCode(entry.metadata.isoCurrencyCode))
        {
            error = where + ": \"currency\" is not an ISO currency code";
            return std::nullopt;
        }
        if (!seen.insert(entry.definition.id).second)
        {
            error = where + ": the id \"" + entry.definition.id + "\" is listed twice";
            return std::nullopt;
        }
        entry.definition.type = *type;
        catalog.m_entries.push_back(std::move(entry));
    }
    return catalog;
}

const StoreCatalog::Entry* StoreCatalog::Find(std::string_view productId) const
{
    for (const Entry& entry : m_entries)
        if (entry.definition.id == productId)
            return &entry;
    return nullptr;
}

std::vector<ProductDefinition> StoreCatalog::Definitions() const
{
    std::vector<ProductDefinition> definitions;
    for (const Entry& entry : m_entries)
        definitions.push_back(entry.definition);
    return definitions;
}

bool StoreCatalog::IsDecimalPrice(std::string_view text)
{
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const auto digits = [](std::string_view part)
    {
        for (char c : part)
            if (c < '0' || c > '9')
                return false;
        return true;
    };
    if (whole.empty() || whole.size() > 7 || !digits(whole) || !digits(fraction))
        return false;
    return point == std::string_view::npos || (!fraction.empty() && fraction.size() <= 4);
}

} // namespace ostrel
