// The payment types in the code maintenance window: sales types ("P", money received)
// and purchase types ("Y", money paid) in two lists of one window. Each names the
// nominal bank or cash account its payments go to and whether it is actual cash; a
// sales type may also name the commission charge and liability accounts with a rate
// and a fixed fee. No two of a type's three accounts are the same account.
#include "company/codes/code_tables.h"

#include "data/settings_slots.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_run.h"
#include "nominal/nl_proc.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace {

// list_row pads its text to these columns, so headings and rows must change together. In the sales
// heading the fee ends at column 38 (8 + 24 + 6), the percentage at 44, and the bank account
// follows two blanks later.
constexpr const char* sales_heading = "Code    Description                Fee Comm%  Bank A/c. Expense   Liability";
constexpr const char* purchase_heading = "Code    Description                   Bank A/c.  Cash";

// Ties the controls of one account together, so that one set of methods can serve all three
// accounts.
struct AccountBox {
    const char* box;
    const char* name;    // the label beside the box that shows the account's name
    const char* finder;  // its "F" button
    const char* what;    // in the clash messages
};
// Indexed by the Account values bank, charge and liability. clash_order below and the two arrays
// in find_account use the same index, so a new or moved row has to be matched in all of them.
constexpr AccountBox account_boxes[] = {
    {"txt_bank", "lbl_bank_name", "cmd_find_bank", "Bank"},
    {"txt_charge", "lbl_charge_name", "cmd_find_charge", "Commission Charge"},
    {"txt_liability", "lbl_liability_name", "cmd_find_liability", "Commission Liability"},
};
// The order in which an account is compared with the two others.
constexpr int clash_order[3][2] = {{1, 2}, {0, 2}, {0, 1}};

// The boxes that can carry an error mark. check_ok goes through this list, so a box left out of it
// could be marked without closing Save.
const char* const checked_boxes[] = {"cbo_type", "txt_code", "txt_bank", "txt_charge",
                                     "txt_liability", "txt_rate", "txt_cash", "txt_fee"};

}  // namespace

// The settings start from sales types, "P". What differs for purchase types is supplied elsewhere:
// code_uses has their tables, and the constructor adds their list.
CodeType payment_type() {
    CodeType t;
    t.type = "P";
    t.window = "setup_payment_type";
    t.caption = "Setup  -  Payment Type Codes";
    t.hint = "Left click on any payment type code to select.";
    t.heading = sales_heading;
    t.list_title = "Payment types for Sales:";
    t.lock_message = "Could not lock this payment type record.";
    t.in_use_message = "Payment code already in use, please use another.  ";
    t.empty_message = "Can not save, you need to enter a payment code.  ";
    t.empty_icon = forms::Icon::Exclamation;
    t.delete_question = "Do you really want to delete this payment type code?  ";
    t.ok_question = "Save payment type details?  ";
    t.noun = "payment type";
    t.change_window = "setup_payment_type_code";
    t.copy_from = false;
    t.row_width = 79;
    // Sales types; the purchase types' tables are in code_uses.
    t.uses = {{"sl_th", "th_ptype"}, {"ac_bt", "bt_pmeth"}};
    return t;
}

