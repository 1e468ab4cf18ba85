// The payment types in the code maintenance window: sales types ("P", money received)
// and purchase types ("Y", money paid) in two lists of one window. Each names the
// nominal bank or cash account its payments go to and whether it is actual cash; a
// sales type may also name the commission charge and liability accounts with a rate
// and a fixed fee. No two of a type's three accounts are the same account.
#include "company/windows/codes/code_tables.h"

#include "data/settings_slots.h"
#include "data/tables_nl.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_run.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace {

// The captions are spaced by hand to stand over the columns list_row builds, and print uses them
// too. A column width changed there has to be changed here as well.
constexpr const char* sales_heading = "Code    Description                Fee Comm%  Bank A/c. Expense   Liability";
constexpr const char* purchase_heading = "Code    Description                   Bank A/c.  Cash";

// The names of an account's box, the label beside it that shows the account's name,
// and its "F" button; and what the clash messages call it.
struct AccountBox {
    const char* box;
    const char* name;
    const char* finder;
    const char* what;
};
// The table is indexed by Account, so its entries must stay in the order bank, charge, liability.
// The numbers in clash_order and the filters in find_account follow the same order.
constexpr AccountBox account_boxes[] = {
    {"txt_bank", "lbl_bank_name", "cmd_find_bank", "Bank"},
    {"txt_charge", "lbl_charge_name", "cmd_find_charge", "Commission Charge"},
    {"txt_liability", "lbl_liability_name", "cmd_find_liability", "Commission Liability"},
};
// The order in which an account is compared with the two others.
constexpr int clash_order[3][2] = {{1, 2}, {0, 2}, {0, 1}};

}  // namespace

// The window starts from the sales type "P". The purchase type "Y" shares these texts and differs
// where the code asks for the current type: in code_uses, the boxes opened and the fields written.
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

// The account rows are made inside the initializer list, before the later members exist. That
// works because their handlers keep only `this` and the account's index, and look the box up when
// the event comes.
setup_payment_type::setup_payment_type()
    : CodeWindow("setup_payment_type", payment_type()),
      lbl_purchases_(add<forms::Label>("lbl_purchases", "Payment types for Purchases:")),
      lst_purchases_(add<forms::ListBox>("lst_purchases")),
      lbl_type_(add<forms::Label>("lbl_type", "Type")),
      cbo_type_(add<forms::ComboBox>("cbo_type")),
      lbl_cash_(add<forms::Label>("lbl_cash", "Cash")),
      lbl_cash_note_(add<forms::Label>("lbl_cash_note", "(till, petty cash, float, etc.)")),
      txt_cash_(add<forms::TextBox>("txt_cash")),
      bank_(add_account_row(bank, "Bank", nullptr)),
      // The commission boxes of sales types, under their block title.
      lbl_block_(add<forms::Label>("lbl_block", "  Sales Payment Types Only:")),
      chk_refund_(add<forms::CheckBox>("chk_refund", "Do NOT apply commission/fee to refunds")),
      charge_(add_account_row(charge, "Expn.", "(commission charge, if any)")),
      liability_(add_account_row(liability, "Liab.", nullptr)),
      lbl_rate_(add<forms::Label>("lbl_rate", "Com.")),
      txt_rate_(add<forms::TextBox>("txt_rate")),
      lbl_rate_pct_(add<forms::Label>("lbl_rate_pct", "%")),
      lbl_fee_(add<forms::Label>("lbl_fee", "Fee")),
      lbl_fee_note_(add<forms::Label>("lbl_fee_note", "(fixed ftransaction fee, if any)")),
      txt_fee_(add<forms::TextBox>("txt_fee")),
      lbl_note_(add<forms::Label>(
          "lbl_note",
          "If no account code is specified for the commission charge, no postings will be made into the "
          "ledger in respect of commission charges.  Regardless of whether a commission rate has been "
          "specified.")) {
    lst_codes_.set_column_widths({});
    lbl_name_.set_caption("Desc.");
    lst_purchases_.set_heading(purchase_heading);
    // A click here selects under type "Y"; from then on sales() is what tells the two lists'
    // records apart.
    lst_purchases_.on_click = [this] { select_row(lst_purchases_, lst_purchases_.list_index(), "Y"); };
    lst_purchases_.on_mouse_enter = [this] {
        // The focus follows the mouse only while nothing is being edited and this window is in
        // front; otherwise a passing mouse would pull the focus out of a box half filled in.
        if (lst_purchases_.enabled() && !editing() && runtime().front() == this) runtime().set_focus(lst_purchases_);
    };
    cbo_type_.add_item("Sales    ", Value(Decimal(1)));
    cbo_type_.add_item("Purchases", Value(Decimal(2)));
    // The handlers of this window's own boxes return true even for a bad entry, so the user can
    // leave the box. The entry is held back by its mark instead, which keeps Save disabled through
    // check_ok.
    cbo_type_.on_valid = [this] {
        if (!cbo_type_.read_only()) check_type();
        return true;
    };
    txt_cash_.set_format("!");
    txt_cash_.set_max_length(1);
    txt_cash_.on_valid = [this] {
        if (!txt_cash_.read_only()) check_cash();
        return true;
    };
    txt_rate_.set_input_mask("999.99");
    txt_rate_.on_valid = [this] {
        if (!txt_rate_.read_only())
            check_amount(txt_rate_, "Can not have a negative value as the commission charge %.   ");
        return true;
    };
    txt_fee_.set_input_mask("999999.99");
    txt_fee_.on_valid = [this] {
        if (!txt_fee_.read_only()) check_amount(txt_fee_, "Can not have a negative value as the commission fixed fee.  ");
        return true;
    };
    // The settings table gives the default accounts and the nominal accounts give the names. Both
    // are tested with is_open before use, so the window also works without them, with no defaults
    // and no account found.
    extra_tables = {"ac_st", "nl_ac"};
    // A new record starts at the type, since check_type decides the default bank account, the open
    // boxes and the type under which the code is tested.
    first_new_box = &cbo_type_;
}

