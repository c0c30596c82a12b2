#include "engine/render/SpriteRegistry.h"

#include "engine/io/Log.h"
#include "engine/render/PixelFont.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace ostrel
{

namespace
{

constexpr float kPi = std::numbers::pi_v<float>;

// Coverage of a pixel by a shape given as a signed distance (negative inside), for soft edges.
float Coverage(float signedDistance)
{
    return std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
}

Color WithAlpha(Color color, float alpha)
{
    color.a *= alpha;
    return color;
}

Color Shade(Color color, float factor)
{
    return {std::clamp(color.r * factor, 0.0f, 1.0f), std::clamp(color.g * factor, 0.0f, 1.0f),
            std::clamp(color.b * factor, 0.0f, 1.0f), color.a};
}

void DrawCentredText(Image& image, const std::string& text, int scale, Color color)
{
    const int width = PixelFont::Width(text, scale);
    const int height = PixelFont::kGlyphHeight * scale;
    PixelFont::Draw(image, text, (image.width - width) / 2, (image.height - height) / 2, scale, color);
}

Image Disc(int size, Color fill, Color rim)
{
    Image image(size, size);
    const float centre = static_cast<float>(size) * 0.5f;
    const float radius = centre - 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
            const float inside = Coverage(d - radius);
            if (inside <= 0.0f)
                continue;
            const float rimBlend = std::clamp((d - (radius - 6.0f)) / 2.0f, 0.0f, 1.0f);
            image.SetPixel(x, y, WithAlpha(Color::Lerp(fill, rim, rimBlend), inside));
        }
    return image;
}

Image Hero(const std::string& id)
{
    const float hue = SpriteRegistry::HueOf(id);
    Image image =
        Disc(128, SpriteRegistry::FromHsv(hue, 0.55f, 0.9f), SpriteRegistry::FromHsv(hue, 0.7f, 0.45f));
    DrawCentredText(image, SpriteRegistry::InitialsOf(id), 7, Color::White());
    return image;
}

Image Monster(const std::string& id)
{
    const float hue = SpriteRegistry::HueOf(id);
    const float phase = hue * 2.0f * kPi;
    const Color body = SpriteRegistry::FromHsv(hue, 0.65f, 0.6f);
    const Color dark = Shade(body, 0.55f);
    Image image(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - 64.0f;
            const float dy = static_cast<float>(y) + 0.5f - 70.0f;
            const float angle = std::atan2(dy, dx);
            const float radius =
                48.0f * (1.0f + 0.12f * std::sin(3.0f * angle + phase) + 0.07f * std::sin(5.0f * angle));
            const float inside = Coverage(std::hypot(dx, dy) - radius);
            if (inside > 0.0f)
                image.SetPixel(
                    x, y,
                    WithAlpha(Color::Lerp(body, dark, std::clamp(dy / 96.0f + 0.3f, 0.0f, 1.0f)), inside));
        }
    for (const int eyeX : {46, 82})
        for (int y = 44; y < 68; ++y)
            for (int x = eyeX - 12; x < eyeX + 12; ++x)
            {
                const float d = std::hypot(static_cast<float>(x - eyeX), static_cast<float>(y - 56));
                if (d < 9.0f)
                    image.SetPixel(x, y, d < 4.0f ? Color::Black() : Color::White());
            }
    return image;
}

Image Tile(Color fill)
{
    const Color edge = Shade(fill, 0.6f);
    Image image(128, 112);
    // A flat-topped hexagon of circumradius 60: the distance to its nearest edge line.
    for (int y = 0; y < 112; ++y)
        for (int x = 0; x < 128; ++x)
        {
            const float px = std::fabs(static_cast<float>(x) + 0.5f - 64.0f);
            const float py = std::fabs(static_cast<float>(y) + 0.5f - 56.0f);
            const float apothem = 60.0f * 0.866f;
            const float distance = std::max(py - apothem, px * 0.866f + py * 0.5f - apothem);
            const float inside = Coverage(distance);
            if (inside <= 0.0f)
                continue;
            image.SetPixel(x, y, WithAlpha(distance > -5.0f ? edge : fill, inside * 0.9f));
        }
    return image;
}

Image Icon(const std::string& name)
{
    const float hue = SpriteRegistry::HueOf(name);
    const Color fill = SpriteRegistry::FromHsv(hue, 0.5f, 0.75f);
    Image image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const float qx = std::max(std::fabs(static_cast<float>(x) + 0.5f - 32.0f) - 20.0f, 0.0f);
            const float qy = std::max(std::fabs(static_cast<float>(y) + 0.5f - 32.0f) - 20.0f, 0.0f);
            const float inside = Coverage(std::hypot(qx, qy) - 10.0f);
            if (inside > 0.0f)
                image.SetPixel(x, y, WithAlpha(fill, inside));
        }
    std::string glyph = "?";
    for (const char c : name)
        if (PixelFont::HasGlyph(c))
        {
            glyph.assign(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
            break;
        }
    DrawCentredText(image, glyph, 5, Color::White());
    return image;
}

Image Backdrop(Color top)
{
    const Color bottom = Shade(top, 0.25f);
    Image image(135, 240);
    for (int y = 0; y < 240; ++y)
    {
        const float t = static_cast<float>(y) / 239.0f;
        // A lighter band across the lower third reads as ground.
        const float band = (t > 0.62f && t < 0.66f) ? 1.25f : 1.0f;
        const Color row = Shade(Color::Lerp(top, bottom, t), band);
        for (int x = 0; x < 135; ++x)
            image.SetPixel(x, y, row);
    }
    return image;
}

Image Plain(const std::string& name)
{
    if (name == "ui/white")
        return Image(4, 4, Color::White());
    if (name == "fx/dot")
    {
        Image image(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
            {
                const float d =
                    std::hypot(static_cast<float>(x) + 0.5f - 16.0f, static_cast<float>(y) + 0.5f - 16.0f) /
                    16.0f;
                if (d < 1.0f)
                    image.SetPixel(x, y, WithAlpha(Color::White(), (1.0f - d) * (1.0f - d) * 2.0f));
            }
        return image;
    }
    if (name == "ui/circle")
        return Disc(64, Color::White(), Color::White());
    Image image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const float qx = std::max(std::fabs(static_cast<float>(x) + 0.5f - 32.0f) - 16.0f, 0.0f);
            const float qy = std::max(std::fabs(static_cast<float>(y) + 0.5f - 32.0f) - 16.0f, 0.0f);
            image.SetPixel(x, y, WithAlpha(Color::White(), Coverage(std::hypot(qx, qy) - 15.0f)));
        }
    return image;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

SpriteRegistry& SpriteRegistry::Get()
{
    static SpriteRegistry registry;
    return registry;
}

const Image* SpriteRegistry::Find(const std::string& name)
{
    if (const auto found = m_images.find(name); found != m_images.end())
        return &found->second;
    if (m_missing.count(name))
        return nullptr;
    if (auto painted = Paint(name))
        return &m_images.emplace(name, std::move(*painted)).first->second;
    m_missing[name] = true;
    Log::Warning("No sprite named \"" + name + "\"");
    return nullptr;
}

void SpriteRegistry::Register(const std::string& name, Image image, SpriteBorder border)
{
    m_missing.erase(name);
    m_borders.insert_or_assign(name, border);
    // One counter for every name, so a revision is never seen twice; a first registration
    // counts too, since a backend may have found the name missing before.
    m_revisions.insert_or_assign(name, ++m_lastRevision);
    m_images.insert_or_assign(name, std::move(image));
}

std::uint64_t SpriteRegistry::Revision(const std::string& name) const
{
    const auto found = m_revisions.find(name);
    return found == m_revisions.end() ? 0 : found->second;
}

SpriteBorder SpriteRegistry::Border(const std::string& name)
{
    if (const auto found = m_borders.find(name); found != m_borders.end())
        return found->second;
    if (name == "ui/rounded")
        return {16, 16, 16, 16};
    return {};
}

float SpriteRegistry::HueOf(const std::string& id)
{
    // FNV-1a: stable across runs and machines.
    std::uint32_t hash = 2166136261u;
    for (const char c : id)
    {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<float>(hash % 360u) / 360.0f;
}

std::string SpriteRegistry::InitialsOf(const std::string& id)
{
    std::vector<std::string> words(1);
    char previous = '\0';
    for (const char c : id)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '_' || c == '-' || c == ' ')
        {
            if (!words.back().empty())
                words.emplace_back();
        }
        else if (std::isalnum(byte))
        {
            if (std::isupper(byte) && std::islower(static_cast<unsigned char>(previous)) &&
                !words.back().empty())
                words.emplace_back();
            words.back() += static_cast<char>(std::toupper(byte));
        }
        previous = c;
    }
    std::erase_if(words, [](const std::string& word) { return word.empty(); });
    if (words.empty())
        return "";
    if (words.size() == 1)
        return words.front().substr(0, 2);
    return std::string{words[0][0], words[1][0]};
}

Color SpriteRegistry::FromHsv(float hue, float saturation, float value, float alpha)
{
    const float h = (hue - std::floor(hue)) * 6.0f;
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    switch (sector)
    {
    case 0:
        return {value, t, p, alpha};
    case 1:
        return {q, value, p, alpha};
    case 2:
        return {p, value, t, alpha};
    case 3:
        return {p, q, value, alpha};
    case 4:
        return {t, p, value, alpha};
    default:
        return {value, p, q, alpha};
    }
}

std::optional<Image> SpriteRegistry::Paint(const std::string& name) const
{
    const auto slash = name.find('/');
    if (slash == std::string::npos || slash + 1 >= name.size())
        return std::nullopt;
    const std::string prefix = name.substr(0, slash);
    const std::string rest = name.substr(slash + 1);
    if (prefix == "hero")
        return Hero(rest);
    if (prefix == "monster")
        return Monster(rest);
    if (prefix == "tile")
        return Tile(ColorOf(ColoredKind::Tile, rest));
    if (prefix == "icon")
        return Icon(rest);
    if (prefix == "backdrop")
        return Backdrop(ColorOf(ColoredKind::Backdrop, rest));
    if (name == "fx/dot" || name == "ui/white" || name == "ui/circle" || name == "ui/rounded")
        return Plain(name);
    return std::nullopt;
}

void SpriteRegistry::RegisterColor(ColoredKind kind, const std::string& name, Color color)
{
    const auto [entry, added] = m_colors.try_emplace({kind, Lower(name)}, color);
    if (!added && entry->second == color)
        return;
    entry->second = color;
    // Drop the copies painted in the old colour, but never a picture registered under the name
    // (those are the names with a border entry).
    const std::string prefix = kind == ColoredKind::Tile ? "tile/" : "backdrop/";
    for (auto image = m_images.begin(); image != m_images.end();)
    {
        const bool painted = image->first.starts_with(prefix) && !m_borders.count(image->first);
        if (painted && Lower(image->first.substr(prefix.size())) == entry->first.second)
        {
            m_revisions.insert_or_assign(image->first, ++m_lastRevision);
            image = m_images.erase(image);
        }
        else
            ++image;
    }
}

Color SpriteRegistry::ColorOf(ColoredKind kind, const std::string& name) const
{
    if (const auto found = m_colors.find({kind, Lower(name)}); found != m_colors.end())
        return found->second;
    return kind == ColoredKind::Tile ? FromHsv(HueOf(name), 0.5f, 0.8f) : FromHsv(HueOf(name), 0.55f, 0.5f);
}

} // namespace ostrel
