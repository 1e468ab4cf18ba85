/*
 * Runs the customer reports: a filtered list of customers, the details of one customer, and the
 * transaction allocations of one account. The first two share a set of detail options, which
 * asked() turns into a plain request for the printing code. In the list window each checked filter
 * box records its outcome in ok_, and one wrong entry disables the report button and stops the
 * run. The run then turns the boxes into a CustomerSelection, reads the customers with the fields
 * that the print and the filters need, and prints those that pass. The allocation window works for
 * either ledger and closes itself when its account is not found.
 */
#include "sales/windows/sl_report_customers.h"

#include <algorithm>

#include "data/tables_ac_fm.h"
#include "data/tables_em.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/busy_bar.h"
#include "frame/window/input_flags.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "sales/windows/customer_details_print.h"
#include "sales/windows/sl_analysis_print.h"

namespace acc::sales {

namespace {

constexpr const char* country_refused = "Country/State code not found?     ";
constexpr const char* employee_refused = "Employee not found?  ";
constexpr const char* business_refused = "Business type code not found?     ";
constexpr const char* discount_refused = "Discount code is not valid.  It must be 'D1' to 'D5' or 'M1' to M5'.  ";
constexpr const char* currency_refused = "Currency code not found?     ";
constexpr int remembered_customer_codes = 2;

// A value that is not a date becomes a blank date, which the allocation reports take as an open
// end.
Date date_of(const forms::Control& c) { return c.value().kind() == Value::Kind::Date ? c.value().date() : Date(); }
// A value that is not text becomes an empty string, and so does one of spaces alone. Empty means
// "no filter" in the checks and in the selection, so neither case can turn into a filter by
// accident.
std::string typed(const forms::Control& c) {
    return c.value().kind() == Value::Kind::Text ? text::trim(c.value().text()) : std::string();
}


}  // namespace

// ============================================================ the shared options

namespace {
// The order of the groups and ticks is a contract with CustomerDetailsOptions::asked, which reads
// both by position. Moving or inserting an entry here without the same change there would send a
// choice to the wrong option.
DetailsTexts customer_texts(const char* group_caption, const char* add_lines_caption) {
    const std::vector<std::string> detail = {"Full details", "One line only", "No details"};
    return {group_caption,
            {{{"opt_customer", "Customer details", {"Full details", "Abreviated details", "One line only"}, 2},
              {"opt_delivery", "Delivery addresses", detail, 2},
              {"opt_contacts", "Contacts:", detail, 2},
              {"opt_transactions", "Transactions:", {"All", "Current Only", "None"}, 3},
              {"opt_diary", "Diary", detail, 3}}},
            {{"chk_tran_inc", "Include Lines"},
             {"chk_proforma", "Proforma Invoices"},
             {"chk_advice", "Advice Notes"},
             {"chk_estimate", "Estimates"},
             {"chk_recurring", "Recurring Invoices"},
             {"chk_saved", "Saved Invs/Credits"},
             {"chk_internal", "Internal Invs/Credits"},
             {"chk_add_inc", add_lines_caption},
             {"chk_stock", "Stock Purchased"},
             {"chk_letters", "Letters/Faxes/Docs"},
             {"chk_dispute", "Disputes/Queries"},
             {"chk_vehicles", "Vehicles/Equipment"}},
            1,
            "Sales summary",
            "Transactions and 'Additional Items':"};
}
}  // namespace

CustomerDetailsOptions::CustomerDetailsOptions(std::string name, const char* group_caption,
                                               const char* add_lines_caption,
                                               const std::function<void(DetailsOptions&)>& lead)
    : DetailsOptions(std::move(name), customer_texts(group_caption, add_lines_caption), lead) {}

// Group choices count from 1 in the order of their captions: a customer choice of 3 is "One line
// only", which run_section tests for when it prints the list.
CustomerDetailsAsk CustomerDetailsOptions::asked() const {
    CustomerDetailsAsk a;
    a.customer = group(0);
    a.delivery = group(1);
    a.contacts = group(2);
    a.transactions = group(3);
    a.diary = group(4);
    // The pointers stand in the order of the ticks in customer_texts, so tick 0 (chk_tran_inc)
    // sets tran_inc and tick 2 (chk_advice) sets advice. A new tick needs an entry in both places,
    // and the array size and the loop bound raised with it.
    bool* flags[12] = {&a.tran_inc, &a.proforma, &a.advice, &a.estimate, &a.recurring, &a.saved,
                       &a.internal, &a.add_inc,  &a.stock,  &a.letters,  &a.dispute,   &a.vehicles};
    for (size_t k = 0; k < 12; ++k) *flags[k] = ticked(k);
    a.from = date_from();
    a.to = date_to();
    a.summary = summary();
    return a;
}

// ============================================================ the selection

namespace {
// The fields customer_selected reads for the tests `sel` sets (ac_archive while archived
// customers are left out), added to `fields` where they are not there already.
void add_selection_fields(const CustomerSelection& sel, std::vector<std::string_view>& fields) {
    // Adds the names only when their filter is in use, and skips a name that the printed form
    // already asked for, so no field is listed twice. The names are string literals, so the views
    // stored in `fields` stay valid after this function returns.
    const auto add = [&](bool tested, std::initializer_list<std::string_view> names) {
        if (!tested) return;
        for (std::string_view f : names)
            if (std::find(fields.begin(), fields.end(), f) == fields.end()) fields.push_back(f);
    };
    // These lines have to keep step with the tests in customer_selected and in sel.passes: a
    // filter that reads a field not added here would work on a field the read did not ask for. For
    // example, a selection with only a country, archived customers left out, adds ac_archive and
    // ac_country.
    add(!sel.code_from.empty() || !sel.code_to.empty(), {"ac_accno"});
    add(!sel.name_from.empty() || !sel.name_to.empty(), {"ac_name"});
    add(!sel.pcode.empty(), {"ac_pcode"});
    add(!sel.tel.empty(), {"ac_tel1", "ac_tel2"});
    add(!sel.archived, {"ac_archive"});
    add(!sel.country.empty(), {"ac_country"});
    add(!sel.srep_id.empty(), {"ac_srep"});
    add(!sel.business.empty(), {"ac_bus1", "ac_bus2", "ac_bus3", "ac_bus4", "ac_bus5"});
    add(!sel.disc.empty(), {"ac_disc"});
    add(!sel.curr.empty(), {"ac_curr"});
}
}  // namespace

// Every filter that is set must match, and an empty one lets any customer through. The filters
// tested here compare whole trimmed codes; the remaining tests are made first, in sel.passes.
bool customer_selected(const CustomerSelection& sel, const Fields& ac) {
    if (!sel.passes(ac)) return false;
    if (!sel.country.empty() && ac.trimmed("ac_country") != sel.country) return false;
    // The stored value is the employee's id, not the reference typed in the box. rep_check takes
    // it from the employee table untrimmed, so both sides are trimmed before they are compared.
    if (!sel.srep_id.empty() && ac.trimmed("ac_srep") != text::trim(sel.srep_id)) return false;
    if (!sel.business.empty()) {
        bool any = false;
        // A customer can carry up to five business types, and a match in one of them is enough.
        for (const char* f : {"ac_bus1", "ac_bus2", "ac_bus3", "ac_bus4", "ac_bus5"}) any = any || ac.trimmed(f) == sel.business;
        if (!any) return false;
    }
    if (!sel.disc.empty() && ac.trimmed("ac_disc") != sel.disc) return false;
    return sel.curr.empty() || ac.trimmed("ac_curr") == sel.curr;
}

// ============================================================ the customer list window

sl_report_customers::sl_report_customers()
    : CustomerDetailsOptions("sl_report_customers", "  Select Detail Required:", "Include Lines in Above Items",
                             [](DetailsOptions& w) {
                                 // This adds the window's own controls through `w`, because the
                                 // members of this class are not yet constructed while the base is
                                 // being built. The member initialisers below fetch the same
                                 // controls by name, so a name changed here must be changed there
                                 // too.
                                 auto label = [&w](const char* n, const char* c) { w.add<forms::Label>(n, c); };
                                 auto box = [&w](const char* n) { w.add<forms::TextBox>(n); };
                                 auto find = [&w](const char* n) { w.add<forms::Button>(n, "..."); };
                                 label("lbl_range", "  Range:");
                                 label("lbl_code", "A/c Code");
                                 label("lbl_code_from", "From:");
                                 box("txt_code_from");
                                 label("lbl_code_to", "To:");
                                 box("txt_code_to");
                                 label("lbl_name", "Name");
                                 label("lbl_name_from", "From:");
                                 box("txt_name_from");
                                 label("lbl_name_to", "To:");
                                 box("txt_name_to");
                                 label("lbl_case", "(not case sensitive)");
                                 label("lbl_filters", "  Filters:");
                                 label("lbl_pcode", "Post Code");
                                 box("txt_pcode");
                                 label("lbl_country", "Country/State");
                                 box("txt_country");
                                 find("cmd_find_country");
                                 label("lbl_tel", "Tel. Number");
                                 box("txt_tel");
                                 label("lbl_srep", "Sales Rep.");
                                 box("txt_srep");
                                 find("cmd_find_srep");
                                 label("lbl_business", "Business Type");
                                 box("txt_business");
                                 find("cmd_find_business");
                                 label("lbl_disc", "Discount Code");
                                 box("txt_disc");
                                 label("lbl_curr", "Currency");
                                 box("txt_curr");
                                 find("cmd_find_curr");
                                 w.add<forms::CheckBox>("chk_archive", "Include archived customers");
                             }),
      txt_code_from_(get<forms::TextBox>("txt_code_from")),
      txt_code_to_(get<forms::TextBox>("txt_code_to")),
      txt_name_from_(get<forms::TextBox>("txt_name_from")),
      txt_name_to_(get<forms::TextBox>("txt_name_to")),
      txt_pcode_(get<forms::TextBox>("txt_pcode")),
      txt_country_(get<forms::TextBox>("txt_country")),
      cmd_find_country_(get<forms::Button>("cmd_find_country")),
      txt_tel_(get<forms::TextBox>("txt_tel")),
      txt_srep_(get<forms::TextBox>("txt_srep")),
      cmd_find_srep_(get<forms::Button>("cmd_find_srep")),
      txt_business_(get<forms::TextBox>("txt_business")),
      cmd_find_business_(get<forms::Button>("cmd_find_business")),
      txt_disc_(get<forms::TextBox>("txt_disc")),
      txt_curr_(get<forms::TextBox>("txt_curr")),
      cmd_find_curr_(get<forms::Button>("cmd_find_curr")),
      chk_archive_(get<forms::CheckBox>("chk_archive")) {
    for (forms::TextBox* t : {&txt_pcode_, &txt_country_, &txt_tel_, &txt_srep_, &txt_business_, &txt_disc_, &txt_curr_})
        t->set_help_text(
            "Leave these blank for ALL records within the range (left) to be output.  You may enter part of "
            "a post/zip code or telephone number, but country/state codes and all other codes have to be "
            "the complete.");
    // Eight characters is also the width to which the code lookups pad their keys, so a typed code
    // cannot be longer than its part of the key.
    for (forms::TextBox* t : {&txt_code_from_, &txt_code_to_, &txt_country_, &txt_srep_, &txt_business_, &txt_curr_}) {
        t->set_format("!");
        t->set_max_length(8);
    }
    uses_tables({"ac_cd", "em_ed"});
    set_caption("Report  -  Customers");
    for (forms::TextBox* t : {&txt_name_from_, &txt_name_to_, &txt_pcode_}) {
        t->set_format("!");
        t->set_max_length(10);
    }
    txt_tel_.set_input_mask("9999999999");
    txt_tel_.set_max_length(10);
    txt_disc_.set_format("!");
    txt_disc_.set_max_length(2);
    for (forms::Button* b : {&cmd_find_country_, &cmd_find_srep_, &cmd_find_business_, &cmd_find_curr_}) quiet_over(*b);
    frame::remember_entries(*this, txt_code_from_, remembered_customer_codes);
    frame::remember_entries(*this, txt_code_to_, remembered_customer_codes);
    // The comma expression gives true whatever the check found, so the box never refuses its
    // entry. A wrong code is held in ok_ instead, and that is what blocks the report. The other
    // checked boxes work the same way.
    txt_country_.on_valid = [this] { return code_check(txt_country_, "U", country_refused, forms::Icon::Exclamation), true; };
    txt_business_.on_valid = [this] {
        return code_check(txt_business_, "I", business_refused, forms::Icon::Exclamation), true;
    };
    txt_curr_.on_valid = [this] { return code_check(txt_curr_, "C", currency_refused, forms::Icon::Exclamation), true; };
    txt_srep_.on_valid = [this] { return rep_check(), true; };
    txt_disc_.on_valid = [this] { return disc_check(), true; };
    // Gives a find button its click handler. The handler outlives this constructor, so it copies
    // the arguments, the check and the `next` pointer, and takes by reference only the text box,
    // which belongs to the window.
    auto picker = [this](forms::Button& b, forms::TextBox& box, const char* name, std::vector<Value> args,
                         std::function<void()> check, forms::Control* next) {
        b.on_click = [this, &box, name, args, check, next] {
            const Value v = app().call(name, args);
            const std::string code = v.kind() == Value::Kind::Text ? text::trim(v.text()) : std::string();
            // No code came back from the find window, so the box keeps its old entry and its old
            // check result and only gets the focus again.
            if (code.empty()) {
                app().set_focus(box);
                return;
            }
            // The check is called by hand after the new value is set, so that ok_, the box colour
            // and, for the sales representative, srep_id_ all belong to the code just picked.
            box.set_value(Value(text::pad_right(code, 8)));
            check();
            // The currency box is the last filter and passes no next control, so the focus returns
            // to the box itself.
            app().set_focus(next ? *next : box);
        };
    };
    picker(cmd_find_country_, txt_country_, "find_country", {},
           [this] { code_check(txt_country_, "U", country_refused, forms::Icon::Exclamation); }, &txt_tel_);
    picker(cmd_find_srep_, txt_srep_, "find_employee", {Value(std::string()), Value("S")}, [this] { rep_check(); },
           &txt_business_);
    picker(cmd_find_business_, txt_business_, "find_sales_business_type", {},
           [this] { code_check(txt_business_, "I", business_refused, forms::Icon::Exclamation); }, &txt_disc_);
    picker(cmd_find_curr_, txt_curr_, "find_currency_type", {},
           [this] { code_check(txt_curr_, "C", currency_refused, forms::Icon::Exclamation); }, nullptr);
}

bool sl_report_customers::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    for (forms::TextBox* t : {&txt_code_from_, &txt_code_to_, &txt_name_from_, &txt_name_to_, &txt_pcode_, &txt_country_,
                              &txt_tel_, &txt_srep_, &txt_business_, &txt_disc_, &txt_curr_})
        t->set_value(Value(std::string()));
    chk_archive_.set_value(Value(false));
    // The stored employee id and the check results go together with the box texts. An id left
    // behind would still filter the customers although its box is empty, and an old false entry
    // would keep the report blocked.
    srep_id_.clear();
    ok_.clear();
    init_options();
    return true;
}

