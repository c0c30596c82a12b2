// Builds the offline-earnings popup: a dimmed screen, a frame with the time away, one row a
// currency (its picture, amount and hourly rate), collect and collect-twice buttons, and a close
// button.
#pragma once

#include <string>
#include <string_view>

namespace ostrel
{

class AFKEarningPopup;
class GameAssets;
class Object;

struct AFKEarningPopupBuilder
{
    // Builds it under the UI manager's canvas node `canvas`. `assets` (the currency pictures) is
    // read here only.
    static AFKEarningPopup& Build(Object& canvas, const GameAssets& assets);
    // The picture of a currency ("SC") from the registry's list, which builders can read before the
    // content's lookups are ready; empty when the registry has none.
    static std::string CurrencySprite(const GameAssets& assets, std::string_view currencyCode);
};

} // namespace ostrel