setup_payment_type::setup_payment_type() : CodeWindow("setup_payment_type", payment_type()) {
    get<forms::ListBox>("lst_codes").set_column_widths({});
    (*this)["lbl_name"].set_caption("Desc.");
    add<forms::Label>("lbl_purchases", "Payment types for Purchases:");
    auto& purchases = add<forms::ListBox>("lst_purchases");
    purchases.set_heading(purchase_heading);
    // The type is passed with the click, because both lists share one set of boxes and the row
    // alone does not tell which kind it is.
    purchases.on_click = [this, &purchases] { select_row(purchases, purchases.list_index(), "Y"); };
    // Pointing at the list takes the focus only while nothing is being edited and this window is
    // in front. Otherwise moving the mouse would pull the user out of a box.
    purchases.on_mouse_enter = [this, &purchases] {
        if (purchases.enabled() && !editing() && runtime().front() == this) runtime().set_focus(purchases);
    };
    add<forms::Label>("lbl_type", "Type");
    auto& type = add<forms::ComboBox>("cbo_type");
    // The order of the items counts: check_type and show_record take position 1 as sales and 2 as
    // purchases, and 0 means nothing is chosen.
    type.add_item("Sales    ", Value(Decimal(1)));
    type.add_item("Purchases", Value(Decimal(2)));
    // This check and the ones below return true even when the input is wrong. The user may leave
    // the box, but its mark keeps Save closed until it is put right.
    type.on_valid = [this] {
        if (!(*this)["cbo_type"].read_only()) check_type();
        return true;
    };
    add<forms::Label>("lbl_cash", "Cash");
    add<forms::Label>("lbl_cash_note", "(till, petty cash, float, etc.)");
    auto& cash = add<forms::TextBox>("txt_cash");
    cash.set_format("!");
    cash.set_max_length(1);
    cash.on_valid = [this] {
        if (!(*this)["txt_cash"].read_only()) check_cash();
        return true;
    };
    // Builds the controls of one account from its table row. Label names come from the box name
    // without its first four characters: "txt_bank" gives "lbl_bank", and "lbl_bank_note" when
    // there is a note.
    auto account_row = [this](int a, const char* label, const char* note) {
        const AccountBox& ab = account_boxes[a];
        add<forms::Label>(std::string("lbl_") + (ab.box + 4), label);
        if (note) add<forms::Label>(std::string("lbl_") + (ab.box + 4) + "_note", note);
        auto& box = add<forms::TextBox>(ab.box);
        box.set_max_length(8);
        // The index is captured by value, because this handler runs long after account_row has
        // returned.
        box.on_valid = [this, a] {
            if (!(*this)[account_boxes[a].box].read_only()) check_account(static_cast<Account>(a));
            return true;
        };
        add<forms::Button>(ab.finder, "F").on_click = [this, a] { find_account(static_cast<Account>(a)); };
        add<forms::Label>(ab.name, "");
    };
    account_row(bank, "Bank", nullptr);
    // The commission boxes of sales types, under their block title.
    add<forms::Label>("lbl_block", "  Sales Payment Types Only:");
    add<forms::CheckBox>("chk_refund", "Do NOT apply commission/fee to refunds");
    account_row(charge, "Expn.", "(commission charge, if any)");
    account_row(liability, "Liab.", nullptr);
    add<forms::Label>("lbl_rate", "Com.");
    auto& rate = add<forms::TextBox>("txt_rate");
    rate.set_input_mask("999.99");
    rate.on_valid = [this] {
        if (!(*this)["txt_rate"].read_only())
            check_amount("txt_rate", "Can not have a negative value as the commission charge %.   ");
        return true;
    };
    add<forms::Label>("lbl_rate_pct", "%");
    add<forms::Label>("lbl_fee", "Fee");
    add<forms::Label>("lbl_fee_note", "(fixed ftransaction fee, if any)");
    auto& fee = add<forms::TextBox>("txt_fee");
    fee.set_input_mask("999999.99");
    fee.on_valid = [this] {
        if (!(*this)["txt_fee"].read_only())
            check_amount("txt_fee", "Can not have a negative value as the commission fixed fee.  ");
        return true;
    };
    add<forms::Label>("lbl_note",
                      "If no account code is specified for the commission charge, no postings will be made into the "
                      "ledger in respect of commission charges.  Regardless of whether a commission rate has been "
                      "specified.");
    // read_defaults and check_account read these two tables. Both first test that the table is
    // open.
    extra_tables = {"ac_st", "nl_ac"};
    // The type comes first because the default bank account, the open commission boxes and the
    // test for a code already in use all depend on it.
    first_new_box = "cbo_type";
}

bool setup_payment_type::Init() {
    runtime().formpos(*this);
    const std::string nl = nominal::nl_short_name(app());
    (*this)["txt_bank"].set_help_text(nl + " account code for bank account:");
    (*this)["txt_charge"].set_help_text(nl + " account code for commission charge:");
    (*this)["txt_liability"].set_help_text(nl + " account code for commission liability:");
    read_defaults();
    return CodeWindow::Init();
}