// Finds one of the eleven entry boxes by its control name. A name that matches none gives the
// code-from box, so the reference is always bound to a control.
forms::TextBox& sl_report_customers::box(const std::string& name) {
    for (forms::TextBox* t : {&txt_code_from_, &txt_code_to_, &txt_name_from_, &txt_name_to_, &txt_pcode_, &txt_country_,
                              &txt_tel_, &txt_srep_, &txt_business_, &txt_disc_, &txt_curr_})
        if (t->name() == name) return *t;
    return txt_code_from_;
}

// ok_ holds entries only for boxes that have been checked, so with an empty map the report is
// enabled. With the country false and the business type true it is disabled until the country is
// corrected or blanked.
void sl_report_customers::enable_run() {
    bool all = true;
    for (const auto& [name, ok] : ok_) all = all && ok;
    cmd_report_.enable(all);
}

// Shared check for the codes kept in ac_cd, where `type` tells one kind of code from another. A
// blank box passes without opening the table, since blank means no filter.
void sl_report_customers::code_check(forms::TextBox& b, const char* type, const char* message, forms::Icon icon) {
    const std::string code = typed(b);
    bool ok = true;
    if (!code.empty()) {
        frame::Borrowed tables(session());
        db::Cursor& cd = tables.open("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        // The key is the type letter followed by the code in capitals, padded to 8 characters. For
        // the country box, "gb" is looked up as "UGB" and six spaces, nine characters in all. The
        // order set on the line before has to match this key.
        ok = cd.seek_exact(std::string(type) + text::pad_right(text::upper(code), 8));
    }
    ok_[b.name()] = ok;
    b.set_back_colour(ok ? frame::normal_colour : frame::mandatory_colour);
    // over_button_ silences only the message. The box still gets its warning colour and its false
    // entry in ok_, so the report stays blocked.
    if (!ok && !over_button_) app().message_box(message, "Invalid input", icon);
    enable_run();
}

// Checks the typed employee reference and translates it into the id that customers store. The id
// is cleared first, so a blank or unknown reference leaves no id from an earlier entry behind.
void sl_report_customers::rep_check() {
    srep_id_.clear();
    const std::string ref = typed(txt_srep_);
    bool ok = true;
    if (!ref.empty()) {
        frame::Borrowed tables(session());
        db::Cursor& ed = tables.open("em_ed");
        ed.set_order(data::em_ed::by_ref);
        ok = ed.seek_exact(text::pad_right(text::upper(ref), 8));
        if (ok) srep_id_ = ed.text("ed_id");
    }
    ok_[txt_srep_.name()] = ok;
    txt_srep_.set_back_colour(ok ? frame::normal_colour : frame::mandatory_colour);
    if (!ok && !over_button_) app().message_box(employee_refused, "Invalid input", forms::Icon::Information);
    enable_run();
}

void sl_report_customers::disc_check() {
    const std::string d = text::upper(typed(txt_disc_));
    // Valid entries are D or M followed by a digit from 1 to 5, in either case: "d3" passes as D3,
    // "D6" fails on the digit. "M" alone fails on its size, which is tested before the second
    // character is read.
    const bool ok = d.empty() || (d.size() == 2 && (d[0] == 'D' || d[0] == 'M') && d[1] >= '1' && d[1] <= '5');
    ok_[txt_disc_.name()] = ok;
    txt_disc_.set_back_colour(ok ? frame::normal_colour : frame::mandatory_colour);
    if (!ok && !over_button_) app().message_box(discount_refused, "Invalid input", forms::Icon::Exclamation);
    enable_run();
}

// Codes, names and the post code are put in capitals here, so entries are compared the same way
// however they were typed. The telephone number is taken as typed.
CustomerSelection sl_report_customers::selection() const {
    CustomerSelection s;
    s.code_from = text::upper(typed(txt_code_from_));
    s.code_to = text::upper(typed(txt_code_to_));
    s.name_from = text::upper(typed(txt_name_from_));
    s.name_to = text::upper(typed(txt_name_to_));
    s.pcode = text::upper(typed(txt_pcode_));
    s.country = text::upper(typed(txt_country_));
    s.tel = typed(txt_tel_);
    // This is the id found by rep_check, not the text of the box, so the selection relies on that
    // check having run since the last change.
    s.srep_id = srep_id_;
    s.business = text::upper(typed(txt_business_));
    s.disc = text::upper(typed(txt_disc_));
    s.curr = text::upper(typed(txt_curr_));
    s.archived = chk_archive_.checked();
    return s;
}

void sl_report_customers::run_section(int) {
    // The checks that keep Run Report disabled, made again: nothing runs on a wrong code.
    for (const auto& [name, ok] : ok_)
        if (!ok) return;
    running(cmd_report_, cmd_close_, [&] {
        // The options and the selection are taken once, before the first customer is read, so the
        // whole list is printed by the same choices.
        const CustomerDetailsAsk ask = asked();
        const CustomerSelection sel = selection();
        const frame::Book book = ctx();
        // The customers are read with the fields the form asked prints and those the
        // selection tests.
        const std::span<const std::string_view> printed = customer_account_fields(ask.customer);
        // The span cannot grow, so its names are copied into a vector to which the filter fields
        // can be added.
        std::vector<std::string_view> fields(printed.begin(), printed.end());
        add_selection_fields(sel, fields);
        ListReads reads(*this, data::sl_ac::by_number);
        CustomerDetailsPage p(ctx(), ask.width());
        stopped_ = list_run(reads, p.pg,
                            {customer_details_title, p.width, ask.customer == 3, ask.more_than_account(), 1,
                             customer_details_closing, data::sl_ac::by_number, std::move(fields), sel.archived,
                             customer_details_tables(ask)},
                            [&](const Fields& cu) { return customer_selected(sel, cu); },
                            [&](const Fields& cu, BatchBlocks& blocks) {
                                // The result of sl_customer_details is dropped and true returned,
                                // so what happens with one customer is not reported to list_run.
                                // The single-customer window below does pass its result on.
                                return sl_customer_details(p, book, cu, ask, &blocks), true;
                            });
    });
}

// ============================================================ one customer

sl_report_account_details::sl_report_account_details()
    : CustomerDetailsOptions("sl_report_account_details", "Select Detail Required", "Include Lines",
                             single_account_lead),
      cmd_print_tran_alloc_(get<forms::Button>("cmd_print_tran_alloc")) {
    uses_tables({"sl_ac"});
    set_caption("Report  -  Customer Details");
    cmd_print_tran_alloc_.on_click = [this] {
        // The order matters: the allocation window reads the code as parameter 1 and the dates as
        // 2 and 3. The dates are those in the boxes at the moment of the click.
        app().open("sl_report_account_tran_alloc", {Value(acode_), txt_date_from_.value(), txt_date_to_.value()});
    };
}

bool sl_report_account_details::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    init_options();
    find_account(data::sl_ac::by_code, customer_not_located);
    return true;
}

