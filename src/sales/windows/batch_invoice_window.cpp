/*
 * Enters a batch of invoices, credit notes or opening balances line by line, for the ledger that a
 * BatchInvoiceLedger describes. Init puts a new or saved batch into batch_, and set_mode decides
 * which buttons work. A line passes from the boxes through the check methods, which flag bad
 * fields in wrong_, then through line_of_fields into batch_.lines, from which show_rows rebuilds
 * the list. batch_line_ is the 1-based place the boxes belong to, one past the end for a new line.
 * Credit notes are shown without a sign but stored negative, and save_required_ marks changes not
 * yet saved.
 */
#include "sales/windows/batch_invoice_window.h"

#include <algorithm>
#include <cctype>

#include "access/rights.h"
#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "frame/procs/tax.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "sales/windows/sl_batch_aids.h"

namespace acc::sales {

namespace {

using company::Area;
using forms::Icon;
namespace ac_cd = data::ac_cd;

// The mask is 18 characters wide, and row_text and the heading count on that width for the two
// amount columns.
constexpr const char* money = "999,999,999,999.99";

// Right-aligns a tax code as its key holds it: 5 becomes a space and "5", while 12 stays as it is.
std::string two(int n) { return text::pad_left(std::to_string(n), 2); }

}  // namespace

// The parts must add up to the columns of row_text: 46 characters up to the description's end, 23
// for the analysis code and reference (8 and 15), then the tax code and the two amounts, 107 in
// all. The amount's caption has room for three letters of the tax name, so the last three are used
// and a shorter name is filled on the left.
std::string BatchInvoiceWindow::heading(const std::string& tax_short, const std::string& codes) {
    const std::string right3 = tax_short.size() > 3 ? tax_short.substr(tax_short.size() - 3) : tax_short;
    return "A/c      Date     Dept    Description         " + frame::fixed(codes, 23) + frame::fixed(tax_short, 12) +
           text::pad_left(right3, 3) + " Amnt             Total";
}

BatchInvoiceWindow::BatchInvoiceWindow(std::string name, const BatchInvoiceLedger& ledger, bool with_tax, bool opening)
    : Window(std::move(name)),
      ledger_(ledger),
      with_tax_(with_tax),
      opening_(opening),
      header_(*this),
      lbl_accno_c_(add<forms::Label>("lbl_accno_c", ledger.account_caption)),
      txt_accno_(add<forms::TextBox>("txt_accno")),
      cmd_find_account_(add<forms::Button>(ledger.find_account_button, "F")),
      lbl_name_c_(add<forms::Label>("lbl_name_c", "Name")),
      lbl_name_(add<forms::Label>("lbl_name")),
      lbl_esd_(add<forms::Label>("lbl_esd", ledger.esd_note)),
      lbl_date_c_(add<forms::Label>("lbl_date_c", "Tax Date")),
      txt_date_(add<forms::TextBox>("txt_date", Value(Date()))),
      cmd_find_date_(add<forms::Button>("cmd_find_date", "F")),
      lbl_day_(add<forms::Label>("lbl_day")),
      lbl_dept_c_(add<forms::Label>("lbl_dept_c", "Department")),
      txt_dept_(add<forms::TextBox>("txt_dept")),
      cmd_find_dept_(add<forms::Button>("cmd_find_dept", "F")),
      lbl_dept_(add<forms::Label>("lbl_dept")),
      lbl_desc_c_(add<forms::Label>("lbl_desc_c", "Description")),
      txt_desc_(add<forms::TextBox>("txt_desc")),
      lbl_sanal_c_(add<forms::Label>("lbl_sanal_c", ledger.analysis_caption)),
      txt_sanal_(add<forms::TextBox>("txt_sanal")),
      cmd_find_sanal_(add<forms::Button>("cmd_find_sanal", "F")),
      lbl_sanal_(add<forms::Label>("lbl_sanal")),
      lbl_po_c_(add<forms::Label>("lbl_po_c", ledger.reference_caption)),
      txt_po_ref_(add<forms::TextBox>("txt_po_ref")),
      lbl_req_(add<forms::Label>("lbl_req", "(req)")),
      lbl_net_c_(add<forms::Label>("lbl_net_c", "Invoice Value")),
      txt_net_(add<forms::TextBox>("txt_net", Value(Decimal(0)))),
      lbl_excl_(add<forms::Label>("lbl_excl")),
      cmd_calc_(add<forms::Button>("cmd_calc", " Calc ")),
      lbl_taxcode_c_(add<forms::Label>("lbl_taxcode_c")),
      txt_taxcode_(add<forms::TextBox>("txt_taxcode")),
      cmd_find_tax_(add<forms::Button>("cmd_find_tax", "F")),
      lbl_taxdesc_(add<forms::Label>("lbl_taxdesc")),
      lbl_line_total_c_(add<forms::Label>("lbl_line_total_c", "Total Amount")),
      lbl_line_total_(add<forms::Label>("lbl_line_total", "0.00")),
      lbl_heading_(add<forms::Label>("lbl_heading")),
      list1_(add<forms::ListBox>("list1")),
      lbl_note_(add<forms::Label>("lbl_note", ledger.note)),
      cmd_new_(add<forms::Button>("cmd_new", "New Transactions")),
      cmd_save_tran_(add<forms::Button>("cmd_save_tran", "Save Transaction")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Del Transaction")),
      cmd_clear_(add<forms::Button>("cmd_clear", "Clear")),
      cmd_print_(add<forms::Button>("cmd_print", "  Batch Report  ")),
      cmd_save_(add<forms::Button>("cmd_save", "    Save Batch    ")),
      cmd_post_(add<forms::Button>("cmd_post", "    Post Batch    ")),
      cmd_ok_(add<forms::Button>("cmd_ok", "          OK          ")),
      cmd_help_(add<forms::Button>("cmd_help", "        Help        ")) {
    // The four tax levels are held as pointers because they are made in a loop, after the members
    // bound in the initialiser list. Index k stands for the same level in the boxes, the captions
    // and the line's tax array.
    for (int k = 0; k < 4; ++k) {
        lbl_tax_c_[k] = &add<forms::Label>("lbl_tax" + std::to_string(k + 1) + "_c");
        txt_tax_[k] = &add<forms::TextBox>("txt_tax" + std::to_string(k + 1), Value(Decimal(0)));
        txt_tax_[k]->set_input_mask("999999999999.99");
    }
    for (const std::string& t : ledger.tables) uses_tables({t});
    // Eight characters is the width to which the look-ups fill these codes when they build a key.
    for (forms::TextBox* t : {&txt_accno_, &txt_dept_, &txt_sanal_}) {
        t->set_format("!");
        t->set_max_length(8);
    }
    txt_desc_.set_max_length(20);
    txt_po_ref_.set_max_length(15);
    txt_taxcode_.set_max_length(2);
    txt_date_.set_input_mask("99/99/99");
    txt_net_.set_input_mask("999999999999.99");
    list1_.set_visible_width(row_width);
    list1_.set_visible_rows(20);
    cmd_ok_.set_cancel(true);

    on_leave(txt_accno_, [this] { check_account(); });
    on_find(*this, cmd_find_account_, txt_accno_, [this] { return app().call(ledger_.find_account); }, [this] { check_account(); }, txt_date_);
    txt_accno_.on_right_click = [this] { show_account(field_text(txt_accno_), false); };
    lbl_name_.on_right_click = txt_accno_.on_right_click;
    on_leave(txt_date_, [this] { check_date(); });
    on_find(*this, cmd_find_date_, txt_date_, [this] { return app().call("find_date", {txt_date_.value(), Value("Tax Date")}); }, [this] { check_date(); }, txt_dept_);
    on_leave(txt_dept_, [this] { check_dept(); });
    on_find(*this, cmd_find_dept_, txt_dept_, [this] { return app().call("find_department"); }, [this] { check_dept(); }, txt_desc_);
    on_leave(txt_desc_, [this] { check_desc(); });
    on_leave(txt_sanal_, [this] { check_sanal(); });
    on_find(*this, cmd_find_sanal_, txt_sanal_, [this] { return app().call(ledger_.find_analysis); }, [this] { check_sanal(); }, txt_po_ref_);
    // Remembered entries: account codes, and for the account last looked up its
    // departments and analysis codes; only codes that were found are kept.
    const auto found = [this](forms::TextBox& t) { return [this, box = &t] { return !wrong_(*box); }; };
    // The account is read when the entries are needed, not now: check_account fills account_acode_
    // later, and it changes with each account found.
    const auto account = [this] { return account_acode_; };
    frame::remember_entries(*this, txt_accno_, ledger.account_kind, {}, found(txt_accno_));
    frame::remember_entries(*this, txt_dept_, ledger.dept_kind, account, found(txt_dept_));
    frame::remember_entries(*this, txt_sanal_, ledger.analysis_kind, account, found(txt_sanal_));
    on_leave(txt_po_ref_, [this] { check_po_ref(); });
    on_leave(txt_net_, [this] { check_net(); });
    on_leave(txt_taxcode_, [this] { check_taxcode(); });
    on_find(*this, cmd_find_tax_, txt_taxcode_, [this] { return app().call("find_sales_tax_code"); }, [this] { check_taxcode(); }, *txt_tax_[0]);
    for (int k = 0; k < 4; ++k) {
        // Marks the tax as the user's own, which stops check_net from computing over it.
        // check_taxcode with recompute, and clear_tran, take the mark off again.
        txt_tax_[k]->on_interactive_change = [this] { tax_typed_ = true; };
        // The answer is true even for a bad amount, so the user is not held in the box; check_tax
        // flags it instead, and that keeps Save Transaction off.
        txt_tax_[k]->on_valid = [this, k] {
            check_tax(k);
            return true;
        };
    }
    // The calculator is optional, and without it the button does nothing. Its answer is one text
    // with the tax code in characters 1 to 2 and the net amount in 3 to 14; " 1" followed by "
    // 100.00" sets code 1 and 100.00. Anything shorter than 14 characters is ignored.
    // check_taxcode then works out the tax from both.
    cmd_calc_.on_click = [this] {
        if (!app().registry().has("app_tax_calculator")) return;
        const std::string got =
            batch_text(app().call("app_tax_calculator", {Value(field_text(txt_taxcode_)), Value(field_amount(txt_net_))}));
        if (text::trim(got).empty() || got.size() < 14) return;
        txt_taxcode_.set_value(Value(text::trim(got.substr(0, 2))));
        txt_net_.set_value(Value(Decimal::val(text::trim(got.substr(2, 12)))));
        check_taxcode();
    };
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    list1_.on_click = [this] { row_click(); };
    // The account code is cut from the row's first eight characters, where row_text puts it, so
    // the two must change together. List positions count from 1.
    list1_.on_right_click = [this] {
        const int n = list1_.list_index();
        if (n >= 1 && n <= list1_.row_count()) show_account(text::trim(text::left(list1_.row(n), 8)), true);
    };
    cmd_new_.on_click = [this] { new_line(); };
    cmd_save_tran_.on_click = [this] { save_line(); };
    cmd_delete_.on_click = [this] { delete_line(); };
    cmd_clear_.on_click = [this] { clear(); };
    cmd_print_.on_click = [this] { print_report(); };
    // The window stays open when the save fails, so the entered lines are not lost.
    cmd_save_.on_click = [this] {
        if (save_batch()) Release();
    };
    cmd_post_.on_click = [this] { post_batch(); };
    cmd_ok_.on_click = [this] {
        ask_save();
        Release();
    };
    cmd_help_.on_click = [this] { app().open("app_help"); };
}

bool BatchInvoiceWindow::Load() {
    frame::setup(*this);
    return true;
}

// A false answer, given when the ledger may not be opened or a saved batch can't be, abandons the
// opening. Settings and rights are read before the batch is shown, because new_line and set_mode
// at the end rely on default_dept_ and may_add_.
bool BatchInvoiceWindow::Init() {
    frame::Session& s = app();
    if (!may_open_ledger()) return false;
    const frame::CompanyContext& co = s.company();
    lbl_excl_.set_caption("(excluding " + co.app_tax_short + ")");
    lbl_taxcode_c_.set_caption(co.app_tax_short + " Code");
    for (int k = 0; k < 4; ++k) {
        lbl_tax_c_[k]->set_caption(co.app_tax_level[k] + " Amount");
        // The first tax level is shown whenever the window has tax; levels two to four appear if
        // the company has named them.
        const bool shown = with_tax_ && (k == 0 || !text::trim(co.app_tax_level[k]).empty());
        lbl_tax_c_[k]->set_visible(shown);
        txt_tax_[k]->set_visible(shown);
    }
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lbl_excl_, &lbl_taxcode_c_, &txt_taxcode_,
                                                                    &cmd_find_tax_, &lbl_taxdesc_, &cmd_calc_})
        c->set_visible(with_tax_);
    // An opening balance goes to one account: no department or analysis code, and a
    // reference only where the ledger keeps one.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &lbl_dept_c_, &txt_dept_, &cmd_find_dept_, &lbl_dept_, &lbl_sanal_c_, &txt_sanal_, &cmd_find_sanal_,
             &lbl_sanal_})
        c->set_visible(!opening_);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lbl_po_c_, &txt_po_ref_})
        c->set_visible(!opening_ || ledger_.reference_in_opening);
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_, &lbl_heading_});
    lbl_heading_.set_caption(heading(co.app_tax_short, ledger_.heading_codes));
    list1_.set_heading(heading(co.app_tax_short, ledger_.heading_codes));
    const company::Rights rights = s.rights();
    may_add_ = rights.may_add(ledger_.area);
    // Opening balances have no department, so default_dept_ stays blank for them and new lines get
    // none.
    if (!opening_) default_dept_ = text::trim(text::left(frame::read_setting(ctx(), ledger_.default_dept), 8));
    confirm_post_ = text::left(frame::read_setting(ctx(), ledger_.confirm), 1) == "Y";
    // Filling to five characters lets clear_tran read positions 0 to 4 without a length test; a
    // short or blank setting means those fields are not carried over.
    carry_ = text::pad_right(frame::read_setting(ctx(), ledger_.carry), 5);
    const std::string p = param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
    // For opening balances a blank parameter starts a new batch. Otherwise "I" starts invoices and
    // "C" credit notes, and any other text is taken as the saved batch to open.
    const bool fresh = opening_ ? text::trim(p).empty() : p == "I" || p == "C";
    if (fresh) {
        credits_ = p == "C";
        batch_ = new_batch(opening_ ? batch_kind::opening_balances
                           : credits_ ? batch_kind::credit_notes
                                      : batch_kind::invoices);
    } else {
        std::optional<Batch> b = open_saved_batch(*this, p, locked_, ledger_.letter);
        if (!b) return false;
        batch_ = std::move(*b);
        // For a saved batch the stored type decides between invoices and credit notes, since the
        // parameter does not tell.
        credits_ = batch_.type == batch_kind::credit_notes;
    }
    set_caption(ledger_name() +
                (opening_   ? "  -  Batched Opening Balances"
                 : credits_ ? "  -  Batched Credit Notes"
                            : "  -  Batched Invoices") +
                (rights.view_only(ledger_.area) ? "  (VIEW ONLY)" : ""));
    lbl_net_c_.set_caption(opening_ ? "Balance Value" : credits_ ? "Credit Value" : "Invoice Value");
    header_.show(s, batch_);
    lbl_esd_.set_visible(false);
    lbl_req_.set_visible(false);
    show_rows();
    // A new batch goes straight to entering its first line. A saved one opens for viewing if it is
    // posted or the user may not add, and otherwise for browsing.
    if (fresh) new_line();
    else if (!may_add_ || batch_.posted()) set_mode(Mode::view_only);
    else clear();
    return true;
}

