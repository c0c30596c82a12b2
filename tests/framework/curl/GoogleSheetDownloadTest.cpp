// The balancing sheet's download over libcurl against a small HTTP server on the loopback
// address that the test runs: the export address asked for, the text handed back on the main
// loop into the balancing import, a missing sheet and a server that never answers.
#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "framework/GoogleSheetDownloader.h"
#include "framework/curl/CurlHttpClient.h"
#include "progression/rules/BalancingUpload.h"
#include "progression/rules/CsvParser.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace ostrel
{
namespace
{

using namespace std::chrono_literals;

// Answers every request on 127.0.0.1 with one canned answer, or holds it unanswered until the
// server goes; keeps the request lines it saw.
class LoopbackServer
{
public:
    enum class Mode
    {
        Answer,
        Silent,
    };

    LoopbackServer(Mode mode, std::string answer) : m_mode(mode), m_answer(std::move(answer))
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(m_listener, 4) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }

    ~LoopbackServer()
    {
        m_stopping = true;
        shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        close(m_listener);
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return m_port; }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    std::string requestLine() const
    {
        const std::lock_guard lock(m_mutex);
        return m_requestLine;
    }

    static std::string Answer(int status, const std::string& reason, const std::string& body)
    {
        return "HTTP/1.1 " + std::to_string(status) + " " + reason +
               "\r\nContent-Type: text/csv\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void Serve()
    {
        while (!m_stopping)
        {
            const int connection = accept(m_listener, nullptr, nullptr);
            if (connection < 0)
                return;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos)
            {
                const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
                if (got <= 0)
                    break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            {
                const std::lock_guard lock(m_mutex);
                m_requestLine = request.substr(0, request.find("\r\n"));
            }
            if (m_mode == Mode::Answer)
                send(connection, m_answer.data(), m_answer.size(), MSG_NOSIGNAL);
            else
                while (!m_stopping && recv(connection, buffer, sizeof(buffer), 0) > 0)
                {
                }
            close(connection);
        }
    }

    Mode m_mode;
    std::string m_answer;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::string m_requestLine;
};

// The hero sheet's header (26 columns) and one hero.
const std::string kSheet =
    "id,class,rarity,hp,ad,as,ap,energy,range,armor,mr,crit,critx,arpen,mpen,ls,dodge,"
    "ten,speed,c19,c20,c21,c22,c23,monster,locked\r\n"
    "Kops,Warrior,Rare,120,30,0.8,,100,1.5,5,3,10,2,0,0,0,5,0.1,1.2,,,,,,FALSE,FALSE\r\n";

class GoogleSheetDownloadTest : public ::testing::Test
{
protected:
    GoogleSheetDownloadTest() { owner = engine.CreateObject("Developer")->AddComponent<Component>(); }

    // Starts the download and runs frames until it is over (or 10 s of real time); the longest
    // frame, which the request must never hold up.
    std::chrono::steady_clock::duration Download(const std::string& url, std::chrono::milliseconds timeout)
    {
        const auto started = std::chrono::steady_clock::now();
        owner->StartRoutine(GoogleSheetDownloader::DownloadCSV(
            std::make_shared<CurlHttpClient>(), url,
            [this](const std::string& csv)
            {
                received = csv;
                onMainThread = std::this_thread::get_id() == mainThread;
            },
            timeout));
        std::chrono::steady_clock::duration longest{};
        while (std::chrono::steady_clock::now() - started < 10s && !received && !Failed())
        {
            const auto before = std::chrono::steady_clock::now();
            engine.Step();
            longest = std::max(longest, std::chrono::steady_clock::now() - before);
            std::this_thread::sleep_for(1ms);
        }
        return longest;
    }

    bool Failed() const { return testing::Logged(log, LogLevel::Error, {"Error downloading: "}); }

    LogCapture log;
    Engine engine;
    Component* owner = nullptr;
    std::optional<std::string> received;
    bool onMainThread = false;
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(GoogleSheetDownloadTest, TheSheetsExportIsAskedForAndItsTextGoesIntoTheBalancingImport)
{
    LoopbackServer server(LoopbackServer::Mode::Answer, LoopbackServer::Answer(200, "OK", kSheet));
    ASSERT_NE(server.port(), 0);
    Download(server.Url("/spreadsheets/d/sheet-id/edit#gid=12"), 5s);
    ASSERT_TRUE(received) << "no answer";
    EXPECT_TRUE(onMainThread) << "the answer comes back on the main loop";
    EXPECT_EQ(server.requestLine(), "GET /spreadsheets/d/sheet-id/export?format=csv&gid=12 HTTP/1.1");
    EXPECT_EQ(*received, kSheet);
    const auto rows = CsvParser::ParseCSV(*received);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].at(3), "120");
    CatalogReport report;
    const auto catalog = BalancingUpload::SendBalancingDocToBackend(*received, report);
    ASSERT_TRUE(catalog);
    EXPECT_EQ((*catalog)["Catalog"][0]["ItemId"], "Kops");
    EXPECT_FALSE(Failed());
}

TEST_F(GoogleSheetDownloadTest, AMissingSheetIsLoggedAndNothingIsHandedOn)
{
    LoopbackServer server(LoopbackServer::Mode::Answer,
                          LoopbackServer::Answer(404, "Not Found", "no such sheet"));
    Download(server.Url("/spreadsheets/d/gone/edit#gid=0"), 5s);
    EXPECT_TRUE(Failed());
    EXPECT_TRUE(testing::Logged(log, LogLevel::Error, {"Error downloading: ", "404"}));
    EXPECT_FALSE(received) << "no callback on failure";
}

TEST_F(GoogleSheetDownloadTest, AServerThatNeverAnswersTimesOutWithoutHoldingUpAFrame)
{
    LoopbackServer server(LoopbackServer::Mode::Silent, {});
    const auto started = std::chrono::steady_clock::now();
    const auto longestFrame = Download(server.Url("/spreadsheets/d/slow/edit#gid=0"), 300ms);
    EXPECT_TRUE(Failed()) << "no time-out";
    EXPECT_FALSE(received);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
    EXPECT_LT(longestFrame, 100ms) << "a frame waited for the network";
}

} // namespace
} // namespace ostrel
