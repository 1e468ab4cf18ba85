// The alternative address window.
#include "sales/windows/sl_tran_invoice_address.h"

#include <vector>

#include "platform/sys/text.h"

namespace acc::sales {

// Lets the user type a replacement name and address, and reduces the text to its stored form. Init
// takes the current address and the view-only flag from the parameters and presets return_value.
// OK runs the typed text through tidy_alt_address, Cancel restores the opening text, and both then
// release the window. The protected constructor builds the same window for another party, whose
// word goes into the help texts.
std::string tidy_alt_address(const std::string& typed) {
    std::vector<std::string> lines;
    std::string line;
    // The added newline closes the last line, which would otherwise never reach the list. Carriage
    // returns are dropped, so CRLF and LF input give the same lines.
    for (char ch : typed + "\n") {
        if (ch == '\r') continue;
        if (ch != '\n') {
            line += ch;
            continue;
        }
        lines.push_back(text::rtrim(text::left(line, alt_address_width)));
        line.clear();
    }
    if (lines.size() > static_cast<size_t>(alt_address_lines)) lines.resize(alt_address_lines);
    while (!lines.empty() && text::trim(lines.back()).empty()) lines.pop_back();
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
    return out;
}

sl_tran_invoice_address::sl_tran_invoice_address()
    : sl_tran_invoice_address("sl_tran_invoice_address", "Alternative Customer Address", "customer") {}

sl_tran_invoice_address::sl_tran_invoice_address(std::string name, std::string caption, const std::string& party)
    : Window(std::move(name)),
      lbl_lines_(add<forms::Label>("lbl_lines", "Name, five address lines and the postcode, one a line:")),
      edt_address_(add<forms::EditBox>("edt_address")),
      cmd_clear_(add<forms::Button>("cmd_clear", "Clear")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_caption(std::move(caption));
    set_modal(true);
    cmd_cancel_.set_cancel(true);
    set_width(400);
    set_height(250);
    lbl_lines_.move(12, 8, 376, 20);
    edt_address_.move(12, 30, 376, 168);
    cmd_clear_.move(12, 208, 90, 28);
    cmd_ok_.move(202, 208, 90, 28);
    cmd_cancel_.move(298, 208, 90, 28);
    edt_address_.set_help_text("The name and address printed on this document in place of the " + party + "'s.");
    cmd_clear_.set_help_text("Empty the alternative address: the " + party + "'s own address is printed.");
    cmd_clear_.on_click = [this] {
        edt_address_.set_value(Value(std::string()));
        app().set_focus(edt_address_);
    };
    cmd_ok_.on_click = [this] { ok(); };
    cmd_cancel_.on_click = [this] {
        return_value = Value(opened_with_);
        Release();
    };
}

bool sl_tran_invoice_address::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sl_tran_invoice_address::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    opened_with_ = text_of(param(1));
    // Anything but a logical true in the second parameter leaves the address editable.
    view_only_ = param(2).kind() == Value::Kind::Logical && param(2).logical();
    return_value = Value(opened_with_);
    edt_address_.set_value(Value(opened_with_));
    edt_address_.set_read_only(view_only_);
    cmd_clear_.set_enabled(!view_only_);
    return true;
}

void sl_tran_invoice_address::ok() {
    // A view-only address goes back untouched, so a caller comparing it with its own copy sees no
    // change.
    return_value = Value(view_only_ ? opened_with_ : tidy_alt_address(text_of(edt_address_.value())));
    Release();
}

}  // namespace acc::sales