// Closing is never held up here: whatever comes of the question about saving, the answer is true.
bool BatchInvoiceWindow::QueryUnload() {
    ask_save();
    return true;
}

void BatchInvoiceWindow::Unload() {
    // locked_ is filled when a saved batch is opened, so a new batch has no record lock to give
    // up.
    if (locked_) session().get("ac_bh").unlock_record();
    frame::update_form_data(*this);
}

std::string BatchInvoiceWindow::field_text(const forms::TextBox& t) const { return text::trim(batch_text(t.value())); }
Decimal BatchInvoiceWindow::field_amount(const forms::TextBox& t) const { return batch_amount(t.value()); }

// ---- The rows.

std::string BatchInvoiceWindow::row_text(const BatchLine& l) const {
    // Opening balances show their sign; invoices and credit notes their size.
    auto shown = [&](const Decimal& v) { return opening_ ? v : v.abs(); };
    // The four levels are added and rounded before the sign is dropped, so a credit note line with
    // taxes of -20.00 and -5.00 shows 25.00.
    const Decimal tax = shown((l.tax[0] + l.tax[1] + l.tax[2] + l.tax[3]).round(2));
    // The widths are a fixed layout. Account, date, department, description and analysis code take
    // columns 1 to 54, the reference 55 to 69, and the tax code and amounts 70 to 107. The
    // heading, print_report and the right click on a row all depend on it.
    return frame::fixed(l.accno, 8) + " " + frame::list_date(app(), l.tdate) + " " + frame::fixed(l.dept, 8) +
           frame::fixed(l.desc, 20) + frame::fixed(l.sanal, 8) + frame::fixed(l.po_ref, 15) +
           frame::fixed(std::to_string(l.taxcode), 2) + frame::list_amount(app(), tax, money) +
           frame::list_amount(app(), shown(l.gross()), money);
}

