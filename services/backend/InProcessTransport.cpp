#include "services/backend/InProcessTransport.h"

#include <algorithm>
#include <vector>

#include "engine/io/Assert.h"

namespace ostrel
{

InProcessTransport::InProcessTransport(ABackendHandler& handler) : m_handler(handler) {}

void InProcessTransport::Send(BackendRequest request, Completion completion)
{
    OSTREL_REQUIRE(completion != nullptr, "a backend request needs a completion");
    const std::uint32_t latency = m_latency ? std::max<std::uint32_t>(1, m_latency(request)) : 1;
    m_pending.push_back(Pending{std::move(request), std::move(completion), m_frame + latency});
}

void InProcessTransport::Update(std::uint64_t frame)
{
    OSTREL_REQUIRE(frame >= m_frame, "frames passed to the transport must not go back");
    m_frame = frame;
    // Take the due requests out first: completions may send new ones, which must wait a frame.
    std::vector<Pending> due;
    for (auto it = m_pending.begin(); it != m_pending.end();)
    {
        if (it->dueFrame <= frame)
        {
            due.push_back(std::move(*it));
            it = m_pending.erase(it);
        }
        else
        {
            ++it;
        }
    }
    for (Pending& pending : due)
    {
        std::optional<BackendError> injected = m_failure ? m_failure(pending.request) : std::nullopt;
        const BackendAnswer answer = injected ? BackendAnswer::Failure(injected->code, injected->report)
                                              : m_handler.Handle(pending.request);
        pending.completion(answer);
    }
}

} // namespace ostrel
