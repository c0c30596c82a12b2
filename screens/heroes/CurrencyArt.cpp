/*
 * Paints small currency pictures from geometric shapes. A shape is a yes-or-no test on a point;
 * Fill samples that test across the image and blends a colour where it holds, and each painter
 * stacks such fills from back to front, so later calls cover earlier ones. All tones derive from
 * the one colour passed in, and Paint picks the painter by currency code.
 */
#include "screens/heroes/CurrencyArt.h"

#include "engine/render/PixelFont.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace ostrel
{

namespace
{

struct Point
{
    float x;
    float y;
};

// Whether a point of the picture (pixels, y down) is inside a shape.
using Shape = std::function<bool(Point)>;

// Samples a pixel side: the shapes' edges are smoothed from this many samples squared.
constexpr int kSamples = 4;
constexpr float kCentre = static_cast<float>(CurrencyArt::kSize) * 0.5f;

// A factor below 1 darkens and one above 1 brightens, with the clamp keeping each channel in
// range. Alpha is left as it was.
Color Shade(Color color, float factor)
{
    return {std::clamp(color.r * factor, 0.0f, 1.0f), std::clamp(color.g * factor, 0.0f, 1.0f),
            std::clamp(color.b * factor, 0.0f, 1.0f), color.a};
}

Color Lighter(Color color, float towardsWhite)
{
    return Color::Lerp(color, Color::White(), towardsWhite);
}

// Paints `color` over the picture wherever `shape` holds, weighted by the samples inside.
void Fill(Image& image, const Shape& shape, Color color)
{
    // With 4 samples a side, the samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel. A
    // pixel with 8 of its 16 samples inside is blended at half the colour's alpha, which smooths
    // the edge.
    constexpr float kStep = 1.0f / static_cast<float>(kSamples);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    inside += shape({static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) * kStep,
                                     static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) * kStep})
                                  ? 1
                                  : 0;
            if (inside > 0)
                image.BlendPixel(x, y,
                                 {color.r, color.g, color.b,
                                  color.a * static_cast<float>(inside) / (kSamples * kSamples)});
        }
}

Shape Circle(Point centre, float radius)
{
    return [centre, radius](Point p) { return std::hypot(p.x - centre.x, p.y - centre.y) <= radius; };
}

