// The online-service exchange over an HttpClient, judging each answer by status and text.
#include "platform/output/online_service.h"

namespace acc::output {

// An exchange runs as create, send, release around one owned HTTP client, with the endpoint,
// client maker and stop message fixed at construction. A send turns the HttpReply into a single
// text: the body of a filled 200 answer, or an error element describing what went wrong.
OnlineService::OnlineService(std::string app_oa_host_url, ClientFactory app_xmlhttp, StopMessageFn show_stop)
    : app_oa_host_url_(std::move(app_oa_host_url)),
      app_xmlhttp_(std::move(app_xmlhttp)),
      show_stop_(std::move(show_stop)) {}

bool OnlineService::online_http_create() {
    // The former client goes first, so a failed create leaves none behind and a later send answers
    // with an error.
    objhttp_.reset();
    if (app_xmlhttp_) objhttp_ = app_xmlhttp_();
    if (objhttp_) return true;
    if (show_stop_) show_stop_("Preperation for on-line communication failed.  ", "Comms not established");
    return false;
}

std::string OnlineService::online_http_send(const std::string& cXmlData) {
    // Cleared before the checks, so the text concerns the latest call only.
    last_transport_error_.clear();
    if (!objhttp_) return "<error>HTTP object not created, can't send data.</error>";
    if (cXmlData.empty()) return "<error>No XML data to send?.</error>";

    HttpReply r = objhttp_->post(app_oa_host_url_, cXmlData, "text/xml");
    if (!r.delivered) {
        // Nothing came back: judged as an answer without status or status text.
        last_transport_error_ = r.error.empty() ? "no answer" : r.error;
        r.status = 0;
        r.status_text.clear();
        r.body.clear();
    }
    std::string status = std::to_string(r.status);
    // Only 200 counts as success. 404 with "Not Found" ends in "(Not Found : 404)"; an undelivered
    // post has status 0 and no phrase and ends in "( : 0)".
    if (r.status == 200) {
        if (r.body.empty() && r.status_text.empty())
            return "<error>XML Document sent, but no data received from server? (Status: " + status + ")</error>";
        if (r.body.empty())
            return "<error>" + r.status_text + " XML Document sent, but no data received from server? (Status: " +
                   status + ")</error>";
        return r.body;
    }
    if (r.status_text.empty())
        return "<error>XML Document sent, but no response from server? ( : " + status + ")</error>";
    return "<error>XML Document sent, but unexpected response? (" + r.status_text + " : " + status + ")</error>";
}

// Succeeds without a client too, so it may be called twice.
bool OnlineService::online_http_release() {
    objhttp_.reset();
    return true;
}

OnlineService::ClientFactory curl_http_client_factory() {
    return [] { return std::make_unique<CurlHttpClient>(); };
}

}  // namespace acc::output
