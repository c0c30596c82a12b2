#include "framework/curl/CurlHttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace ostrel
{

namespace
{

struct Body
{
    std::string text;
    bool tooLong = false;
};

std::size_t Append(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& body = *static_cast<Body*>(user);
    const std::size_t bytes = size * count;
    if (body.text.size() + bytes > CurlHttpClient::kMaxBodyBytes)
    {
        body.tooLong = true;
        return 0; // libcurl stops the transfer with a write error
    }
    body.text.append(data, bytes);
    return bytes;
}

struct EasyDeleter
{
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

} // namespace

CurlHttpClient::CurlHttpClient()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse CurlHttpClient::Get(const std::string& url, std::chrono::milliseconds timeout)
{
    HttpResponse response;
    const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy)
    {
        response.error = "cannot start a transfer";
        return response;
    }
    Body body;
    char problem[CURL_ERROR_SIZE] = {};
    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    // Worker threads: no signal may interrupt a name lookup.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, problem);
    const CURLcode code = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    if (body.tooLong)
        response.error = "the answer is longer than " + std::to_string(kMaxBodyBytes) + " bytes";
    else if (code != CURLE_OK)
        response.error = problem[0] != '\0' ? problem : curl_easy_strerror(code);
    else if (response.status < 200 || response.status >= 300)
        response.error = "HTTP status " + std::to_string(response.status);
    else
    {
        response.ok = true;
        response.body = std::move(body.text);
    }
    return response;
}

} // namespace ostrel
