// The reallocation window (see setup_database_fix_alloc.h).
#include "maintenance/windows/setup_database_fix_alloc.h"

#include "frame/procs/data_access.h"
#include "maintenance/maintenance.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "sales/sl_codes.h"

namespace acc::maintenance {

// Removes and remakes the allocations of one customer or supplier account, in a window bound to a
// single ledger when it is built. The letter kept in ledger_ steers everything after that: the
// finder, the caption, the account lookup and the engine call; any letter but "S" is taken as
// purchase. The constructor places the controls and ties the buttons to their actions, and Load
// and Init finish the window. The work itself runs from the button into reallocate(), which turns
// the typed code into the internal one, asks, and reports the outcome.
setup_database_fix_alloc::setup_database_fix_alloc(std::string ledger)
    : Window(ledger == "S" ? "setup_database_fix_alloc_sl" : "setup_database_fix_alloc_pl"),
      ledger_(std::move(ledger)),
      lbl_account_(add<forms::Label>("lbl_account", "Account code")),
      txt_account_(add<forms::TextBox>("txt_account")),
      cmd_find_(add<forms::Button>("cmd_find", "...")),
      lbl_name_(add<forms::Label>("lbl_name", "")),
      cmd_reallocate_(add<forms::Button>("cmd_reallocate", " Remove and Reallocate ")),
      cmd_close_(add<forms::Button>("cmd_close", " Close ")) {
    set_width(460);
    set_height(130);
    set_min_width(100);
    set_min_height(100);
    set_key_preview(true);
    lbl_account_.move(8, 12, 100, 20);
    txt_account_.move(112, 10, 120, 22);
    txt_account_.set_format("!");
    txt_account_.set_max_length(8);
    cmd_find_.move(236, 10, 28, 22);
    lbl_name_.move(8, 40, 440, 20);
    cmd_reallocate_.move(150, 84, 180, 28);
    cmd_close_.move(340, 84, 110, 28);
    cmd_find_.on_click = [this] {
        // A finder result that is not text, or is blank, leaves the typed code as it was.
        const Value v = app().call(ledger_ == "S" ? "find_customer" : "find_supplier");
        if (v.kind() == Value::Kind::Text && !text::trim(v.text()).empty()) app().set_value_as_user(txt_account_, v);
    };
    cmd_reallocate_.on_click = [this] { reallocate(); };
    cmd_close_.on_click = [this] { Release(); };
}

bool setup_database_fix_alloc::Load() {
    frame::setup(*this);
    const frame::CompanyContext& co = app().company();
    set_caption("Remove and Reallocate  -  " + (ledger_ == "S" ? co.app_sl : co.app_pl));
    return true;
}

bool setup_database_fix_alloc::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    return true;
}

void setup_database_fix_alloc::reallocate() {
    frame::Session& s = app();
    const frame::Book book = ctx();
    const std::string accno = text::trim(txt_account_.value().text());
    // An empty box skips the lookup and gives an empty code, so typing nothing and typing an
    // unknown account end in the same message below.
    const std::string acode = accno.empty() ? std::string()
                              : ledger_ == "S" ? sales::get_sl_acode(book, accno)
                                               : purchase::get_pl_acode(book, accno);
    if (text::trim(acode).empty()) {
        s.message_box(not_found, "Reallocate", forms::Icon::Exclamation);
        return;
    }
    if (s.message_box("Remove all allocations on account " + accno + " and reallocate them?  ", "Reallocate",
                      forms::Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes)
        return;
    // The engine takes the internal code, not the typed one. The result holds either the number of
    // allocations made or the reason for a refusal.
    auto r = reallocate_account(book, ledger_, acode);
    if (!r) s.message_box(r.reason(), "Reallocate", forms::Icon::Stop);
    else s.message_box(std::to_string(*r) + " allocations made.  ", "Database Fix Completed", forms::Icon::Information);
}

bool setup_database_fix_alloc::KeyPress(int key, int shift_state) {
    // Escape counts only with no shift key held; for other keys the method returns false and does
    // nothing.
    if (key != forms::key::escape || shift_state != 0) return false;
    Release();
    return true;
}

void setup_database_fix_alloc::Unload() { frame::update_form_data(*this); }

}  // namespace acc::maintenance
