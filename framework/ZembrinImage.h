// A UI image that recolours itself: hue shift, saturation, value, grayscale, an outline colour
// and a two-colour gradient. It builds the vertex stream a recolouring shader would read (one
// quad with the adjustments in its normal and tangent), and since our renderer has no shaders it
// draws by painting the adjustments on the CPU: the texture through the recolour cache, plain
// colour fills directly. The outline is carried in the stream but not drawn.
#pragma once

#include "engine/ui/UiImage.h"
#include "framework/ColorAdjustment.h"

#include <array>
#include <cstdint>

namespace ostrel
{

class ZembrinImage : public UiImage
{
public:
    enum class GradientType
    {
        None = 0,
        Vertical = 1,
        Horizontal = 2
    };

    // One vertex of the stream: position in canvas units (y up), colour as bytes.
    struct Vertex
    {
        Vec3 position;
        std::array<std::uint8_t, 4> color{};
        Vec2 uv0;
        std::array<float, 4> uv1{};
        Vec3 normal;
        std::array<float, 4> tangent{};
    };

    // One quad: vertices bottom-left, top-left, top-right, bottom-right.
    struct Mesh
    {
        std::array<Vertex, 4> vertices;
        std::array<int, 6> triangles{0, 1, 2, 2, 3, 0};
    };

    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float hueShift = 0.0f; // turns
    float saturation = 1.0f;
    float value = 1.0f;
    float grayscale = 0.0f;
    GradientType gradientType = GradientType::None;
    Color gradientColor = Color::White();

    // Setting an adjustment takes effect at the next frame's drawing.
    void SetGrayscale(float amount) { grayscale = amount; }
    void SetValue(float val) { value = val; }
    void SetSaturation(float sat) { saturation = sat; }
    void SetHueShift(float hue) { hueShift = hue; }

    ColorAdjustment adjustment() const { return {hueShift, saturation, value, grayscale}; }

    // The vertex stream for a box `rect` (canvas units) with its node's `pivot` (shares of the box).
    Mesh BuildMesh(const UiRect& rect, Vec2 pivot) const;
    // Clamped to [0, 1], x 255, rounded to nearest with ties to even.
    static std::array<std::uint8_t, 4> ToColor32(Color color);

    void Draw(const DrawContext& context) const override;

private:
    // True when the stream is the sprited, simple one (outline, gradient, padding).
    bool UsesSpriteStream() const;
    UiRect DrawingDimensions(const UiRect& rect, Vec2 pivot) const;

    mutable std::vector<UiQuad> m_drawQuads;
};

} // namespace ostrel
