// The draw list: everything one frame shows, as flat commands the backends execute in sorted
// order. World renderers and the UI both append here; a backend never sees a component.
// Positions are logical canvas pixels (540 x 960 in portrait), origin top-left, y down.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrel
{

// An axis-aligned rectangle in canvas pixels: top-left corner and size.
struct DrawRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const DrawRect&) const = default;
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 point) const
    {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static DrawRect Intersect(const DrawRect& a, const DrawRect& b);
};

// Where a command sorts: by camera (lower depth first), then sorting layer, then order, then
// the sequence in which commands were added (DrawList::Add fills it).
struct DrawSortKey
{
    int camera = 0;
    int layer = 0;
    std::int32_t order = 0;
    std::uint64_t sequence = 0;

    constexpr bool operator==(const DrawSortKey&) const = default;

    // A strict weak ordering: camera, layer, order, sequence.
    friend constexpr bool operator<(const DrawSortKey& a, const DrawSortKey& b)
    {
        if (a.camera != b.camera)
            return a.camera < b.camera;
        if (a.layer != b.layer)
            return a.layer < b.layer;
        if (a.order != b.order)
            return a.order < b.order;
        return a.sequence < b.sequence;
    }
};

// A textured or plain quad: a sprite (by registry name) or plain colour stretched over `rect`,
// turned by `rotation` about the pivot.
struct QuadCommand
{
    // A name from the sprite registry; empty draws a plain quad of the colour.
    std::string sprite;
    DrawRect rect;
    // The part of the sprite shown, in 0..1 of its width and height (sliced, tiled and filled
    // images draw several quads with sub-rectangles).
    DrawRect uv{0.0f, 0.0f, 1.0f, 1.0f};
    // Degrees, counter-clockwise as the player sees it, about `pivot`.
    float rotation = 0.0f;
    // The turning point in 0..1 of `rect` (0,0 top-left).
    Vec2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    // Multiplied with `color` at each corner: top-left, top-right, bottom-right, bottom-left.
    // All white unless a gradient is set.
    std::array<Color, 4> cornerColors{Color::White(), Color::White(), Color::White(), Color::White()};
    bool flipX = false;
    bool flipY = false;

    bool operator==(const QuadCommand&) const = default;
};

// A run of text laid out inside a rectangle.
struct TextCommand
{
    enum class HorizontalAlign
    {
        Left,
        Center,
        Right
    };
    enum class VerticalAlign
    {
        Top,
        Middle,
        Bottom
    };

    std::string text; // UTF-8
    // A font name: "DejaVuSans" or "DejaVuSans-Bold"; an unknown name falls back to the first.
    std::string font = "DejaVuSans";
    float fontSize = 24.0f; // canvas pixels
    Color color = Color::White();
    DrawRect rect;
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    // Breaks lines at spaces to fit rect.width; without it a line only breaks at '\n'.
    bool wrap = true;
    // Reads the tags `<color=#RRGGBB>`, `</color>`, `<b>`, `</b>`; other text shows as it stands.
    bool richText = false;
    // An outline drawn round every glyph when outlineWidth > 0 (canvas pixels).
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;

    bool operator==(const TextCommand&) const = default;
};

// Line strips (line and trail renderers): consecutive points joined by segments.
struct LineCommand
{
    std::vector<Vec2> points;
    float width = 1.0f; // canvas pixels
    Color startColor = Color::White();
    Color endColor = Color::White();

    bool operator==(const LineCommand&) const = default;
};

// A triangle mesh, textured by a sprite or plain.
struct MeshCommand
{
    struct Vertex
    {
        Vec2 position; // canvas pixels
        Color color = Color::White();
        Vec2 uv; // 0..1 of the sprite

        constexpr bool operator==(const Vertex&) const = default;
    };
    std::string sprite;
    std::vector<Vertex> vertices;
    // Three indices a triangle; each below vertices.size() (the backends check).
    std::vector<std::uint32_t> indices;

    bool operator==(const MeshCommand&) const = default;
};

struct DrawCommand
{
    enum class Kind
    {
        Quad,
        Text,
        Line,
        Mesh
    };

    Kind kind = Kind::Quad;
    DrawSortKey key;
    // Drawing is cut to this rectangle (canvas pixels) when set: scroll views and masks.
    std::optional<DrawRect> clip;
    QuadCommand quad;
    TextCommand text;
    LineCommand line;
    MeshCommand mesh;

    // Field by field, floats exactly: two equal commands draw the same pixels.
    bool operator==(const DrawCommand&) const = default;
};

class DrawList
{
public:
    // Camera depth the UI overlay draws at: above every world camera.
    static constexpr int kOverlayCamera = 1000;

    // Append; each add stamps the next sequence number on the key, so equal keys keep the
    // order of adding.
    void Add(DrawCommand command);
    void AddQuad(const DrawSortKey& key, QuadCommand quad, std::optional<DrawRect> clip = {});
    void AddText(const DrawSortKey& key, TextCommand text, std::optional<DrawRect> clip = {});
    void AddLine(const DrawSortKey& key, LineCommand line, std::optional<DrawRect> clip = {});
    void AddMesh(const DrawSortKey& key, MeshCommand mesh, std::optional<DrawRect> clip = {});

    // Orders the commands by key (the key order is strict, so equal camera, layer and order
    // keep the order of adding).
    void Sort();
    void Clear();

    const std::vector<DrawCommand>& commands() const { return m_commands; }
    std::size_t size() const { return m_commands.size(); }
    bool empty() const { return m_commands.empty(); }

private:
    static DrawCommand Command(DrawCommand::Kind kind, const DrawSortKey& key, std::optional<DrawRect> clip);

    std::vector<DrawCommand> m_commands;
    std::vector<DrawCommand> m_sorted;
    std::vector<std::size_t> m_order;
    std::uint64_t m_nextSequence = 1;
};

} // namespace ostrel
