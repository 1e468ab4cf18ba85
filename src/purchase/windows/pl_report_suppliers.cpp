/*
 * Gathers the options of the supplier details report in two windows and hands them to
 * pl_supplier_details, which prints one supplier per call. supplier_texts fixes the order of the
 * option groups and tick boxes and asked() reads them back by position, so the two must change
 * together. In the list window country_check keeps country_ok_ and the Run Report button in step,
 * and run_section turns the controls into a SupplierSelection for supplier_selected to test. The
 * single-supplier window looks its account up in Init and prints that account alone.
 * register_supplier_report_windows ties the classes to the names they are opened by.
 */
#include "purchase/windows/pl_report_suppliers.h"

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/busy_bar.h"
#include "frame/window/input_flags.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "purchase/windows/supplier_details_print.h"
#include "sales/windows/sl_report_customers.h"

namespace acc::purchase {

namespace {

constexpr const char* country_refused = "Country/State code not found?     ";

// A control whose value is not text counts as blank, so callers need to test only for an empty
// string.
std::string typed(const forms::Control& c) {
    return c.value().kind() == Value::Kind::Text ? text::trim(c.value().text()) : std::string();
}

// The order of both lists is a contract with SupplierDetailsOptions::asked(): the groups are read
// as 0 to 4 and the tick boxes as 0 to 7. The two captions passed in are the wording that differs
// between the windows.
sales::DetailsTexts supplier_texts(const char* group_caption, const char* add_lines_caption) {
    const std::vector<std::string> detail = {"Full details", "One line only", "No details"};
    return {group_caption,
            {{{"opt_supplier", "Supplier details", {"Full details", "Abreviated details", "One line only"}, 2},
              {"opt_factors", "Factor details", detail, 2},
              {"opt_contacts", "Contacts:", detail, 2},
              {"opt_transactions", "Transactions:", {"All", "Current Only", "None"}, 3},
              {"opt_diary", "Diary", detail, 3}}},
            {{"chk_tran_inc", "Include Lines"},
             {"chk_proforma", "Proforma Invoices"},
             {"chk_remittance", "Remittance Advices"},
             {"chk_po", "Purchase Orders"},
             {"chk_add_inc", add_lines_caption},
             {"chk_stock", "Stock Supplied"},
             {"chk_letters", "Letters/Faxes/Docs"},
             {"chk_disputes", "Disputes/Queries"}},
            1,
            "Purchase summary",
            "Transactions and Proformas"};
}

}  // namespace

SupplierDetailsOptions::SupplierDetailsOptions(std::string name, const char* group_caption,
                                               const char* add_lines_caption,
                                               const std::function<void(DetailsOptions&)>& lead)
    : DetailsOptions(std::move(name), supplier_texts(group_caption, add_lines_caption), lead) {}

SupplierDetailsAsk SupplierDetailsOptions::asked() const {
    SupplierDetailsAsk a;
    a.supplier = group(0);
    a.factors = group(1);
    a.contacts = group(2);
    a.transactions = group(3);
    a.diary = group(4);
    // Slot k receives tick box k of supplier_texts, so ticked(3), the Purchase Orders box, lands
    // in a.po. A box inserted in one list and not the other would shift the answers after it.
    bool* flags[8] = {&a.tran_inc, &a.proforma, &a.remittance, &a.po, &a.add_inc, &a.stock, &a.letters, &a.disputes};
    for (size_t k = 0; k < 8; ++k) *flags[k] = ticked(k);
    a.from = date_from();
    a.to = date_to();
    a.summary = summary();
    return a;
}

// A blank country lets through whatever the range test passes. Otherwise both codes are padded to
// 8 characters and must be equal, so "GB" matches a stored "GB" with or without trailing spaces,
// while "G" does not match it.
bool supplier_selected(const SupplierSelection& sel, const Fields& ac) {
    return sel.passes(ac) &&
           (sel.country.empty() || text::pad_right(ac.trimmed("ac_country"), 8) == text::pad_right(sel.country, 8));
}

// ============================================================ the supplier list window

pl_report_suppliers::pl_report_suppliers()
    : SupplierDetailsOptions("pl_report_suppliers", "Select Amount of Detail", "Include Lines",
                             [](DetailsOptions& w) {
                                 // The controls are added by this callback, handed to the base
                                 // constructor, because the base is built before the members and
                                 // the reference members below find their controls by name with
                                 // get().
                                 auto label = [&w](const char* n, const char* c) { w.add<forms::Label>(n, c); };
                                 auto box = [&w](const char* n) { w.add<forms::TextBox>(n); };
                                 label("lbl_range", "Range");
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
                                 label("lbl_filters", "Filters");
                                 label("lbl_pcode", "Post Code");
                                 box("txt_pcode");
                                 label("lbl_country", "Country/State");
                                 box("txt_country");
                                 w.add<forms::Button>("cmd_find_country", "...");
                                 label("lbl_tel", "Tel. Number");
                                 box("txt_tel");
                                 w.add<forms::CheckBox>("chk_archive", "Include archived suppliers");
                             }),
      txt_code_from_(get<forms::TextBox>("txt_code_from")),
      txt_code_to_(get<forms::TextBox>("txt_code_to")),
      txt_name_from_(get<forms::TextBox>("txt_name_from")),
      txt_name_to_(get<forms::TextBox>("txt_name_to")),
      txt_pcode_(get<forms::TextBox>("txt_pcode")),
      txt_country_(get<forms::TextBox>("txt_country")),
      cmd_find_country_(get<forms::Button>("cmd_find_country")),
      txt_tel_(get<forms::TextBox>("txt_tel")),
      chk_archive_(get<forms::CheckBox>("chk_archive")) {
    uses_tables({"pl_ac", "ac_cd"});
    set_caption("Report  -  Suppliers");
    // 8 characters is also the width to which country codes are padded for the lookup and the
    // comparison.
    for (forms::TextBox* t : {&txt_code_from_, &txt_code_to_, &txt_country_}) {
        t->set_format("!");
        t->set_max_length(8);
    }
    for (forms::TextBox* t : {&txt_name_from_, &txt_name_to_, &txt_pcode_}) {
        t->set_format("!");
        t->set_max_length(10);
    }
    txt_tel_.set_input_mask("9999999999");
    txt_tel_.set_max_length(10);
    for (forms::TextBox* t : {&txt_pcode_, &txt_country_, &txt_tel_})
        t->set_help_text(
            "Leave these blank for ALL records within the above range to be output.  You may enter part of a "
            "post/zip code or telephone number, but country/state codes have to be the complete code.");
    quiet_over(cmd_find_country_);
    // The comma expression runs the check and then yields true, so the entry is accepted even when
    // the code is not on file; the refusal is carried by country_ok_ and the disabled Run Report
    // button.
    txt_country_.on_valid = [this] { return country_check(), true; };
    cmd_find_country_.on_click = [this] {
        const Value v = app().call("find_country");
        const std::string code = v.kind() == Value::Kind::Text ? text::trim(v.text()) : std::string();
        // No code chosen: the typed country and its last check stay as they were, and the user is
        // put back in the field.
        if (code.empty()) {
            app().set_focus(txt_country_);
            return;
        }
        txt_country_.set_value(Value(text::pad_right(code, 8)));
        // Checked here directly, so that the colour, country_ok_ and the button follow the code
        // just put in the box.
        country_check();
        app().set_focus(txt_tel_);
    };
}

bool pl_report_suppliers::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    for (forms::TextBox* t : {&txt_code_from_, &txt_code_to_, &txt_name_from_, &txt_name_to_, &txt_pcode_, &txt_country_,
                              &txt_tel_})
        t->set_value(Value(std::string()));
    chk_archive_.set_value(Value(false));
    // The country box has just been blanked, and blank means no country filter, which is valid.
    country_ok_ = true;
    init_options();
    return true;
}

