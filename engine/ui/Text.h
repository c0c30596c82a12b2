// A text box of the UI, and how its size is measured for layout.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ostrel
{

// A text box: a UTF-8 string in a font, size and colour, aligned inside the node's box. With
// `richText` the renderer reads the tags it knows (<color=#RRGGBB>, </color>, <b>, </b>); layout
// measures the text without its tags. Its preferred size comes from the installed measurer, else
// from the render system as it draws text, else from an estimate by the font size.
class Text : public AGraphic, public ALayoutSource
{
public:
    // The size (canvas units) `text` takes in `font` at `fontSize`, wrapped at `maxWidth` when
    // that is above 0. Tags are already stripped.
    using Measurer =
        std::function<Vec2(std::string_view text, const std::string& font, int fontSize, float maxWidth)>;

    std::string font = "DejaVuSans";
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;

    Text() { raycastTarget = false; }

    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }

    void Draw(const DrawContext& context) const override;

    void CalculateLayoutInput(int axis) override;
    float minSize(int axis) const override;
    float preferredSize(int axis) const override;
    float flexibleSize(int axis) const override;

    // The text without the rich-text tags above (other angle brackets stay).
    static std::string StripTags(std::string_view text);
    // Replaces the measurer of every text (empty: the built-in estimate). Returns the previous one.
    static Measurer SetMeasurer(Measurer measurer);
    // The built-in estimate: 0.5 x size per code point on the longest line, 1.2 x size per line.
    static Vec2 EstimateSize(std::string_view text, const std::string& font, int fontSize, float maxWidth);

private:
    struct MeasureKey
    {
        std::string text;
        std::string font;
        int fontSize = 0;
        bool richText = false;
        float maxWidth = 0.0f;
        std::uint64_t measurer = 0;
        bool rendered = false;

        bool operator==(const MeasureKey&) const = default;
    };

    Vec2 Measure(float maxWidth);
    Vec2 MeasureWithRenderer(const std::string& text, float maxWidth) const;
    static std::uint64_t MeasurerGeneration();

    std::string m_text;
    Vec2 m_preferred;
    std::array<std::optional<std::pair<MeasureKey, Vec2>>, 2> m_measured;
};

} // namespace ostrel
