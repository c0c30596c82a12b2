// Builds the money bar: the soft-currency, hard-currency and hero-essence counters in a row at the
// top right of the screen, each sliding up out of sight when hidden.
#pragma once

namespace ostrel
{

class MoneyTopCanvas;
class Object;

struct MoneyTopCanvasBuilder
{
    // Builds it, hidden, under the UI manager's canvas node `canvas`.
    static MoneyTopCanvas& Build(Object& canvas);
};

} // namespace ostrel
