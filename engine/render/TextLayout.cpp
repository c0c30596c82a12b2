#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace ostrel
{

namespace
{

std::optional<int> HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

std::optional<Color> ParseHexColor(std::string_view hex)
{
    if (hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : hex)
    {
        const auto digit = HexDigit(c);
        if (!digit)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(*digit);
    }
    if (hex.size() == 6)
        return Color::FromRgb(value);
    return Color::FromRgb(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
}

struct Token
{
    enum class Kind
    {
        Word,
        Space,
        Newline
    };
    Kind kind;
    std::string text;
    std::size_t run;
};

std::vector<Token> Tokenise(const std::vector<TextRun>& runs)
{
    std::vector<Token> tokens;
    for (std::size_t r = 0; r < runs.size(); ++r)
    {
        const std::string& text = runs[r].text;
        std::size_t i = 0;
        while (i < text.size())
        {
            if (text[i] == '\n')
            {
                tokens.push_back({Token::Kind::Newline, "", r});
                ++i;
            }
            else if (text[i] == ' ')
            {
                tokens.push_back({Token::Kind::Space, " ", r});
                ++i;
            }
            else
            {
                const std::size_t end = text.find_first_of(" \n", i);
                const std::size_t stop = end == std::string::npos ? text.size() : end;
                tokens.push_back({Token::Kind::Word, text.substr(i, stop - i), r});
                i = stop;
            }
        }
    }
    return tokens;
}

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor)
{
    std::vector<TextRun> runs;
    std::vector<Color> colors{baseColor};
    int boldDepth = 0;
    std::string pending;
    const auto flush = [&]()
    {
        if (!pending.empty())
            runs.push_back({pending, colors.back(), boldDepth > 0});
        pending.clear();
    };
    std::size_t i = 0;
    while (i < text.size())
    {
        if (text[i] == '<')
        {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos)
            {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                std::optional<Color> color;
                if (tag.starts_with("color=#"))
                    color = ParseHexColor(tag.substr(7));
                const bool known = color || tag == "/color" || tag == "b" || tag == "/b";
                if (known)
                {
                    flush();
                    if (color)
                        colors.push_back(*color);
                    else if (tag == "/color" && colors.size() > 1)
                        colors.pop_back();
                    else if (tag == "b")
                        ++boldDepth;
                    else if (tag == "/b" && boldDepth > 0)
                        --boldDepth;
                    i = close + 1;
                    continue;
                }
            }
        }
        pending += text[i];
        ++i;
    }
    flush();
    return runs;
}

std::size_t Utf8Length(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

TextLayout TextLayout::Build(const TextCommand& command, const Measure& measure, float lineHeight)
{
    const std::vector<TextRun> runs =
        command.richText
            ? ParseRichText(command.text, command.color)
            : std::vector<TextRun>{{command.text, command.color, command.font.ends_with("-Bold")}};
    const std::vector<Token> tokens = Tokenise(runs);

    // Greedy line breaking: spaces between words wait until the next word shows where it goes.
    std::vector<std::vector<const Token*>> lines(1);
    float lineWidth = 0.0f;
    std::vector<const Token*> spaces;
    float spacesWidth = 0.0f;
    for (const Token& token : tokens)
    {
        if (token.kind == Token::Kind::Newline)
        {
            lines.emplace_back();
            lineWidth = 0.0f;
            spaces.clear();
            spacesWidth = 0.0f;
            continue;
        }
        const float width = measure(token.text, runs[token.run].bold);
        if (token.kind == Token::Kind::Space)
        {
            spaces.push_back(&token);
            spacesWidth += width;
            continue;
        }
        if (command.wrap && !lines.back().empty() && lineWidth + spacesWidth + width > command.rect.width)
        {
            lines.emplace_back();
            lineWidth = 0.0f;
        }
        else
        {
            lines.back().insert(lines.back().end(), spaces.begin(), spaces.end());
            lineWidth += spacesWidth;
        }
        spaces.clear();
        spacesWidth = 0.0f;
        lines.back().push_back(&token);
        lineWidth += width;
    }

    TextLayout layout;
    layout.lineCount = static_cast<int>(lines.size());
    layout.size.y = lineHeight * static_cast<float>(lines.size());
    float top = command.rect.y;
    if (command.verticalAlign == TextCommand::VerticalAlign::Middle)
        top += (command.rect.height - layout.size.y) * 0.5f;
    else if (command.verticalAlign == TextCommand::VerticalAlign::Bottom)
        top += command.rect.height - layout.size.y;

    for (std::size_t l = 0; l < lines.size(); ++l)
    {
        const std::size_t first = layout.pieces.size();
        float x = 0.0f;
        for (std::size_t t = 0; t < lines[l].size();)
        {
            const std::size_t run = lines[l][t]->run;
            Piece piece{"", runs[run].color, runs[run].bold, {}, 0.0f};
            for (; t < lines[l].size() && lines[l][t]->run == run; ++t)
                piece.text += lines[l][t]->text;
            piece.width = measure(piece.text, piece.bold);
            piece.position = {x, top + lineHeight * static_cast<float>(l)};
            x += piece.width;
            layout.pieces.push_back(std::move(piece));
        }
        layout.size.x = std::max(layout.size.x, x);
        float offset = command.rect.x;
        if (command.horizontalAlign == TextCommand::HorizontalAlign::Center)
            offset += (command.rect.width - x) * 0.5f;
        else if (command.horizontalAlign == TextCommand::HorizontalAlign::Right)
            offset += command.rect.width - x;
        for (std::size_t p = first; p < layout.pieces.size(); ++p)
            layout.pieces[p].position.x += offset;
    }
    return layout;
}

} // namespace ostrel
