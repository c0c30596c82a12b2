#include <gtest/gtest.h>

#include <vector>

#include "services/backend/InProcessTransport.h"

namespace ostrel
{
namespace
{

// Answers every request with its own name, and counts how often it was asked.
class EchoHandler final : public ABackendHandler
{
public:
    BackendAnswer Handle(const BackendRequest& request) override
    {
        handled.push_back(request.name);
        return BackendAnswer::Success({{"name", request.name}});
    }
    std::vector<std::string> handled;
};

TEST(InProcessTransport, AnswersExactlyOnceOnALaterFrameInSendOrder)
{
    EchoHandler handler;
    InProcessTransport transport(handler);
    std::vector<std::string> answered;
    transport.Update(10);
    for (const char* name : {"a", "b", "c"})
        transport.Send({name}, [&answered](const BackendAnswer& answer)
                       { answered.push_back(answer.Result()["name"].get<std::string>()); });
    EXPECT_TRUE(answered.empty());
    EXPECT_EQ(transport.PendingCount(), 3u);
    transport.Update(10);
    EXPECT_TRUE(answered.empty()) << "an answer never arrives on the frame that sent it";
    transport.Update(11);
    EXPECT_EQ(answered, (std::vector<std::string>{"a", "b", "c"}));
    transport.Update(12);
    transport.Update(13);
    EXPECT_EQ(answered.size(), 3u);
    EXPECT_EQ(handler.handled.size(), 3u);
    EXPECT_EQ(transport.PendingCount(), 0u);
}

TEST(InProcessTransport, LatencyReordersAnswersAndRequestsSentFromACompletionWait)
{
    EchoHandler handler;
    InProcessTransport transport(handler);
    transport.SetLatency([](const BackendRequest& request) { return request.name == "slow" ? 5u : 0u; });
    std::vector<std::string> order;
    transport.Send({"slow"}, [&order](const BackendAnswer&) { order.push_back("slow"); });
    transport.Send({"fast"},
                   [&](const BackendAnswer&)
                   {
                       order.push_back("fast");
                       transport.Send({"followUp"},
                                      [&order](const BackendAnswer&) { order.push_back("followUp"); });
                   });
    transport.Update(1);
    EXPECT_EQ(order, (std::vector<std::string>{"fast"}));
    transport.Update(2);
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "followUp"}));
    transport.Update(5);
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "followUp", "slow"}));
}

TEST(InProcessTransport, InjectedFailureReplacesTheAnswerAndSkipsTheHandler)
{
    EchoHandler handler;
    InProcessTransport transport(handler);
    transport.SetFailure(
        [](const BackendRequest& request) -> std::optional<BackendError>
        {
            if (request.name == "lost")
                return BackendError{BackendError::Code::Transport, "connection lost"};
            return std::nullopt;
        });
    std::vector<std::string> reports;
    for (const char* name : {"lost", "kept"})
        transport.Send({name}, [&reports](const BackendAnswer& answer)
                       { reports.push_back(answer.IsSuccess() ? "ok" : answer.Error().report); });
    transport.Update(1);
    EXPECT_EQ(reports, (std::vector<std::string>{"connection lost", "ok"}));
    EXPECT_EQ(handler.handled, (std::vector<std::string>{"kept"}));
}

} // namespace
} // namespace ostrel
