#include "engine/render/SortingLayers.h"

#include "engine/io/Log.h"

#include <algorithm>
#include <set>

namespace ostrel
{

namespace
{

std::vector<std::string>& Layers()
{
    static std::vector<std::string> layers{"Default", "UI"};
    return layers;
}

} // namespace

int SortingLayers::Register(std::string_view name)
{
    auto& layers = Layers();
    const auto found = std::find(layers.begin(), layers.end(), name);
    if (found != layers.end())
        return static_cast<int>(found - layers.begin());
    layers.emplace_back(name);
    return static_cast<int>(layers.size() - 1);
}

int SortingLayers::Rank(std::string_view name)
{
    const auto& layers = Layers();
    const auto found = std::find(layers.begin(), layers.end(), name);
    if (found != layers.end())
        return static_cast<int>(found - layers.begin());
    // Warn once per name: a renderer asks every frame.
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(name)).second)
        Log::Warning("Unknown sorting layer \"" + std::string(name) + "\"; drawing it as Default");
    return 0;
}

bool SortingLayers::Exists(std::string_view name)
{
    const auto& layers = Layers();
    return std::find(layers.begin(), layers.end(), name) != layers.end();
}

const std::vector<std::string>& SortingLayers::names()
{
    return Layers();
}

} // namespace ostrel
