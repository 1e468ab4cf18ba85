// The duplicate references window (see setup_database_fix_dup.h).
#include "maintenance/windows/setup_database_fix_dup.h"

#include "frame/report/report_format.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "purchase/pl_delete.h"
#include "sales/sl_delete.h"

namespace acc::maintenance {

namespace {
// Lists the transactions of one ledger that share a type and reference, and deletes the one the
// user picks. fill() reads the duplicates into rows_ and writes one list line for each in the same
// order, so a position in the list is also a position in rows_. delete_chosen() relies on that
// match to find the transaction, and calls fill() again afterwards so that the two stay in step.
// Init makes the first fill once the window is set up.
constexpr int window_width = 620, list_height = 300;
}

setup_database_fix_dup::setup_database_fix_dup(std::string ledger)
    : Window(ledger == "S" ? "setup_database_fix_dup_sl" : "setup_database_fix_dup_pl"),
      ledger_(std::move(ledger)),
      lbl_heading_(add<forms::Label>("lbl_heading", "Transactions sharing a type and reference number")),
      lst_dups_(add<forms::ListBox>("lst_dups")),
      cmd_delete_(add<forms::Button>("cmd_delete", " Delete ")),
      cmd_close_(add<forms::Button>("cmd_close", " Close ")) {
    set_width(window_width);
    set_height(list_height + 80);
    set_min_width(100);
    set_min_height(100);
    set_key_preview(true);
    lbl_heading_.move(8, 8, window_width - 16, 18);
    lst_dups_.move(8, 30, window_width - 16, list_height);
    // The five widths match the five tab-separated fields that fill() writes, so a new column has
    // to be added here, in the heading and in fill().
    lst_dups_.set_column_widths({8, 16, 10, 8, 14});
    lst_dups_.set_heading("Code\tReference\tDate\tAccount\tValue");
    cmd_delete_.move(window_width - 240, list_height + 40, 110, 28);
    cmd_close_.move(window_width - 120, list_height + 40, 110, 28);
    cmd_delete_.on_click = [this] { delete_chosen(); };
    cmd_close_.on_click = [this] { Release(); };
}

bool setup_database_fix_dup::Load() {
    frame::setup(*this);
    const frame::CompanyContext& co = app().company();
    set_caption("Duplicate Transaction Ref. Numbers  -  " + (ledger_ == "S" ? co.app_sl : co.app_pl));
    return true;
}

bool setup_database_fix_dup::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    fill();
    return true;
}

// Rebuilds rows_, the list, the state of the delete button and the heading together. With no
// duplicates the button goes off and the heading says so.
void setup_database_fix_dup::fill() {
    const frame::Book book = ctx();
    rows_ = duplicate_refs(book, ledger_);
    std::vector<std::string> rows;
    for (const DuplicateRef& d : rows_)
        rows.push_back(text::trim(d.tcode) + "\t" + d.ref + "\t" + d.date.dtoc(book.date_format()) + "\t" + d.accno + "\t" +
                       frame::money_text(book.formats, d.value));
    lst_dups_.set_rows(rows);
    // List positions count from 1, so this picks the first row.
    if (!rows.empty()) lst_dups_.set_list_index(1);
    cmd_delete_.set_enabled(!rows.empty());
    lbl_heading_.set_caption(rows.empty() ? none_found : "Transactions sharing a type and reference number");
}

void setup_database_fix_dup::delete_chosen() {
    const int k = lst_dups_.list_index();
    // Position 0 means nothing is chosen. With three rows, 1 to 3 pass, and the next line turns
    // them into 0 to 2.
    if (k < 1 || k > static_cast<int>(rows_.size())) return;
    // This refers into rows_, which fill() replaces, so d must not be used after the refill at the
    // end.
    const DuplicateRef& d = rows_[static_cast<size_t>(k - 1)];
    frame::Session& s = app();
    if (s.message_box("Delete transaction " + text::trim(d.tcode) + " (" + d.ref + ")?  ", "Delete", forms::Icon::Question,
                      forms::Buttons::YesNo) != forms::Answer::Yes)
        return;
    const frame::Book book = ctx();
    // Stays empty unless the ledger's delete call refuses.
    std::string refused;
    if (ledger_ == "S") {
        if (auto r = sales::sl_delete_transaction(book, d.tcode); !r) refused = r.reason();
    } else if (auto r = purchase::pl_delete_transaction(book, d.tcode); !r) {
        refused = r.reason();
    }
    if (!refused.empty()) s.message_box(refused, "Delete", forms::Icon::Stop);
    // Runs after a refusal as well as a deletion, so the list shows the ledger as it now is.
    fill();
}

bool setup_database_fix_dup::KeyPress(int key, int shift_state) {
    if (key != forms::key::escape || shift_state != 0) return false;
    Release();
    return true;
}

void setup_database_fix_dup::Unload() { frame::update_form_data(*this); }

}  // namespace acc::maintenance
