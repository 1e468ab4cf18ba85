// The postings of a sales or purchase transaction.
#include "nominal/windows/nl_tran_postings.h"

#include "data/tables_nl.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/report/report_format.h"
#include "nominal/windows/nl_enquiry.h"
#include "nominal/nl_proc.h"
#include "nominal/windows/nl_windows.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

using forms::Icon;

// Shows how one ledger transaction was posted to the nominal ledger. Init takes the ledger letter
// and code from the window's parameter, finds the transaction in the sales or purchase tables and
// fills the header boxes, then hands its posting number to load_postings, which lists the legs
// from nl_th. When Init refuses, it sets closing_ and Activate releases the window. load_postings
// leaves ncodes_ in step with the list rows for row_click and account_details, and first_leg_ for
// the Images button.
constexpr const char* row_mask = "999,999,999,999.99";
// One digit group wider than row_mask: 200 legs of just under 1,000,000,000,000 each add up to
// less than 200,000,000,000,000, which still fits.
constexpr const char* total_mask = "999,999,999,999,999.99";
// The scan in load_postings ends with this many rows, and the totals count the legs read up to
// then.
constexpr int max_legs = 200;

// The kind names of the ledgers' transactions, as far as the ledgers name them.
std::string kind_name(bool sales, int type) {
    // Types 11 to 13 are named for sales only: type 12 is "Advice Note" there and "Unknown?" for a
    // purchase.
    switch (type) {
    case 1: return sales ? "Invoice" : "Purchase Invoice";
    case 2: return "Credit Note";
    case 3: return "Debit Note";
    case 11: return sales ? "Proforma" : "Unknown?";
    case 12: return sales ? "Advice Note" : "Unknown?";
    case 13: return sales ? "Estimate" : "Unknown?";
    default: return "Unknown?";
    }
}

forms::TextBox& shown(frame::Window& w, const char* caption_name, const char* caption, const char* box, int width) {
    w.add<forms::Label>(caption_name, caption);
    auto& b = w.add<forms::TextBox>(box);
    b.set_read_only(true);
    b.set_max_length(width);
    return b;
}

}  // namespace

