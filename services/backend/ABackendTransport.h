// How the game talks to its backend: a request goes out with a name, a JSON argument and the
// session ticket, and its answer (a JSON result or an error with a report text) comes back once,
// on a later main-loop frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

namespace ostrel
{

// The request names the backend answers. The game and the backend agree on these texts.
namespace BackendRequestName
{
inline constexpr const char* LoginWithCustomId = "LoginWithCustomId";
inline constexpr const char* GetCatalogItems = "GetCatalogItems";
inline constexpr const char* GetTitleData = "GetTitleData";
inline constexpr const char* GetUserData = "GetUserData";
inline constexpr const char* GetUserReadOnlyData = "GetUserReadOnlyData";
inline constexpr const char* GetCharacterData = "GetCharacterData";
inline constexpr const char* GetCharacterReadOnlyData = "GetCharacterReadOnlyData";
inline constexpr const char* GetUserVirtualCurrency = "GetUserVirtualCurrency";
inline constexpr const char* GetUserInventory = "GetUserInventory";
inline constexpr const char* UpdateUserData = "UpdateUserData";
inline constexpr const char* UpdateCharacterData = "UpdateCharacterData";
inline constexpr const char* UpdateDisplayName = "UpdateDisplayName";
inline constexpr const char* AddCurrency = "AddCurrency";
inline constexpr const char* PurchaseItem = "PurchaseItem";
inline constexpr const char* UnlockContainerInstance = "UnlockContainerInstance";
inline constexpr const char* ValidateGooglePlayPurchase = "ValidateGooglePlayPurchase";
// Runs one of the game's server functions, named in the argument (see ServerFunctions.h).
inline constexpr const char* ExecuteFunction = "ExecuteFunction";
} // namespace BackendRequestName

struct BackendRequest
{
    std::string name;
    // Always a JSON object (an empty one when the request takes no argument).
    nlohmann::json argument = nlohmann::json::object();
    // The ticket of the login answer; empty for the login itself.
    std::string sessionTicket;
};

struct BackendError
{
    enum class Code
    {
        // The request never reached the backend (injected in tests, or a lost connection).
        Transport,
        // Unknown or expired session ticket, unknown account.
        Authentication,
        UnknownRequest,
        // A malformed, unknown or out-of-range field; nothing was changed.
        InvalidArgument,
        // Well formed but refused by the rules (balance, ownership, replayed receipt); nothing was changed.
        Refused,
        // The backend's own failure (storage); nothing was changed.
        Internal,
    };

    Code code = Code::Internal;
    // A human-readable text the game appends to its own log line.
    std::string report;
};

// Either the request's JSON result or the error that refused it.
class BackendAnswer
{
public:
    static BackendAnswer Success(nlohmann::json result) { return BackendAnswer(std::move(result)); }
    static BackendAnswer Failure(BackendError::Code code, std::string report)
    {
        return BackendAnswer(BackendError{code, std::move(report)});
    }

    bool IsSuccess() const { return std::holds_alternative<nlohmann::json>(m_value); }
    // Only on a success; broken precondition otherwise.
    const nlohmann::json& Result() const;
    // Only on a failure; broken precondition otherwise.
    const BackendError& Error() const;

private:
    explicit BackendAnswer(nlohmann::json result) : m_value(std::move(result)) {}
    explicit BackendAnswer(BackendError error) : m_value(std::move(error)) {}

    std::variant<nlohmann::json, BackendError> m_value;
};

// Something that answers a request at once: the backend service itself, or a scripted fake in tests.
class ABackendHandler
{
public:
    virtual ~ABackendHandler() = default;
    virtual BackendAnswer Handle(const BackendRequest& request) = 0;
};

class ABackendTransport
{
public:
    using Completion = std::function<void(const BackendAnswer&)>;

    virtual ~ABackendTransport() = default;

    // Queues the request. The completion runs exactly once, inside a later `Update`, never inside
    // `Send`. It may send further requests; those are answered on later frames still.
    virtual void Send(BackendRequest request, Completion completion) = 0;
    // Called by the main loop once a frame with the frame number (increasing); delivers the answers due.
    virtual void Update(std::uint64_t frame) = 0;
    // Requests sent and not answered yet.
    virtual std::size_t PendingCount() const = 0;
};

} // namespace ostrel