// The default accounts of new sales and purchase types, kept by the nominal ledger
// settings as internal account numbers.
void setup_payment_type::read_defaults() {
    // Cleared first, so a setting that can not be read leaves an empty default and not the one
    // from the last reading.
    default_sales_.clear();
    default_purchases_.clear();
    if (!session().is_open("ac_st")) return;
    db::Cursor& st = session().get("ac_st");
    if (st.go(data::ac_st::sales_payment_account))
        default_sales_ = text::left(st.text(data::ac_st::sales_payment_account.field_name()), 8);
    if (st.go(data::ac_st::purchase_payment_account))
        default_purchases_ = text::left(st.text(data::ac_st::purchase_payment_account.field_name()), 8);
}

bool setup_payment_type::sales() const { return current_type() == "P"; }

// Turns a stored internal account number into the account code the user sees; write_more does the
// reverse. A blank number gives an empty text without a lookup.
std::string setup_payment_type::accno(const std::string& ncode) {
    return text::trim(ncode).empty() ? std::string() : text::trim(nominal::get_nl_accno(ctx(), ncode));
}

std::string setup_payment_type::account_code(const char* box) const { return text::trim(box_text(box)); }

// Sales and purchase types are held by different tables, so the answer follows the kind now
// selected.
std::vector<CodeUse> setup_payment_type::code_uses() const {
    if (sales()) return code_type().uses;
    return {{"pl_th", "th_ptype"}, {"pl_ac", "ac_pmcode"}, {"pl_ra", "ra_pmcode"}};
}

// The kind is read from the record, not from the current selection, since both lists are filled
// whatever is selected. Purchase rows end with "Y" when cd_value is 1, the mark for actual cash.
std::string setup_payment_type::list_row(db::Cursor& cd) {
    const std::string bank_ac = text::pad_right(accno(cd.text("cd_ncode1")), 8);
    if (cd.text("cd_type") == "Y")
        return cd.text("cd_code") + text::pad_right(text::left(cd.text("cd_desc"), 30), 30) + bank_ac + "   " +
               (cd.number("cd_value") == Decimal(1) ? "Y" : "");
    return cd.text("cd_code") + text::pad_right(text::left(cd.text("cd_desc"), 24), 24) + cd.number("cd_amount").str(6, 2) +
           cd.number("cd_rate").str(6, 2) + "  " + bank_ac + "  " + text::pad_right(accno(cd.text("cd_ncode2")), 8) +
           "  " + text::pad_right(accno(cd.text("cd_ncode3")), 8);
}

// The rows of both kinds come from the same table, told apart by the type letter.
void setup_payment_type::fill_lists() {
    fill_list(get<forms::ListBox>("lst_codes"), "P");
    fill_list(get<forms::ListBox>("lst_purchases"), "Y");
}

void setup_payment_type::clear_more() {
    // Position 0 means that no kind is chosen. The marks are removed at the end, so errors of the
    // last code do not keep Save closed.
    get<forms::ComboBox>("cbo_type").set_list_index(0);
    (*this)["txt_cash"].set_value(Value(std::string(" ")));
    for (const AccountBox& ab : account_boxes) {
        (*this)[ab.box].set_value(Value(std::string(8, ' ')));
        (*this)[ab.name].set_caption("");
    }
    (*this)["txt_rate"].set_value(Value(Decimal(0).with_scale(2)));
    (*this)["txt_fee"].set_value(Value(Decimal(0).with_scale(2)));
    (*this)["chk_refund"].set_value(Value(Decimal(0)));
    for (const char* b : checked_boxes) mark(b, false);
}

