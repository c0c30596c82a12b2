// The outcome of one store purchase, as the purchase facade reports it to the game.
#pragma once

#include "services/store/StoreProduct.h"

#include <optional>

namespace ostrel
{

struct PurchaseEvent
{
    enum class Status
    {
        Success = 0,
        Fail = 1,
    };

    Status type = Status::Fail;
    // The product concerned (a copy, with its receipt on a success), or none when the purchase
    // never reached the store.
    std::optional<StoreProduct> product;
};

} // namespace ostrel
