/*
 * Pages through purchase ledger transactions and hands the chosen one on to other windows.
 * Activate runs load_data, which starts again at the first page, and show_page reads pl_th and
 * keeps the rows pl_register_listed accepts. The row text doubles as the store of keys: the row
 * buttons take the codes or record number they pass on out of chosen_row. Handlers that read pl_th
 * set their own order or record first, because the page reader uses the same table in another
 * order.
 */
#include "purchase/windows/pl_invoice_register.h"

#include "access/rights.h"
#include "data/tables_pl_po.h"
#include "frame/procs/drilldown.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "purchase/pl_register.h"
#include "purchase/windows/pl_openers.h"

namespace acc::purchase {

using company::Area;
namespace pl_th = data::pl_th;

// Only builds and wires the controls; no row is read until Activate. The row and paging buttons
// start disabled, and show_page and choose_row enable them once there is something to act on.
pl_invoice_register::pl_invoice_register()
    : Window("pl_invoice_register"),
      list1_(add<forms::ListBox>("list1")),
      cmd_page_up_(add<forms::Button>("cmd_page_up", "Page Up")),
      cmd_page_down_(add<forms::Button>("cmd_page_down", "Page Down")),
      cmd_supplier_(add<forms::Button>("cmd_supplier", "Supplier Details")),
      cmd_details_(add<forms::Button>("cmd_details", "Transaction Details")),
      cmd_images_(add<forms::Button>("cmd_images", "Transaction Images")),
      cmd_status_(add<forms::Button>("cmd_status", "Invoice Status")),
      cmd_dispute_(add<forms::Button>("cmd_dispute", "Dispute")),
      cmd_print_(add<forms::Button>("cmd_print", "Print List")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_ok_(add<forms::Button>("cmd_ok", " OK ")) {
    uses_tables({"pl_ac", "pl_th", "em_ed"});
    set_caption("Invoice Register");
    list1_.set_heading(register_heading);
    list1_.set_visible_width(register_row_width);
    list1_.set_visible_rows(page_rows);
    for (forms::Button* b : {&cmd_supplier_, &cmd_details_, &cmd_images_, &cmd_status_, &cmd_dispute_, &cmd_page_up_,
                             &cmd_page_down_})
        b->set_enabled(false);
    cmd_ok_.set_cancel(true);
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    list1_.on_click = [this] { choose_row(); };
    // choose_row comes first so that the enabled state tested next belongs to the row just
    // clicked. A double click with no transaction under it therefore opens nothing.
    list1_.on_dbl_click = [this] {
        choose_row();
        if (cmd_status_.enabled()) cmd_status_.Click();
    };
    cmd_page_up_.on_click = [this] { show_page(pages_.page() - 1); };
    cmd_page_down_.on_click = [this] { show_page(pages_.page() + 1); };
    cmd_supplier_.on_click = [this] {
        const std::string acode = pl_register_acode(chosen_row());
        if (!text::trim(acode).empty()) pl_account_details(app(), Value(acode));
    };
    // show_transaction is given only the context, so pl_th has to be selected and standing on the
    // row's record before the call. A record number of zero or less, or a record that can't be
    // reached, ends the click silently.
    cmd_details_.on_click = [this] {
        const int64_t recno = pl_register_recno(chosen_row());
        db::Cursor& th = session().select("pl_th");
        if (recno <= 0 || !th.go(recno)) return;
        const std::string problem = frame::show_transaction(ctx());
        if (!problem.empty()) app().message_box(problem, "Problem", forms::Icon::Stop);
    };
    // The order must be set before the seek, since show_page leaves pl_th ordered by date, type
    // and reference, where a transaction code would not be found. The right to add decides which
    // of the two image windows opens.
    cmd_images_.on_click = [this] {
        db::Cursor& th = session().get("pl_th");
        th.set_order(pl_th::by_code);
        if (!th.seek_exact(pl_register_tcode(chosen_row()))) return;
        app().open(app().rights().may_add(Area::purchase_ledger) ? "app_images_aquire" : "app_images",
                   {Value("P"), Value(th.text(pl_th::th_tcode)), Value(th.trimmed(pl_th::th_ref)),
                    Value(th.trimmed(pl_th::th_desc))});
    };
    cmd_status_.on_click = [this] {
        const std::string tcode = pl_register_tcode(chosen_row());
        if (!text::trim(tcode).empty()) app().open("pl_invoice_register_details", {Value(tcode)});
    };
    cmd_dispute_.on_click = [this] { dispute(); };
    // Prints the page on screen, not the whole register, and uses each row's visible text rather
    // than the full row the codes are read from.
    cmd_print_.on_click = [this] {
        std::vector<std::string> rows;
        for (int i = 1; i <= list1_.row_count(); ++i) rows.push_back(list1_.visible_text(i));
        frame::print_list(ctx(), caption(), register_heading, static_cast<int>(rows.size()), 96, rows);
    };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_ok_.on_click = [this] { Release(); };
}

bool pl_invoice_register::Load() {
    frame::setup(*this);
    return true;
}

// Returns false before any set-up when the user may not open the purchase ledger. Without the
// right to add the window still works, marked in its caption, and dispute makes its own check of
// that right.
bool pl_invoice_register::Init() {
    frame::Session& s = app();
    if (!s.rights().may_open(Area::purchase_ledger)) return false;
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_});
    set_caption(s.company().app_pl + "  -  Invoice Register" +
                (s.rights().may_add(Area::purchase_ledger) ? "" : "  (VIEW ONLY)"));
    return true;
}

