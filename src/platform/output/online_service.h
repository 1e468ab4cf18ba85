// Exchange of XML documents with the publisher's online service: the one HTTP client of the
// process is made by online_http_create, used by online_http_send and dropped by
// online_http_release. Every failure of a send comes back as an "<error>...</error>" reply,
// so the caller handles one text.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/output/http.h"
#include "platform/output/result.h"

namespace acc::output {

class OnlineService {
public:
    // Makes the HTTP client; an empty function means that the workstation has none.
    using ClientFactory = std::function<std::unique_ptr<HttpClient>()>;

    // app_oa_host_url: the endpoint, from the settings.
    OnlineService(std::string app_oa_host_url, ClientFactory app_xmlhttp, StopMessageFn show_stop);

    // True when the client exists; otherwise shows the stop message and returns false.
    bool online_http_create();
    // The service's reply to the posted XML, or an error reply.
    std::string online_http_send(const std::string& cXmlData);
    bool online_http_release();

    bool has_client() const { return objhttp_ != nullptr; }
    // Why the last send reached no server (for the error log); empty otherwise.
    const std::string& last_transport_error() const { return last_transport_error_; }

private:
    std::string app_oa_host_url_;
    ClientFactory app_xmlhttp_;
    StopMessageFn show_stop_;
    std::unique_ptr<HttpClient> objhttp_;
    std::string last_transport_error_;
};

// The client maker of a workstation with network access.
OnlineService::ClientFactory curl_http_client_factory();

}  // namespace acc::output
