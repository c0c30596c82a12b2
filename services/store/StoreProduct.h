// What the in-app purchasing service tells the game of one product: its definition, whether it can
// be bought, its localised price and, while a purchase of it waits for confirmation, its receipt.
#pragma once

#include <string>

namespace ostrel
{

struct ProductDefinition
{
    enum class Type
    {
        Consumable,
        NonConsumable,
    };

    std::string id;
    Type type = Type::Consumable;
};

struct ProductMetadata
{
    // The price as the player reads it in their store ("4,99 €").
    std::string localizedPriceString;
    // ISO 4217 code ("EUR").
    std::string isoCurrencyCode;
    // The price as a decimal text with a point and no grouping ("4.99"); the culture-free form
    // the game writes and reports.
    std::string localizedPrice;
};

struct StoreProduct
{
    ProductDefinition definition;
    bool availableToPurchase = false;
    ProductMetadata metadata;
    // The receipt JSON of the purchase waiting for confirmation, empty when there is none; with
    // the store's transaction id of that purchase.
    std::string receipt;
    std::string transactionID;

    bool hasReceipt() const { return !receipt.empty(); }
};

} // namespace ostrel