// A polygon by the even-odd rule, so its corners may come in either turning order.
Shape Polygon(std::vector<Point> corners)
{
    return [corners = std::move(corners)](Point p)
    {
        // Each edge crossed by a ray from the point towards larger x flips the answer, so an odd
        // number of crossings means inside. With no corners the loop does not run and the point is
        // outside.
        bool inside = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
        {
            const Point a = corners[i];
            const Point b = corners[j];
            // The first test also protects the division: it holds only when the edge's ends differ
            // in y. Having one strict comparison for both ends counts a corner shared by two edges
            // consistently.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    };
}

Shape Either(Shape first, Shape second)
{
    return [first = std::move(first), second = std::move(second)](Point p) { return first(p) || second(p); };
}

// `count` corners on a circle of `radius` about the centre, the first straight up, every other
// one at `innerRadius` when given (a star).
std::vector<Point> Corners(int count, float radius, float innerRadius, Point centre = {kCentre, kCentre})
{
    // An innerRadius of 0 means a plain polygon; anything above it doubles the corners.
    std::vector<Point> corners;
    const bool star = innerRadius > 0.0f;
    const int total = star ? count * 2 : count;
    for (int i = 0; i < total; ++i)
    {
        // With y pointing down, minus a quarter turn is straight up. A five-pointed star has 10
        // corners 36 degrees apart, a hexagon 6 corners 60 degrees apart.
        const float angle = -std::numbers::pi_v<float> * 0.5f + 2.0f * std::numbers::pi_v<float> *
                                                                    static_cast<float>(i) /
                                                                    static_cast<float>(total);
        const float r = star && i % 2 == 1 ? innerRadius : radius;
        corners.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return corners;
}

// The face has a radius of 25 on a dark disc of 29, leaving a rim of 4 pixels. A darker ring and a
// light spot to the upper left go on top.
Image Coin(Color color)
{
    Image image(CurrencyArt::kSize, CurrencyArt::kSize);
    const Point centre{kCentre, kCentre};
    Fill(image, Circle(centre, 29.0f), Shade(color, 0.6f));
    Fill(image, Circle(centre, 25.0f), color);
    Fill(
        image,
        [centre](Point p)
        {
            const float d = std::hypot(p.x - centre.x, p.y - centre.y);
            return d >= 16.0f && d <= 19.0f;
        },
        Shade(color, 0.78f));
    Fill(image, Circle({24.0f, 23.0f}, 5.0f), Lighter(color, 0.55f));
    return image;
}

Image Gem(Color color)
{
    Image image(CurrencyArt::kSize, CurrencyArt::kSize);
    // The dark silhouette goes first and is larger than the facets, so what they leave uncovered
    // becomes the outline. The facets meet at y 25, and the two lower ones at x 32, so moving one
    // corner means moving its neighbours too.
    Fill(image, Polygon({{16.0f, 10.0f}, {48.0f, 10.0f}, {61.0f, 24.0f}, {32.0f, 60.0f}, {3.0f, 24.0f}}),
         Shade(color, 0.55f));
    Fill(image, Polygon({{18.0f, 13.0f}, {46.0f, 13.0f}, {57.0f, 25.0f}, {7.0f, 25.0f}}),
         Lighter(color, 0.3f));
    Fill(image, Polygon({{24.0f, 13.0f}, {40.0f, 13.0f}, {43.0f, 25.0f}, {21.0f, 25.0f}}),
         Lighter(color, 0.55f));
    Fill(image, Polygon({{7.0f, 25.0f}, {32.0f, 25.0f}, {32.0f, 56.0f}}), color);
    Fill(image, Polygon({{32.0f, 25.0f}, {57.0f, 25.0f}, {32.0f, 56.0f}}), Shade(color, 0.75f));
    return image;
}

Image Drop(Color color)
{
    Image image(CurrencyArt::kSize, CurrencyArt::kSize);
    // The triangle's base must lie inside the disc or the join shows a notch. At y 35 the disc
    // spans about 12.9 to 51.1, which holds the base from 13.5 to 50.5; the smaller pair below
    // keeps the same rule.
    Fill(image,
         Either(Circle({kCentre, 41.0f}, 20.0f), Polygon({{kCentre, 2.0f}, {13.5f, 35.0f}, {50.5f, 35.0f}})),
         Shade(color, 0.55f));
    Fill(image,
         Either(Circle({kCentre, 41.0f}, 16.5f), Polygon({{kCentre, 8.0f}, {16.5f, 37.0f}, {47.5f, 37.0f}})),
         color);
    Fill(image, Circle({25.0f, 40.0f}, 4.5f), Lighter(color, 0.6f));
    return image;
}

Image Star(Color color)
{
    Image image(CurrencyArt::kSize, CurrencyArt::kSize);
    // A five-pointed star reaches further up than down, so its centre sits 2 pixels below the
    // picture's. With radius 31 it then spans y 3 to about 59, close to the middle.
    const Point centre{kCentre, 34.0f};
    Fill(image, Polygon(Corners(5, 31.0f, 13.5f, centre)), Shade(color, 0.55f));
    Fill(image, Polygon(Corners(5, 25.0f, 10.5f, centre)), color);
    Fill(image, Polygon(Corners(5, 12.0f, 5.0f, centre)), Lighter(color, 0.45f));
    return image;
}

Image Badge(Color color)
{
    Image image(CurrencyArt::kSize, CurrencyArt::kSize);
    Fill(image, Polygon(Corners(6, 31.0f, 0.0f)), Shade(color, 0.55f));
    Fill(image, Polygon(Corners(6, 27.0f, 0.0f)), color);
    constexpr int kScale = 3;
    constexpr std::string_view kWord = "XP";
    // Drawn last, over both hexagons; half the space left over on each axis centres the word.
    PixelFont::Draw(image, kWord, (CurrencyArt::kSize - PixelFont::Width(kWord, kScale)) / 2,
                    (CurrencyArt::kSize - PixelFont::kGlyphHeight * kScale) / 2, kScale, Color::White());
    return image;
}

struct Recipe
{
    std::string_view code;
    Image (*paint)(Color);
};

// A new currency needs a painter and a row here. Codes are compared exactly, so "sc" finds
// nothing.
constexpr Recipe kRecipes[] = {{"SC", Coin}, {"HC", Gem}, {"HE", Drop}, {"QP", Star}, {"XP", Badge}};

} // namespace

std::optional<Image> CurrencyArt::Paint(std::string_view code, Color color)
{
    for (const Recipe& recipe : kRecipes)
        if (recipe.code == code)
            return recipe.paint(color);
    return std::nullopt;
}

} // namespace ostrel
