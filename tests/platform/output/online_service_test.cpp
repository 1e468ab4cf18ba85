// Posting XML to the online service, against a one-request-at-a-time HTTP responder on
// 127.0.0.1: the request as sent, and the reply or error text for each kind of answer.
#include <mutex>

#include "support/output_fixture.h"
#include "platform/output/online_service.h"

namespace acc::output {
namespace {

using testing::Connection;
using testing::LoopbackServer;

// Holds the parts of a request that the tests check; other headers are read and dropped.
struct Request {
    std::string request_line, content_type, body;
};

// Answers every request with the status line and body it is given.
class HttpResponder {
public:
    HttpResponder() : server_([this](Connection& c) { serve(c); }) {}
    // The answer stays in force for later requests until the next call. It takes the lock because
    // serve() reads the same strings.
    void answer(std::string status_line, std::string body) {
        std::lock_guard lock(m_);
        status_line_ = std::move(status_line);
        body_ = std::move(body);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.port()) + "/service"; }
    std::vector<Request> requests() {
        std::lock_guard lock(m_);
        return requests_;
    }

private:
    // Handles one exchange under the lock, so answer() and requests() wait until it ends. A
    // connection that closes before sending a request line is not recorded.
    void serve(Connection& c) {
        std::lock_guard lock(m_);
        Request r;
        std::string line;
        if (!c.read_line(r.request_line)) return;
        size_t length = 0;
        // The empty line that ends the headers ends the loop.
        while (c.read_line(line) && !line.empty()) {
            std::string name = line.substr(0, line.find(':'));
            // Header names are case-insensitive in HTTP, so they are lowered before the
            // comparison. The cast to unsigned char is needed because std::tolower is undefined
            // for negative values.
            for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            // Skips the colon and one space: in "Content-Type: text/xml" the colon is at 12, so
            // the value starts at 14.
            std::string value = line.substr(line.find(':') + 2);
            if (name == "content-length") length = std::stoul(value);
            if (name == "content-type") r.content_type = value;
        }
        // The body is read by its announced length, which stays 0 without a Content-Length header.
        c.read_bytes(length, r.body);
        requests_.push_back(r);
        c.write(status_line_ + "\r\nContent-Length: " + std::to_string(body_.size()) +
                "\r\nConnection: close\r\n\r\n" + body_);
    }
    // Guards the answer strings and the recorded requests.
    std::mutex m_;
    std::string status_line_ = "HTTP/1.1 200 OK", body_;
    std::vector<Request> requests_;
    // Declared last so that it is constructed after the members its handler uses and destroyed
    // before them.
    LoopbackServer server_;
};

struct Shown {
    std::vector<std::pair<std::string, std::string>> messages;
    // The returned function captures this object's address, so the object must outlive whatever
    // holds the function.
    StopMessageFn fn() {
        return [this](const std::string& t, const std::string& title) { messages.emplace_back(t, title); };
    }
};

TEST(OnlineService, PostsXmlAndJudgesEachAnswer) {
    // A body with status 200 is returned untouched, even if it contains an error element. With an
    // empty body the reason phrase "OK" leads the message, and without a phrase nothing does. For
    // 404 the body "missing" is not passed on.
    const struct {
        const char* status_line;
        const char* body;
        const char* reply;
    } cases[] = {
        {"HTTP/1.1 200 OK", "<reply><error>kept as it is</error></reply>", "<reply><error>kept as it is</error></reply>"},
        {"HTTP/1.1 200 OK", "", "<error>OK XML Document sent, but no data received from server? (Status: 200)</error>"},
        {"HTTP/1.1 200", "", "<error>XML Document sent, but no data received from server? (Status: 200)</error>"},
        {"HTTP/1.1 404 Not Found", "missing", "<error>XML Document sent, but unexpected response? (Not Found : 404)</error>"},
        {"HTTP/1.1 500", "", "<error>XML Document sent, but no response from server? ( : 500)</error>"},
    };
    HttpResponder http;
    OnlineService online(http.url(), curl_http_client_factory(), {});
    ASSERT_TRUE(online.online_http_create());
    const std::string xml = "<?xml version=\"1.0\"?><check><account>DEMO</account></check>";
    for (const auto& c : cases) {
        http.answer(c.status_line, c.body);
        EXPECT_EQ(online.online_http_send(xml), c.reply) << c.status_line;
    }
    auto requests = http.requests();
    // One recorded request per send, all through a single created client.
    ASSERT_EQ(requests.size(), std::size(cases));
    EXPECT_EQ(requests[0].request_line, "POST /service HTTP/1.1");
    EXPECT_EQ(requests[0].content_type, "text/xml");
    EXPECT_EQ(requests[0].body, xml);
}

// With no HTTP answer the status is 0 and the reason is empty, hence "( : 0)"; the cause is kept
// apart in last_transport_error().
TEST(OnlineService, RefusedConnectionGivesTheNoResponseReply) {
    OnlineService online("http://127.0.0.1:" + std::to_string(testing::unused_port()) + "/service",
                         curl_http_client_factory(), {});
    ASSERT_TRUE(online.online_http_create());
    EXPECT_EQ(online.online_http_send("<x/>"), "<error>XML Document sent, but no response from server? ( : 0)</error>");
    EXPECT_FALSE(online.last_transport_error().empty());
}

TEST(OnlineService, NoClientOrNoDataIsAnErrorReply) {
    Shown shown;
    // An empty factory makes creation fail with one stop message, and a later send still returns
    // an error reply.
    OnlineService none("http://127.0.0.1:1/", {}, shown.fn());
    EXPECT_FALSE(none.online_http_create());
    ASSERT_EQ(shown.messages.size(), 1u);
    EXPECT_EQ(shown.messages[0], std::make_pair(std::string("Preperation for on-line communication failed.  "),
                                                std::string("Comms not established")));
    EXPECT_EQ(none.online_http_send("<x/>"), "<error>HTTP object not created, can't send data.</error>");

    // The raw pointer is kept for inspection while the factory's unique_ptr takes ownership. The
    // factory must therefore run just once, and the recorded requests are read before the release
    // below.
    auto* client = new RecordingHttpClient;
    client->replies.push_back({true, 200, "OK", "<ok/>", ""});
    OnlineService online("https://service.example.test/xml", [&] { return std::unique_ptr<HttpClient>(client); }, {});
    ASSERT_TRUE(online.online_http_create());
    EXPECT_EQ(online.online_http_send(""), "<error>No XML data to send?.</error>");
    EXPECT_EQ(online.online_http_send("<x/>"), "<ok/>");
    // Two sends but one request: the empty text was turned down before it reached the client.
    ASSERT_EQ(client->requests.size(), 1u);
    EXPECT_EQ(client->requests[0].url, "https://service.example.test/xml");
    EXPECT_TRUE(online.online_http_release());
    EXPECT_EQ(online.online_http_send("<x/>"), "<error>HTTP object not created, can't send data.</error>");
}

}  // namespace
}  // namespace acc::output
