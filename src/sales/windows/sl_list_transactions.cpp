/*
 * Lists sales ledger transactions of all customers by date, type, department and outstanding
 * balance. load_data copies the inputs into shown_, works out the totals for the whole selection
 * and shows the first page. Paging, copying, printing and the spreadsheet then work from shown_,
 * so they stay with the loaded selection even if the user edits the fields afterwards. The daybook
 * report is the exception and takes the inputs as they stand. Rows carry hidden codes and a record
 * number that lead to the transaction and the customer. While in_load_ is set, by a picker or by
 * load_data itself, no new load starts.
 */
#include "sales/windows/sl_list_transactions.h"

#include <algorithm>

#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "frame/procs/drilldown.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "sales/sl_codes.h"
#include "sales/sl_doc_output.h"
#include "sales/windows/sl_access.h"
#include "sales/windows/sl_account_details.h"

namespace acc::sales {

namespace sl_th = data::sl_th;
namespace ac_cd = data::ac_cd;

namespace {

// Anything but a date value becomes a default Date, so filter and check_to can compare dates
// without looking at the value's kind.
Date date_of(const forms::TextBox& t) {
    const Value v = t.value();
    return v.kind() == Value::Kind::Date ? v.date() : Date();
}

}  // namespace

// The type box and the heading are left empty here. Init fills them, because they need the
// transaction names and the company's tax text.
sl_list_transactions::sl_list_transactions()
    : Window("sl_list_transactions"),
      lbl_from_(add<forms::Label>("lbl_from", "From")),
      txt_from_(add<forms::TextBox>("txt_from", Value(Date()))),
      cmd_from_(add<forms::Button>("cmd_from", "F")),
      lbl_to_(add<forms::Label>("lbl_to", "to")),
      txt_to_(add<forms::TextBox>("txt_to", Value(Date()))),
      cmd_to_(add<forms::Button>("cmd_to", "F")),
      lbl_type_(add<forms::Label>("lbl_type", "Type")),
      cbo_type_(add<forms::ComboBox>("cbo_type")),
      lbl_department_(add<forms::Label>("lbl_department", "Department")),
      txt_department_(add<forms::TextBox>("txt_department")),
      cmd_department_(add<forms::Button>("cmd_department", "F")),
      chk_outstanding_(add<forms::CheckBox>("chk_outstanding",
                                            "Only list current transactions (ie. with an outstanding balance)")),
      cmd_load_(add<forms::Button>("cmd_load", "Load Data")),
      lbl_heading_(add<forms::Label>("lbl_heading")),
      list1_(add<forms::ListBox>("list1")),
      cmd_page_up_(add<forms::Button>("cmd_page_up", "Page Up")),
      cmd_page_down_(add<forms::Button>("cmd_page_down", "Page Down")),
      lbl_count_caption_(add<forms::Label>("lbl_count_caption", "Transactions:")),
      lbl_count_(add<forms::Label>("lbl_count")),
      lbl_total_value_(add<forms::Label>("lbl_total_value")),
      lbl_total_ostdg_(add<forms::Label>("lbl_total_ostdg")),
      lbl_total_cost_(add<forms::Label>("lbl_total_cost")),
      cmd_details_(add<forms::Button>("cmd_details", "Transaction Details")),
      cmd_customer_(add<forms::Button>("cmd_customer", "Customer Details")),
      cmd_daybook_(add<forms::Button>("cmd_daybook", "Daybook Report")),
      cmd_print_(add<forms::Button>("cmd_print", "Print List")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_ok_(add<forms::Button>("cmd_ok", " OK ")) {
    uses_tables({"sl_ac", "sl_th", "ac_cd"});
    set_caption("List Transactions for All Accounts");
    txt_from_.set_input_mask("99/99/9999");
    txt_to_.set_input_mask("99/99/9999");
    txt_department_.set_format("!");
    txt_department_.set_max_length(8);
    list1_.set_visible_width(transaction_row_width);
    list1_.set_visible_rows(page_rows);
    // Several rows can be marked at once, which copy_rows relies on. The buttons still act on the
    // one row that list_index gives.
    list1_.set_multi_select(true);
    cmd_details_.set_enabled(false);
    cmd_customer_.set_enabled(false);
    cmd_print_.set_enabled(false);
    cmd_page_up_.set_enabled(false);
    cmd_page_down_.set_enabled(false);
    cmd_ok_.set_cancel(true);

    txt_from_.on_valid = [this] {
        check_to(false);
        return true;
    };
    txt_to_.on_valid = [this] {
        check_to(true);
        return true;
    };
    // An unknown department is reported and flagged, but the entry is accepted. load_data later
    // looks at the flag and refuses to list.
    txt_department_.on_valid = [this] {
        check_department(true);
        return true;
    };
    // The callback answers from the flag that check_department last set, so it depends on that
    // check having run for the present entry.
    frame::remember_entries(*this, txt_department_, 13, {}, [this] { return !flags_(txt_department_); });
    const auto pick_date = [this](forms::TextBox& field, forms::Control& next, bool from) {
        // Held during the lookup, so that an Activate meanwhile does not reload the list. It is
        // cleared again before the result is looked at, since the early return below would
        // otherwise leave every later load blocked.
        in_load_ = true;
        const Value v = app().call("find_date", {field.value()});
        in_load_ = false;
        if (v.kind() != Value::Kind::Date || v.date().blank()) return;
        field.set_value(v);
        check_to(!from);
        app().set_focus(next);
    };
    // The handlers keep their own copy of pick_date, as the local one ends with the constructor.
    cmd_from_.on_click = [this, pick_date] { pick_date(txt_from_, txt_to_, true); };
    cmd_to_.on_click = [this, pick_date] { pick_date(txt_to_, cbo_type_, false); };
    cmd_department_.on_click = [this] {
        in_load_ = true;
        const Value v = app().call("find_department", {txt_department_.value()});
        in_load_ = false;
        const std::string code = text::trim(text_of(v));
        // A blank result leaves the old department in place. Otherwise the new code is checked by
        // a direct call, since it was set from code and not typed.
        if (code.empty()) return;
        txt_department_.set_value(Value(code));
        check_department(true);
        app().set_focus(cmd_load_);
    };
    chk_outstanding_.on_interactive_change = [this] { load_data(); };
    cmd_load_.on_click = [this] { load_data(); };
    cmd_page_up_.on_click = [this] { show_page(pages_.page() - 1); };
    cmd_page_down_.on_click = [this] { show_page(pages_.page() + 1); };
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    list1_.on_click = [this] { choose_row(); };
    list1_.on_dbl_click = [this] {
        choose_row();
        if (cmd_details_.enabled()) cmd_details_.Click();
    };
    // Each command answers to the plain letter in either case and to its Ctrl form: C copies the
    // marked rows, A the whole list. True is returned for these keys only.
    list1_.on_key_press = [this](int key, int) {
        if (key == 'C' || key == 'c' || key == forms::key::ctrl_letter('C')) {
            copy_rows(false);
            return true;
        }
        if (key == 'A' || key == 'a' || key == forms::key::ctrl_letter('A')) {
            copy_rows(true);
            return true;
        }
        return false;
    };
    cmd_details_.on_click = [this] {
        // The record number travels in the row. Zero or less, as for a row without a record, ends
        // the handler before the cursor is touched.
        const int64_t recno = sl_row_recno(chosen_row());
        if (recno <= 0) return;
        // show_transaction is given no record, only the context, so sl_th must be selected and
        // standing on the right record before the call.
        db::Cursor& th = session().select("sl_th");
        if (!th.go(recno)) return;
        const std::string problem = frame::show_transaction(ctx());
        if (!problem.empty()) app().message_box(problem + "  ", "Problem", forms::Icon::Exclamation);
    };
    cmd_customer_.on_click = [this] {
        const std::string acode = sl_row_acode(chosen_row());
        if (!text::trim(acode).empty()) sl_account_details::open(app(), Value(acode));
    };
    cmd_daybook_.on_click = [this] {
        // Sends the position in the type box, not the type number that filter works out: the
        // second item goes as 2, while filter makes it 1. The values come from the controls, so
        // they may differ from the list on screen.
        app().open("sl_report_daybook",
                   {txt_from_.value(), txt_to_.value(), Value(Decimal(std::max(1, cbo_type_.list_index()))),
                    Value(text::trim(text_of(txt_department_.value()))),
                    Value(Decimal(chk_outstanding_.checked() ? 1 : 0))});
    };
    cmd_print_.on_click = [this] { print(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_ok_.on_click = [this] { Release(); };
}

bool sl_list_transactions::Load() {
    frame::setup(*this);
    return true;
}

bool sl_list_transactions::Init() {
    frame::Session& s = app();
    if (!sl_may_open(s)) return false;
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_, &lbl_heading_});
    set_caption(s.company().app_sl + "  -  List Transactions for All Accounts");
    cbo_type_.add_item("All Types");
    const auto& names = sl_tran_names();
    // Ten items are added even if there are fewer names, with blanks for the rest. filter derives
    // the type from the position, so leaving an item out would shift all types after it.
    for (size_t n = 0; n < 10; ++n) cbo_type_.add_item(text::trim(n < names.size() ? names[n] : std::string()));
    cbo_type_.set_list_index(1);
    const std::string presets = s.company().sl_list_date_from_to;
    // The first four characters of the presets belong to this window: two digits for the From
    // date, then two for the To date.
    txt_from_.set_value(Value(frame::get_date_from(s, static_cast<int>(Decimal::val(text::substr(presets, 0, 2)).to_int64()))));
    txt_to_.set_value(Value(frame::get_date_to(s, static_cast<int>(Decimal::val(text::substr(presets, 2, 2)).to_int64()))));
    lbl_heading_.set_caption(heading());
    list1_.set_heading(heading());
    return true;
}

void sl_list_transactions::Activate() {
    // Each activation outside a load or a picker reads the list again, from the current inputs and
    // from the first page.
    if (!in_load_) load_data();
}

void sl_list_transactions::Unload() { frame::update_form_data(*this); }

// Built on demand because its end depends on the company's tax text. Its length therefore varies,
// and print takes the page width from it.
std::string sl_list_transactions::heading() const {
    return std::string(transaction_list_heading_start) + "  " + app().company().app_tax_short + " Registration";
}

TransactionListFilter sl_list_transactions::filter() const {
    TransactionListFilter f;
    f.from = date_of(txt_from_);
    f.to = date_of(txt_to_);
    // Position 1, "All Types", gives 0 and position 2 gives 1. With nothing chosen, position 0
    // would give -1, which the lower limit turns into 0 as well.
    f.type = std::max(0, cbo_type_.list_index() - 1);
    f.department = text::trim(text_of(txt_department_.value()));
    f.outstanding_only = chk_outstanding_.checked();
    return f;
}

void sl_list_transactions::check_to(bool tell) {
    const Date from = date_of(txt_from_), to = date_of(txt_to_);
    // Equal dates pass, and so does a range with a blank end. A wrong range does not disable
    // loading here; show_page answers it with an empty list.
    const bool wrong = !from.blank() && !to.blank() && to < from;
    flags_.set(txt_to_, wrong);
    if (wrong && tell)
        app().message_box("The 'to' date can not be before the 'From' date.  ", "Invalid input", forms::Icon::Exclamation);
}

void sl_list_transactions::check_department(bool tell) {
    const std::string code = text::trim(text_of(txt_department_.value()));
    bool wrong = false;
    if (!code.empty()) {
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(ac_cd::by_type_code);
        // Department codes are stored in ac_cd behind the letter D, so an entry of "SALES" is
        // looked up as "DSALES". A blank entry skips the lookup and counts as right.
        wrong = !cd.seek_exact("D" + code);
    }
    flags_.set(txt_department_, wrong);
    if (wrong && tell)
        app().message_box("Department code not found?    ", "Invalid input", forms::Icon::Exclamation);
}

void sl_list_transactions::load_data() {
    if (in_load_) return;
    in_load_ = true;
    frame::Session& s = app();
    cmd_details_.set_enabled(false);
    cmd_customer_.set_enabled(false);
    // Must come before the totals and the first page, as both read shown_.
    shown_ = filter();
    // An unknown department lists nothing rather than every customer's nothing.
    check_department(false);
    const bool refused = flags_(txt_department_);
    const TransactionListTotals t =
        refused ? TransactionListTotals{} : sl_transaction_totals(s.book(session(), name()), shown_);
    // A refused department gets an empty prefix list, which gives the pages nothing to read, and
    // its totals stay at their defaults.
    pages_.reset(refused ? std::vector<std::string>{} : sl_date_prefixes(shown_.from, shown_.to));
    show_page(0);
    lbl_count_.set_caption(text::trim(frame::report_format(s, Value(Decimal(static_cast<long long>(t.count))), "999,999")));
    lbl_total_value_.set_caption(frame::list_amount(s, t.value, "999,999,999,999,999.99"));
    lbl_total_ostdg_.set_caption(frame::list_amount(s, t.ostdg, "9,999,999,999,999.99"));
    lbl_total_cost_.set_caption(frame::list_amount(s, t.cost, "9,999,999,999,999.99"));
    // Follows the count of the whole selection, not the rows on the current page.
    cmd_print_.set_enabled(t.count > 0);
    in_load_ = false;
}

void sl_list_transactions::show_page(int n) {
    std::vector<std::string> rows;
    if (n < 0) n = 0;
    // A selection without a usable range is not read at all and goes straight to the placeholder
    // line.
    if (!pages_.page_rows() || shown_.to < shown_.from || shown_.from.blank()) {
        rows.clear();
    } else {
        db::Cursor& th = session().get("sl_th");
        th.set_order(sl_th::by_date_type_ref);
        const frame::Book book = app().book(session(), name());
        rows = pages_.read(th, n, [&](db::Cursor& r) -> std::optional<std::string> {
            if (!sl_transaction_listed(shown_, r)) return std::nullopt;
            return sl_transaction_row(book, r);
        });
    }
    // The placeholder has no transaction code behind it, so choose_row keeps the buttons disabled
    // when it is clicked.
    if (rows.empty()) rows.push_back("No transactions.");
    list1_.set_rows(std::move(rows));
    list1_.set_list_index(0);
    cmd_page_up_.set_enabled(pages_.page() > 0);
    cmd_page_down_.set_enabled(pages_.has_next());
    cmd_details_.set_enabled(false);
    cmd_customer_.set_enabled(false);
}

std::string sl_list_transactions::chosen_row() const {
    const int n = list1_.list_index();
    return n >= 1 && n <= list1_.row_count() ? list1_.row(n) : std::string();
}

void sl_list_transactions::choose_row() {
    // One test serves both buttons: a row with a transaction code is taken to have a customer too.
    const bool on = !text::trim(sl_row_tcode(chosen_row())).empty();
    cmd_details_.set_enabled(on);
    cmd_customer_.set_enabled(on);
}

void sl_list_transactions::copy_rows(bool all) {
    std::string text;
    if (all) {
        // Copying everything reads the whole selection again, since the list box holds a single
        // page. Each row is cut at the printed width to keep the hidden codes out of the
        // clipboard.
        for (const std::string& r : sl_transaction_rows(app().book(session(), name()), shown_))
            text += text::trim(text::left(r, transaction_row_width)) + "\r\n";
    } else {
        // List rows count from 1. If none is marked, the text handed to the clipboard is empty.
        for (int i = 1; i <= list1_.row_count(); ++i)
            if (list1_.selected(i)) text += text::trim(list1_.visible_text(i)) + "\r\n";
    }
    app().ui().set_clipboard_text(text);
}

void sl_list_transactions::print() {
    frame::Session& s = app();
    std::vector<std::string> rows;
    // Rows come from shown_, so the printout matches the loaded list and spans all its pages.
    for (const std::string& r : sl_transaction_rows(s.book(session(), name()), shown_))
        rows.push_back(text::left(r, transaction_row_width));
    if (rows.empty()) return;
    const std::string head = heading();
    frame::print_list(ctx(), caption(), head, static_cast<int>(rows.size()), static_cast<int>(head.size()), rows, 2);
    if (s.report.spreadsheet <= 0) return;
    // The busy window is opened just before the sheet is filled and must be released after the
    // spreadsheet is closed. An early return between the two would leave it open.
    s.open("app_busy", {Value("Sending data to spreadsheet ...")});
    sheet();
    frame::spreadsheet_close(s);
    s.release_form("app_busy");
}

void sl_list_transactions::sheet() {
    frame::Session& s = app();
    const char* titles[] = {"Date", "A/c", "Customer", "Type", "Ref", "Description/Job", "Value", "Ostdg", "Cost"};
    const char* columns[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    // Nine titles fill columns A to I, and the three amounts, from index 6 on, are passed with
    // "R". Column J is written separately because its title depends on the company.
    for (int i = 0; i < 9; ++i) frame::spreadsheet_cell_row(s, columns[i], Value(titles[i]), i >= 6 ? "R" : "");
    frame::spreadsheet_cell_row(s, "J", Value(s.company().app_tax_short + " Registration"));
    if (shown_.from.blank() || shown_.to.blank() || shown_.to < shown_.from) return;
    db::Cursor& th = session().get("sl_th");
    db::Cursor& ac = session().get("sl_ac");
    th.set_order(sl_th::by_date_type_ref);
    ac.set_order(data::sl_ac::by_code);
    // The keys are bare date texts, as by_date_type_ref begins with the date. The order must be
    // set before the scan, or the bounds would be compared with a different key.
    th.scan_range(shown_.from.dtos(), shown_.to.dtos(), [&](db::Cursor& r) {
        // True keeps the scan going past a record that the filter leaves out.
        if (!sl_transaction_listed(shown_, r)) return true;
        // A transaction whose account is not found is still written, with a blank account number,
        // "Unknown?" as the name and an empty tax registration.
        const bool found = ac.seek_exact(r.text(sl_th::th_acode));
        frame::spreadsheet_cell_row(s, "A", Value(r.date(sl_th::th_tdate)));
        frame::spreadsheet_cell_row(s, "B", Value(found ? ac.text("ac_accno") : std::string(8, ' ')));
        frame::spreadsheet_cell_row(s, "C", Value(found ? ac.text("ac_name") : std::string("Unknown?")));
        frame::spreadsheet_cell_row(
            s, "D", Value(sl_tran_type(sl_tran_names(), static_cast<int>(r.integer(sl_th::th_type)), r.number(sl_th::th_cisded))));
        frame::spreadsheet_cell_row(s, "E", Value(r.text(sl_th::th_ref)));
        frame::spreadsheet_cell_row(s, "F", Value(r.text(sl_th::th_desc)));
        frame::spreadsheet_cell_row(s, "G", Value(r.number(sl_th::th_value)));
        frame::spreadsheet_cell_row(s, "H", Value(r.number(sl_th::th_ostdg)));
        frame::spreadsheet_cell_row(s, "I", Value(r.number(sl_th::th_cost)));
        frame::spreadsheet_cell_row(s, "J", Value(found ? ac.text("ac_taxref") : std::string()));
        return true;
    });
}

}  // namespace acc::sales
