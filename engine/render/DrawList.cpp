#include "engine/render/DrawList.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace ostrel
{

DrawRect DrawRect::Intersect(const DrawRect& a, const DrawRect& b)
{
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top)
        return {left, top, 0.0f, 0.0f};
    return {left, top, right - left, bottom - top};
}

DrawCommand DrawList::Command(DrawCommand::Kind kind, const DrawSortKey& key, std::optional<DrawRect> clip)
{
    DrawCommand command;
    command.kind = kind;
    command.key = key;
    command.clip = clip;
    return command;
}

void DrawList::Add(DrawCommand command)
{
    command.key.sequence = m_nextSequence++;
    m_commands.push_back(std::move(command));
}

void DrawList::AddQuad(const DrawSortKey& key, QuadCommand quad, std::optional<DrawRect> clip)
{
    DrawCommand command = Command(DrawCommand::Kind::Quad, key, clip);
    command.quad = std::move(quad);
    Add(std::move(command));
}

void DrawList::AddText(const DrawSortKey& key, TextCommand text, std::optional<DrawRect> clip)
{
    DrawCommand command = Command(DrawCommand::Kind::Text, key, clip);
    command.text = std::move(text);
    Add(std::move(command));
}

void DrawList::AddLine(const DrawSortKey& key, LineCommand line, std::optional<DrawRect> clip)
{
    DrawCommand command = Command(DrawCommand::Kind::Line, key, clip);
    command.line = std::move(line);
    Add(std::move(command));
}

void DrawList::AddMesh(const DrawSortKey& key, MeshCommand mesh, std::optional<DrawRect> clip)
{
    DrawCommand command = Command(DrawCommand::Kind::Mesh, key, clip);
    command.mesh = std::move(mesh);
    Add(std::move(command));
}

void DrawList::Sort()
{
    const auto byKey = [](const DrawCommand& a, const DrawCommand& b) { return a.key < b.key; };
    if (std::is_sorted(m_commands.begin(), m_commands.end(), byKey))
        return;
    // Commands are large; ordering indices and moving each command once is far cheaper than
    // letting the sort move them around. Keys are unique (the sequence), so any sort is stable.
    m_order.resize(m_commands.size());
    std::iota(m_order.begin(), m_order.end(), std::size_t{0});
    std::sort(m_order.begin(), m_order.end(),
              [this](std::size_t a, std::size_t b) { return m_commands[a].key < m_commands[b].key; });
    m_sorted.clear();
    m_sorted.reserve(m_commands.size());
    for (const std::size_t index : m_order)
        m_sorted.push_back(std::move(m_commands[index]));
    m_commands.swap(m_sorted);
}

void DrawList::Clear()
{
    m_commands.clear();
    m_nextSequence = 1;
}

} // namespace ostrel