void sl_report_account_details::run_section(int) {
    if (closing_) return;
    running(cmd_report_, cmd_close_, [&] {
        const CustomerDetailsAsk ask = asked();
        const frame::Book book = ctx();
        CustomerDetailsPage p(ctx(), ask.width());
        // Here the customer is given by internal code instead of by a record already read, and the
        // outcome is handed back to single_run as true or false.
        single_run(p.pg, customer_details_title, customer_details_closing(false), [&](const std::string& acode) {
            return static_cast<bool>(sl_customer_details(p, book, acode, ask));
        });
    });
}

// ============================================================ transaction allocations

sl_report_account_tran_alloc::sl_report_account_tran_alloc(std::string name, std::string ledger)
    : ReportOptionsBase(std::move(name)),
      ledger_(std::move(ledger)),
      lbl_account_((add<forms::Label>("lbl_account_caption", ledger_ == "pl" ? "Supplier" : "Customer"),
                    add<forms::Label>("lbl_account", ""))),
      txt_date_from_((add<forms::Label>("lbl_date_from", "Date from"), add<forms::TextBox>("txt_date_from", Value(Date())))),
      txt_date_to_((add<forms::Label>("lbl_date_to", "Date to"), add<forms::TextBox>("txt_date_to", Value(Date())))),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    // The table name is built from the ledger, so "pl" gives pl_ac. The constructor's `ledger`
    // argument has been moved from by now, so the member has to be used.
    uses_tables({ledger_ + "_ac"});
    set_caption("Report  -  Transaction Allocations");
    help_and_close(cmd_help_, cmd_close_);
    for (forms::TextBox* t : {&txt_date_from_, &txt_date_to_}) t->set_input_mask("99/99/99");
}