// An account's caption (and note), its box, its "F" button and the label of its name.
setup_payment_type::AccountRow setup_payment_type::add_account_row(Account a, const char* label, const char* note) {
    const AccountBox& ab = account_boxes[a];
    // Adding 4 skips the "txt_" of the box's name: "txt_bank" gives the caption "lbl_bank", and a
    // note beside "txt_charge" is "lbl_charge_note". A box name in the table must keep that
    // four-character prefix.
    add<forms::Label>(std::string("lbl_") + (ab.box + 4), label);
    if (note) add<forms::Label>(std::string("lbl_") + (ab.box + 4) + "_note", note);
    AccountRow row;
    row.box = &add<forms::TextBox>(ab.box);
    row.box->set_max_length(8);
    row.box->on_valid = [this, a] {
        // A read-only box is not checked, so passing through the closed commission boxes of a
        // purchase type raises no message.
        if (!account(a).box->read_only()) check_account(a);
        return true;
    };
    row.finder = &add<forms::Button>(ab.finder, "F");
    row.finder->on_click = [this, a] { find_account(a); };
    row.name = &add<forms::Label>(ab.name, "");
    return row;
}

// The index is a plain int so that loops over the three accounts can use it; a value other than
// bank or charge gives the liability row.
setup_payment_type::AccountRow& setup_payment_type::account(int a) {
    return a == bank ? bank_ : a == charge ? charge_ : liability_;
}

// These are the controls whose marks count. check_ok looks at no others, and clear_more and
// open_more reset exactly these, so a new box with a check of its own has to be added here.
std::array<forms::Control*, 8> setup_payment_type::checked_boxes() {
    return {&cbo_type_, &txt_code_, bank_.box, charge_.box, liability_.box, &txt_rate_, &txt_cash_, &txt_fee_};
}

bool setup_payment_type::Init() {
    runtime().formpos(*this);
    const std::string nl = nominal::nl_short_name(app());
    bank_.box->set_help_text(nl + " account code for bank account:");
    charge_.box->set_help_text(nl + " account code for commission charge:");
    liability_.box->set_help_text(nl + " account code for commission liability:");
    read_defaults();
    return CodeWindow::Init();
}