void pl_invoice_register::Activate() { load_data(); }

void pl_invoice_register::Unload() { frame::update_form_data(*this); }

// Goes back to page 0 and reads it again, so the page and the chosen row are lost on each focus.
// in_load_ makes a call that arrives during a load return at once instead of resetting pages_
// under the running read.
void pl_invoice_register::load_data() {
    if (in_load_) return;
    in_load_ = true;
    pages_.reset({""});
    show_page(0);
    in_load_ = false;
}

// Pages count from 0 and a negative n is taken as 0. From page 2, Page Up asks for page 1; on page
// 0 the button is disabled.
void pl_invoice_register::show_page(int n) {
    db::Cursor& th = session().get("pl_th");
    th.set_order(pl_th::by_date_type_ref);
    const frame::Book book = app().book(session(), name());
    // Returning nullopt leaves a record out of the page; otherwise the returned text becomes its
    // row.
    std::vector<std::string> rows = pages_.read(th, n < 0 ? 0 : n, [&](db::Cursor& r) -> std::optional<std::string> {
        if (!pl_register_listed(r)) return std::nullopt;
        return pl_register_row(book, r);
    });
    list1_.set_rows(std::move(rows));
    // Index 0 means no row is chosen, so the choose_row call below turns the row buttons off until
    // the user picks one on the new page.
    list1_.set_list_index(0);
    cmd_page_up_.set_enabled(pages_.page() > 0);
    cmd_page_down_.set_enabled(pages_.has_next());
    cmd_print_.set_enabled(list1_.row_count() > 0);
    choose_row();
}

// List rows count from 1: with 15 rows, 1 to 15 give a row's text, while 0 or 16 give an empty
// string. Callers rely on that empty string instead of checking the index themselves.
std::string pl_invoice_register::chosen_row() const {
    const int n = list1_.list_index();
    return n >= 1 && n <= list1_.row_count() ? list1_.row(n) : std::string();
}

// A row counts as chosen only when it yields a transaction code that is not blank, so the buttons
// stay off for an empty row as well as for no row.
void pl_invoice_register::choose_row() {
    const bool on = !text::trim(pl_register_tcode(chosen_row())).empty();
    for (forms::Button* b : {&cmd_supplier_, &cmd_details_, &cmd_images_, &cmd_status_, &cmd_dispute_}) b->set_enabled(on);
}

// Opens the existing dispute of a disputed row, which needs no right to add; starting a new
// dispute needs that right and a confirmation.
void pl_invoice_register::dispute() {
    frame::Session& s = app();
    const std::string row = chosen_row();
    const std::string tcode = pl_register_tcode(row);
    if (text::trim(tcode).empty()) return;
    // The state is read from the row's own text, so this position and length must stay in step
    // with what pl_register_row writes. The dispute code comes from the same row.
    if (text::substr(row, 87, 8) == "DISPUTED") {
        s.open("app_dispute", {Value(""), Value(""), Value(pl_register_discode(row))});
        return;
    }
    if (!s.rights().may_add(Area::purchase_ledger)) {
        s.message_box("This transaction is not in dispute.     ", "Information", forms::Icon::Information);
        return;
    }
    // The invoice is read only to choose the wording of the question: an authorisation date brings
    // the warning that it will be removed. If the read fails the plain question is asked, and the
    // result of pl_register_dispute decides whether to go on.
    const frame::Result<RegisterInvoice> inv = pl_register_invoice(s.book(session(), name()), tcode);
    const bool authorised = inv && !inv->approval.auth_on.blank();
    const std::string question = authorised ? "Put this invoice into dispute?\n(As its already authorized, this     \n"
                                              "will remove the authorization.)"
                                            : "Put this invoice into dispute?     ";
    if (s.message_box(question, "Confirm", forms::Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes) return;
    const frame::Result<bool> r = pl_register_dispute(s.book(session(), name()), tcode);
    if (!r) {
        s.message_box(r.reason(), "Lookup failed", forms::Icon::Stop);
        return;
    }
    // Reached only after the dispute has been recorded. The reload then lets the list show the
    // invoice's new state.
    s.open("app_dispute", {Value("P"), Value("T"), Value(tcode)});
    load_data();
}

}  // namespace acc::purchase
