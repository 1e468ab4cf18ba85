// Outcome of an output device call, and the hook through which a device that must tell the
// user something (a stop message with a title) hands the text to the caller's UI services.
#pragma once

#include <functional>
#include <string>

namespace acc::output {

struct OutputResult {
    bool ok = true;
    std::string error;  // why it failed, for the caller's message or log; empty when ok

    static OutputResult success() { return {}; }
    static OutputResult failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

// Shows a message with the stop icon: (text, title).
using StopMessageFn = std::function<void(const std::string& text, const std::string& title)>;

}  // namespace acc::output