// The default accounts of new sales and purchase types, kept by the nominal ledger
// settings as internal account numbers.
void setup_payment_type::read_defaults() {
    // The old values go first, so a setting that is missing now leaves its default empty instead
    // of keeping the one read before. An empty default later gives an empty bank box, which
    // check_account marks as required.
    default_sales_.clear();
    default_purchases_.clear();
    if (!session().is_open("ac_st")) return;
    db::Cursor& st = session().get("ac_st");
    if (st.go(data::ac_st::sales_payment_account))
        default_sales_ = text::left(st.text(data::ac_st::sales_payment_account.field_name()), 8);
    if (st.go(data::ac_st::purchase_payment_account))
        default_purchases_ = text::left(st.text(data::ac_st::purchase_payment_account.field_name()), 8);
}

// Before a type is chosen the current type is empty, and that counts as not sales.
bool setup_payment_type::sales() const { return current_type() == "P"; }

// Records hold internal account numbers while the boxes and lists show the visible codes. This
// turns the first into the second; write_more goes the other way. A blank number gives an empty
// text without a lookup.
std::string setup_payment_type::accno(const std::string& ncode) {
    return text::trim(ncode).empty() ? std::string() : text::trim(nominal::get_nl_accno(ctx(), ncode));
}

// Boxes may hold codes padded to eight characters or typed without padding; trimming makes "1200
// " and "1200" compare as equal.
std::string setup_payment_type::account_code(const forms::TextBox& box) const { return text::trim(box_text(box)); }

// The tables searched depend on the current type: sales types use the list set in payment_type,
// purchase types these three fields.
std::vector<CodeUse> setup_payment_type::code_uses() const {
    if (sales()) return code_type().uses;
    return {{"pl_th", "th_ptype"}, {"pl_ac", "ac_pmcode"}, {"pl_ra", "ra_pmcode"}};
}

std::string setup_payment_type::list_row(db::Cursor& cd) {
    const std::string bank_ac = text::pad_right(accno(cd.text("cd_ncode1")), 8);
    if (cd.text("cd_type") == "Y")
        return cd.text("cd_code") + text::pad_right(text::left(cd.text("cd_desc"), 30), 30) + bank_ac + "   " +
               (cd.number("cd_value") == Decimal(1) ? "Y" : "");
    return cd.text("cd_code") + text::pad_right(text::left(cd.text("cd_desc"), 24), 24) + cd.number("cd_amount").str(6, 2) +
           cd.number("cd_rate").str(6, 2) + "  " + bank_ac + "  " + text::pad_right(accno(cd.text("cd_ncode2")), 8) +
           "  " + text::pad_right(accno(cd.text("cd_ncode3")), 8);
}

void setup_payment_type::fill_lists() {
    fill_list(lst_codes_, "P");
    fill_list(lst_purchases_, "Y");
}

void setup_payment_type::clear_more() {
    // Index 0 is no choice; 1 is sales and 2 purchases, in the order the items were added.
    // show_record and check_type rely on the same numbers.
    cbo_type_.set_list_index(0);
    txt_cash_.set_value(Value(std::string(" ")));
    for (int a : {bank, charge, liability}) {
        account(a).box->set_value(Value(std::string(8, ' ')));
        account(a).name->set_caption("");
    }
    txt_rate_.set_value(Value(Decimal(0).with_scale(2)));
    txt_fee_.set_value(Value(Decimal(0).with_scale(2)));
    chk_refund_.set_value(Value(Decimal(0)));
    for (forms::Control* b : checked_boxes()) mark(*b, false);
}