void BatchInvoiceWindow::show_rows() {
    std::vector<std::string> rows;
    for (const BatchLine& l : batch_.lines) rows.push_back(row_text(l));
    // The count is taken before the rows are moved into the list, since the vector can't be relied
    // on afterwards.
    const int count = static_cast<int>(rows.size());
    list1_.set_rows(std::move(rows));
    // Scrolls to the newest lines: with 25 rows the top row becomes 7, so row 25 is within the 20
    // visible ones.
    if (count > 20) list1_.set_top_index(count - 18);
    header_.totals(app(), opening_ ? batch_.total() : batch_.total().abs(), count, "9,999");
}

// ---- The field checks.

void BatchInvoiceWindow::check_account(bool from_row) {
    // The boxes are read-only while no line is being entered, and there is then nothing to check.
    // The other field checks begin with the same test.
    if (txt_accno_.read_only()) return;
    const std::string code = field_text(txt_accno_);
    bool wrong = true;
    // The former account's demand for a reference is dropped first, so it can't linger when the
    // new code is blank or not found.
    po_required_ = false;
    lbl_esd_.set_visible(false);
    if (code.empty()) {
        lbl_name_.set_caption("[account code required!]");
    } else if (const Account a = account(code); !a.found) {
        lbl_name_.set_caption("[not found?]");
    } else {
        wrong = false;
        // This changes only when an account is found, so a mistyped code leaves the last good
        // account in place for the remembered entries.
        account_acode_ = a.acode;
        lbl_name_.set_caption(a.name);
        lbl_esd_.set_visible(a.esd);
        // A reference can be required for invoices alone, never for credit notes or opening
        // balances.
        po_required_ = !credits_ && !opening_ && a.po_required;
        // A row being selected keeps its own tax code, department and analysis code.
        if (!from_row) {
            // The account's tax code is used if it starts with a digit. The check after set_value
            // is needed to load the description, the rates and the tax.
            if (with_tax_ && !a.taxcode.empty() && std::isdigit(static_cast<unsigned char>(a.taxcode[0]))) {
                txt_taxcode_.set_value(Value(a.taxcode));
                check_taxcode();
            }
            // The account's department replaces whatever is in the box, including the default one.
            if (!a.dept.empty() && !opening_) {
                txt_dept_.set_value(Value(a.dept));
                check_dept();
            }
            // The analysis code, unlike the department, is filled in only where the box is still
            // empty.
            if (!a.sanal.empty() && !opening_ && field_text(txt_sanal_).empty()) {
                txt_sanal_.set_value(Value(a.sanal));
                check_sanal();
            }
        }
    }
    lbl_req_.set_visible(po_required_);
    wrong_.set(txt_accno_, wrong);
    // Comes last because it depends on po_required_, and because its own call to check_ok takes in
    // the account's new flag as well.
    check_po_ref();
}

