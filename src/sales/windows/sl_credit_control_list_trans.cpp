/*
 * Shows one customer's transactions in fixed-width rows, a page at a time, and opens the one the
 * user picks. Init finds the customer and gives pages_ the index key to page through, which must
 * happen before show_page first reads from it. show_page turns each record into a row with its
 * record number past the visible columns. open_row reads that number back, moves the sl_th cursor
 * there and hands over to the shared transaction display.
 */
#include "sales/windows/sl_credit_control_list_trans.h"

#include "data/tables_sl.h"
#include "data/tran_short.h"
#include "frame/procs/drilldown.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "sales/sl_codes.h"
#include "sales/sl_doc_output.h"
#include "sales/windows/sl_access.h"

namespace acc::sales {

namespace sl_ac = data::sl_ac;
namespace sl_th = data::sl_th;

namespace {

// Cuts longer text and fills shorter text with blanks, so a column keeps its width: "Invoice" with
// n = 13 becomes 7 letters and 6 blanks.
std::string cut(std::string_view s, size_t n) { return text::pad_right(text::left(s, n), n); }

}  // namespace

sl_credit_control_list_trans::sl_credit_control_list_trans()
    : Window("sl_credit_control_list_trans"),
      lbl_customer_(add<forms::Label>("lbl_customer")),
      lbl_heading_(add<forms::Label>("lbl_heading", heading)),
      list1_(add<forms::ListBox>("list1")),
      cmd_page_up_(add<forms::Button>("cmd_page_up", "Page Up")),
      cmd_page_down_(add<forms::Button>("cmd_page_down", "Page Down")),
      cmd_details_(add<forms::Button>("cmd_details", "Transaction Details")),
      cmd_ok_(add<forms::Button>("cmd_ok", "  OK  ")) {
    uses_tables({"sl_ac", "sl_th"});
    set_caption("Outstanding Transactions");
    list1_.set_heading(heading);
    // With dates of 8 and amounts of 12 characters the shown columns add up to 89
    // (8+1+13+1+8+1+24+1+8+12+12). A change to a column in show_page needs the same change here
    // and in the heading, or the record number no longer starts just past the edge.
    list1_.set_visible_width(row_width);
    list1_.set_visible_rows(page_rows);
    cmd_details_.set_enabled(false);
    cmd_ok_.set_cancel(true);
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    list1_.on_click = [this] {
        cmd_details_.set_enabled(!text::trim(list1_.hidden_text(list1_.list_index())).empty());
    };
    list1_.on_dbl_click = [this] { open_row(); };
    cmd_details_.on_click = [this] { open_row(); };
    cmd_page_up_.on_click = [this] { show_page(pages_.page() - 1); };
    cmd_page_down_.on_click = [this] { show_page(pages_.page() + 1); };
    cmd_ok_.on_click = [this] { Release(); };
}

bool sl_credit_control_list_trans::Load() {
    frame::setup(*this);
    return true;
}

bool sl_credit_control_list_trans::Init() {
    frame::Session& s = app();
    if (!sl_may_open(s)) return false;
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_, &lbl_heading_});
    acode_ = text::pad_right(param(1).kind() == Value::Kind::Text ? param(1).text() : std::string(), 8);
    db::Cursor& ac = session().get("sl_ac");
    ac.set_order(sl_ac::by_code);
    const bool found = ac.seek_exact(acode_);
    set_caption(s.company().app_sl + "  -  Outstanding Transactions");
    lbl_customer_.set_caption(found ? text::trim(ac.text(sl_ac::ac_accno)) + "  " + text::trim(ac.text(sl_ac::ac_name))
                                    : std::string("Customer account not found?"));
    // Without a customer a one-character control key takes the place of code + "C", so show_page
    // can still run.
    pages_.reset({found ? acode_ + "C" : std::string("\x01")});
    show_page(0);
    return true;
}

void sl_credit_control_list_trans::Unload() { frame::update_form_data(*this); }

void sl_credit_control_list_trans::show_page(int n) {
    frame::Session& s = app();
    db::Cursor& th = session().get("sl_th");
    th.set_order(sl_th::by_account_history);
    std::vector<std::string> rows = pages_.read(th, n < 0 ? 0 : n, [&](db::Cursor& r) -> std::optional<std::string> {
        const int type = static_cast<int>(r.integer(sl_th::th_type));
        // The record number comes last, right-aligned in 10 places beyond the visible width, where
        // open_row and the click handler find it as hidden text.
        return frame::list_date(s, r.date(sl_th::th_tdate)) + " " +
               cut(sl_tran_type(sl_tran_names(), type, r.number(sl_th::th_cisded)), 13) + " " +
               cut(data::shown_reference(type, r.trimmed(sl_th::th_ref), r.trimmed(sl_th::th_desc)), 8) + " " +
               cut(data::shown_description(type, r.trimmed(sl_th::th_ref), r.trimmed(sl_th::th_desc)), 24) + " " +
               frame::list_date(s, r.date(sl_th::th_pdate)) +
               frame::list_amount(s, r.number(sl_th::th_value), "9,999,999.99") +
               frame::list_amount(s, r.number(sl_th::th_ostdg), "9,999,999.99") +
               text::pad_left(std::to_string(r.recno()), 10);
    });
    if (rows.empty()) rows.push_back("No outstanding transactions.");
    list1_.set_rows(std::move(rows));
    // Rows count from 1, so 0 means that none is chosen and the details button goes off with it.
    list1_.set_list_index(0);
    cmd_details_.set_enabled(false);
    cmd_page_up_.set_enabled(pages_.page() > 0);
    cmd_page_down_.set_enabled(pages_.has_next());
}

void sl_credit_control_list_trans::open_row() {
    const int n = list1_.list_index();
    if (n < 1 || n > list1_.row_count()) return;
    const int64_t recno = Decimal::val(list1_.hidden_text(n)).to_int64();
    if (recno <= 0) return;
    // show_transaction receives no record number, only the context, so sl_th must be selected and
    // standing on the chosen record before the call.
    db::Cursor& th = session().select("sl_th");
    if (!th.go(recno)) return;
    const std::string problem = frame::show_transaction(ctx());
    if (!problem.empty()) app().message_box(problem + "  ", "Problem", forms::Icon::Exclamation);
}

}  // namespace acc::sales
