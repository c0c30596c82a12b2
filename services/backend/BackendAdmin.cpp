#include "services/backend/BackendAdmin.h"

#include "engine/io/DataFolder.h"
#include "engine/json/JsonText.h"
#include "progression/rules/BalancingUpload.h"
#include "services/backend/BackendService.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

constexpr const char* kUsage =
    "usage: ostrelfane-backend [--data-dir DIR] [--content-dir DIR] [--custom-id ID] [--create] REQUEST "
    "JSON\n"
    "       ostrelfane-backend [--data-dir DIR] [--content-dir DIR] --replace-catalog VERSION FILE.json\n"
    "       ostrelfane-backend [--data-dir DIR] [--content-dir DIR] --upload-balancing heroes|items "
    "FILE.csv\n"
    "The account's custom id comes from $OSTRELFANE_CUSTOM_ID unless --custom-id is given.";

struct Options
{
    std::filesystem::path dataFolder;
    std::filesystem::path contentFolder;
    std::optional<std::string> customId;
    bool create = false;
    std::string mode;
    std::vector<std::string> positional;
};

std::optional<std::string> ReadText(const std::filesystem::path& file, std::ostream& err)
{
    std::string error;
    std::optional<std::string> text = JsonText::ReadText(file, JsonText::kMaxFileBytes, error);
    if (!text)
        err << "cannot read " << file.string() << ": " << error << "\n";
    return text;
}

// Stored texts are printed as they are, with any byte that is not UTF-8 replaced: a value
// written by an older build must not stop the tool that inspects it.
std::string Printable(const Json& json)
{
    return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

int PrintAnswer(const BackendAnswer& answer, std::ostream& out, std::ostream& err)
{
    if (!answer.IsSuccess())
    {
        err << "error: " << answer.Error().report << "\n";
        return 1;
    }
    out << Printable(answer.Result()) << "\n";
    // A refused server function is answered as a success that carries the refusal.
    const Json& result = answer.Result();
    if (result.is_object() && result.contains("Error") && result["Error"].is_object())
    {
        err << "error: "
            << Printable(result["Error"].value("Message", Json("the server function was refused"))) << "\n";
        return 1;
    }
    return 0;
}

int RunRequest(BackendService& service, const Options& options, std::ostream& out, std::ostream& err)
{
    if (!options.customId || options.customId->empty())
    {
        err << "no custom id: set " << BackendAdmin::kCustomIdVariable << " or pass --custom-id\n";
        return 1;
    }
    // The tool logs in itself; a login it ran for the caller would print a live session ticket.
    if (options.positional[0] == BackendRequestName::LoginWithCustomId)
    {
        err << "the tool logs in by itself: a login request is not run\n";
        return 1;
    }
    const Json argument = JsonText::Parse(options.positional[1]).value_or(Json());
    if (!argument.is_object())
    {
        err << "the request argument must be a JSON object\n";
        return 1;
    }
    const BackendAnswer login =
        service.Handle({BackendRequestName::LoginWithCustomId,
                        {{"CustomId", *options.customId}, {"CreateAccount", options.create}}});
    if (!login.IsSuccess())
    {
        err << "login failed: " << login.Error().report << "\n";
        return 1;
    }
    const std::string ticket = login.Result()["SessionTicket"].get<std::string>();
    const int status = PrintAnswer(service.Handle({options.positional[0], argument, ticket}), out, err);
    // An account keeps a few sessions only: the tool's own would push out a running game's.
    service.EndSession(ticket);
    return status;
}

int ReplaceFromJson(BackendService& service, const Options& options, std::ostream& out, std::ostream& err)
{
    const std::optional<std::string> text = ReadText(options.positional[1], err);
    if (!text)
        return 1;
    std::string error;
    std::optional<Json> parsed = JsonText::Parse(*text, &error);
    if (!parsed)
    {
        err << options.positional[1] << ": " << error << "\n";
        return 1;
    }
    Json catalog = std::move(*parsed);
    if (catalog.is_object() && catalog.contains("Catalog"))
        catalog = catalog["Catalog"];
    return PrintAnswer(service.ReplaceCatalog(options.positional[0], catalog), out, err);
}

int ReplaceFromBalancing(BackendService& service, const Options& options, std::ostream& out,
                         std::ostream& err)
{
    const std::string& sheet = options.positional[0];
    if (sheet != "heroes" && sheet != "items")
    {
        err << "the balancing sheet is \"heroes\" or \"items\"\n";
        return 1;
    }
    const std::optional<std::string> csv = ReadText(options.positional[1], err);
    if (!csv)
        return 1;
    CatalogReport report;
    const std::optional<CatalogJson::Json> catalog =
        sheet == "heroes" ? BalancingUpload::SendBalancingDocToBackend(*csv, report)
                          : BalancingUpload::SendItemBalancingDocToBackend(*csv, report);
    for (const CatalogReport::Message& message : report.messages())
        err << message.text << "\n";
    if (!catalog)
        return 1;
    const Json entries = (*catalog)["Catalog"];
    return PrintAnswer(service.ReplaceCatalog((*catalog)["CatalogVersion"].get<std::string>(), entries), out,
                       err);
}

std::optional<Options> Parse(const std::vector<std::string>& arguments, std::ostream& err)
{
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if ((argument == "--data-dir" || argument == "--content-dir" || argument == "--custom-id") &&
            !hasValue)
        {
            err << argument << " needs a value\n" << kUsage << "\n";
            return std::nullopt;
        }
        if (argument == "--data-dir")
            options.dataFolder = arguments[++i];
        else if (argument == "--content-dir")
            options.contentFolder = arguments[++i];
        else if (argument == "--custom-id")
            options.customId = arguments[++i];
        else if (argument == "--create")
            options.create = true;
        else if (argument == "--replace-catalog" || argument == "--upload-balancing")
            options.mode = argument;
        else if (argument.starts_with("--"))
        {
            err << "unknown option " << argument << "\n" << kUsage << "\n";
            return std::nullopt;
        }
        else
            options.positional.push_back(argument);
    }
    if (options.positional.size() != 2)
    {
        err << kUsage << "\n";
        return std::nullopt;
    }
    return options;
}

} // namespace

int BackendAdmin::Run(const std::vector<std::string>& arguments, const std::optional<std::string>& customId,
                      const std::filesystem::path& defaultContentFolder, std::ostream& out, std::ostream& err)
{
    std::optional<Options> options = Parse(arguments, err);
    if (!options)
        return 1;
    if (!options->customId)
        options->customId = customId;
    if (options->dataFolder.empty())
        options->dataFolder = DataFolder::Path();
    if (options->contentFolder.empty())
        options->contentFolder = defaultContentFolder;

    std::string error;
    std::unique_ptr<BackendService> service =
        BackendService::Open({options->dataFolder, options->contentFolder, {}, {}}, error);
    if (!service)
    {
        err << "cannot open the backend: " << error << "\n";
        return 1;
    }
    if (options->mode == "--replace-catalog")
        return ReplaceFromJson(*service, *options, out, err);
    if (options->mode == "--upload-balancing")
        return ReplaceFromBalancing(*service, *options, out, err);
    return RunRequest(*service, *options, out, err);
}

} // namespace ostrel
