#include "sales/windows/sl_tran_batch_list.h"

#include "data/settings_slots.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "sales/sl_batch.h"
#include "sales/windows/sl_access.h"

namespace acc::sales {

namespace {

using forms::Icon;
constexpr const char* filters[] = {"Unposted Batches", "All Batches"};

}  // namespace

std::string sl_tran_batch_list::type_name(int type) {
    switch (type) {
        case batch_kind::invoices: return "Invoices      ";
        case batch_kind::credit_notes: return "Credit Notes  ";
        case batch_kind::payments: return "Payments      ";
        case batch_kind::opening_balances: return "Opn/Balance   ";
        default: return "NOT USED      ";
    }
}

sl_tran_batch_list::sl_tran_batch_list()
    : Window("sl_tran_batch_list"),
      lbl_filter_(add<forms::Label>("lbl_filter", "Batches to list")),
      cbo_filter_(add<forms::ComboBox>("cbo_filter")),
      lbl_heading_(add<forms::Label>("lbl_heading", heading)),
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
    cbo_filter_.set_list_index(1);
    list1_.set_heading(heading);
    list1_.set_visible_width(row_width);
    list1_.set_visible_rows(15);
    cmd_details_.set_enabled(false);
    cmd_delete_.set_enabled(false);
    cmd_close_.set_cancel(true);
    cbo_filter_.on_valid = [this] {
        if (cbo_filter_.list_index() < 1) {
            app().message_box("Please click on the down arrow to the right of the\r'Batches to list' to select from the list.",
                              "Invalid selection", Icon::Exclamation);
            return false;
        }
        load_data();
        return true;
    };
    cbo_filter_.on_interactive_change = [this] {
        if (cbo_filter_.list_index() >= 1) load_data();
    };
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    list1_.on_click = [this] { row_click(); };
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
        const std::string code = text::substr(row, 14, 8);
        const char kind = row.empty() ? ' ' : row[0];
        if (kind == 'P') open_batch(window_of('P'), {Value(code)});
        else if (kind == 'I' || kind == 'C') open_batch(window_of('I'), {Value(code)});
        else if (kind == 'O') open_batch(window_of('O'), {Value(code)});
    };
    cmd_delete_.on_click = [this] { delete_batch(); };
    cmd_close_.on_click = [this] { Release(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
}

bool sl_tran_batch_list::Load() {
    frame::setup(*this);
    return true;
}

bool sl_tran_batch_list::Init() {
    frame::Session& s = app();
    if (!sl_may_open(s)) return false;
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_, &lbl_heading_});
    std::string caption = s.company().app_sl + "  -  Batched Transaction Input";
    const bool view_only = s.rights().view_only(company::Area::sales_ledger);
    if (view_only) caption += "  (VIEW ONLY)";
    set_caption(caption);
    for (forms::Button* b : {&cmd_invoices_, &cmd_credits_, &cmd_payments_, &cmd_obals_}) b->set_enabled(!view_only);
    return true;
}

void sl_tran_batch_list::Activate() { load_data(); }

void sl_tran_batch_list::Unload() { frame::update_form_data(*this); }

void sl_tran_batch_list::load_data() {
    frame::Session& s = app();
    cmd_details_.set_enabled(false);
    cmd_delete_.set_enabled(false);
    const bool all = cbo_filter_.list_index() == 2;
    std::string h = heading;
    h.replace(24, 7, all ? "Posted " : "Created");
    lbl_heading_.set_caption(h);
    list1_.set_heading(h);
    std::vector<std::string> rows;
    for (const BatchListRow& r : sl_batch_list(ctx(), "S", all)) {
        const Date date = all ? r.pdate : r.cdate;
        const std::string who = all ? r.pwho : r.cwho;
        rows.push_back(type_name(r.type) + text::pad_left(text::trim(r.bcode), 8) + "  " +
                       (date.blank() ? std::string(8, ' ') : frame::list_date(s, date)) + "  " +
                       frame::fixed(who, 6) + frame::list_amount(s, r.value, "999,999,999,999,999.99") +
                       frame::list_amount(s, Decimal(r.trans), "99,999"));
    }
    list1_.set_rows(std::move(rows));
    list1_.set_list_index(0);
}

void sl_tran_batch_list::row_click() {
    const int n = list1_.list_index();
    const bool row = n >= 1 && n <= list1_.row_count() && !text::trim(list1_.row(n)).empty();
    const company::Rights rights = app().rights();
    cmd_details_.set_enabled(row);
    cmd_delete_.set_enabled(row && rights.may_delete(company::Area::sales_ledger));
}

std::string sl_tran_batch_list::window_of(char kind) {
    const frame::CompanyContext& co = app().company();
    if (kind == 'P') return "sl_tran_batch_payment";
    if (kind == 'I') return co.app_istax ? "sl_tran_batch_invoice_wt" : "sl_tran_batch_invoice_nt";
    // Opening balances: the standard window under the standard scheme (or without tax),
    // the window with tax under cash accounting; the scheme is read at each press.
    const int scheme = static_cast<int>(frame::read_setting(ctx(), data::ac_st::tax_scheme_sales).to_int64());
    return scheme == 2 && !co.app_notax ? "sl_tran_batch_obals_wt" : "sl_tran_batch_obals_nt";
}

void sl_tran_batch_list::open_batch(const std::string& window, const std::vector<Value>& params) {
    app().doform(window, params);
}

void sl_tran_batch_list::delete_batch() {
    const int n = list1_.list_index();
    if (n < 1 || n > list1_.row_count()) return;
    const std::string code = text::substr(list1_.row(n), 14, 8);
    if (app().message_box("Do you really want to delete this batch?\r\rNote, if it's been posted, this deletes the batch "
                          "itself but NOT the transactions.  ",
                          "Confirm", Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes)
        return;
    const frame::Result<bool> r = sl_batch_delete(ctx(), code);
    if (!r) {
        const bool missing = r.reason() == "Could not find this batch?  ";
        app().message_box(r.reason(), missing ? "Lookup failed" : "", missing ? Icon::Stop : Icon::Exclamation);
        return;
    }
    load_data();
}

}  // namespace acc::sales