// Looks the typed country up in ac_cd and shows the outcome in three places: the box colour,
// country_ok_ and the Run Report button. A blank code skips the lookup and passes, which also
// clears an earlier refusal.
void pl_report_suppliers::country_check() {
    const std::string code = text::upper(typed(txt_country_));
    country_ok_ = true;
    if (!code.empty()) {
        frame::Borrowed tables(session());
        db::Cursor& cd = tables.open("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        // The key is the type letter "U" followed by the code padded to 8 characters, so "GB" is
        // sought as "UGB" and six spaces. The by_type_code order has to be set before the seek.
        country_ok_ = cd.seek_exact("U" + text::pad_right(code, 8));
    }
    txt_country_.set_back_colour(country_ok_ ? frame::normal_colour : frame::mandatory_colour);
    // The message is held back while over_button_ is set, but the colour and the disabled button
    // still mark the code as refused.
    if (!country_ok_ && !over_button_) app().message_box(country_refused, "Invalid input", forms::Icon::Exclamation);
    cmd_report_.enable(country_ok_);
}

// The text filters are upper-cased here whatever case was typed, which is why the window can say
// the range is not case sensitive. The telephone number is left as typed, its mask being digits.
SupplierSelection pl_report_suppliers::selection() const {
    SupplierSelection s;
    s.code_from = text::upper(typed(txt_code_from_));
    s.code_to = text::upper(typed(txt_code_to_));
    s.name_from = text::upper(typed(txt_name_from_));
    s.name_to = text::upper(typed(txt_name_to_));
    s.pcode = text::upper(typed(txt_pcode_));
    s.country = text::upper(typed(txt_country_));
    s.tel = typed(txt_tel_);
    s.archived = chk_archive_.checked();
    return s;
}

void pl_report_suppliers::run_section(int) {
    // Run Report stays disabled on a country code not on file; checked again here.
    if (!country_ok_) return;
    running(cmd_report_, cmd_close_, [&] {
        // Options and filters are copied out of the controls before the list starts, so the whole
        // run works from one set of answers even if a control changes while it is printing.
        const SupplierDetailsAsk ask = asked();
        const SupplierSelection sel = selection();
        const frame::Book book = ctx();
        ListReads reads(*this, data::pl_ac::by_number);
        SupplierDetailsPage p(ctx(), ask.width());
        // The suppliers are read with the fields the brief forms print, so those are not read again.
        std::vector<std::string_view> fields(supplier_brief_fields().begin(), supplier_brief_fields().end());
        // The archive flag is read beside the brief fields because sel.archived decides whether
        // archived suppliers are listed.
        fields.push_back("ac_archive");
        // list_run drives the report with two callbacks: the first says whether a supplier is
        // wanted, the second prints it. Its result is kept in stopped_, which stopped() reports
        // after the run.
        stopped_ = list_run(
            reads, p.pg,
            {supplier_details_title, p.width, ask.supplier == 3, ask.more_than_account(), 2, supplier_details_closing,
             data::pl_ac::by_number,
             fields, sel.archived, supplier_details_tables(ask)},
            [&](const Fields& su) { return supplier_selected(sel, su); },
            [&](const Fields& su, sales::BatchBlocks& blocks) {
                // Only success or failure goes back to list_run; the cast is needed because the
                // lambda must return a plain bool.
                return static_cast<bool>(pl_supplier_details(p, book, su, ask, &blocks));
            });
    });
}

// ============================================================ one supplier

pl_report_account_details::pl_report_account_details()
    : SupplierDetailsOptions("pl_report_account_details", "Select Detail Required", "Include P/O Lines",
                             single_account_lead),
      cmd_print_tran_alloc_(get<forms::Button>("cmd_print_tran_alloc")) {
    uses_tables({"pl_ac"});
    set_caption("Report  -  Supplier Details");
    // The code and dates are read when the button is clicked, so the allocation report gets the
    // range then showing and not the one present when the window opened.
    cmd_print_tran_alloc_.on_click = [this] {
        app().open("pl_report_account_tran_alloc", {Value(acode_), txt_date_from_.value(), txt_date_to_.value()});
    };
}

bool pl_report_account_details::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    init_options();
    find_account(data::pl_ac::by_code, supplier_not_located);
    return true;
}