void setup_payment_type::show_record(db::Cursor& cd) {
    // For a purchase type the commission boxes are shown empty or zero whatever the record's
    // fields hold, which matches what write_more stores for it.
    const bool is_sales = cd.text("cd_type") == "P";
    cbo_type_.set_list_index(is_sales ? 1 : 2);
    txt_cash_.set_value(Value(std::string(cd.number("cd_value") == Decimal(0) ? "N" : "Y")));
    (*bank_.box).set_value(Value(text::pad_right(accno(cd.text("cd_ncode1")), 8)));
    (*charge_.box).set_value(Value(text::pad_right(is_sales ? accno(cd.text("cd_ncode2")) : "", 8)));
    (*liability_.box).set_value(Value(text::pad_right(is_sales ? accno(cd.text("cd_ncode3")) : "", 8)));
    txt_rate_.set_value(Value(is_sales ? cd.number("cd_rate").with_scale(2) : Decimal(0).with_scale(2)));
    txt_fee_.set_value(Value(is_sales ? cd.number("cd_amount").with_scale(2) : Decimal(0).with_scale(2)));
    chk_refund_.set_value(Value(Decimal(is_sales && cd.number("cd_rate1") == Decimal(1) ? 1 : 0)));
    // The names are only emptied here. after_select fills them through check_account once the
    // record is shown.
    for (int a : {bank, charge, liability}) account(a).name->set_caption("");
}

// Which boxes are open: a new type opens every box (the Type box's check then closes
// the commission boxes of a purchase type); a selected one its description, cash and
// bank, and for a sales type the commission boxes.
void setup_payment_type::open_more(bool open, bool is_new) {
    // An existing purchase type opened for change has is_new false and sales() false, so its
    // commission boxes stay closed. For a new record no type is known yet, so they open until
    // check_type decides.
    const bool commission = open && (is_new || sales());
    cbo_type_.set_read_only(!(open && is_new));
    for (forms::TextBox* b : {&txt_cash_, bank_.box}) b->set_read_only(!open);
    for (forms::TextBox* b : commission_boxes()) b->set_read_only(!commission);
    chk_refund_.set_enabled(commission);
    (*bank_.finder).set_enabled(open);
    (*charge_.finder).set_enabled(commission);
    (*liability_.finder).set_enabled(commission);
    // The purchase list is closed during a new entry, so a click there cannot select another
    // record in the middle of it.
    lst_purchases_.set_enabled(!is_new);
    (*cmd_ok_).set_enabled(!is_new);
    for (forms::Control* b : checked_boxes()) mark(*b, false);
    if (is_new) {
        // The defaults are read again for each new record, so a change in the settings counts
        // without reopening the window. The type is emptied so that check_code waits for the
        // user's choice.
        read_defaults();
        set_current_type("");
        txt_cash_.set_value(Value(std::string("N")));
        for (int a : {bank, charge, liability}) account(a).box->set_value(Value(std::string()));
    }
}

void setup_payment_type::after_select(db::Cursor&) {
    // A user who may not change records gets no checks, and so no marks or messages about accounts
    // that cannot be corrected anyway; the account names then stay empty.
    if (!may_change()) return;
    check_account(bank);
    if (sales()) {
        check_account(charge);
        check_account(liability);
    }
    check_ok();
}

// Save and New are enabled only when none of the checked boxes is marked and the user may change
// records. The checks set or clear their own mark first and then call this, so one bad box is
// enough to disable both buttons.
void setup_payment_type::check_ok() {
    bool any = false;
    for (const forms::Control* b : checked_boxes()) any = any || marked(*b);
    (*cmd_save_).set_enabled(!any && may_change());
    (*cmd_new_).set_enabled(!any && may_change());
}

bool setup_payment_type::check_code() {
    // Before a kind is chosen the code is not tested: the kind's check tests it.
    if (current_type().empty()) {
        // Without a type only an empty code is refused. A code typed first is accepted for now,
        // and check_type calls this method again once the type is set.
        mark(txt_code_, code_text().empty());
        check_ok();
        return !code_text().empty();
    }
    const bool ok = CodeWindow::check_code();
    // check_ok runs after the base's check so that the buttons answer to all the marked boxes and
    // not to the code alone.
    check_ok();
    return ok;
}

