/*
 * Routes one service request to a table of named server functions and wraps what they return.
 * Register fills the table and hands the service two callbacks: one checks the request, builds a
 * ServerFunctionContext and runs the function, the other turns a refusal into an answer through
 * ScriptError. A bad name or an unknown field is raised as UnknownRequest before any function
 * runs.
 */
#include "services/backend/ServerFunctions.h"

#include "services/backend/BackendService.h"
#include "services/backend/ServerFunctionContext.h"
#include "services/backend/SqliteDatabase.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

[[noreturn]] void UnknownFunction(const std::string& report)
{
    throw BackendRefusal(BackendError::Code::UnknownRequest, report);
}

std::string FunctionName(const Json& request)
{
    // find may only be dereferenced after the end check, and get_ref throws on a value that is not
    // text, so the order of the tests below matters.
    const auto name = request.is_object() ? request.find("FunctionName") : request.end();
    if (!request.is_object() || name == request.end() || !name->is_string() ||
        !IsPlainId(name->get_ref<const std::string&>()))
        UnknownFunction("the request names no server function");
    return name->get<std::string>();
}

} // namespace

void ServerFunctions::Register(BackendService& service)
{
    // The callback holds a shared pointer to the table, which keeps the functions alive after
    // Register returns.
    auto table = std::make_shared<ServerFunctionTable>();
    AddAccountFunctions(*table);
    AddHeroFunctions(*table);
    AddCampaignFunctions(*table);
    AddShopFunctions(*table);

    service.RegisterRequest(
        BackendRequestName::ExecuteFunction,
        [table](BackendRequestContext& context)
        {
            const std::string name = FunctionName(context.argument);
            const auto function = table->find(name);
            if (function == table->end())
                UnknownFunction("unknown server function \"" + name + "\"");
            for (const auto& [key, value] : context.argument.items())
                if (key != "FunctionName" && key != "FunctionParameter" && key != "LogEvent")
                    UnknownFunction("the function request holds an unknown field");
            // The context keeps a reference to its parameter, so the empty object needs a name
            // that lives until the function has returned.
            const Json none = Json::object();
            const auto parameter = context.argument.find("FunctionParameter");
            ServerFunctionContext functionContext(context.account, context.database,
                                                  parameter != context.argument.end() ? *parameter : none);
            return Json{{"FunctionName", name}, {"FunctionResult", function->second(functionContext)}};
        },
        [](const BackendRequest& request, const BackendRefusal& refusal)
        { return ScriptError(request.argument, refusal.what()); });
}

Json ServerFunctions::ScriptError(const Json& request, std::string_view message)
{
    const auto name = request.is_object() ? request.find("FunctionName") : request.end();
    // The request is checked again here, as a refusal may concern one without a usable name; its
    // trace then reads "at (unnamed)" and "FunctionName" is left out.
    const bool named =
        name != request.end() && name->is_string() && IsPlainId(name->get_ref<const std::string&>());
    const std::string where = named ? name->get<std::string>() : std::string("(unnamed)");
    Json answer = {
        {"Error", {{"Error", "FunctionRefused"}, {"Message", message}, {"StackTrace", "at " + where}}}};
    if (named)
        answer["FunctionName"] = where;
    return answer;
}

} // namespace ostrel