// The initialisers run in the order the header declares the members, so that order is also the
// order in which the controls are added. The "Totals:" label has no member and is added through
// the comma operator. Captions that depend on the ledger are provisional until Init sets them.
nl_tran_postings::nl_tran_postings()
    : Window("nl_tran_postings"),
      txt_accno_(shown(*this, "lbl_accno", "A/c Code", "txt_accno", 8)),
      lbl_name_caption_(add<forms::Label>("lbl_name_caption", "Customer")),
      txt_name_(add<forms::TextBox>("txt_name")),
      txt_type_(shown(*this, "lbl_type", "Type", "txt_type", 20)),
      txt_date_(shown(*this, "lbl_date", "Date", "txt_date", 10)),
      txt_ref_(shown(*this, "lbl_ref", "Reference", "txt_ref", 15)),
      txt_desc_(shown(*this, "lbl_desc", "Description", "txt_desc", 20)),
      txt_cwho_(shown(*this, "lbl_cwho", "Posted by", "txt_cwho", 6)),
      txt_cdate_(shown(*this, "lbl_cdate", "Posted on", "txt_cdate", 20)),
      lbl_tran_caption_(add<forms::Label>("lbl_tran_caption", "Transaction")),
      txt_tran_(add<forms::TextBox>("txt_tran")),
      lbl_post_caption_(add<forms::Label>("lbl_post_caption", "Transaction")),
      txt_post_(add<forms::TextBox>("txt_post")),
      lbl_status_(add<forms::Label>("lbl_status")),
      lbl_heading_(add<forms::Label>("lbl_heading", heading)),
      list1_(add<forms::ListBox>("list1")),
      lbl_total_debit_((add<forms::Label>("lbl_totals", "Totals:"), add<forms::Label>("lbl_total_debit"))),
      lbl_total_credit_(add<forms::Label>("lbl_total_credit")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_account_(add<forms::Button>("cmd_account", "Account Details")),
      cmd_history_(add<forms::Button>("cmd_history", "Edit History")),
      cmd_images_(add<forms::Button>("cmd_images", "Images")),
      cmd_accruals_(add<forms::Button>("cmd_accruals", "Accruals / Prepayments")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    // Both ledgers' tables are named because the ledger is not known until Init reads the
    // parameter.
    uses_tables({"nl_ac", "nl_th", "sl_ac", "sl_th", "pl_ac", "pl_th", "pl_ap"});
    set_key_preview(true);
    txt_name_.set_read_only(true);
    txt_name_.set_max_length(40);
    // Nine characters hold the ledger letter and the 8-character code that Init puts in txt_tran_.
    for (forms::TextBox* b : {&txt_tran_, &txt_post_}) {
        b->set_read_only(true);
        b->set_max_length(9);
    }
    list1_.set_heading(heading);
    // One row is 8 + 2 + 8 + 2 + 33 = 53 characters of text plus two amounts of 18, which makes
    // 89.
    list1_.set_visible_width(89);
    list1_.set_visible_rows(10);
    cmd_images_.set_tool_tip("Scan and/or attach images for this transaction");
    cmd_ok_.set_cancel(true);
    cmd_ok_.on_click = [this] { Release(); };
    focus_on_enter(*this, list1_);
    list1_.on_click = [this] { row_click(); };
    // row_click comes first so that the button's state reflects the row just chosen; the message
    // row of an empty list then opens nothing.
    list1_.on_dbl_click = [this] {
        row_click();
        if (cmd_account_.enabled()) account_details();
    };
    cmd_account_.on_click = [this] { account_details(); };
    // group_ is read at the click, not when the handler is set. A number such as "1234" is passed
    // with four leading blanks to fill 8 characters.
    cmd_history_.on_click = [this] { app().open("nl_journal_history", {Value(text::pad_left(text::trim(group_), 8))}); };
    cmd_images_.on_click = [this] {
        // The scan has moved the nl_th cursor on, so it is put back on the first leg before its
        // fields are read.
        db::Cursor& th = session().get("nl_th");
        if (first_leg_ == 0 || !th.go(first_leg_)) return;
        app().open("app_images_aquire",
                   {Value("N"), Value(th.text("th_post")), Value(th.trimmed("th_source")), Value(th.text("th_desc"))});
    };
    cmd_accruals_.on_click = [this] { app().open("nl_tran_postings_ap", {Value(tcode_)}); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
}

bool nl_tran_postings::Load() {
    frame::setup(*this);
    return true;
}

// Returns true on the refusals as well, after showing a message; closing_ carries the outcome. The
// rights test comes before the ledger lookup, so a refused user is shown none of the transaction.
bool nl_tran_postings::Init() {
    frame::Session& s = app();
    const std::string& nl = s.company().app_nl;
    // A parameter that is not text becomes an empty string, which leaves tcode_ blank and ends in
    // the "No posting reference" message. "S00001234" gives sales and code "00001234".
    const std::string arg = param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
    sales_ = text::left(arg, 1) == "S";
    tcode_ = text::pad_right(text::substr(arg, 1, 8), 8);
    if (!s.rights().may_open(company::Area::nominal_ledger)) {
        s.message_box("Sorry, but you do not have the access rights to view " + nl + " postings.  ", "Access denied",
                      Icon::Information);
        closing_ = true;
        return true;
    }
    if (text::trim(tcode_).empty()) {
        s.message_box("No " + nl + " postings to display.  ", "No posting reference", Icon::Information);
        closing_ = true;
        return true;
    }
    frame::setup_display(*this);
    app().formpos(*this);
    frame::use_list_font(app(), {&list1_, &lbl_heading_});
    set_caption((sales_ ? s.company().app_sl : s.company().app_pl) + "  -  " + nl + " Postings");
    lbl_name_caption_.set_caption(sales_ ? "Customer" : "Supplier");
    lbl_tran_caption_.set_caption(text::trim(sales_ ? nl_sales_source(s) : nl_purchase_source(s)) + " Transaction");
    lbl_post_caption_.set_caption(nl_short_name(s) + " Transaction");

    // The two ledgers share the field names used below, so one cursor reference serves both; just
    // the table, the sort order and a few details depend on sales_.
    db::Cursor& th = session().get(sales_ ? "sl_th" : "pl_th");
    th.set_order(sales_ ? data::sl_th::by_code : data::pl_th::by_code);
    if (!th.seek_exact(tcode_)) {
        s.message_box("Transaction not found?    ", "Lookup failed", Icon::Stop);
        closing_ = true;
        return true;
    }
    const DateFormat df = s.date_format();
    db::Cursor& ac = session().get(sales_ ? "sl_ac" : "pl_ac");
    ac.set_order(sales_ ? data::sl_ac::by_code : data::pl_ac::by_code);
    // A missing account does not stop the display: the code stays blank, the name reads "Not
    // found?" and the postings are still listed.
    const bool account = ac.seek_exact(th.text("th_acode"));
    txt_accno_.set_value(Value(account ? ac.text("ac_accno") : std::string(8, ' ')));
    txt_name_.set_value(Value(account ? ac.trimmed("ac_name") : std::string("Not found?")));
    txt_type_.set_value(Value(kind_name(sales_, static_cast<int>(th.integer("th_type")))));
    txt_date_.set_value(Value(th.date("th_tdate").dtoc(df)));
    txt_ref_.set_value(Value(text::trim(th.text("th_ref"))));
    txt_desc_.set_value(Value(th.text("th_desc")));
    txt_cwho_.set_value(Value(th.text("th_cwho")));
    // The time is read and added for sales only; a purchase shows the date alone.
    txt_cdate_.set_value(
        Value(th.date("th_cdate").dtoc(df) + (sales_ ? " at " + th.trimmed("th_ctime") : std::string())));
    txt_tran_.set_value(Value((sales_ ? "S" : "P") + text::trim(tcode_)));
    txt_post_.set_value(Value(text::trim(th.text("th_nlpost"))));
    // Kept as stored, blanks included, because load_postings uses it as the scan key; only the box
    // shows it trimmed.
    group_ = th.text("th_nlpost");

    bool accruals = false;
    if (!sales_) {
        db::Cursor& ap = session().get("pl_ap");
        ap.set_order(data::pl_ap::by_tran_line);
        accruals = ap.seek(tcode_);
    }
    cmd_accruals_.set_visible(accruals);
    load_postings(group_);
    return true;
}

void nl_tran_postings::Activate() {
    if (closing_) Release();
}

void nl_tran_postings::Unload() {
    frame::update_form_data(*this);
}

bool nl_tran_postings::KeyPress(int key, int shift_state) {
    if (key == forms::key::escape && shift_state == 0) {
        Release();
        return true;
    }
    return false;
}

// Clears the row state before reading, so ncodes_ and first_leg_ never describe an earlier list. A
// blank group skips the scan and leaves both totals at zero.
void nl_tran_postings::load_postings(const std::string& group) {
    frame::Session& s = app();
    const DateFormat df = s.date_format();
    ncodes_.clear();
    first_leg_ = 0;
    std::vector<std::string> rows;
    Decimal debit, credit;
    lbl_status_.set_caption("");
    cmd_history_.set_enabled(false);
    db::Cursor& th = session().get("nl_th");
    db::Cursor& ac = session().get("nl_ac");
    ac.set_order(data::nl_ac::by_code);
    th.set_order(data::nl_th::by_group);
    if (!text::trim(group).empty()) {
        th.scan(group, [&](db::Cursor& r) {
            // The status line comes from the first leg alone. Deletion takes precedence over
            // editing, so a group that was edited and later deleted shows the deletion and keeps
            // Edit History disabled.
            if (first_leg_ == 0) {
                first_leg_ = r.recno();
                if (!r.trimmed("th_dlwho").empty())
                    lbl_status_.set_caption("Deleted on " + r.date("th_dldate").dtoc(df) + " by " + r.trimmed("th_dlwho"));
                else if (!r.trimmed("th_ewho").empty()) {
                    lbl_status_.set_caption("Edited on " + r.date("th_edate").dtoc(df) + " at " + r.trimmed("th_etime") +
                                            " by " + r.trimmed("th_ewho"));
                    cmd_history_.set_enabled(true);
                }
            }
            const bool found = ac.seek_exact(r.text("th_ncode"));
            rows.push_back(frame::fixed(text::ltrim(r.text("th_ntran")), 8) + "  " +
                           frame::fixed(found ? ac.text("ac_accno") : "", 8) + "  " +
                           frame::fixed(found ? text::left(ac.text("ac_desc"), 33) : "Not found?", 33) +
                           frame::list_amount(s, r.number("th_debit"), row_mask, true) +
                           frame::list_amount(s, r.number("th_credit"), row_mask, true));
            // Added even when the account was not found, so that row n always belongs to ncodes_[n
            // - 1].
            ncodes_.push_back(r.text("th_ncode"));
            // Rounding at each step keeps both sums at two decimals, which the exact comparison
            // for the colour below relies on.
            debit = (debit + r.number("th_debit")).round(2);
            credit = (credit + r.number("th_credit")).round(2);
            return static_cast<int>(rows.size()) < max_legs;
        });
    }
    // This row has no entry in ncodes_, so choosing it does not enable Account Details.
    if (rows.empty()) rows.push_back("No journals to display.");
    list1_.set_rows(std::move(rows));
    cmd_images_.set_enabled(first_leg_ != 0);
    cmd_account_.set_enabled(false);
    lbl_total_debit_.set_caption(text::ltrim(frame::list_amount(s, debit, total_mask)));
    lbl_total_credit_.set_caption(text::ltrim(frame::list_amount(s, credit, total_mask)));
    const auto colour = debit != credit ? std::optional<forms::Colour>(forms::rgb(255, 0, 0)) : std::nullopt;
    lbl_total_debit_.set_fore_colour(colour);
    lbl_total_credit_.set_fore_colour(colour);
}

// List rows count from 1, so with 3 legs the button is enabled for rows 1 to 3 and disabled for
// anything else.
void nl_tran_postings::row_click() {
    const int n = list1_.list_index();
    cmd_account_.set_enabled(n >= 1 && n <= static_cast<int>(ncodes_.size()));
}

// The account of the chosen leg, through the record drill-down.
void nl_tran_postings::account_details() {
    // The range is tested again here because the index goes straight into ncodes_.
    const int n = list1_.list_index();
    if (n < 1 || n > static_cast<int>(ncodes_.size())) {
        cmd_account_.set_enabled(false);
        return;
    }
    drill_down(*this, "nl_ac", 2, ncodes_[n - 1]);
}

}  // namespace acc::nominal