// The choice of type drives the rest of the entry: it sets the current type, opens or closes the
// commission boxes, fills in the default bank account and then tests the code under that type.
// With nothing chosen the check goes on after the message, and the current type becomes empty.
void setup_payment_type::check_type() {
    mark(cbo_type_, false);
    const int kind = cbo_type_.list_index();
    if (kind == 0) {
        mark(cbo_type_, true);
        app().message_box("You must state whether this payment type is for sales or purchases.  ", "Input required",
                          forms::Icon::Exclamation);
    }
    // The type must be set before check_code runs below, or the code would only be tested for
    // being empty.
    set_current_type(kind == 1 ? "P" : kind == 2 ? "Y" : "");
    const bool commission = kind == 1;
    for (forms::TextBox* b : commission_boxes()) b->set_read_only(!commission);
    chk_refund_.set_enabled(commission);
    (*charge_.finder).set_enabled(commission);
    (*liability_.finder).set_enabled(commission);
    // Values typed while the boxes were open are removed along with their marks. A mark left on a
    // closed box would keep Save disabled, with no way for the user to correct it.
    if (!commission) {
        for (forms::TextBox* b : {charge_.box, liability_.box}) {
            b->set_value(Value(std::string()));
            mark(*b, false);
        }
        (*charge_.name).set_caption("");
        (*liability_.name).set_caption("");
        txt_rate_.set_value(Value(Decimal(0).with_scale(2)));
        txt_fee_.set_value(Value(Decimal(0).with_scale(2)));
        chk_refund_.set_value(Value(Decimal(0)));
        mark(txt_rate_, false);
        mark(txt_fee_, false);
    }
    (*bank_.box).set_value(Value(accno(commission ? default_sales_ : default_purchases_)));
    // The bank box now holds the default of the chosen type, replacing what was typed before, so
    // its name and mark have to be worked out again.
    check_account(bank);
    // An empty code is passed over here, so choosing the type first brings no complaint about a
    // code not typed yet.
    if (!code_text().empty()) check_code();
    check_ok();
}

// The result shows in two places: the label beside the box gives the account's name or the reason
// for refusal, and the mark decides whether Save is possible. An earlier mark is cleared first, so
// a corrected account passes.
void setup_payment_type::check_account(Account a) {
    const AccountBox& ab = account_boxes[a];
    forms::TextBox& box = *account(a).box;
    mark(box, false);
    const std::string code = account_code(box);
    auto& name = *account(a).name;
    if (code.empty()) {
        // The commission accounts may be left empty; the bank account may not.
        name.set_caption(a == bank ? "[required!]" : "");
        if (a == bank) mark(box, true);
        check_ok();
        return;
    }
    // This stays empty when the account table is not open, so a code typed then is reported as not
    // found.
    std::optional<std::string> found;
    if (session().is_open("nl_ac")) {
        db::Cursor& ac = session().get("nl_ac");
        ac.set_order(data::nl_ac::by_number);
        // The code is padded to eight characters for an exact match: "1200" is looked up as "1200
        // ", so it does not match a longer code that begins the same way.
        if (ac.seek_exact(text::pad_right(code, 8))) found = text::trim(ac.text("ac_desc"));
    }
    if (!found) {
        name.set_caption("[code not found?]");
        mark(box, true);
        check_ok();
        return;
    }
    name.set_caption(*found);
    // With 1200 as both bank and charge account, checking the charge box compares it with the bank
    // first, marks the charge box and names both in the message. An empty box cannot clash, since
    // the code here is not empty, and the loop ends at the first match so that one message is
    // shown.
    for (int other : clash_order[a]) {
        if (account_code(*account(other).box) != code) continue;
        mark(box, true);
        app().message_box(app().company().app_nl + " " + ab.what + " account cannot be the same as the " +
                              account_boxes[other].what + " account.  ",
                          "Invalid input", forms::Icon::Exclamation);
        break;
    }
    check_ok();
}

void setup_payment_type::check_amount(forms::TextBox& box, const std::string& message) {
    // Only a number below zero is refused. Zero passes, and so does a box from which no number can
    // be read, which write_more stores as 0.
    const auto n = typed_number(box.value());
    const bool negative = n && *n < Decimal(0);
    mark(box, negative);
    if (negative) app().message_box(message, "Invalid input", forms::Icon::Exclamation);
    check_ok();
}

