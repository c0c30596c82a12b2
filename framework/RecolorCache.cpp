#include "framework/RecolorCache.h"

#include "engine/render/SpriteRegistry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ostrel
{

namespace
{

long Quantise(float value, float steps, float fallback)
{
    const float finite = std::isfinite(value) ? value : fallback;
    return std::lround(std::clamp(finite, -1000.0f, 1000.0f) * steps);
}

long QuantiseHue(float hue)
{
    const float finite = std::isfinite(hue) ? hue : 0.0f;
    const long steps = std::lround((finite - std::floor(finite)) * 720.0f);
    return steps % 720;
}

} // namespace

RecolorCache& RecolorCache::Get()
{
    static RecolorCache cache;
    return cache;
}

std::string RecolorCache::Resolve(const std::string& sprite, const ColorAdjustment& adjustment, Color before,
                                  Color after)
{
    ColorAdjustment rounded{QuantiseHue(adjustment.hueShift) / 720.0f,
                            Quantise(adjustment.saturation, 200.0f, 1.0f) / 200.0f,
                            Quantise(adjustment.value, 200.0f, 1.0f) / 200.0f,
                            Quantise(adjustment.grayscale, 200.0f, 0.0f) / 200.0f};
    const std::array<long, 8> tintBytes{Quantise(before.r, 255.0f, 1.0f), Quantise(before.g, 255.0f, 1.0f),
                                        Quantise(before.b, 255.0f, 1.0f), Quantise(before.a, 255.0f, 1.0f),
                                        Quantise(after.r, 255.0f, 1.0f),  Quantise(after.g, 255.0f, 1.0f),
                                        Quantise(after.b, 255.0f, 1.0f),  Quantise(after.a, 255.0f, 1.0f)};
    const bool whiteTints = std::all_of(tintBytes.begin(), tintBytes.end(), [](long b) { return b == 255; });
    if (rounded.IsNeutral() && whiteTints)
        return sprite;

    SpriteRegistry& registry = SpriteRegistry::Get();
    // The source's revision is part of the key, so a replaced source is painted afresh and the
    // stale copy ages out.
    std::string key = sprite + '#' + std::to_string(registry.Revision(sprite)) + '|' +
                      std::to_string(QuantiseHue(adjustment.hueShift));
    for (long part : {Quantise(adjustment.saturation, 200.0f, 1.0f), Quantise(adjustment.value, 200.0f, 1.0f),
                      Quantise(adjustment.grayscale, 200.0f, 0.0f)})
        key += ',' + std::to_string(part);
    for (long part : tintBytes)
        key += ',' + std::to_string(part);

    ++m_clock;
    if (const auto found = m_byKey.find(key); found != m_byKey.end())
    {
        m_slots[found->second].lastUse = m_clock;
        return SlotName(found->second);
    }

    const Image* source = registry.Find(sprite);
    if (!source)
        return sprite;
    auto tintAt = [&tintBytes](std::size_t first)
    {
        return Color{tintBytes[first] / 255.0f, tintBytes[first + 1] / 255.0f, tintBytes[first + 2] / 255.0f,
                     tintBytes[first + 3] / 255.0f};
    };
    Image painted = rounded.Apply(*source, tintAt(0), tintAt(4));

    std::size_t slot = m_slots.size();
    if (m_slots.size() < kCapacity)
        m_slots.push_back({});
    else
    {
        slot = static_cast<std::size_t>(std::min_element(m_slots.begin(), m_slots.end(),
                                                         [](const Slot& a, const Slot& b)
                                                         { return a.lastUse < b.lastUse; }) -
                                        m_slots.begin());
        m_byKey.erase(m_slots[slot].key);
    }
    m_slots[slot] = {key, m_clock};
    m_byKey[key] = slot;
    registry.Register(SlotName(slot), std::move(painted));
    return SlotName(slot);
}

void RecolorCache::Clear()
{
    m_byKey.clear();
    m_slots.clear();
}

std::string RecolorCache::SlotName(std::size_t slot)
{
    return "recolor/" + std::to_string(slot);
}

} // namespace ostrel
