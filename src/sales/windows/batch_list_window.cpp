/*
 * Lists a ledger's batches page by page and opens, creates or deletes them. Activation, a filter
 * change and a successful delete all go through load_data, which empties the list and lets more()
 * read the first page; clicks on the last row, Page Down and the wheel then call more() for
 * further pages. The list text is also the data: the details and delete actions cut the batch code
 * out of the selected row, so the column layout of type_name and row_start is relied on
 * throughout.
 */
#include "sales/windows/batch_list_window.h"

#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "sales/sl_batch.h"

namespace acc::sales {

namespace {

using forms::Icon;
constexpr const char* filters[] = {"Unposted Batches", "All Batches"};

}  // namespace

// Every name is padded to exactly 14 characters, because the batch code is later cut from the row
// at offset 14. The first letter matters too: the details button picks the window to open by I, C,
// P or O, and a row starting with N opens nothing.
std::string BatchListWindow::type_name(int type) {
    switch (type) {
        case batch_kind::invoices: return "Invoices      ";
        case batch_kind::credit_notes: return "Credit Notes  ";
        case batch_kind::payments: return "Payments      ";
        case batch_kind::opening_balances: return "Opn/Balance   ";
        default: return "NOT USED      ";
    }
}

// Fixed columns: type at 0, code right-aligned at 14 to 21, date at 24. Code "125" of an invoice
// batch gives "Invoices" and six blanks, then five blanks and "125". A blank date becomes eight
// spaces so that the user name after it stays in its column.
std::string BatchListWindow::row_start(const frame::Session& s, const BatchListRow& r, bool all) {
    const Date date = all ? r.pdate : r.cdate;
    return type_name(r.type) + text::pad_left(text::trim(r.bcode), 8) + "  " +
           (date.blank() ? std::string(8, ' ') : frame::list_date(s, date)) + "  " + frame::fixed(all ? r.pwho : r.cwho, 6);
}

BatchListWindow::BatchListWindow(std::string name, const BatchListLedger& ledger)
    : Window(std::move(name)),
      ledger_(ledger),
      lbl_filter_(add<forms::Label>("lbl_filter", "Batches to list")),
      cbo_filter_(add<forms::ComboBox>("cbo_filter")),
      lbl_heading_(add<forms::Label>("lbl_heading", ledger.heading)),
      list1_(add<forms::ListBox>("list1")),
      cmd_invoices_(add<forms::Button>("cmd_invoices", "New Batch of Invoices")),
      cmd_credits_(add<forms::Button>("cmd_credits", "New Batch of Credits")),
      cmd_payments_(add<forms::Button>("cmd_payments", "New Batch of Paymnts")),
      cmd_obals_(add<forms::Button>("cmd_obals", "New Batch of O/Bals.")),
      cmd_details_(add<forms::Button>("cmd_details", "Batch Details")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete Batch")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"ac_bh", "ac_bt"});
    set_caption("Batched Transaction Input");
    for (const char* f : filters) cbo_filter_.add_item(f);
    // List positions count from 1, so this selects the unposted batches; 2 means all batches and
    // anything below 1 means no choice.
    cbo_filter_.set_list_index(1);
    list1_.set_heading(ledger.heading);
    list1_.set_visible_width(ledger.row_width);
    list1_.set_visible_rows(page_rows);
    cmd_details_.set_enabled(false);
    cmd_delete_.set_enabled(false);
    cmd_close_.set_cancel(true);
    cbo_filter_.on_valid = [this] {
        if (cbo_filter_.list_index() < 1) {
            app().message_box(ledger_.filter_message, ledger_.filter_title, Icon::Exclamation);
            return false;
        }
        load_data();
        return true;
    };
    cbo_filter_.on_interactive_change = [this] {
        if (cbo_filter_.list_index() >= 1) load_data();
    };
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    // Clicking the last row fetches the next page, so the list grows as the user reaches its end.
    list1_.on_click = [this] {
        row_click();
        const int n = list1_.list_index();
        if (n > 0 && n == list1_.row_count()) more();
    };
    list1_.on_key_press = [this](int key, int shift) {
        if (key == forms::key::page_down && shift == 0) more();
        return false;
    };
    list1_.on_mouse_wheel = [this](int steps, const forms::PointerEvent&) {
        if (steps < 0) more();
    };
    // row_click runs first so that the enabled test sees the state for this row and not for an
    // earlier selection.
    list1_.on_dbl_click = [this] {
        row_click();
        if (cmd_details_.enabled()) cmd_details_.on_click();
    };
    cmd_invoices_.on_click = [this] { open_batch(window_of('I'), {Value("I")}); };
    cmd_credits_.on_click = [this] { open_batch(window_of('I'), {Value("C")}); };
    cmd_payments_.on_click = [this] { open_batch(window_of('P'), {}); };
    cmd_obals_.on_click = [this] { open_batch(window_of('O'), {}); };
    cmd_details_.on_click = [this] {
        const int n = list1_.list_index();
        if (n < 1 || n > list1_.row_count()) return;
        const std::string& row = list1_.row(n);
        // The code keeps its leading blanks here, as it is cut at its full width of 8.
        const std::string code = text::substr(row, 14, 8);
        const char kind = row.empty() ? ' ' : row[0];
        if (kind == 'P') open_batch(window_of('P'), {Value(code)});
        else if (kind == 'I' || kind == 'C') open_batch(window_of('I'), {Value(code)});
        else if (kind == 'O') open_batch(window_of('O'), {Value(code)});
    };
    cmd_delete_.on_click = [this] { ask_delete(); };
    cmd_close_.on_click = [this] { Release(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
}

bool BatchListWindow::Load() {
    frame::setup(*this);
    return true;
}

bool BatchListWindow::Init() {
    frame::Session& s = app();
    if (!may_open_ledger()) return false;
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_, &lbl_heading_});
    std::string caption = ledger_name() + "  -  Batched Transaction Input";
    const bool view_only = s.rights().view_only(ledger_.area);
    if (view_only) caption += "  (VIEW ONLY)";
    set_caption(caption);
    // A view-only user cannot start a batch, but can still open an existing one through the
    // details button.
    for (forms::Button* b : {&cmd_invoices_, &cmd_credits_, &cmd_payments_, &cmd_obals_}) b->set_enabled(!view_only);
    return true;
}

void BatchListWindow::Activate() { load_data(); }

void BatchListWindow::Unload() { frame::update_form_data(*this); }

void BatchListWindow::load_data() {
    cmd_details_.set_enabled(false);
    cmd_delete_.set_enabled(false);
    const bool all = cbo_filter_.list_index() == 2;
    std::string h = ledger_.heading;
    // Both words are 7 characters long and replace the heading text at offset 24, above the date
    // column of row_start. A ledger's heading must have at least 24 characters, or replace throws.
    h.replace(24, 7, all ? "Posted " : "Created");
    lbl_heading_.set_caption(h);
    list1_.set_heading(h);
    // The rows must be emptied before more() is called, since an empty list is what makes it read
    // page 0.
    list1_.set_rows({});
    pages_.reset(ledger_.ledger, all);
    more();
    list1_.set_list_index(0);
}

void BatchListWindow::more() {
    if (list1_.row_count() > 0 && !pages_.has_next()) return;
    const bool all = cbo_filter_.list_index() == 2;
    // With page 0 shown this gives 1. If the first page held no batches the list stays empty, and
    // each further call reads page 0 again.
    const int n = list1_.row_count() == 0 ? 0 : pages_.page() + 1;
    for (const BatchListRow& r : pages_.read(ctx(), n)) list1_.add_row(row_text(r, all));
}

void BatchListWindow::row_click() {
    const int n = list1_.list_index();
    // Nothing selected, or a row of blanks, leaves both buttons off; deleting also needs the
    // ledger's delete right.
    const bool row = n >= 1 && n <= list1_.row_count() && !text::trim(list1_.row(n)).empty();
    const company::Rights rights = app().rights();
    cmd_details_.set_enabled(row);
    cmd_delete_.set_enabled(row && rights.may_delete(ledger_.area));
}

void BatchListWindow::open_batch(const std::string& window, const std::vector<Value>& params) {
    app().doform(window, params);
}

void BatchListWindow::ask_delete() {
    const int n = list1_.list_index();
    if (n < 1 || n > list1_.row_count()) return;
    const std::string code = text::substr(list1_.row(n), 14, 8);
    if (app().message_box(ledger_.delete_question, "Confirm", Icon::Question, forms::Buttons::YesNo) !=
        forms::Answer::Yes)
        return;
    const frame::Result<bool> r = delete_batch(code);
    if (!r) {
        // The reason is compared as exact text, including its two trailing blanks, so a change to
        // that wording in delete_batch would lose the title and the stop icon. After a failure the
        // list is left as it was.
        const bool missing = r.reason() == "Could not find this batch?  ";
        app().message_box(r.reason(), missing ? "Lookup failed" : "", missing ? Icon::Stop : Icon::Exclamation);
        return;
    }
    load_data();
}

}  // namespace acc::sales
