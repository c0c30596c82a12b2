// Builds the money bar: the soft-currency, hard-currency and hero-essence counters in a row at the
// top right of the screen, each with its currency's picture from the asset registry, sliding up
// out of sight when hidden.
#pragma once

namespace ostrel
{

class GameAssets;
class MoneyTopCanvas;
class Object;

struct MoneyTopCanvasBuilder
{
    // Builds it, hidden, under the UI manager's canvas node `canvas`; `assets` must outlive it.
    static MoneyTopCanvas& Build(Object& canvas, const GameAssets& assets);
};

} // namespace ostrel
