#include "engine/input/InputReplay.h"

#include "engine/io/Files.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace ostrel
{

namespace
{

constexpr float kMaximumCoordinate = 100000.0f;
constexpr int kMaximumFinger = 255;

std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        if (end > i)
            words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

template <typename T>
bool ReadNumber(std::string_view word, T& value)
{
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc{} && end == word.data() + word.size();
}

bool ReadCoordinate(std::string_view word, float& value)
{
    return ReadNumber(word, value) && std::isfinite(value) && std::fabs(value) <= kMaximumCoordinate;
}

// The shortest text that reads back to the same float, whatever the locale.
std::string FormatNumber(float value)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc{} ? std::string(text, end) : "0";
}

// Typed text as one word: bytes outside '!'..'~', and '%' itself, written as %XX.
std::string EncodeText(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string word;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > ' ' && byte < 0x7Fu && byte != '%')
            word.push_back(c);
        else
        {
            word.push_back('%');
            word.push_back(kHex[byte >> 4]);
            word.push_back(kHex[byte & 0x0Fu]);
        }
    }
    return word;
}

std::optional<std::string> DecodeText(std::string_view word)
{
    std::string text;
    for (std::size_t at = 0; at < word.size(); ++at)
    {
        if (word[at] != '%')
        {
            text.push_back(word[at]);
            continue;
        }
        unsigned value = 0;
        if (at + 3 > word.size())
            return std::nullopt;
        const auto [end, error] = std::from_chars(word.data() + at + 1, word.data() + at + 3, value, 16);
        if (error != std::errc{} || end != word.data() + at + 3)
            return std::nullopt;
        text.push_back(static_cast<char>(value));
        at += 2;
    }
    return text;
}

} // namespace

std::optional<InputReplay> InputReplay::Parse(std::string_view text, std::string& error)
{
    InputReplay replay;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        const auto words = Words(line);
        if (words.empty() || words[0].starts_with("#"))
            continue;
        const auto fail = [&](const std::string& what)
        {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        Entry entry;
        if (!ReadNumber(words[0], entry.frame))
            return fail("the frame is not a whole number");
        if (!replay.m_entries.empty() && entry.frame < replay.m_entries.back().frame)
            return fail("frames must not go back");
        if (words.size() < 2)
            return fail("an event is missing");
        const std::string_view kind = words[1];
        InputEvent& event = entry.event;
        if (kind == "down" || kind == "move" || kind == "up" || kind == "cancel")
        {
            event.kind = kind == "down"   ? InputEvent::Kind::TouchDown
                         : kind == "move" ? InputEvent::Kind::TouchMove
                         : kind == "up"   ? InputEvent::Kind::TouchUp
                                          : InputEvent::Kind::TouchCancel;
            const std::size_t expected = kind == "cancel" ? 3 : 5;
            if (words.size() != expected)
                return fail("\"" + std::string(kind) + "\" takes " +
                            (expected == 3 ? "a finger" : "a finger, x and y"));
            if (!ReadNumber(words[2], event.fingerId) || event.fingerId < 0 ||
                event.fingerId > kMaximumFinger)
                return fail("the finger is not a number from 0 to 255");
            if (expected == 5 &&
                (!ReadCoordinate(words[3], event.position.x) || !ReadCoordinate(words[4], event.position.y)))
                return fail("a position is not a finite number of pixels");
        }
        else if (kind == "keydown" || kind == "keyup")
        {
            event.kind = kind == "keydown" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            if (words.size() != 3)
                return fail("\"" + std::string(kind) + "\" takes a key name");
            const auto key = KeyFromName(words[2]);
            if (!key)
                return fail("unknown key \"" + std::string(words[2]) + "\"");
            event.key = *key;
        }
        else if (kind == "text")
        {
            event.kind = InputEvent::Kind::Text;
            if (words.size() != 3)
                return fail("\"text\" takes one word of text");
            auto typed = DecodeText(words[2]);
            if (!typed)
                return fail("a %XX escape of the text is broken");
            event.text = std::move(*typed);
        }
        else
            return fail("unknown event \"" + std::string(kind) + "\"");
        replay.m_entries.push_back(entry);
    }
    return replay;
}

std::optional<InputReplay> InputReplay::Load(const std::string& path, std::string& error)
{
    const Files::ReadResult read = Files::ReadBounded(path, kMaxFileBytes);
    if (!read.ok())
    {
        error = "cannot read " + path + ": " + Files::ErrorText(read.error);
        return std::nullopt;
    }
    auto replay =
        Parse(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()), error);
    if (!replay)
        error = path + ", " + error;
    return replay;
}

void InputReplay::Poll(Input& input)
{
    while (m_next < m_entries.size() && m_entries[m_next].frame == m_frame)
        input.Inject(m_entries[m_next++].event);
    ++m_frame;
}

std::string InputReplay::FormatLine(std::uint64_t frame, const InputEvent& event)
{
    std::string line = std::to_string(frame) + " ";
    const auto touch = [&](const char* word, bool withPosition)
    {
        line += word;
        line += " " + std::to_string(event.fingerId);
        if (withPosition)
            line += " " + FormatNumber(event.position.x) + " " + FormatNumber(event.position.y);
    };
    switch (event.kind)
    {
    case InputEvent::Kind::TouchDown:
        touch("down", true);
        break;
    case InputEvent::Kind::TouchMove:
        touch("move", true);
        break;
    case InputEvent::Kind::TouchUp:
        touch("up", true);
        break;
    case InputEvent::Kind::TouchCancel:
        touch("cancel", false);
        break;
    case InputEvent::Kind::KeyDown:
        line += std::string("keydown ") + KeyName(event.key);
        break;
    case InputEvent::Kind::KeyUp:
        line += std::string("keyup ") + KeyName(event.key);
        break;
    case InputEvent::Kind::Text:
        line += "text " + EncodeText(event.text);
        break;
    }
    return line;
}

InputRecorder::InputRecorder(Input& input) : m_input(input)
{
    m_token = m_input.updated.Add(
        [this]()
        {
            for (const InputEvent& event : m_input.frameEvents())
                m_text += InputReplay::FormatLine(m_frame, event) + "\n";
            ++m_frame;
        });
}

InputRecorder::~InputRecorder()
{
    m_input.updated.Remove(m_token);
}

} // namespace ostrel