void BatchInvoiceWindow::check_date() {
    if (txt_date_.read_only()) return;
    const Value v = txt_date_.value();
    const bool ok = frame::check_date(app(), v);
    // The date is taken out of the value after the check has accepted it.
    lbl_day_.set_caption(ok ? batch_day_name(v.date()) : std::string("[date invalid?]"));
    wrong_.set(txt_date_, !ok);
    check_ok();
}

namespace {

// The description of a general code, or none when there is no such code.
std::optional<std::string> code_desc(db::Cursor& cd, const std::string& key) {
    // The seek leaves the shared ac_cd cursor on the code and in this order, so callers set their
    // own order before searching. Keys are a type letter and the code filled to eight characters.
    cd.set_order(ac_cd::by_type_code);
    if (!cd.seek_exact(key)) return std::nullopt;
    return cd.trimmed(ac_cd::cd_desc);
}

}  // namespace

void BatchInvoiceWindow::check_dept() {
    if (txt_dept_.read_only()) return;
    const std::string code = field_text(txt_dept_);
    // A blank department is accepted: it yields an empty description rather than none, so the box
    // is not flagged.
    const std::optional<std::string> d = code.empty() ? std::optional<std::string>("")
                                                      : code_desc(session().get("ac_cd"), "D" + text::pad_right(code, 8));
    lbl_dept_.set_caption(d ? *d : std::string("[not found?]"));
    wrong_.set(txt_dept_, !d);
    check_ok();
}

