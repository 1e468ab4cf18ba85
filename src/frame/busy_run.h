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

// The bar of a run over `total` legs, moved every total / 500 legs and at the last: a
// long run does not redraw it on every record.
class BusySteps {
public:
    BusySteps(BusyRun& busy, int64_t total) : busy_(busy), total_(total), step_(total / 500 > 1 ? total / 500 : 1) {}
    void leg() {
        if (++done_ % step_ == 0 || done_ == total_) busy_.progress(done_, total_);
    }

private:
    BusyRun& busy_;
    int64_t total_, done_ = 0, step_;
};

}  // namespace acc::frame