bool sl_report_account_tran_alloc::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    cmd_report_.Init();
    const Value& code = param(1);
    acode_ = code.kind() == Value::Kind::Text ? code.text() : std::string();
    // Pairs each date box with its parameter number. A parameter that is not a date leaves the box
    // blank, which the run takes as no limit at that end.
    for (auto [box, n] : {std::pair{&txt_date_from_, size_t{2}}, {&txt_date_to_, size_t{3}}}) {
        const Value v = param(n);
        box->set_value(v.kind() == Value::Kind::Date ? v : Value(Date()));
    }
    const std::optional<AllocCustomer> cu = allocation_customer(frame::Book(ctx()), acode_, ledger_);
    if (!cu) {
        app().message_box(ledger_ == "pl" ? allocation_supplier_missing : allocation_customer_missing, "Lookup failed",
                          forms::Icon::Stop);
        // The window still reports a good start, so that it opens normally; Activate then sees
        // closing_ and releases it, and run_section refuses to run for the missing account in the
        // meantime.
        closing_ = true;
        return true;
    }
    lbl_account_.set_caption(text::trim(cu->accno) + "  " + text::trim(cu->name));
    return true;
}

void sl_report_account_tran_alloc::Activate() {
    if (closing_) Release();
}

void sl_report_account_tran_alloc::run_section(int) {
    if (closing_) return;
    running(cmd_report_, cmd_close_, [&] {
        // A blank date leaves that end open: the supplier window passes the code alone.
        const Date from = date_of(txt_date_from_), to = date_of(txt_date_to_);
        // The ledger alone picks the report. "pl" runs the supplier allocations, and any other
        // value runs the customer ones, just as the account caption is chosen.
        if (ledger_ == "pl") pl_transaction_allocation(ctx(), acode_, from, to);
        else sl_transaction_allocation(ctx(), acode_, from, to);
    });
}

void register_customer_report_windows(forms::Registry& r) {
    r.register_form_class<sl_report_customers>("sl_report_customers");
    // Both names create the same class, so a change to sl_report_customers affects the windows
    // opened under either name.
    r.register_form_class<sl_report_customers>("sl_report_customers_basic");
    r.register_form_class<sl_report_account_details>("sl_report_account_details");
    r.register_form_class<sl_report_account_tran_alloc>("sl_report_account_tran_alloc");
}

}  // namespace acc::sales
