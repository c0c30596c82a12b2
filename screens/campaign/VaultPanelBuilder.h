// Builds the vault panel over the theme: the hero-pack and item-pack sections, the closed pack of
// an opening and its cards, with the open-all and collect buttons.
#pragma once

namespace ostrel
{

class GameAssets;
class Object;
class VaultPanel;

struct VaultPanelBuilder
{
    // Cards of an opening: the most a shipped pack grants (two heroes of five tokens each).
    static constexpr int kRewardCardCount = 12;
    // Seconds between two free openings: the backend's unlock times of the shipped reward packs.
    static constexpr int kHeroPackUnlockSeconds = 14400;
    static constexpr int kItemPackUnlockSeconds = 7200;

    // The panel, hidden, under `canvas`. `assets` must outlive it.
    static VaultPanel& Build(Object& canvas, const GameAssets& assets);
};

} // namespace ostrel
