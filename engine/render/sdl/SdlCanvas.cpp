#include "engine/render/sdl/SdlCanvas.h"

#include "engine/io/Log.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/TextLayout.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

namespace ostrel
{

namespace
{

int g_users = 0;
int g_videoUsers = 0;

// Text textures are kept while used; past this many, those unused for a while are dropped.
constexpr std::size_t kTextCacheSize = 512;
constexpr std::uint64_t kTextIdleFrames = 120;
// Font sizes are whole pixels from 1 to this; sizes outside are clamped.
constexpr int kMaximumFontSize = 512;

std::uint8_t ToByte(float channel)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color color)
{
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

std::uint32_t PackRgb(Color color)
{
    return (static_cast<std::uint32_t>(ToByte(color.r)) << 16) |
           (static_cast<std::uint32_t>(ToByte(color.g)) << 8) | ToByte(color.b);
}

int FontPixels(float size)
{
    if (!(size > 0.0f))
        return 1;
    return std::clamp(static_cast<int>(std::lround(size)), 1, kMaximumFontSize);
}

std::filesystem::path FontDirectory()
{
    if (const char* folder = std::getenv("OSTRELFANE_FONT_DIR"); folder && *folder)
        return folder;
    return "/usr/share/fonts/truetype/dejavu";
}

// Only plain font names reach the file system, so a name from content cannot point elsewhere.
bool IsPlainName(const std::string& name)
{
    return !name.empty() &&
           std::all_of(name.begin(), name.end(),
                       [](char c)
                       { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
}

bool IsOpaque(const Image& image)
{
    for (std::size_t alpha = 3; alpha < image.rgba.size(); alpha += 4)
        if (image.rgba[alpha] != 255)
            return false;
    return true;
}

} // namespace

bool SdlLibraries::Acquire(bool video, std::string& error)
{
    if (video && g_videoUsers == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = SDL_GetError();
        return false;
    }
    if (g_users == 0)
    {
        if (TTF_Init() != 0)
        {
            error = TTF_GetError();
            if (video && g_videoUsers == 0)
                SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        IMG_Init(IMG_INIT_PNG);
    }
    ++g_users;
    if (video)
        ++g_videoUsers;
    return true;
}

void SdlLibraries::Release(bool video)
{
    if (video && --g_videoUsers == 0)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (--g_users == 0)
    {
        IMG_Quit();
        TTF_Quit();
    }
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, Vec2 canvasSize) : m_renderer(renderer), m_canvasSize(canvasSize)
{
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

SdlCanvas::~SdlCanvas()
{
    for (auto& [name, sprite] : m_sprites)
        if (sprite.texture)
            SDL_DestroyTexture(sprite.texture);
    for (auto& [name, texture] : m_targets)
        SDL_DestroyTexture(texture);
    for (auto& [key, text] : m_texts)
        SDL_DestroyTexture(text.texture);
    for (auto& [key, font] : m_fonts)
        if (font)
            TTF_CloseFont(font);
}

void SdlCanvas::Draw(const DrawList& list, Color clearColor)
{
    ++m_frame;
    DrawCommands(list, m_canvasSize, clearColor, true);
    EvictOldTexts();
}

void SdlCanvas::DrawToTexture(const std::string& name, Vec2 size, const DrawList& list, Color clearColor)
{
    const int width = static_cast<int>(std::lround(size.x));
    const int height = static_cast<int>(std::lround(size.y));
    if (width < 1 || height < 1 || width > 4096 || height > 4096)
        return;
    SDL_Texture*& texture = m_targets[name];
    int oldWidth = 0;
    int oldHeight = 0;
    if (texture && (SDL_QueryTexture(texture, nullptr, nullptr, &oldWidth, &oldHeight) != 0 ||
                    oldWidth != width || oldHeight != height))
    {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (!texture)
    {
        texture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!texture)
        {
            Log::Error("Cannot make the picture \"" + name + "\": " + SDL_GetError());
            m_targets.erase(name);
            return;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    if (SDL_SetRenderTarget(m_renderer, texture) != 0)
        return;
    DrawCommands(list, size, clearColor, false);
    SDL_SetRenderTarget(m_renderer, previous);
}

void SdlCanvas::DrawCommands(const DrawList& list, Vec2 size, Color clearColor, bool opaque)
{
    const SDL_Color clear = ToSdl(clearColor);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (opaque)
    {
        // Without blending the software renderer fills at memory speed; blended it costs
        // milliseconds a frame.
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, 255);
        const SDL_FRect canvas{0.0f, 0.0f, size.x, size.y};
        SDL_RenderFillRectF(m_renderer, &canvas);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    }
    else
    {
        SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(m_renderer);
    }
    for (const DrawCommand& command : list.commands())
    {
        SetClip(command.clip);
        switch (command.kind)
        {
        case DrawCommand::Kind::Quad:
            DrawQuad(command.quad);
            break;
        case DrawCommand::Kind::Text:
            DrawText(command.text);
            break;
        case DrawCommand::Kind::Line:
            DrawLine(command.line);
            break;
        case DrawCommand::Kind::Mesh:
            DrawMesh(command.mesh);
            break;
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void SdlCanvas::SetClip(const std::optional<DrawRect>& clip)
{
    if (!clip)
    {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const SDL_Rect rect{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
                        std::max(0, static_cast<int>(std::ceil(clip->width))),
                        std::max(0, static_cast<int>(std::ceil(clip->height)))};
    SDL_RenderSetClipRect(m_renderer, &rect);
}

SDL_Texture* SdlCanvas::SpriteTexture(const std::string& name)
{
    SpriteRegistry& registry = SpriteRegistry::Get();
    if (const auto target = m_targets.find(name); target != m_targets.end())
        return target->second;
    const std::uint64_t revision = registry.Revision(name);
    const auto [found, added] = m_sprites.try_emplace(name);
    CachedSprite& cached = found->second;
    // A missing sprite is looked for again only once its name is registered.
    if (!added && cached.revision == revision)
        return cached.texture;
    if (cached.texture)
    {
        m_opaqueTextures.erase(cached.texture);
        SDL_DestroyTexture(cached.texture);
    }
    SDL_Texture* texture = nullptr;
    if (const Image* image = registry.Find(name))
    {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image->rgba.data()), image->width,
                                               image->height, 32, image->width * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface)
        {
            texture = SDL_CreateTextureFromSurface(m_renderer, surface);
            SDL_FreeSurface(surface);
        }
        if (texture)
        {
            ++m_spriteUploads;
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            if (IsOpaque(*image))
                m_opaqueTextures.insert(texture);
        }
        else
            Log::Error("Cannot make a texture of sprite \"" + name + "\": " + SDL_GetError());
    }
    cached = {texture, revision};
    return texture;
}

namespace
{

// The registry's painted plain white, drawn tinted: a fill of its tint, unless the game
// registered a picture of its own under that name.
bool IsPlainWhite(const std::string& sprite)
{
    return sprite == "ui/white" && SpriteRegistry::Get().Revision(sprite) == 0;
}

// One axis of a copy cut to what the canvas shows: the whole texels that cover the shown part
// (`shownStart` to `shownEnd`, canvas pixels) of a quad from `start` spanning `length`, whose
// sprite part starts at `uvStart` and spans `uvLength` of a texture `texels` wide; and where
// those texels land, so the picture stays exactly where the whole quad puts it.
struct CopyAxis
{
    int texel = 0;
    int texelCount = 0;
    float position = 0.0f;
    float extent = 0.0f;
};

CopyAxis CutAxis(float start, float length, float shownStart, float shownEnd, float uvStart, float uvLength,
                 int texels)
{
    const float perPixel = uvLength * static_cast<float>(texels) / length;
    const float first = uvStart * static_cast<float>(texels) + (shownStart - start) * perPixel;
    const float last = uvStart * static_cast<float>(texels) + (shownEnd - start) * perPixel;
    const int from = std::clamp(static_cast<int>(std::floor(first)), 0, texels);
    const int to = std::clamp(static_cast<int>(std::ceil(last)), from, texels);
    const float pixelsPerTexel = length / (uvLength * static_cast<float>(texels));
    const float position =
        start + (static_cast<float>(from) - uvStart * static_cast<float>(texels)) * pixelsPerTexel;
    return {from, to - from, position, static_cast<float>(to - from) * pixelsPerTexel};
}

// The source and destination of an upright quad's copy: the whole sprite part over the whole
// rectangle, or, unflipped, only the texels the canvas shows.
std::pair<SDL_Rect, SDL_FRect> CopyRects(const QuadCommand& quad, const DrawRect& shown, int width,
                                         int height)
{
    const DrawRect& r = quad.rect;
    if (quad.flipX || quad.flipY || shown == r || !(quad.uv.width > 0.0f) || !(quad.uv.height > 0.0f))
        return {SDL_Rect{static_cast<int>(std::lround(quad.uv.x * static_cast<float>(width))),
                         static_cast<int>(std::lround(quad.uv.y * static_cast<float>(height))),
                         static_cast<int>(std::lround(quad.uv.width * static_cast<float>(width))),
                         static_cast<int>(std::lround(quad.uv.height * static_cast<float>(height)))},
                SDL_FRect{r.x, r.y, r.width, r.height}};
    const CopyAxis x = CutAxis(r.x, r.width, shown.x, shown.x + shown.width, quad.uv.x, quad.uv.width, width);
    const CopyAxis y =
        CutAxis(r.y, r.height, shown.y, shown.y + shown.height, quad.uv.y, quad.uv.height, height);
    return {SDL_Rect{x.texel, y.texel, x.texelCount, y.texelCount},
            SDL_FRect{x.position, y.position, x.extent, y.extent}};
}

} // namespace

// An upright quad of one colour is a plain copy or fill, which the software renderer does many
// times faster than the same quad as two textured triangles. The plain white sprite tinted is a
// fill, and a picture larger than the canvas is cut to it first: scaling the hidden part costs
// as much as the shown one.
bool SdlCanvas::DrawUprightQuad(const QuadCommand& quad, SDL_Texture* texture)
{
    const DrawRect& r = quad.rect;
    if (quad.rotation != 0.0f || !(r.width > 0.0f) || !(r.height > 0.0f))
        return false;
    for (const Color& corner : quad.cornerColors)
        if (corner != quad.cornerColors[0])
            return false;
    const SDL_Color color = ToSdl(quad.color * quad.cornerColors[0]);
    const DrawRect shown = DrawRect::Intersect(r, {0.0f, 0.0f, m_canvasSize.x, m_canvasSize.y});
    if (!(shown.width > 0.0f) || !(shown.height > 0.0f))
        return true;
    if (!texture || IsPlainWhite(quad.sprite))
    {
        const SDL_FRect fill{shown.x, shown.y, shown.width, shown.height};
        SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(m_renderer, &fill);
        return true;
    }
    int width = 0;
    int height = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0)
        return false;
    const auto [source, destination] = CopyRects(quad, shown, width, height);
    if (source.w <= 0 || source.h <= 0)
        return false;
    const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    // Blending an opaque texel at full alpha leaves it as it is; the blend's scratch copy is skipped.
    const bool blend = color.a < 255 || !m_opaqueTextures.contains(texture);
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    // The software renderer's copy with a flip goes through scratch surfaces; without one it blits.
    if (flip == 0)
        SDL_RenderCopyF(m_renderer, texture, &source, &destination);
    else
        SDL_RenderCopyExF(m_renderer, texture, &source, &destination, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    // Triangles drawn later with this texture take their colour from their corners alone.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void SdlCanvas::DrawQuad(const QuadCommand& quad)
{
    // A quad blended at zero alpha leaves every pixel as it was (a hidden glow, a faded number).
    if (std::all_of(quad.cornerColors.begin(), quad.cornerColors.end(),
                    [&quad](const Color& corner) { return ToSdl(quad.color * corner).a == 0; }))
        return;
    SDL_Texture* texture = quad.sprite.empty() ? nullptr : SpriteTexture(quad.sprite);
    if (DrawUprightQuad(quad, texture))
        return;
    const Vec2 pivot{quad.rect.x + quad.rect.width * quad.pivot.x,
                     quad.rect.y + quad.rect.height * quad.pivot.y};
    const float radians = quad.rotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Counter-clockwise as seen on a y-down screen.
    const auto place = [&](float x, float y)
    {
        const float dx = x - pivot.x;
        const float dy = y - pivot.y;
        return SDL_FPoint{pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c};
    };
    float u0 = quad.uv.x;
    float u1 = quad.uv.x + quad.uv.width;
    float v0 = quad.uv.y;
    float v1 = quad.uv.y + quad.uv.height;
    if (quad.flipX)
        std::swap(u0, u1);
    if (quad.flipY)
        std::swap(v0, v1);
    const DrawRect& r = quad.rect;
    const SDL_FPoint corners[4] = {place(r.x, r.y), place(r.x + r.width, r.y),
                                   place(r.x + r.width, r.y + r.height), place(r.x, r.y + r.height)};
    const SDL_FPoint uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {corners[i], ToSdl(quad.color * quad.cornerColors[static_cast<std::size_t>(i)]),
                       uvs[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, texture, vertices, 4, indices, 6);
}

void SdlCanvas::DrawLine(const LineCommand& line)
{
    if (line.points.size() < 2 || !(line.width > 0.0f))
        return;
    float total = 0.0f;
    for (std::size_t i = 1; i < line.points.size(); ++i)
        total += Vec2::Distance(line.points[i - 1], line.points[i]);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    float walked = 0.0f;
    const float half = line.width * 0.5f;
    for (std::size_t i = 1; i < line.points.size(); ++i)
    {
        const Vec2 a = line.points[i - 1];
        const Vec2 b = line.points[i];
        const float length = Vec2::Distance(a, b);
        if (length <= 0.0f)
            continue;
        const Vec2 normal = Vec2{-(b.y - a.y), b.x - a.x} / length * half;
        const float t0 = total > 0.0f ? walked / total : 0.0f;
        walked += length;
        const float t1 = total > 0.0f ? walked / total : 1.0f;
        const SDL_Color ca = ToSdl(Color::Lerp(line.startColor, line.endColor, t0));
        const SDL_Color cb = ToSdl(Color::Lerp(line.startColor, line.endColor, t1));
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({{a.x + normal.x, a.y + normal.y}, ca, {0, 0}});
        vertices.push_back({{b.x + normal.x, b.y + normal.y}, cb, {0, 0}});
        vertices.push_back({{b.x - normal.x, b.y - normal.y}, cb, {0, 0}});
        vertices.push_back({{a.x - normal.x, a.y - normal.y}, ca, {0, 0}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!vertices.empty())
        SDL_RenderGeometry(m_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
}

void SdlCanvas::DrawMesh(const MeshCommand& mesh)
{
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(mesh.vertices.size());
    for (const auto& vertex : mesh.vertices)
        vertices.push_back(
            {{vertex.position.x, vertex.position.y}, ToSdl(vertex.color), {vertex.uv.x, vertex.uv.y}});
    std::vector<int> indices;
    indices.reserve(mesh.indices.size());
    // Whole triangles only, and only those whose corners all exist.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        if (mesh.indices[i] < vertices.size() && mesh.indices[i + 1] < vertices.size() &&
            mesh.indices[i + 2] < vertices.size())
            for (std::size_t k = 0; k < 3; ++k)
                indices.push_back(static_cast<int>(mesh.indices[i + k]));
    if (indices.empty())
        return;
    SDL_Texture* texture = mesh.sprite.empty() ? nullptr : SpriteTexture(mesh.sprite);
    SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

TTF_Font* SdlCanvas::Font(const std::string& name, int size, bool bold, int outline)
{
    std::string file = IsPlainName(name) ? name : "DejaVuSans";
    if (bold && !file.ends_with("-Bold"))
        file += "-Bold";
    const auto key = std::make_tuple(file, size, outline);
    if (const auto found = m_fonts.find(key); found != m_fonts.end())
        return found->second;
    std::filesystem::path path = FontDirectory() / (file + ".ttf");
    if (!std::filesystem::exists(path))
        path = FontDirectory() / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(path.string().c_str(), size);
    if (!font)
    {
        if (!m_fontMissingReported)
            Log::Error("Cannot open font " + path.string() + ": " + TTF_GetError() + "; text is not drawn");
        m_fontMissingReported = true;
    }
    else
    {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0)
            TTF_SetFontOutline(font, outline);
    }
    m_fonts[key] = font;
    return font;
}

float SdlCanvas::LineHeight(const std::string& font, int size)
{
    TTF_Font* opened = Font(font, size, false, 0);
    return opened ? static_cast<float>(TTF_FontLineSkip(opened))
                  : NullRenderBackend::LineHeight(static_cast<float>(size));
}

const SdlCanvas::CachedText* SdlCanvas::Text(const std::string& text, const std::string& font, int size,
                                             bool bold, Color color, int outline)
{
    const TextKey key{text, bold ? font + "+b" : font, size, PackRgb(color), outline};
    if (auto found = m_texts.find(key); found != m_texts.end())
    {
        found->second.lastUsed = m_frame;
        return &found->second;
    }
    TTF_Font* opened = Font(font, size, bold, outline);
    if (!opened)
        return nullptr;
    SDL_Color ink = ToSdl(color);
    ink.a = 255;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(opened, text.c_str(), ink);
    if (!surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    CachedText cached{texture, surface->w, surface->h, m_frame};
    SDL_FreeSurface(surface);
    if (!texture)
        return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return &m_texts.emplace(key, cached).first->second;
}

void SdlCanvas::EvictOldTexts()
{
    if (m_texts.size() <= kTextCacheSize)
        return;
    std::erase_if(m_texts,
                  [this](auto& entry)
                  {
                      if (m_frame - entry.second.lastUsed < kTextIdleFrames)
                          return false;
                      SDL_DestroyTexture(entry.second.texture);
                      return true;
                  });
}

TextLayout SdlCanvas::Layout(const TextCommand& text)
{
    const int size = FontPixels(text.fontSize);
    const auto measure = [&](std::string_view run, bool bold)
    {
        TTF_Font* font = Font(text.font, size, bold, 0);
        int width = 0;
        const std::string copy(run);
        if (font && TTF_SizeUTF8(font, copy.c_str(), &width, nullptr) == 0)
            return static_cast<float>(width);
        return static_cast<float>(Utf8Length(run)) *
               NullRenderBackend::Advance(static_cast<float>(size), bold);
    };
    return TextLayout::Build(text, measure, LineHeight(text.font, size));
}

Vec2 SdlCanvas::MeasureText(const TextCommand& text)
{
    return Layout(text).size;
}

void SdlCanvas::DrawText(const TextCommand& text)
{
    if (text.text.empty())
        return;
    const int size = FontPixels(text.fontSize);
    const TextLayout layout = Layout(text);
    const int outline =
        text.outlineWidth > 0.0f ? std::clamp(static_cast<int>(std::lround(text.outlineWidth)), 1, 16) : 0;
    for (const TextLayout::Piece& piece : layout.pieces)
    {
        if (piece.text.find_first_not_of(' ') == std::string::npos)
            continue;
        if (outline > 0)
            if (const CachedText* ring =
                    Text(piece.text, text.font, size, piece.bold, text.outlineColor, outline))
            {
                SDL_SetTextureAlphaMod(ring->texture, ToByte(text.outlineColor.a * piece.color.a));
                const SDL_FRect at{piece.position.x - static_cast<float>(outline),
                                   piece.position.y - static_cast<float>(outline),
                                   static_cast<float>(ring->width), static_cast<float>(ring->height)};
                SDL_RenderCopyF(m_renderer, ring->texture, nullptr, &at);
            }
        if (const CachedText* ink = Text(piece.text, text.font, size, piece.bold, piece.color, 0))
        {
            SDL_SetTextureAlphaMod(ink->texture, ToByte(piece.color.a));
            const SDL_FRect at{piece.position.x, piece.position.y, static_cast<float>(ink->width),
                               static_cast<float>(ink->height)};
            SDL_RenderCopyF(m_renderer, ink->texture, nullptr, &at);
        }
    }
}

} // namespace ostrel