void setup_payment_type::check_cash() {
    // Small letters are accepted, as write_more turns the text to capitals in the same way; a
    // blank is refused.
    const std::string cash = text::upper(text::trim(box_text(txt_cash_)));
    const bool ok = cash == "Y" || cash == "N";
    mark(txt_cash_, !ok);
    if (!ok)
        app().message_box("Is this payment method actual cash?\n\nPerhaps cash kept in a till, or petty "
                          "cash tin, or perhaps a float?  You must answer 'Y' if it is cash, otherwise "
                          "answer 'N'.      ",
                          "Invalid input", forms::Icon::Exclamation);
    check_ok();
}

void setup_payment_type::find_account(Account a) {
    static const char* filters[] = {"C", "1", "CL"};

    // Each account passes the picker its own filter text. A result that is not text, or is blank,
    // leaves the box and its mark as they were.
    const Value got = runtime().call("find_nominal", {Value(std::string(filters[a]))});
    const std::string code = got.kind() == Value::Kind::Text ? text::trim(got.text()) : std::string();
    if (code.empty()) return;
    auto& box = *account(a).box;
    box.set_value(Value(code));
    // Setting the value from code is followed by an explicit check, so the name, the clash test
    // and the buttons match the picked account.
    check_account(a);
    // After a pick the focus goes on from charge to liability and from liability to the rate. The
    // bank has no next box, so the focus returns to the bank box itself.
    forms::Control* next[] = {nullptr, liability_.box, &txt_rate_};
    runtime().set_focus(next[a] ? *next[a] : box);
}

bool setup_payment_type::save_data() {
    // A new record with a code but no type is stopped here, because the code has not been tested
    // under any type. With the code empty too, the base's save_data takes over.
    if (new_record_ && current_type().empty() && !code_text().empty()) {
        mark(cbo_type_, true);
        check_ok();
        app().message_box("You must state whether this payment type is for sales or purchases.  ", "Input required",
                          forms::Icon::Exclamation);
        return false;
    }
    return CodeWindow::save_data();
}

// Every field is written for both types. A purchase type gets empty commission accounts, zero rate
// and fee and no refund flag, so nothing from the sales boxes can reach its record.
void setup_payment_type::write_more(std::vector<db::Assignment>& values, bool) {
    const bool is_sales = sales();
    auto ncode = [this](const forms::TextBox& box) {
        const std::string code = account_code(box);
        // An empty box is stored as an empty text without a lookup; otherwise the visible code is
        // turned into the internal number that accno reads back.
        return code.empty() ? std::string() : nominal::get_nl_ncode(ctx(), code);
    };
    // A rate or fee from which no number can be read is stored as 0.
    const Decimal rate = is_sales ? typed_number(txt_rate_.value()).value_or(Decimal(0)) : Decimal(0);
    const Decimal fee = is_sales ? typed_number(txt_fee_.value()).value_or(Decimal(0)) : Decimal(0);
    const bool refund = is_sales && chk_refund_.checked();
    values.emplace_back("cd_value", Value(Decimal(text::upper(text::trim(box_text(txt_cash_))) == "Y" ? 1 : 0)));
    values.emplace_back("cd_ncode1", Value(ncode(*bank_.box)));
    values.emplace_back("cd_ncode2", Value(is_sales ? ncode(*charge_.box) : std::string()));
    values.emplace_back("cd_ncode3", Value(is_sales ? ncode(*liability_.box) : std::string()));
    values.emplace_back("cd_rate1", Value(Decimal(refund ? 1 : 0)));
    values.emplace_back("cd_rate", Value(rate));
    values.emplace_back("cd_amount", Value(fee));
}

// Both lists in one print, each under its title and column caption.
void setup_payment_type::print() {
    std::vector<std::string> lines{"Payment types for Sales:", "", sales_heading};
    // The rows are taken from the lists as they stand on screen; the records are not read again
    // for the print.
    for (const auto& r : lst_codes_.rows()) lines.push_back(r);
    lines.insert(lines.end(), {"", "", "Payment types for Purchases:", "", purchase_heading});
    for (const auto& r : lst_purchases_.rows()) lines.push_back(r);
    frame::print_list(ctx(), caption(), "", static_cast<int>(lines.size()), 89, lines);
}

}  // namespace acc::company