// Fills the boxes from the record. For a purchase type the commission boxes are set to blank or
// zero without reading those fields, so nothing from a sales type shown earlier stays behind.
void setup_payment_type::show_record(db::Cursor& cd) {
    const bool is_sales = cd.text("cd_type") == "P";
    get<forms::ComboBox>("cbo_type").set_list_index(is_sales ? 1 : 2);
    (*this)["txt_cash"].set_value(Value(std::string(cd.number("cd_value") == Decimal(0) ? "N" : "Y")));
    (*this)["txt_bank"].set_value(Value(text::pad_right(accno(cd.text("cd_ncode1")), 8)));
    (*this)["txt_charge"].set_value(Value(text::pad_right(is_sales ? accno(cd.text("cd_ncode2")) : "", 8)));
    (*this)["txt_liability"].set_value(Value(text::pad_right(is_sales ? accno(cd.text("cd_ncode3")) : "", 8)));
    (*this)["txt_rate"].set_value(Value(is_sales ? cd.number("cd_rate").with_scale(2) : Decimal(0).with_scale(2)));
    (*this)["txt_fee"].set_value(Value(is_sales ? cd.number("cd_amount").with_scale(2) : Decimal(0).with_scale(2)));
    (*this)["chk_refund"].set_value(Value(Decimal(is_sales && cd.number("cd_rate1") == Decimal(1) ? 1 : 0)));
    // The account names are left blank here; check_account fills them in when after_select runs.
    for (const AccountBox& ab : account_boxes) (*this)[ab.name].set_caption("");
}

// Which boxes are open: a new type opens every box (the Type box's check then closes
// the commission boxes of a purchase type); a selected one its description, cash and
// bank, and for a sales type the commission boxes.
void setup_payment_type::open_more(bool open, bool is_new) {
    // A new type has no kind yet, so its commission boxes open whatever was selected before. For a
    // selected code, sales() needs the current type to be set already.
    const bool commission = open && (is_new || sales());
    (*this)["cbo_type"].set_read_only(!(open && is_new));
    for (const char* b : {"txt_cash", "txt_bank"}) (*this)[b].set_read_only(!open);
    for (const char* b : {"txt_charge", "txt_liability", "txt_rate", "txt_fee"}) (*this)[b].set_read_only(!commission);
    (*this)["chk_refund"].set_enabled(commission);
    (*this)["cmd_find_bank"].set_enabled(open);
    (*this)["cmd_find_charge"].set_enabled(commission);
    (*this)["cmd_find_liability"].set_enabled(commission);
    (*this)["lst_purchases"].set_enabled(!is_new);
    (*this)["cmd_ok"].set_enabled(!is_new);
    for (const char* b : checked_boxes) mark(b, false);
    // A new type starts without a kind, with cash at "N" and no accounts. The defaults are read
    // again here, so a change in the ledger settings is picked up for the next new type.
    if (is_new) {
        read_defaults();
        // The empty type is the sign that no kind is chosen; check_code and save_data both test
        // for it.
        set_current_type("");
        (*this)["txt_cash"].set_value(Value(std::string("N")));
        for (const AccountBox& ab : account_boxes) (*this)[ab.box].set_value(Value(std::string()));
    }
}

// Runs the account checks on the stored accounts at once. They fill in the names, and an account
// that is no longer found is marked straight away. A purchase type has its bank account checked
// and no more.
void setup_payment_type::after_select(db::Cursor&) {
    if (!may_change()) return;
    check_account(bank);
    if (sales()) {
        check_account(charge);
        check_account(liability);
    }
    check_ok();
}

// One marked box is enough to close both Save and New. The checks call this after they have set or
// cleared their own mark.
void setup_payment_type::check_ok() {
    bool any = false;
    for (const char* b : checked_boxes) any = any || marked(b);
    (*this)["cmd_save"].set_enabled(!any && may_change());
    (*this)["cmd_new"].set_enabled(!any && may_change());
}

bool setup_payment_type::check_code() {
    // Before a kind is chosen the code is not tested: the kind's check tests it.
    if (current_type().empty()) {
        // Without a kind there is no type letter to look the code up under, so all that can be
        // tested is that something was entered.
        mark("txt_code", code_text().empty());
        check_ok();
        return !code_text().empty();
    }
    const bool ok = CodeWindow::check_code();
    // The base check may have changed the mark on the code, so the buttons are worked out again.
    check_ok();
    return ok;
}

