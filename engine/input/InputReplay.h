// Recorded input replayed frame by frame (`--input FILE`), and the recorder that writes the same
// format. One event a line, frames counted from the replay's first input phase:
//   <frame> down <finger> <x> <y>     <frame> move <finger> <x> <y>
//   <frame> up <finger> <x> <y>       <frame> cancel <finger>
//   <frame> keydown <Key>             <frame> keyup <Key>      (Key as KeyName writes it)
//   <frame> text <word>               typed UTF-8, bytes outside '!'..'~' and '%' as %XX
// Blank lines and lines starting with '#' are skipped. Positions are canvas pixels.
#pragma once

#include "engine/input/Input.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class InputReplay final : public AInputSource
{
public:
    struct Entry
    {
        std::uint64_t frame = 0;
        InputEvent event;
    };

    // Reads a replay. A malformed line (unknown word, bad number, frames going back, a finger
    // outside 0..255, a position that is not finite or beyond 100000 pixels) gives nothing and
    // sets `error` to "line N: what is wrong".
    [[nodiscard]] static std::optional<InputReplay> Parse(std::string_view text, std::string& error);
    // A replay file may hold at most this many bytes (a minute of touches takes a few hundred KB).
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

    // As Parse, from a regular file of at most kMaxFileBytes; a missing, unreadable or larger
    // file, a folder, a device, a FIFO or a /proc file is an error too.
    [[nodiscard]] static std::optional<InputReplay> Load(const std::string& path, std::string& error);

    // Injects the entries of the current frame, then counts the frame.
    void Poll(Input& input) override;
    bool finished() const { return m_next >= m_entries.size(); }
    const std::vector<Entry>& entries() const { return m_entries; }

    // One event as a line of the format (no newline).
    static std::string FormatLine(std::uint64_t frame, const InputEvent& event);

private:
    std::vector<Entry> m_entries;
    std::size_t m_next = 0;
    std::uint64_t m_frame = 0;
};

// Writes every event the input applies, frame by frame, in the replay format.
class InputRecorder
{
public:
    // Records from the next input phase on; must not outlive `input`.
    explicit InputRecorder(Input& input);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    const std::string& text() const { return m_text; }

private:
    Input& m_input;
    EventToken m_token = 0;
    std::uint64_t m_frame = 0;
    std::string m_text;
};

} // namespace ostrel
