// Builds the offline-earnings popup: a dimmed screen, a frame with the time away, one row for
// experience and each currency (its picture, amount and hourly rate), collect and collect-twice
// buttons, and a close button.
#pragma once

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
};

} // namespace ostrel
