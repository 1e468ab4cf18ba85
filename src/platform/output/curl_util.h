// Internal: one-time libcurl set-up and an owning handle, shared by the mail and HTTP code.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace acc::output::detail {

inline void curl_global() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

inline CurlHandle curl_handle() {
    curl_global();
    return CurlHandle(curl_easy_init());
}

struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

// Appends to the list; false when curl could not allocate.
inline bool slist_add(Slist& list, const std::string& item) {
    curl_slist* l = curl_slist_append(list.get(), item.c_str());
    if (!l) return false;
    list.release();
    list.reset(l);
    return true;
}

}  // namespace acc::output::detail