// Choosing the kind sets the rest of the form: the type letter first, then the commission boxes,
// the default bank account, and last the code, which can now be looked up.
void setup_payment_type::check_type() {
    mark("cbo_type", false);
    const int kind = get<forms::ComboBox>("cbo_type").list_index();
    if (kind == 0) {
        mark("cbo_type", true);
        app().message_box("You must state whether this payment type is for sales or purchases.  ", "Input required",
                          forms::Icon::Exclamation);
    }
    // Must come before check_code below. With an empty type that check would test for a blank code
    // and nothing else.
    set_current_type(kind == 1 ? "P" : kind == 2 ? "Y" : "");
    const bool commission = kind == 1;
    for (const char* b : {"txt_charge", "txt_liability", "txt_rate", "txt_fee"}) (*this)[b].set_read_only(!commission);
    (*this)["chk_refund"].set_enabled(commission);
    (*this)["cmd_find_charge"].set_enabled(commission);
    (*this)["cmd_find_liability"].set_enabled(commission);
    // Values typed while the boxes were open are removed along with their marks. A mark left on a
    // closed box would keep Save shut with no way to put it right. Clearing comes before the bank
    // check, so the bank is not compared with accounts that no longer apply.
    if (!commission) {
        for (const char* b : {"txt_charge", "txt_liability"}) {
            (*this)[b].set_value(Value(std::string()));
            mark(b, false);
        }
        (*this)["lbl_charge_name"].set_caption("");
        (*this)["lbl_liability_name"].set_caption("");
        (*this)["txt_rate"].set_value(Value(Decimal(0).with_scale(2)));
        (*this)["txt_fee"].set_value(Value(Decimal(0).with_scale(2)));
        (*this)["chk_refund"].set_value(Value(Decimal(0)));
        mark("txt_rate", false);
        mark("txt_fee", false);
    }
    (*this)["txt_bank"].set_value(Value(accno(commission ? default_sales_ : default_purchases_)));
    // The bank box has just been given the default for this kind, replacing what was there, so its
    // name and mark are worked out afresh.
    check_account(bank);
    if (!code_text().empty()) check_code();
    check_ok();
}

// Ends in one of four ways: empty, not found, the same as another account, or good. The mark is
// taken off at the start and set again for the first three, except that the two commission
// accounts may be empty.
void setup_payment_type::check_account(Account a) {
    const AccountBox& ab = account_boxes[a];
    mark(ab.box, false);
    const std::string code = account_code(ab.box);
    auto& name = (*this)[ab.name];
    if (code.empty()) {
        // The bank account is the one that must be given. An empty commission account simply shows
        // no name.
        name.set_caption(a == bank ? "[required!]" : "");
        if (a == bank) mark(ab.box, true);
        check_ok();
        return;
    }
    // Stays empty when nl_ac is not open, so an account then shows as not found instead of passing
    // untested.
    std::optional<std::string> found;
    if (session().is_open("nl_ac")) {
        db::Cursor& ac = session().get("nl_ac");
        ac.set_order(1);
        // Account codes are stored padded to 8, so the search key is padded too: "1200" is looked
        // up with four blanks after it.
        if (ac.seek_exact(text::pad_right(code, 8))) found = text::trim(ac.text("ac_desc"));
    }
    if (!found) {
        name.set_caption("[code not found?]");
        mark(ab.box, true);
        check_ok();
        return;
    }
    name.set_caption(*found);
    // Compares with the two other boxes in the order of clash_order; for the commission charge
    // that is the bank, then the liability. The box being checked gets the mark, and the loop
    // stops at the first clash so that one message appears.
    for (int other : clash_order[a]) {
        if (account_code(account_boxes[other].box) != code) continue;
        mark(ab.box, true);
        app().message_box(app().company().app_nl + " " + ab.what + " account cannot be the same as the " +
                              account_boxes[other].what + " account.  ",
                          "Invalid input", forms::Icon::Exclamation);
        break;
    }
    check_ok();
}

// Only a number below zero is marked. A blank or unreadable amount passes, and write_more saves it
// as 0.
void setup_payment_type::check_amount(const char* box, const std::string& message) {
    const auto n = typed_number((*this)[box].value());
    const bool negative = n && *n < Decimal(0);
    mark(box, negative);
    if (negative) app().message_box(message, "Invalid input", forms::Icon::Exclamation);
    check_ok();
}