void BatchInvoiceWindow::check_desc() {
    if (txt_desc_.read_only()) return;
    // The description is required, so an empty box is flagged as soon as it is left.
    wrong_.set(txt_desc_, field_text(txt_desc_).empty());
    check_ok();
}

void BatchInvoiceWindow::check_sanal() {
    if (txt_sanal_.read_only()) return;
    const std::string code = field_text(txt_sanal_);
    // The ledger's own type letter leads the key, so a code that exists solely under another type
    // is not found. A blank code is accepted.
    const std::optional<std::string> d = code.empty() ? std::optional<std::string>("")
                                                      : code_desc(session().get("ac_cd"), ledger_.analysis_type + text::pad_right(code, 8));
    lbl_sanal_.set_caption(d ? *d : std::string("[not found?]"));
    wrong_.set(txt_sanal_, !d);
    check_ok();
}

void BatchInvoiceWindow::check_po_ref() {
    if (txt_po_ref_.read_only()) return;
    // An empty reference is wrong only while the chosen account demands one, so this has to run
    // again whenever the account changes.
    wrong_.set(txt_po_ref_, po_required_ && field_text(txt_po_ref_).empty());
    check_ok();
}

// Adds the amounts as they stand in the boxes, so a credit note's total is shown positive here
// although its line is saved negative.
void BatchInvoiceWindow::show_line_total() {
    Decimal t = field_amount(txt_net_);
    for (forms::TextBox* x : txt_tax_) t += field_amount(*x);
    lbl_line_total_.set_caption(frame::money_text(app(), t.round(2), money));
}

// The sign is handled by kind of batch. Typing -50 is flagged on an invoice, turned into 50 with a
// note on a credit note, and kept as -50 on an opening balance.
void BatchInvoiceWindow::check_net() {
    if (txt_net_.read_only()) return;
    const Decimal v = field_amount(txt_net_);
    bool wrong = false;
    if (opening_) {
        // An opening balance is keyed with its sign: below zero the account is owed.
    } else if (v < 0 && !credits_) {
        wrong = true;
        app().message_box("Can not enter a negative value.     ", "Invalid input", Icon::Exclamation);
    } else if (v < 0) {
        app().message_box("You don't need to enter a negative value when batch inputting credit notes. To help speed up "
                          "the process of entering the data, the computer will assume the 'Credit Value' and '" +
                              app().company().app_tax_short + " Amount' are negative when saving/posting.",
                          "Note", Icon::Information);
        txt_net_.set_value(Value(v.abs()));
    }
    wrong_.set(txt_net_, wrong);
    // A new net amount takes its tax anew, unless the tax was typed since.
    if (!wrong && with_tax_ && !tax_typed_ && !wrong_(txt_taxcode_) && !field_text(txt_taxcode_).empty()) compute_tax();
    show_line_total();
    check_ok();
}

// Works from the net and tax code boxes and overwrites all four tax boxes, each rounded to two
// places. Callers make sure the code is valid first, and that typed tax may be replaced.
void BatchInvoiceWindow::compute_tax() {
    const int code = static_cast<int>(Decimal::val(field_text(txt_taxcode_)).to_int64());
    const frame::TaxCalc t = frame::tax_calc(app().company().app_tax_tables, field_amount(txt_net_), code);
    for (int k = 0; k < 4; ++k) txt_tax_[k]->set_value(Value(t.app_tax_return[k].round(2)));
}

