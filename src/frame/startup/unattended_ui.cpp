// Every request for the user's attention ends an unattended run, naming what it asked.
#include "frame/startup/unattended_ui.h"

#include "platform/forms/form.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {
// Turns requests to the user into exceptions: the overrides word what they were asked and pass it
// to stop, which throws UnattendedStop. Since stop never returns, they need no return value, and
// no caller can mistake a made-up answer for the user's.
[[noreturn]] void stop(const std::string& what) { throw UnattendedStop(what); }

// Each line-break character becomes one space, so "a\r\nb" keeps two spaces between the letters.
// Trimming comes last, so that breaks at either end, by then spaces, go too.
std::string one_line(std::string t) {
    for (char& c : t)
        if (c == '\r' || c == '\n') c = ' ';
    return text::trim(t);
}
}  // namespace

forms::Answer UnattendedUi::message_box(const forms::Message& m) {
    // A question titled "Re-index" with the text "Go on?" gives: it would ask "Re-index": Go on?
    stop((m.is_question() ? "it would ask \"" : "it would show \"") + one_line(m.title) + "\": " + one_line(m.text));
}

std::optional<std::string> UnattendedUi::input_box(const std::string& prompt, const std::string& title,
                                                   const std::string&) {
    stop("it would ask \"" + one_line(title) + "\": " + one_line(prompt));
}

void UnattendedUi::run_modal(forms::Runtime&, forms::Form& form) {
    std::string caption = one_line(form.caption());
    // The form's name is given in every case; the bracketed caption is left out when nothing
    // remains of it after trimming.
    stop("it would wait for the window " + form.name() + (caption.empty() ? "" : " (\"" + caption + "\")"));
}

std::optional<int> UnattendedUi::popup_menu(const std::vector<std::string>&) { stop("it would show a pop-up menu"); }

std::string UnattendedUi::get_file(const std::string&, const std::string&, const std::string& title) {
    stop("it would ask for a file: " + one_line(title));
}

std::string UnattendedUi::put_file(const std::string&, const std::string&, const std::string&,
                                   const std::string& title) {
    stop("it would ask for a file: " + one_line(title));
}

std::string UnattendedUi::get_folder(const std::string&, const std::string& title) {
    stop("it would ask for a folder: " + one_line(title));
}

std::optional<forms::Colour> UnattendedUi::get_colour(std::optional<forms::Colour>) {
    stop("it would ask for a colour");
}

std::string UnattendedUi::choose_printer(const std::string&) { stop("it would ask for a printer"); }

bool UnattendedUi::shell_open(const std::string& target) { stop("it would open " + target); }

}  // namespace acc::frame