// A small "y" or "n" is accepted, while a blank is refused: the question has to be answered.
void setup_payment_type::check_cash() {
    const std::string cash = text::upper(text::trim(box_text("txt_cash")));
    const bool ok = cash == "Y" || cash == "N";
    mark("txt_cash", !ok);
    if (!ok)
        app().message_box("Is this payment method actual cash?\n\nPerhaps cash kept in a till, or petty "
                          "cash tin, or perhaps a float?  You must answer 'Y' if it is cash, otherwise "
                          "answer 'N'.      ",
                          "Invalid input", forms::Icon::Exclamation);
    check_ok();
}

// Opens the account finder with a filter for this account and puts the chosen code in the box. An
// empty answer leaves the box as it was.
void setup_payment_type::find_account(Account a) {
    static const char* filters[] = {"C", "1", "CL"};
    static const char* next[] = {nullptr, "txt_liability", "txt_rate"};
    const Value got = runtime().call("find_nominal", {Value(std::string(filters[a]))});
    const std::string code = got.kind() == Value::Kind::Text ? text::trim(got.text()) : std::string();
    if (code.empty()) return;
    auto& box = (*this)[account_boxes[a].box];
    box.set_value(Value(code));
    // The code was put in by the program, so the check is called here instead of waiting for the
    // user to leave the box.
    check_account(a);
    // Goes on from charge to liability and from liability to the rate; after the bank account the
    // focus stays on the bank box.
    runtime().set_focus(next[a] ? (*this)[next[a]] : box);
}

// Catches a new type whose kind was never chosen, since it would have no type letter to be saved
// under. When the code is empty as well, the base window's own save deals with it.
bool setup_payment_type::save_data() {
    if (new_record_ && current_type().empty() && !code_text().empty()) {
        mark("cbo_type", true);
        check_ok();
        app().message_box("You must state whether this payment type is for sales or purchases.  ", "Input required",
                          forms::Icon::Exclamation);
        return false;
    }
    return CodeWindow::save_data();
}

// Adds this window's fields to those to be saved. For a purchase type the commission fields are
// written as blank or zero whatever the boxes hold, so they stay clear in the record.
void setup_payment_type::write_more(std::vector<db::Assignment>& values, bool) {
    const bool is_sales = sales();
    // Account codes are stored as internal account numbers, the form accno reads back. An empty
    // box is stored as an empty text without a lookup.
    auto ncode = [this](const char* box) {
        const std::string code = account_code(box);
        return code.empty() ? std::string() : nominal::get_nl_ncode(ctx(), code);
    };
    const Decimal rate = is_sales ? typed_number((*this)["txt_rate"].value()).value_or(Decimal(0)) : Decimal(0);
    const Decimal fee = is_sales ? typed_number((*this)["txt_fee"].value()).value_or(Decimal(0)) : Decimal(0);
    const bool refund = is_sales && static_cast<forms::CheckBox&>((*this)["chk_refund"]).checked();
    // An answer other than "Y" is stored as 0, not cash.
    values.emplace_back("cd_value", Value(Decimal(text::upper(text::trim(box_text("txt_cash"))) == "Y" ? 1 : 0)));
    values.emplace_back("cd_ncode1", Value(ncode("txt_bank")));
    values.emplace_back("cd_ncode2", Value(is_sales ? ncode("txt_charge") : std::string()));
    values.emplace_back("cd_ncode3", Value(is_sales ? ncode("txt_liability") : std::string()));
    // Set to 1 when commission and fee are not to be applied to refunds; show_record ticks the box
    // again from this value.
    values.emplace_back("cd_rate1", Value(Decimal(refund ? 1 : 0)));
    values.emplace_back("cd_rate", Value(rate));
    values.emplace_back("cd_amount", Value(fee));
}

// Both lists in one print, each under its title and column caption.
void setup_payment_type::print() {
    std::vector<std::string> lines{"Payment types for Sales:", "", sales_heading};
    // The rows are taken from the lists as shown, so the print matches the window and the table is
    // not read again. Their padding keeps them under the headings.
    for (const auto& r : get<forms::ListBox>("lst_codes").rows()) lines.push_back(r);
    lines.insert(lines.end(), {"", "", "Payment types for Purchases:", "", purchase_heading});
    for (const auto& r : get<forms::ListBox>("lst_purchases").rows()) lines.push_back(r);
    frame::print_list(ctx(), caption(), "", static_cast<int>(lines.size()), 89, lines);
}

}  // namespace acc::company
