// Draws sorted draw lists through an SDL renderer (window or software surface): sprites from
// the sprite registry as textures, quads and meshes as geometry, lines as strips of quads,
// text with SDL_ttf and the DejaVu fonts. Shared by the window and offscreen backends; only
// code under engine/render/sdl sees it.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_set>

namespace ostrel
{

// SDL, SDL_ttf and SDL_image are set up by the first user and shut down after the last.
class SdlLibraries
{
public:
    // False (with `error` set) when SDL_ttf cannot start; `video` also starts SDL's video.
    static bool Acquire(bool video, std::string& error);
    static void Release(bool video);
};

class SdlCanvas
{
public:
    // Does not own the renderer, which must outlive the canvas.
    SdlCanvas(SDL_Renderer* renderer, Vec2 canvasSize);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Clears the canvas to `clearColor` and draws the list; the caller presents.
    void Draw(const DrawList& list, Color clearColor);
    // Draws the list into the picture `name` (made, or remade at a new size, as needed), which
    // sprites of that name then show. A size outside 1..4096 pixels a side draws nothing.
    void DrawToTexture(const std::string& name, Vec2 size, const DrawList& list, Color clearColor);
    Vec2 MeasureText(const TextCommand& text);

    std::size_t cachedTextCount() const { return m_texts.size(); }
    // Sprites copied into textures so far (a replaced sprite is copied again, alone).
    std::uint64_t spriteUploadCount() const { return m_spriteUploads; }

private:
    struct CachedText
    {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    using TextKey = std::tuple<std::string, std::string, int, std::uint32_t, int>;
    struct CachedSprite
    {
        SDL_Texture* texture = nullptr; // nullptr: the registry had no such sprite
        std::uint64_t revision = 0;
    };

    void DrawCommands(const DrawList& list, Vec2 size, Color clearColor, bool opaque);
    bool DrawUprightQuad(const QuadCommand& quad, SDL_Texture* texture);
    void DrawQuad(const QuadCommand& quad);
    void DrawText(const TextCommand& text);
    void DrawLine(const LineCommand& line);
    void DrawMesh(const MeshCommand& mesh);
    void SetClip(const std::optional<DrawRect>& clip);

    SDL_Texture* SpriteTexture(const std::string& name);
    // Sprites with no transparent texel: copied at full alpha they need no blending.
    std::unordered_set<const SDL_Texture*> m_opaqueTextures;
    TTF_Font* Font(const std::string& name, int size, bool bold, int outline);
    // The cached texture of a run of text in one colour, or nullptr when it cannot be made.
    const CachedText* Text(const std::string& text, const std::string& font, int size, bool bold, Color color,
                           int outline);
    void EvictOldTexts();
    TextLayout Layout(const TextCommand& text);
    float LineHeight(const std::string& font, int size);

    SDL_Renderer* m_renderer;
    Vec2 m_canvasSize;
    std::uint64_t m_frame = 0;
    std::uint64_t m_spriteUploads = 0;
    std::map<std::string, CachedSprite> m_sprites;
    std::map<std::string, SDL_Texture*> m_targets;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> m_fonts;
    std::map<TextKey, CachedText> m_texts;
    bool m_fontMissingReported = false;
};

} // namespace ostrel
