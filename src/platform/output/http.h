// HTTP client service: one synchronous POST of a text body with its content type, giving the
// status code, the status text and the response body. CurlHttpClient is the real one
// (certificate checks on, http and https only, no redirects); RecordingHttpClient answers
// from a queue for tests.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace acc::output {

struct HttpReply {
    bool delivered = false;   // false: no answer at all (no connection, refused, timed out)
    long status = 0;          // 0 when not delivered
    std::string status_text;  // the reason phrase of the status line; empty in HTTP/2
    std::string body;
    std::string error;        // why it was not delivered
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpReply post(const std::string& url, const std::string& body, const std::string& content_type) = 0;
};

class CurlHttpClient : public HttpClient {
public:
    long connect_timeout_seconds = 20;
    long timeout_seconds = 120;
    std::string ca_file;  // extra trusted certificates (PEM); empty: the system's store
    HttpReply post(const std::string& url, const std::string& body, const std::string& content_type) override;
};

class RecordingHttpClient : public HttpClient {
public:
    struct Request {
        std::string url, body, content_type;
    };
    std::vector<Request> requests;
    std::deque<HttpReply> replies;  // answered in order; an empty queue gives "not delivered"
    HttpReply post(const std::string& url, const std::string& body, const std::string& content_type) override;
};

}  // namespace acc::output