// With recompute false the amounts in the tax boxes are left alone and just the description, rates
// and nominal codes are loaded again. save_line and row_click use it that way.
void BatchInvoiceWindow::check_taxcode(bool recompute) {
    if (txt_taxcode_.read_only() || !with_tax_) return;
    const std::string code = field_text(txt_taxcode_);
    const std::string tax_short = app().company().app_tax_short;
    bool wrong = true;
    if (recompute)
        for (forms::TextBox* x : txt_tax_) x->set_value(Value(Decimal(0)));
    // Cleared before the code is judged, so an unknown code can't leave the previous code's rates
    // and nominal codes to be stored with the line.
    rates_ = {};
    ncodes_ = {};
    tdesc_.clear();
    // Testing for one or two digits keeps std::stoi from throwing on other text and holds the
    // number at 99 or less. A typed "05" becomes 5 and is searched for in the same form as "5".
    const bool digits = !code.empty() && code.size() <= 2 &&
                        std::all_of(code.begin(), code.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
    if (code.empty()) {
        lbl_taxdesc_.set_caption("[" + tax_short + " code required]");
    } else if (const std::optional<std::string> d =
                   digits ? code_desc(session().get("ac_cd"), "T" + text::pad_right(two(std::stoi(code)), 8)) : std::nullopt;
               !d) {
        lbl_taxdesc_.set_caption("[" + tax_short + " code not found?]");
    } else {
        wrong = false;
        lbl_taxdesc_.set_caption(*d);
        tdesc_ = *d;
        const frame::TaxRate& row = app().company().app_tax_tables.row(std::stoi(code));
        rates_ = row.rate;
        ncodes_ = row.ncode;
        if (recompute) {
            // Once the tax has been computed it is no longer the user's own, so a later change of
            // the net amount computes it again.
            compute_tax();
            tax_typed_ = false;
        }
    }
    wrong_.set(txt_taxcode_, wrong);
    show_line_total();
    check_ok();
}

// Follows the same sign rules as check_net: a negative tax is flagged on an invoice and made
// positive, with a note, on a credit note.
void BatchInvoiceWindow::check_tax(int level) {
    forms::TextBox& t = *txt_tax_[level];
    if (t.read_only()) return;
    const Decimal v = field_amount(t);
    bool wrong = false;
    if (opening_) {
        // The tax takes the sign of the balance's value when the line is saved.
    } else if (v < 0 && !credits_) {
        wrong = true;
        app().message_box("Can not enter a negative value.  ", "Invalid input", Icon::Exclamation);
    } else if (v < 0) {
        app().message_box("You don't need to enter a negative value when batch inputting credit notes. To help speed up "
                          "the process of entering the data, the computer will assume the 'Credit Value' and '" +
                              app().company().app_tax_short +
                              " Amount' are negative when saving/posting. The negative values you entered have been "
                              "converted to positive values.",
                          "Note", Icon::Information);
        t.set_value(Value(v.abs()));
    }
    // The flag is kept for each level by itself, so correcting one box does not clear another's
    // error.
    wrong_.set(t, wrong);
    show_line_total();
    check_ok();
}

void BatchInvoiceWindow::check_ok() {
    // Besides no field flagged, a line needs its account and description (a field not
    // yet checked is not flagged).
    const bool whole = !field_text(txt_accno_).empty() && !field_text(txt_desc_).empty();
    // Save Transaction depends on the mode, the flags and two filled boxes together, so each field
    // check and set_mode end by coming here.
    cmd_save_tran_.set_enabled((mode_ == Mode::new_line || mode_ == Mode::editing) && !wrong_.any() && whole);
}

// ---- The lines.

void BatchInvoiceWindow::clear_tran(bool read_only, bool carry) {
    // Positions 0 to 4 of carry_ stand for account, date, department, analysis code and tax code.
    // "YYNNN" keeps the account and date for the next line and clears the other three. Nothing is
    // kept when the boxes become read-only.
    auto keep = [&](int k) { return carry && !read_only && carry_[k] == 'Y'; };
    if (!keep(0)) {
        txt_accno_.set_value(Value(std::string()));
        lbl_name_.set_caption("");
        lbl_esd_.set_visible(false);
        lbl_req_.set_visible(false);
        po_required_ = false;
    }
    if (!keep(1)) {
        // An idle form shows an empty date, while a line to be entered starts with the working
        // date.
        txt_date_.set_value(read_only ? Value(Date()) : Value(batch_work_date(app())));
        lbl_day_.set_caption("");
    }
    if (!keep(2)) {
        txt_dept_.set_value(Value(read_only ? std::string() : default_dept_));
        lbl_dept_.set_caption("");
    }
    if (!keep(3)) {
        txt_sanal_.set_value(Value(std::string()));
        lbl_sanal_.set_caption("");
    }
    if (!keep(4)) {
        txt_taxcode_.set_value(Value(std::string()));
        lbl_taxdesc_.set_caption("");
        // The rates, nominal codes and description belong to the tax code and go with it, so they
        // never outlive the code they were loaded for.
        rates_ = {};
        ncodes_ = {};
        tdesc_.clear();
    }
    txt_desc_.set_value(Value(std::string()));
    txt_po_ref_.set_value(Value(std::string()));
    txt_net_.set_value(Value(Decimal(0)));
    for (forms::TextBox* x : txt_tax_) x->set_value(Value(Decimal(0)));
    tax_typed_ = false;
    // Flags are dropped for every box, carried-over ones included, so a caller that keeps values
    // has to check them again, as save_line does.
    for (forms::TextBox* t : std::initializer_list<forms::TextBox*>{&txt_accno_, &txt_date_, &txt_dept_, &txt_desc_,
                                                                    &txt_sanal_, &txt_po_ref_, &txt_net_, &txt_taxcode_,
                                                                    txt_tax_[0], txt_tax_[1], txt_tax_[2], txt_tax_[3]}) {
        t->set_read_only(read_only);
        wrong_.set(*t, false);
    }
    lbl_line_total_.set_caption("0.00");
}

// Every button's state follows from the mode, the rows and the right to add. Call it after
// batch_.lines has changed, because Batch Report and Post Batch depend on there being rows.
void BatchInvoiceWindow::set_mode(Mode m) {
    mode_ = m;
    const bool rows = !batch_.lines.empty();
    const bool entering = m == Mode::new_line || m == Mode::editing;
    for (forms::Button* b : {&cmd_find_account_, &cmd_find_date_, &cmd_find_dept_, &cmd_find_sanal_, &cmd_find_tax_})
        b->set_enabled(entering);
    // The calculator replaces the net amount and the tax, so it is offered for new lines and not
    // for stored ones being edited.
    cmd_calc_.set_enabled(m == Mode::new_line);
    switch (m) {
        case Mode::new_line:
            // While a line is open the batch can't be printed, saved or posted, since what is in
            // the boxes is not yet part of it.
            for (forms::Button* b : {&cmd_print_, &cmd_save_, &cmd_post_, &cmd_new_, &cmd_delete_}) b->set_enabled(false);
            cmd_clear_.set_enabled(true);
            break;
        case Mode::editing:
            for (forms::Button* b : {&cmd_new_, &cmd_print_, &cmd_save_, &cmd_post_}) b->set_enabled(false);
            for (forms::Button* b : {&cmd_delete_, &cmd_clear_}) b->set_enabled(true);
            break;
        case Mode::browsing:
            cmd_new_.set_enabled(may_add_);
            for (forms::Button* b : {&cmd_delete_, &cmd_clear_}) b->set_enabled(false);
            cmd_save_.set_enabled(true);
            cmd_print_.set_enabled(rows);
            // Posting needs at least one line and the right to add; saving is possible even with
            // no lines.
            cmd_post_.set_enabled(rows && may_add_);
            break;
        case Mode::view_only:
            for (forms::Button* b : {&cmd_new_, &cmd_delete_, &cmd_clear_, &cmd_save_, &cmd_post_}) b->set_enabled(false);
            cmd_print_.set_enabled(true);
            break;
    }
    check_ok();
}

void BatchInvoiceWindow::new_line() {
    // The limit is tested before the boxes are touched, so a full batch leaves the form as it was.
    if (static_cast<int>(batch_.lines.size()) >= batch_line_limit) {
        tell_batch_full(*this);
        return;
    }
    clear_tran(false, false);
    set_mode(Mode::new_line);
    // These fill in the day name and description for the default date and department. The account
    // is not checked yet, so no complaint appears before the user has typed.
    check_date();
    check_dept();
    // One past the last line, which save_line recognises as an addition: with three lines stored
    // this is 4.
    batch_line_ = static_cast<int>(batch_.lines.size()) + 1;
    app().set_focus(txt_accno_);
}

BatchLine BatchInvoiceWindow::line_of_fields() const {
    BatchLine l;
    // An opening balance carries the sign of its value, its tax the same sign.
    const int sign = credits_ || (opening_ && field_amount(txt_net_) < 0) ? -1 : 1;
    l.accno = field_text(txt_accno_);
    // An empty or unfinished date box may hold another kind of value, and an empty date is stored
    // then.
    l.tdate = txt_date_.value().kind() == Value::Kind::Date ? txt_date_.value().date() : Date();
    l.dept = field_text(txt_dept_);
    l.desc = batch_text(txt_desc_.value());
    l.sanal = field_text(txt_sanal_);
    l.po_ref = batch_text(txt_po_ref_.value());
    l.value = field_amount(txt_net_).abs().round(2) * sign;
    // Without tax, the line's tax fields keep the values a new BatchLine starts with.
    if (with_tax_) {
        l.taxcode = static_cast<int>(Decimal::val(field_text(txt_taxcode_)).to_int64());
        for (int k = 0; k < 4; ++k) l.tax[k] = field_amount(*txt_tax_[k]).abs().round(2) * sign;
        l.rate = rates_;
        l.ncode = ncodes_;
        l.tdesc = tdesc_;
    }
    return l;
}

void BatchInvoiceWindow::save_line() {
    const BatchLine l = line_of_fields();
    // A place beyond the last line means a new one. With three lines, 4 appends, while 2
    // overwrites the element at index 1.
    const bool added = batch_line_ > static_cast<int>(batch_.lines.size());
    if (added) batch_.lines.push_back(l);
    else batch_.lines[batch_line_ - 1] = l;
    save_required_ = true;
    show_rows();
    // Saving an edited line goes back to browsing, whereas a new line leads on to the next one.
    if (!added) {
        clear_tran(true, false);
        set_mode(Mode::browsing);
        return;
    }
    // When this line fills the batch, entry stops here instead of offering a line that could not
    // be stored.
    if (static_cast<int>(batch_.lines.size()) >= batch_line_limit) {
        clear();
        return;
    }
    ++batch_line_;
    clear_tran(false, true);
    // clear_tran removed the flags and po_required_ may need renewing, so a carried account is
    // looked up again. Passing true keeps its default codes from replacing the carried ones.
    if (!wrong_(txt_accno_) && !field_text(txt_accno_).empty()) check_account(true);
    check_date();
    // Loads the rates for a carried tax code without touching the amounts, which are back at zero.
    check_taxcode(false);
    set_mode(Mode::new_line);
    app().set_focus(txt_accno_);
}

void BatchInvoiceWindow::delete_line() {
    // The range test leaves the batch alone if batch_line_ is not a stored line. After the erase
    // later lines move up by one, and show_rows rebuilds the list so that row numbers match line
    // numbers again.
    const int n = batch_line_;
    if (n >= 1 && n <= static_cast<int>(batch_.lines.size())) {
        batch_.lines.erase(batch_.lines.begin() + (n - 1));
        save_required_ = true;
    }
    clear_tran(true, false);
    show_rows();
    set_mode(Mode::browsing);
    app().set_focus(list1_);
}

// Drops what is in the boxes; the batch and save_required_ are not changed.
void BatchInvoiceWindow::clear() {
    clear_tran(true, false);
    set_mode(Mode::browsing);
    app().set_focus(list1_);
}

void BatchInvoiceWindow::row_click() {
    // A click during entry is refused, because loading the row would overwrite the unsaved new
    // line.
    if (mode_ == Mode::new_line) {
        tell_new_line_expected(*this);
        return;
    }
    const int n = list1_.list_index();
    // Covers view-only batches and clicks outside the lines: no line is loaded, and the buttons
    // that act on one are turned off.
    if (mode_ == Mode::view_only || n < 1 || n > static_cast<int>(batch_.lines.size())) {
        cmd_new_.set_enabled(mode_ != Mode::view_only && may_add_);
        for (forms::Button* b : {&cmd_delete_, &cmd_clear_, &cmd_save_tran_}) b->set_enabled(false);
        return;
    }
    // The row's own values, its tax code, department and tax kept as stored.
    const BatchLine& l = batch_.lines[n - 1];
    // The boxes must be writable before the checks below run, since each returns at once on a
    // read-only box. It also resets tax_typed_, which is why that is set later.
    clear_tran(false, false);
    set_mode(Mode::editing);
    batch_line_ = n;
    txt_accno_.set_value(Value(l.accno));
    txt_date_.set_value(Value(l.tdate));
    txt_dept_.set_value(Value(l.dept));
    txt_desc_.set_value(Value(l.desc));
    txt_sanal_.set_value(Value(l.sanal));
    txt_po_ref_.set_value(Value(l.po_ref));
    // The sign is shown for opening balances alone; for the other kinds line_of_fields puts it
    // back on saving.
    txt_net_.set_value(Value(opening_ ? l.value : l.value.abs()));
    txt_taxcode_.set_value(Value(with_tax_ ? std::to_string(l.taxcode) : std::string()));
    for (int k = 0; k < 4; ++k) txt_tax_[k]->set_value(Value(l.tax[k].abs()));
    // Treats the stored tax as typed, so a changed net amount does not replace it. Entering the
    // tax code again does compute it afresh.
    tax_typed_ = true;
    // True keeps the account's default tax code, department and analysis code from replacing those
    // of the row.
    check_account(true);
    check_date();
    check_dept();
    check_sanal();
    check_taxcode(false);
    // These come after check_taxcode, which has just loaded the company table's present rates. The
    // line's own are put back over them, so saving it unchanged does not alter them.
    rates_ = l.rate;
    ncodes_ = l.ncode;
    tdesc_ = l.tdesc;
    show_line_total();
    app().set_focus(txt_accno_);
}

// ---- The batch.

bool BatchInvoiceWindow::save_batch() {
    // The button is off during the save, so it can't be pressed twice, and comes back on only if
    // the save fails.
    cmd_save_.set_enabled(false);
    if (!save_batch_shown(*this, batch_)) {
        cmd_save_.set_enabled(true);
        return false;
    }
    save_required_ = false;
    return true;
}

void BatchInvoiceWindow::ask_save() {
    // save_required_ is set by save_line and delete_line and cleared by a successful save or
    // posting, so it tells whether there is anything to ask about.
    ask_save_batch(*this, batch_, save_required_);
}

void BatchInvoiceWindow::post_batch() {
    if (!post_batch_shown(*this, batch_, confirm_post_,
                          [this](const frame::Book& c, Batch& b) { return post(c, b); }))
        return;
    // Cleared before the window is released, so a posted batch does not count as having unsaved
    // changes.
    save_required_ = false;
    Release();
}

void BatchInvoiceWindow::print_report() {
    const std::string title = posting_code() + " Batch " + text::trim(batch_.bcode) +
                              (opening_ ? " (Opening Balances)" : credits_ ? " (Credit Notes)" : " (Invoices)");
    // The rows without their order reference: columns 1 to 54 and 70 to 107.
    auto cut = [](const std::string& r) { return text::substr(r, 0, 54) + text::substr(r, 69, 38); };
    std::vector<std::string> lines;
    // The report takes its rows from the list, so it shows amounts with the same signs and format
    // as the screen.
    for (const std::string& r : list1_.rows()) lines.push_back(cut(r));
    lines.push_back("");
    lines.push_back(frame::fixed("Created on " + header_.cdate.caption(), 26) +
                    frame::fixed("Posted on " + header_.pdate.caption(), 26) + "Total value " + header_.total.caption());
    lines.push_back(frame::fixed("Created by " + header_.cwho.caption(), 26) +
                    frame::fixed("Posted by " + header_.pwho.caption(), 26) + "Transctins  " + header_.count.caption());
    const std::string h = heading(app().company().app_tax_short, ledger_.heading_codes);
    // The 3 added to the row count stands for the blank line and the two lines of dates, names and
    // totals below the rows; it must change if they do. The heading goes through the same cut as
    // the rows, so the columns stay aligned.
    frame::print_list(ctx(), title, cut(h), static_cast<int>(list1_.rows().size()) + 3, static_cast<int>(h.size()),
                      lines);
}

}  // namespace acc::sales
