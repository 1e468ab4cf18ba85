// The please-wait window of a long run, for code that shows no window of its own (the
// ledgers' engines): made, it opens the busy window with its message; `progress` shows
// and moves its bar; gone, it closes the window. The window itself is the frame's
// (frame/window/busy_bar.h).
//
//   frame::BusyRun busy(session, "Nominal Ledger balances......");
//   for (...) busy.progress(done, total);
#pragma once

#include <cstdint>
#include <string>

namespace acc::frame {

class BookHost;

class BusyRun {
public:
    // An empty message shows the window's own. A Session is a host; a host with no
    // windows shows nothing.
    explicit BusyRun(BookHost& host, const std::string& message = {});
    ~BusyRun();
    BusyRun(const BusyRun&) = delete;
    BusyRun& operator=(const BusyRun&) = delete;

    // Sets the bar to done / total of its full width.
    void progress(int64_t done, int64_t total);

private:
    BookHost& host_;
    bool bar_shown_ = false;
};

}  // namespace acc::frame
