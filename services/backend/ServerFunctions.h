// The game's server functions ("checkIn", "completedLevel", "unlockContainer" and the others): one
// request, "ExecuteFunction", names the function and carries its argument record. A function that
// refuses answers as a script error with a message, and nothing it did is kept.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace ostrel
{

class BackendService;

class ServerFunctions
{
public:
    // Adds "ExecuteFunction" (`BackendRequestName::ExecuteFunction`) and the nineteen functions to
    // the service; once per service. Request {"FunctionName": text, "FunctionParameter": object
    // (absent for the functions without arguments), "LogEvent": bool}. Answer {"FunctionName",
    // "FunctionResult": object}, or for a refusal {"FunctionName", "Error": {"Error", "Message",
    // "StackTrace"}}. An unknown or missing function name is a service error (UnknownRequest).
    static void Register(BackendService& service);

    // The execution answer of a function that refused with `message`; the request's transaction
    // has been rolled back by then.
    static nlohmann::json ScriptError(const nlohmann::json& request, std::string_view message);
};

} // namespace ostrel
