#include "engine/ui/Text.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace ostrel
{

namespace
{

Text::Measurer& CurrentMeasurer()
{
    static Text::Measurer measurer;
    return measurer;
}

// Counts measurer changes, so sizes measured by an earlier one are not reused.
std::uint64_t& MeasurerGenerationSlot()
{
    static std::uint64_t generation = 0;
    return generation;
}

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

} // namespace

void Text::Draw(const DrawContext& context) const
{
    if (m_text.empty())
        return;
    UiDrawCommand& command = context.out.emplace_back();
    command.kind = UiDrawCommand::Kind::Text;
    command.quad.rect = context.rect;
    command.text = m_text;
    command.font = font;
    command.fontSize =
        static_cast<int>(std::lround(static_cast<float>(fontSize) * std::abs(context.scale.y)));
    command.alignment = alignment;
    command.richText = richText;
    command.textColor = color;
    command.textColor.a *= context.alpha;
    command.clipped = context.clipped;
    command.clip = context.clip;
}

void Text::CalculateLayoutInput(int axis)
{
    // Heights wrap at the width the x pass gave the box; widths are measured unwrapped.
    float maxWidth = 0.0f;
    if (axis == 1)
        if (const RectTransform* rect = rectTransform())
            maxWidth = rect->size().x;
    const float size = axis == 0 ? Measure(0.0f).x : Measure(maxWidth).y;
    if (axis == 0)
        m_preferred.x = size;
    else
        m_preferred.y = size;
}

Vec2 Text::Measure(float maxWidth)
{
    // Layout asks every frame; measuring shapes the whole string, so the last answer is kept
    // while nothing it depends on changed.
    MeasureKey key{m_text, font, fontSize, richText, maxWidth, MeasurerGeneration(), RenderSystem::Exists()};
    for (const auto& known : m_measured)
        if (known && known->first == key)
            return known->second;
    const Measurer& measurer = CurrentMeasurer();
    Vec2 size;
    if (measurer)
        size = measurer(richText ? StripTags(m_text) : m_text, font, fontSize, maxWidth);
    else if (key.rendered)
        size = MeasureWithRenderer(m_text, maxWidth);
    else
        size = EstimateSize(richText ? StripTags(m_text) : m_text, font, fontSize, maxWidth);
    // One slot for the unwrapped width and one for the wrapped height.
    m_measured[maxWidth > 0.0f ? 1 : 0].emplace(std::move(key), size);
    return size;
}

std::uint64_t Text::MeasurerGeneration()
{
    return MeasurerGenerationSlot();
}

Vec2 Text::MeasureWithRenderer(const std::string& text, float maxWidth) const
{
    TextCommand command;
    command.text = text;
    command.font = font;
    command.fontSize = static_cast<float>(fontSize);
    command.richText = richText;
    command.wrap = maxWidth > 0.0f;
    command.rect.width = maxWidth;
    return RenderSystem::Current().MeasureText(command);
}

float Text::minSize(int) const
{
    return 0.0f;
}

float Text::preferredSize(int axis) const
{
    return axis == 0 ? m_preferred.x : m_preferred.y;
}

float Text::flexibleSize(int) const
{
    return -1.0f;
}

std::string Text::StripTags(std::string_view text)
{
    static constexpr std::array<std::string_view, 4> kTags{"</color>", "<b>", "</b>", "<color=#"};
    std::string plain;
    plain.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        bool skipped = false;
        if (text[i] == '<')
            for (std::string_view tag : kTags)
            {
                if (text.substr(i, tag.size()) != tag)
                    continue;
                if (tag == "<color=#")
                {
                    const std::size_t end = text.find('>', i);
                    if (end == std::string_view::npos)
                        break;
                    i = end + 1;
                }
                else
                    i += tag.size();
                skipped = true;
                break;
            }
        if (!skipped)
            plain.push_back(text[i++]);
    }
    return plain;
}

Text::Measurer Text::SetMeasurer(Measurer measurer)
{
    Measurer previous = std::move(CurrentMeasurer());
    CurrentMeasurer() = std::move(measurer);
    ++MeasurerGenerationSlot();
    return previous;
}

Vec2 Text::EstimateSize(std::string_view text, const std::string&, int fontSize, float maxWidth)
{
    const float advance = 0.5f * static_cast<float>(fontSize);
    const float lineHeight = 1.2f * static_cast<float>(fontSize);
    float widest = 0.0f;
    int lines = 1;
    float line = 0.0f;
    for (char c : text)
    {
        if (c == '\n')
        {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
            continue;
        }
        if (IsContinuationByte(c))
            continue;
        if (maxWidth > 0.0f && line + advance > maxWidth && line > 0.0f)
        {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
        }
        line += advance;
    }
    widest = std::max(widest, line);
    return {widest, text.empty() ? 0.0f : lineHeight * static_cast<float>(lines)};
}

} // namespace ostrel
