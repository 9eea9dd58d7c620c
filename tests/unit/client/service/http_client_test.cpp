// The transport's answer cap against a local HTTP server that answers with bodies of any size, announced
// or streamed in chunks, as a hostile or broken service could.
#include "http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

constexpr std::size_t kHundredMegabytes = 100u << 20;

class AnswerServer
{
public:
    AnswerServer()
    {
        // "/exact?n=N" answers N bytes with a Content-Length; "/stream?n=N" sends them in chunks without one.
        server_.Post("/exact", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(std::string(std::stoul(request.get_param_value("n")), 'x'), "text/plain");
        });
        server_.Post("/stream", [this](const httplib::Request& request, httplib::Response& response) {
            const std::size_t total = std::stoul(request.get_param_value("n"));
            response.set_chunked_content_provider("text/plain", [this, total](size_t offset, httplib::DataSink& sink) {
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                const std::string block(std::min<std::size_t>(64 * 1024, total - offset), 'x');
                if (!sink.write(block.data(), block.size())) return false;
                streamed_ += block.size();
                return true;
            });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The socket listens from the bind on, so requests wait in its queue until the loop runs.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~AnswerServer()
    {
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path, std::size_t size) const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + path + "?n=" + std::to_string(size);
    }
    std::size_t Streamed() const { return streamed_; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<std::size_t> streamed_{0};
};

TEST(HttpClientCap, AnAnswerBeyondTheCapYieldsNothing)
{
    AnswerServer server;
    struct Case
    {
        const char* path;
        std::size_t size;
        bool kept;
    };
    const Case cases[] = {
        {"/exact", 1000, true},   {"/exact", 1001, false}, {"/stream", 1000, true},
        {"/stream", 1001, false}, {"/exact", 0, true},
    };
    for (const Case& c : cases) {
        HttpClient client(1000);
        const std::string answer = client.Post(server.Url(c.path, c.size), "");
        EXPECT_EQ(answer.size(), c.kept ? c.size : 0u) << c.path << " " << c.size;
    }
}

TEST(HttpClientCap, AHundredMegabyteAnswerIsCutOffEarly)
{
    AnswerServer server;
    HttpClient client;
    EXPECT_EQ(client.Post(server.Url("/exact", kHundredMegabytes), ""), "") << "announced length";
    EXPECT_EQ(client.Post(server.Url("/stream", kHundredMegabytes), ""), "") << "chunked";
    // The client stopped reading near the cap: the server could not push the whole body through.
    EXPECT_LT(server.Streamed(), kHundredMegabytes);
    // The same client still works for the next request.
    EXPECT_EQ(client.Post(server.Url("/exact", 5), "").size(), 5u);
}

} // namespace