// Does nothing once closing_ is set. single_run supplies the account code to print; here
// pl_supplier_details takes that code, where the list window passes a supplier row already read
// together with shared batch blocks.
void pl_report_account_details::run_section(int) {
    if (closing_) return;
    running(cmd_report_, cmd_close_, [&] {
        const SupplierDetailsAsk ask = asked();
        const frame::Book book = ctx();
        SupplierDetailsPage p(ctx(), ask.width());
        single_run(p.pg, supplier_details_title, supplier_details_closing(false), [&](const std::string& acode) {
            return static_cast<bool>(pl_supplier_details(p, book, acode, ask));
        });
    });
}

namespace {
// The purchase ledger uses the sales ledger's allocation window unchanged; the window name and the
// "pl" prefix are all that this class adds.
class pl_report_account_tran_alloc : public sales::sl_report_account_tran_alloc {
public:
    pl_report_account_tran_alloc() : sl_report_account_tran_alloc("pl_report_account_tran_alloc", "pl") {}
};
}  // namespace

// Two names open the same supplier list class, so a change to it shows under both. The allocation
// name must stay equal to the one the Supplier Details button passes to app().open.
void register_supplier_report_windows(forms::Registry& r) {
    r.register_form_class<pl_report_suppliers>("pl_report_suppliers");
    r.register_form_class<pl_report_suppliers>("pl_report_suppliers_basic");
    r.register_form_class<pl_report_account_details>("pl_report_account_details");
    r.register_form_class<pl_report_account_tran_alloc>("pl_report_account_tran_alloc");
}

}  // namespace acc::purchase
