// HTTP POST through libcurl, reading the status line's reason phrase from the headers.
#include "platform/output/http.h"

#include "platform/output/curl_util.h"

namespace acc::output {

namespace {

// One blocking libcurl transfer per call turns a URL and a body into an HttpReply. While it runs,
// libcurl passes pieces of the answer to collect_body and header lines to collect_status, which
// write straight into the reply. The reply counts as delivered only when the transfer ended
// without error. The recording client keeps what was posted and returns queued replies instead.
size_t collect_body(char* data, size_t size, size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}

// Keeps the reason phrase of the last status line ("HTTP/1.1 404 Not Found").
size_t collect_status(char* data, size_t size, size_t n, void* user) {
    std::string line(data, size * n);
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        std::string reason;
        // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the phrase starts at 13; a
        // line without a second space gives an empty phrase.
        size_t a = line.find(' ');
        if (a != std::string::npos) {
            size_t b = line.find(' ', a + 1);
            if (b != std::string::npos) reason = line.substr(b + 1);
        }
        *static_cast<std::string*>(user) = reason;
    }
    return size * n;
}

}  // namespace

HttpReply CurlHttpClient::post(const std::string& url, const std::string& body, const std::string& content_type) {
    HttpReply reply;
    auto curl = detail::curl_handle();
    if (!curl) {
        reply.error = "cannot start the HTTP client";
        return reply;
    }
    CURL* c = curl.get();
    detail::Slist headers;
    detail::slist_add(headers, "Content-Type: " + content_type);
    // An Expect header without a value keeps libcurl from waiting for "100 Continue" before it
    // sends a larger body.
    detail::slist_add(headers, "Expect:");
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, connect_timeout_seconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, timeout_seconds);
    if (!ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca_file.c_str());
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl keeps only the pointer, so body must stay unchanged until the transfer ends; the
    // explicit size allows zero bytes in it.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect_body);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, collect_status);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &reply.status_text);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        reply.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
        // A transfer can break off after part of the answer came, so the partial body and phrase
        // are dropped.
        reply.body.clear();
        reply.status_text.clear();
        return reply;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.delivered = true;
    return reply;
}

HttpReply RecordingHttpClient::post(const std::string& url, const std::string& body, const std::string& content_type) {
    // Recorded before the queue is looked at, so a post that finds no queued reply is kept too.
    requests.push_back({url, body, content_type});
    if (replies.empty()) return HttpReply{false, 0, {}, {}, "no reply queued"};
    HttpReply r = replies.front();
    replies.pop_front();
    return r;
}

}  // namespace acc::output
