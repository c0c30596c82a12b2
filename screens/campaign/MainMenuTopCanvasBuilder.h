// Builds the tab bar: a strip along the bottom of the screen with the Shop, Heroes, Campaign and
// Vault tabs, the Vault tab's badge, and a veil over the marked tab.
#pragma once

namespace ostrel
{

class MainMenuTopCanvas;
class Object;

struct MainMenuTopCanvasBuilder
{
    // Builds it, hidden, under the UI manager's canvas node `canvas`.
    static MainMenuTopCanvas& Build(Object& canvas);
};

} // namespace ostrel
