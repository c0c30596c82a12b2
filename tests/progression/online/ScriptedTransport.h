// A backend transport whose answers the test gives by hand, in any order, for the client's
// unit tests: requests wait until the test answers them.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "services/backend/ABackendTransport.h"

namespace ostrel::testing
{

class ScriptedTransport final : public ABackendTransport
{
public:
    struct Sent
    {
        BackendRequest request;
        Completion completion;
        bool answered = false;
    };

    void Send(BackendRequest request, Completion completion) override
    {
        sent.push_back({std::move(request), std::move(completion)});
    }
    void Update(std::uint64_t) override {}
    std::size_t PendingCount() const override
    {
        std::size_t count = 0;
        for (const Sent& entry : sent)
            count += entry.answered ? 0 : 1;
        return count;
    }

    // A server function is known by its function name, any other request by its own.
    static std::string KindOf(const BackendRequest& request)
    {
        const auto function = request.argument.find("FunctionName");
        if (request.name == "ExecuteFunction" && function != request.argument.end() && function->is_string())
            return function->get<std::string>();
        return request.name;
    }

    // Answers the oldest (or, with `newest`, the latest) unanswered request of that name; false
    // when there is none.
    bool Answer(std::string_view name, const BackendAnswer& answer, bool newest = false)
    {
        Sent* found = nullptr;
        for (Sent& entry : sent)
            if (!entry.answered && KindOf(entry.request) == name && (newest || found == nullptr))
                found = &entry;
        if (found == nullptr)
            return false;
        found->answered = true;
        const Completion completion = std::move(found->completion);
        completion(answer);
        return true;
    }
    bool Succeed(std::string_view name, nlohmann::json result, bool newest = false)
    {
        return Answer(name, BackendAnswer::Success(std::move(result)), newest);
    }
    bool Fail(std::string_view name, std::string report = "no connection")
    {
        return Answer(name, BackendAnswer::Failure(BackendError::Code::Transport, std::move(report)));
    }

    // Answers every waiting request (and those their answers send) with `responder`, newest
    // first, until none waits.
    void AnswerAll(const std::function<BackendAnswer(const BackendRequest&)>& responder)
    {
        for (bool progress = true; progress;)
        {
            progress = false;
            for (auto entry = sent.rbegin(); entry != sent.rend(); ++entry)
                if (!entry->answered)
                {
                    entry->answered = true;
                    const Completion completion = std::move(entry->completion);
                    completion(responder(entry->request));
                    progress = true;
                    break;
                }
        }
    }

    std::size_t Count(std::string_view name) const
    {
        std::size_t count = 0;
        for (const Sent& entry : sent)
            count += KindOf(entry.request) == name ? 1 : 0;
        return count;
    }
    const BackendRequest* Last(std::string_view name) const
    {
        for (auto entry = sent.rbegin(); entry != sent.rend(); ++entry)
            if (KindOf(entry->request) == name)
                return &entry->request;
        return nullptr;
    }

    std::deque<Sent> sent;
};

} // namespace ostrel::testing
