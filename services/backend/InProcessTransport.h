// The transport the game uses by default: requests go to a handler in the same process and their
// answers are delivered by `Update` on a later frame. Tests inject latency and failures.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "services/backend/ABackendTransport.h"

namespace ostrel
{

class InProcessTransport final : public ABackendTransport
{
public:
    // Frames between `Send` and delivery for one request; at least 1 is applied.
    using LatencyRule = std::function<std::uint32_t(const BackendRequest&)>;
    // Returns an error to deliver instead of handling the request, or nothing to handle it.
    using FailureRule = std::function<std::optional<BackendError>(const BackendRequest&)>;

    // `handler` is not owned and must outlive the transport.
    explicit InProcessTransport(ABackendHandler& handler);

    void Send(BackendRequest request, Completion completion) override;
    // Handles and answers, in the order sent, every request whose frame has come.
    void Update(std::uint64_t frame) override;
    std::size_t PendingCount() const override { return m_pending.size(); }

    void SetLatency(LatencyRule rule) { m_latency = std::move(rule); }
    void SetFailure(FailureRule rule) { m_failure = std::move(rule); }

private:
    struct Pending
    {
        BackendRequest request;
        Completion completion;
        std::uint64_t dueFrame = 0;
    };

    ABackendHandler& m_handler;
    LatencyRule m_latency;
    FailureRule m_failure;
    std::deque<Pending> m_pending;
    std::uint64_t m_frame = 0;
};

} // namespace ostrel
