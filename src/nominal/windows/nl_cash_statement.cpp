// The cash statement and its reconciliation.
//
// Row layout (1-based positions): 1-8 date, 11-35 description, 36-49 first amount,
// 50-63 second amount, 64-77 running balance, 80-88 "N" + leg number, 89-94 mark,
// 97-104 leg number, 105-116 debit minus credit, 117-121 the row's number in the other
// array. The list shows the first 96 characters.
#include "nominal/windows/nl_cash_statement.h"

#include <algorithm>

#include "data/tables_nl.h"
#include "frame/procs/dates.h"
#include "frame/report/report_engine.h"
#include "nominal/windows/nl_cash.h"
#include "nominal/nl_proc.h"
#include "nominal/nl_settings_store.h"
#include "nominal/windows/nl_windows.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "frame/window/window_setup.h"
#include "frame/report/report_format.h"
#include "frame/procs/settings.h"

namespace acc::nominal {

namespace {

using forms::Icon;

// Shows one cash account's postings between two dates with a running balance, lets the user mark
// them as reconciled, and prints the same range. Init settles the account, dates and saved
// choices, then Activate calls load_data, which works out the opening balance and rebuilds lines_.
// Those lines stay in date order with the opening balance first; show_rows turns them into list
// text in either direction, and shown_line maps a list row back to its line. need_opening says
// whether the next load recalculates the opening balance or keeps what is in its box, and
// suspended holds back reloading on activation. mark updates the ledger first, and only then the
// line and the totals on screen.
constexpr size_t visible_width = 96;
// The two headings differ in the order of Out and In. load_data picks one by list_out_in, the same
// flag that orders the amounts in cash_statement_row, so the two must be changed together.
constexpr const char* heading_out_first =
    "Date      Description                         Out            In       Balance  Ref.     Recon.";
constexpr const char* heading_in_first =
    "Date      Description                          In           Out       Balance  Ref.     Recon.";

// The live postings of an account from `from` to `to`, in date order (a day's postings
// in the order they were made). `fn` gets each leg's cursor.
void each_posting(db::Cursor& th, const std::string& ncode, Date from, Date to,
                  const std::function<void(db::Cursor&)>& fn) {
    // The range is built from the account code followed by the date as text, so ncode must have
    // its full padded width; a trimmed code would not line up with the keys.
    th.set_order(data::nl_th::by_account_date);
    th.scan_range(ncode + from.dtos(), ncode + to.dtos(), [&](db::Cursor& t) {
        // A posting with th_dlwho filled in is passed over, but the scan carries on, as returning
        // true for it shows.
        if (text::trim(t.text("th_dlwho")).empty()) fn(t);
        return true;
    });
}

// The columns of the three printed widths.
struct PrintLayout {
    // Columns for the page heading: the account's description, the print date and the page number.
    int desc_col, date_col, page_col;
    const char *first_out, *second_out;  // amount headings with "Out" first
    // Heading columns are kept apart from the figure columns further down, because a short heading
    // such as " Out" starts further right than the wide figure under it.
    int first_out_col, second_out_col;
    const char *first_in, *second_in;    // with "In" first
    int first_in_col, second_in_col;
    const char* balance_heading;
    int balance_heading_col, ref_col, recon_col, first_col, second_col, balance_col;
    // One picture serves both amounts and the balance, so the gaps between first_col, second_col
    // and balance_col have to suit it.
    const char* pic;
    // Handed to report_center for the closing line; the narrowest layout passes 0.
    int end_width;
};
// Entry 0 is the standard width, 1 wide and 2 extra wide; report picks one with width - 1. The
// values are matched to the fields by position, so a field added in the middle shifts every later
// value in all the entries.
const PrintLayout print_layouts[] = {
    {30, 65, 83, " Out", "            In", 41, 45, "  In", "           Out", 41, 45, "       Balance", 59, 75, 84, 31,
     45, 59, cash::picture, 0},
    {40, 84, 102, "Out", "            In", 61, 64, " In", "           Out", 61, 64, "       Balance", 78, 94, 103, 50,
     64, 78, cash::picture, 109},
    {52, 108, 126, "Out", "In", 69, 92, "In", "Out", 70, 91, "Balance", 109, 118, 127, 50, 72, 94, cash::wide_picture,
     133},
};

}  // namespace

// ---------------------------------------------------------------- figures

Decimal cash_opening_balance(frame::Ctx c, const std::string& ncode, Date from, bool own) {
    // Adds the stored period totals before the period that holds `from`, then the single postings
    // from that period's start up to the day before `from`. With a period starting on 1 March and
    // `from` on 15 March, that is all earlier periods plus the postings of 1 to 14 March. The day
    // `from` itself is left out, because its postings are listed in the statement.
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("nl_th");
    // With `own` the amounts come from the second pair of columns; the period totals below switch
    // in the same way, so both parts of the sum are in one currency.
    const char* dr = own ? "th_adebit" : "th_debit";
    const char* cr = own ? "th_acredit" : "th_credit";
    Decimal sum;
    // When `first` equals `from`, the range ends a day before it starts, so no posting falls
    // inside it. It applies the same th_dlwho test as each_posting, so the balance and the list
    // leave out the same postings.
    auto add_legs = [&](Date first) {
        th.set_order(data::nl_th::by_account_date);
        th.scan_range(ncode + first.dtos(), ncode + from.add_days(-1).dtos(), [&](db::Cursor& t) {
            if (text::trim(t.text("th_dlwho")).empty()) sum = (sum + t.number(dr) - t.number(cr)).round(2);
            return true;
        });
    };
    const std::string period = get_nl_period(c, from);
    // Without a period for the date there is no point at which stored totals could stop, so the
    // balance is built from the postings alone, starting at the blank date.
    if (period.empty()) {
        add_legs(Date());
        return sum;
    }
    db::Cursor& pd = tables.open("nl_pd");
    pd.set_order(data::nl_pd::by_year_period);
    const Date start = pd.seek_exact(period) ? pd.date("pd_sdate") : from;
    db::Cursor& ap = tables.open("nl_ap");
    ap.set_order(data::nl_ap::by_account_period);
    ap.scan(ncode, [&](db::Cursor& a) {
        // Rows come in year and period order, so the first one at or past the wanted period ends
        // the scan. That period must stay out, as add_legs supplies the part of it before `from`.
        if (a.text("ap_year") + a.text("ap_period") >= period) return false;
        sum = (sum + a.number(own ? "ap_cdebit" : "ap_debit") - a.number(own ? "ap_ccredit" : "ap_credit")).round(2);
        return true;
    });
    add_legs(start);
    return sum;
}

// Builds one fixed-width row, in which every piece is padded or cut so the columns line up under
// the heading: 8 for the date, 2 blanks and 25 of description put the first amount at position 36.
std::string cash_statement_row(const frame::Session& s, const CashStatementRow& r, const Decimal& balance,
                               bool out_first) {
    // The prefix takes 14 of the 25 characters, which leaves 11 for a single entry's own
    // description.
    const std::string desc = r.source == source::single_entry ? "SINGLE ENTRY: " + text::trim(r.desc) : r.desc;
    // Only the places of the two amounts change with the flag; the balance is calculated by the
    // caller and stays the same.
    const Decimal first = out_first ? r.credit : r.debit, second = out_first ? r.debit : r.credit;
    return text::pad_right(frame::report_format(s, Value(r.date), ""), 8) + "  " +
           text::pad_right(text::left(desc, 25), 25) + frame::list_amount(s, first, cash::picture, true) +
           frame::list_amount(s, second, cash::picture, true) + frame::list_amount(s, balance, cash::picture) + "  " +
           text::pad_right("N" + text::ltrim(r.ntran), 9) + text::pad_right(r.rwho, 6);
}

// Ten blanks and 53 characters of text fill positions 1 to 63, so the balance starts at 64 as it
// does in a posting's row.
std::string cash_statement_opening_row(const frame::Session& s, const Decimal& opening) {
    return std::string(10, ' ') + text::pad_right("Opening balance", 53) + frame::list_amount(s, opening, cash::picture);
}

// ---------------------------------------------------------------- the window

nl_cash_statement::nl_cash_statement()
    : Window("nl_cash_statement_2"),
      lbl_accno_caption_(add<forms::Label>("lbl_accno_caption", "A/c Code")),
      lbl_accno_(add<forms::Label>("lbl_accno", "")),
      lbl_desc_caption_(add<forms::Label>("lbl_desc_caption", "Description")),
      lbl_desc_(add<forms::Label>("lbl_desc", "")),
      lbl_from_(add<forms::Label>("lbl_from", "From")),
      txt_from_(add<forms::TextBox>("txt_from", Value(Date()))),
      cmd_from_date_(add<forms::Button>("cmd_from_date", "...")),
      lbl_to_(add<forms::Label>("lbl_to", "to")),
      txt_to_(add<forms::TextBox>("txt_to", Value(Date()))),
      cmd_to_date_(add<forms::Button>("cmd_to_date", "...")),
      cmd_display_(add<forms::Button>("cmd_display", "Display")),
      cmd_prev_(add<forms::Button>("cmd_prev", "Prev Mth")),
      cmd_next_(add<forms::Button>("cmd_next", "Next Mth")),
      lbl_opening_(add<forms::Label>("lbl_opening", "Opening balance")),
      txt_opening_(add<forms::TextBox>("txt_opening", Value(Decimal().with_scale(2)))),
      chk_show_as_(add<forms::CheckBox>("chk_show_as", "Show as")),
      lbl_heading_(add<forms::Label>("lbl_heading", heading_out_first)),
      lst_postings_(add<forms::ListBox>("lst_postings")),
      cmd_dates_(add<forms::Button>("cmd_dates", "Dates")),
      lbl_reverse_(add<forms::Label>("lbl_reverse", "Reverse")),
      cmd_out_in_(add<forms::Button>("cmd_out_in", "Out / In")),
      lbl_unrecon_caption_(add<forms::Label>("lbl_unrecon_caption", "Un-reconciled")),
      lbl_unrecon_(add<forms::Label>("lbl_unrecon", "")),
      lbl_recon_caption_(add<forms::Label>("lbl_recon_caption", "Reconciled")),
      lbl_recon_(add<forms::Label>("lbl_recon", "")),
      lbl_paid_in_caption_(add<forms::Label>("lbl_paid_in_caption", "Total paid in")),
      lbl_paid_in_(add<forms::Label>("lbl_paid_in", "")),
      lbl_paid_out_caption_(add<forms::Label>("lbl_paid_out_caption", "Total paid out")),
      lbl_paid_out_(add<forms::Label>("lbl_paid_out", "")),
      cmd_reconciled_(add<forms::Button>("cmd_reconciled", "Reconciled")),
      cmd_unreconcile_(add<forms::Button>("cmd_unreconcile", "Un-reconcile")),
      cmd_details_(add<forms::Button>("cmd_details", "Details")),
      cmd_receipt_(add<forms::Button>("cmd_receipt", "Receipt")),
      cmd_payment_(add<forms::Button>("cmd_payment", "Payment")),
      cmd_transfer_(add<forms::Button>("cmd_transfer", "Transfer")),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")) {
    // These include the tables that this code reads itself: accounts, period totals, postings,
    // periods and settings.
    uses_tables({"nl_ac", "nl_ap", "nl_th", "nl_pd", "ac_st"});
    // Needed so that KeyPress sees Escape whichever control has the focus.
    set_key_preview(true);
    set_width(780);
    set_height(576);
    lbl_accno_caption_.move(8, 8, 70, 20);
    lbl_accno_.move(80, 8, 80, 20);
    lbl_desc_caption_.move(170, 8, 80, 20);
    lbl_desc_.move(252, 8, 330, 20);
    lbl_from_.move(8, 36, 40, 22);
    txt_from_.move(50, 36, 96, 22);
    cmd_from_date_.move(148, 36, 28, 22);
    lbl_to_.move(184, 36, 20, 22);
    txt_to_.move(206, 36, 96, 22);
    cmd_to_date_.move(304, 36, 28, 22);
    cmd_display_.move(344, 35, 80, 24);
    cmd_prev_.move(430, 35, 80, 24);
    cmd_next_.move(516, 35, 80, 24);
    lbl_opening_.move(8, 66, 110, 22);
    txt_opening_.move(120, 66, 126, 22);
    chk_show_as_.move(270, 66, 160, 22);
    lbl_heading_.move(8, 96, 764, 16);
    lst_postings_.move(8, 114, 764, 290);
    cmd_dates_.move(8, 412, 64, 24);
    lbl_reverse_.move(76, 413, 60, 22);
    cmd_out_in_.move(140, 412, 72, 24);
    lbl_unrecon_caption_.move(240, 412, 100, 20);
    lbl_unrecon_.move(342, 412, 120, 20);
    lbl_recon_caption_.move(486, 412, 100, 20);
    lbl_recon_.move(588, 412, 120, 20);
    lbl_paid_in_caption_.move(240, 436, 100, 20);
    lbl_paid_in_.move(342, 436, 120, 20);
    lbl_paid_out_caption_.move(486, 436, 100, 20);
    lbl_paid_out_.move(588, 436, 120, 20);
    forms::Button* buttons[] = {&cmd_reconciled_, &cmd_unreconcile_, &cmd_details_, &cmd_receipt_,
                                &cmd_payment_,    &cmd_transfer_,    &cmd_help_,    &cmd_ok_};
    // Buttons are 90 wide at steps of 96: the first starts at 8, the eighth at 680 and ends at
    // 770, inside the window's 780. The loop's 8 has to match the array.
    for (int i = 0; i < 8; ++i) buttons[i]->move(8 + i * 96, 464, 90, 28);
    cmd_report_.move(8, 498, 300, 72);
    lst_postings_.set_visible_width(static_cast<int>(visible_width));
    lst_postings_.set_heading(heading_out_first);
    lst_postings_.set_visible_rows(18);

    lst_postings_.on_click = [this] { row_chosen(); };
    // The row's state is refreshed first, so a double click on the opening balance finds Details
    // disabled and does nothing.
    lst_postings_.on_dbl_click = [this] {
        row_chosen();
        if (cmd_details_.enabled()) app().click(cmd_details_);
    };
    // Acts as a toggle: row_chosen enables at most one of the two buttons, so an unmarked posting
    // is reconciled and a marked one is released. Without the right to add, both are disabled and
    // nothing happens.
    lst_postings_.on_right_click = [this] {
        row_chosen();
        if (cmd_reconciled_.enabled()) mark(true);
        else if (cmd_unreconcile_.enabled()) mark(false);
    };
    // R reconciles and U un-reconciles, in either case. Other keys, and any modifier but Shift,
    // return false; R and U return true even when their button is disabled.
    lst_postings_.on_key_press = [this](int key, int shift) {
        if (shift != 0 && shift != forms::mod::shift) return false;
        const int k = std::toupper(key);
        if (k != 'R' && k != 'U') return false;
        row_chosen();
        if (k == 'R' && cmd_reconciled_.enabled()) mark(true);
        if (k == 'U' && cmd_unreconcile_.enabled()) mark(false);
        return true;
    };
    lst_postings_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, lst_postings_); };
    // Returns true even when the range is wrong: check_range flags the box and disables Display,
    // and the user can go on to correct the other date.
    txt_from_.on_valid = [this] {
        check_range(txt_from_);
        return true;
    };
    txt_to_.on_valid = [this] {
        check_range(txt_to_);
        return true;
    };
    cmd_from_date_.on_click = [this] { pick_date(txt_from_, txt_to_); };
    cmd_to_date_.on_click = [this] { pick_date(txt_to_, cmd_display_); };
    // Sets need_opening, so Display replaces a typed opening balance with the calculated one.
    cmd_display_.on_click = [this] {
        need_opening = true;
        load_data();
    };
    cmd_prev_.on_click = [this] { move_month(-1); };
    cmd_next_.on_click = [this] { move_month(1); };
    // A balance typed by the user must survive the reload, so need_opening is cleared first;
    // otherwise load_data would overwrite it.
    txt_opening_.on_valid = [this] {
        need_opening = false;
        load_data();
        return true;
    };
    // The opening balance has to be recalculated here, since the figure in the box is in the
    // currency shown until now.
    chk_show_as_.on_click = [this] {
        currency = own_currency() ? own_code_ : text::pad_right(app().company().app_currency, 3);
        need_opening = true;
        load_data();
    };
    // Nothing is read again: lines_ keeps its date order and only the direction of showing it
    // changes.
    cmd_dates_.on_click = [this] {
        list_ascending = !list_ascending;
        show_rows();
    };
    // Swapping the columns leaves the balance alone, so a typed opening balance is kept; the
    // reload redraws the heading and rows together.
    cmd_out_in_.on_click = [this] {
        list_out_in = !list_out_in;
        need_opening = false;
        load_data();
    };
    cmd_reconciled_.on_click = [this] { mark(true); };
    cmd_unreconcile_.on_click = [this] { mark(false); };
    cmd_details_.on_click = [this] {
        // Null when no row is selected. The opening balance row has no posting, and would pass
        // eight blanks.
        const Line* line = shown_line(lst_postings_.list_index());
        if (!line) return;
        app().open("nl_tran_details", {Value(text::pad_right(line->posting ? line->posting->ntran : "", 8))});
    };
    cmd_receipt_.on_click = [this] { app().open("nl_journal_receipt", {Value(ncode)}); };
    cmd_payment_.on_click = [this] { app().open("nl_journal_payment", {Value(ncode)}); };
    cmd_transfer_.on_click = [this] { app().open("nl_cash_transfer", {Value(ncode)}); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    // The sort order and column order are saved before the window is released, so the next opening
    // starts with them.
    cmd_ok_.on_click = [this] {
        save_choices();
        Release();
    };
}

bool nl_cash_statement::Load() {
    frame::setup(*this);
    return true;
}

// Prepares the window but loads no postings; that is left to Activate. A missing or non-cash
// account sets `exit` and still returns true, and Activate then releases the window.
bool nl_cash_statement::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    cmd_report_.Init();
    frame::Session& s = app();
    const bool add = cash::may_add(s);
    set_caption(cash::caption(s, "Cash/Bank/CreditCard Account Statement and Reconciliation"));
    for (forms::Button* b : {&cmd_receipt_, &cmd_payment_, &cmd_transfer_}) b->set_enabled(add);
    frame::use_list_font(s, {&lbl_heading_, &lst_postings_});

    const Date d = s.program.date;
    // Dates passed by the caller win over the saved setting, but only when both are really dates.
    // The size is tested first.
    if (params().size() >= 3 && param(2).kind() == Value::Kind::Date && param(3).kind() == Value::Kind::Date) {
        set_from(param(2).date());
        set_to(param(3).date());
    } else {
        const Date last = frame::sub_month(d);
        // Taking 15 May 2024 as the program date: 1 gives 1 to 31 May, 2 gives 1 to 30 April, 4
        // gives 1 April to 31 May, 5 gives 15 March to 15 May, and any value not listed gives 1
        // April to 15 May.
        switch (static_cast<int>(frame::read_setting(ctx(), data::ac_st::nl_statement_dates).trunc().to_int64())) {
            case 1: set_from(frame::start_month(d)), set_to(frame::end_month(d)); break;
            case 2: set_from(frame::start_month(last)), set_to(frame::end_month(last)); break;
            case 4: set_from(frame::start_month(last)), set_to(frame::end_month(d)); break;
            case 5: set_from(frame::sub_month(d, 2)), set_to(d); break;
            case 6: set_from(frame::sub_month(d, 3)), set_to(d); break;
            case 7: set_from(frame::sub_month(d, 4)), set_to(d); break;
            default: set_from(frame::start_month(last)), set_to(d); break;
        }
    }
    // Only 1 means oldest first. save_choices writes 1 or 2, and an unset or other value counts as
    // newest first; the column order below works in the same way.
    list_ascending = static_cast<int>(frame::read_setting(ctx(), data::ac_st::nl_statement_order).trunc().to_int64()) == 1;
    allow_crossrec = text::left(frame::read_setting(ctx(), data::ac_st::nl_cross_reconcile), 1) == "Y";
    list_out_in = static_cast<int>(frame::read_setting(ctx(), data::ac_st::nl_statement_columns).trunc().to_int64()) == 1;
    txt_opening_.set_value(Value(Decimal().with_scale(2)));
    need_opening = true;

    const Value& p = param(1);
    // The code is right-aligned in 8 characters, "1200" becoming four blanks and 1200, because it
    // is used as the first part of the search keys. A parameter that is not text gives 8 blanks.
    ncode = p.kind() == Value::Kind::Text ? text::pad_left(text::trim(p.text()), 8) : std::string(8, ' ');
    db::Cursor& ac = session().get("nl_ac");
    ac.set_order(data::nl_ac::by_code);
    if (!ac.seek_exact(ncode)) {
        app().message_box("Could not locate the account?     ", "Lookup failed", Icon::Stop);
        exit = true;
        return true;
    }
    if (ac.text("ac_cash") != "Y") {
        app().message_box("This is not a cash account?     ", "Incorrect data", Icon::Stop);
        exit = true;
        return true;
    }
    lbl_accno_.set_caption(ac.trimmed("ac_accno"));
    lbl_desc_.set_caption(ac.trimmed("ac_desc"));
    // Both codes are padded to 3 characters so that the comparison below is not upset by trailing
    // blanks; an account without a currency counts as being in the home currency.
    const std::string home = text::pad_right(s.company().app_currency, 3);
    std::string own = text::pad_right(ac.text("ac_curr"), 3);
    if (text::trim(own).empty()) own = home;
    own_code_ = own;
    currency = own;
    const bool foreign = own != home;
    // The box is shown, and ticked, only for an account in another currency. For a home-currency
    // account it stays hidden, which makes own_currency false and selects the ordinary debit and
    // credit columns.
    chk_show_as_.set_visible(foreign);
    chk_show_as_.set_caption("Show as " + text::trim(own));
    chk_show_as_.set_value(Value(foreign));
    set_tag(ac.trimmed("ac_desc"));
    return true;
}

// Reloads on each activation, so postings made in a window opened from here appear on return.
// need_opening is left as it is, so the opening balance in the box is kept unless something asked
// for a new one.
void nl_cash_statement::Activate() {
    if (exit) {
        Release();
        return;
    }
    if (!suspended) load_data();
}

void nl_cash_statement::Unload() {
    frame::update_form_data(*this);
}

// Escape goes through the OK button, so the choices are saved in the same way.
bool nl_cash_statement::KeyPress(int key, int shift_state) {
    if (key == forms::key::escape && shift_state == 0) {
        app().click(cmd_ok_);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- state

bool nl_cash_statement::own_currency() const { return chk_show_as_.visible() && chk_show_as_.checked(); }

// A box that does not hold a date gives the blank date.
Date nl_cash_statement::from() const {
    return txt_from_.value().kind() == Value::Kind::Date ? txt_from_.value().date() : Date();
}
Date nl_cash_statement::to() const { return txt_to_.value().kind() == Value::Kind::Date ? txt_to_.value().date() : Date(); }
void nl_cash_statement::set_from(Date d) { txt_from_.set_value(Value(d)); }
void nl_cash_statement::set_to(Date d) { txt_to_.set_value(Value(d)); }


// Both flags are cleared first, since changing either date can put the pair right; only the box
// just edited is flagged. Equal dates are accepted and give a single day. While the range is
// wrong, `suspended` keeps Activate from loading it.
void nl_cash_statement::check_range(forms::TextBox& box) {
    flags_.set(txt_from_, false);
    flags_.set(txt_to_, false);
    need_opening = true;
    const bool bad = from() > to();
    if (bad) flags_.set(box, true);
    cmd_display_.set_enabled(!bad);
    suspended = bad;
}

void nl_cash_statement::pick_date(forms::TextBox& box, forms::Control& next) {
    // Set before the finder opens, so that this window becoming active again does not load the
    // list halfway through the choice.
    suspended = true;
    const Value v = app().call("find_date");
    if (v.kind() == Value::Kind::Date && !v.date().blank()) {
        box.set_value(v);
        check_range(box);
        need_opening = true;
        if (next.enabled()) app().set_focus(next);
    }
    // Replaces the temporary setting on every path, including a cancelled choice, and leaves
    // loading held back only if the range is wrong.
    suspended = from() > to();
}

// The start keeps its day and the end becomes the last day of the new month: going back from 15
// March 2024 gives 15 to 29 February. Since the end cannot fall before the start, the error flags
// and the suspension are simply cleared.
void nl_cash_statement::move_month(int months) {
    const Date f = months < 0 ? frame::sub_month(from(), -months) : frame::add_month(from(), months);
    set_from(f);
    set_to(frame::end_month(f));
    flags_.set(txt_from_, false);
    flags_.set(txt_to_, false);
    cmd_display_.set_enabled(true);
    suspended = false;
    need_opening = true;
    load_data();
}

// ---------------------------------------------------------------- the list

void nl_cash_statement::load_data() {
    // The busy window going away gives this window the focus again: no second rebuild then.
    if (loading_) return;
    loading_ = true;
    // Clears loading_ when the function is left by any route, an exception included; if it stayed
    // set, every later load would return at once.
    struct Loading {
        bool& on;
        ~Loading() { on = false; }
    } loading{loading_};
    frame::Session& s = app();
    // The busy window is optional: it is opened, and released at the end, only if it is
    // registered.
    const bool busy = s.registry().has("app_busy");
    if (busy) s.open("app_busy");
    lbl_heading_.set_caption(list_out_in ? heading_out_first : heading_in_first);
    lst_postings_.set_heading(lbl_heading_.caption());
    const bool own = own_currency();
    if (need_opening) {
        txt_opening_.set_value(Value(cash_opening_balance(ctx(), ncode, from(), own).with_scale(2)));
        need_opening = false;
    }
    // Read back from the box, so a typed balance and a calculated one take the same path from
    // here.
    const Decimal opening = amount_of(txt_opening_.value()).round(2);

    std::vector<std::pair<CashStatementRow, Decimal>> postings;
    Decimal balance = opening;
    // mark adjusts these totals between loads, so they must restart at zero. recon and unrecon
    // hold net amounts, debit minus credit; together they equal paid_in minus paid_out, and adding
    // the opening balance gives the last running balance.
    recon = unrecon = paid_in = paid_out = Decimal();
    each_posting(session().get("nl_th"), ncode, from(), to(), [&](db::Cursor& t) {
        CashStatementRow r{t.date("th_tdate"), t.text("th_source"), t.text("th_desc"), t.text("th_ntran"),
                           t.text("th_rwho"), t.number(own ? "th_adebit" : "th_debit"),
                           t.number(own ? "th_acredit" : "th_credit")};
        // A negative amount on one side is shown as a positive one on the other: a debit of -40.00
        // becomes a credit of 40.00. The running balance is the same either way, but the totals
        // paid in and out follow the side shown.
        if (r.debit.is_negative() && r.credit.is_zero()) std::swap(r.debit, r.credit), r.credit = -r.credit;
        else if (r.credit.is_negative() && r.debit.is_zero()) std::swap(r.debit, r.credit), r.debit = -r.debit;
        // A posting with nothing on either side is left out of the list and the totals.
        if (r.debit.is_zero() && r.credit.is_zero()) return;
        balance = (balance - r.credit + r.debit).round(2);
        paid_out += r.credit;
        paid_in += r.debit;
        (text::trim(r.rwho).empty() ? unrecon : recon) += r.debit - r.credit;
        postings.emplace_back(std::move(r), balance);
    });
    lines_.clear();
    // The opening balance is always the first line and the only one without a posting; other
    // methods recognise it by that.
    lines_.push_back(Line{std::nullopt, opening});
    for (auto& [posting, after] : postings) lines_.push_back(Line{std::move(posting), after});
    show_rows();
    show_totals();
    if (busy) s.release_form("app_busy");
}

// List rows count from 1. With five lines, row 1 is index 0 when ascending and index 4 when
// descending, where the opening balance comes last. The pointer is into lines_, so it must not be
// kept across a reload.
nl_cash_statement::Line* nl_cash_statement::shown_line(int n) {
    const int count = static_cast<int>(lines_.size());
    if (n < 1 || n > count) return nullptr;
    return &lines_[static_cast<size_t>(list_ascending ? n - 1 : count - n)];
}

// Gives null for no selection, for the opening balance and for a posting without a number, so
// callers need just one test.
CashStatementRow* nl_cash_statement::chosen_posting() {
    Line* line = shown_line(lst_postings_.list_index());
    return line && line->posting && !text::trim(line->posting->ntran).empty() ? &*line->posting : nullptr;
}

// The order here must match the index arithmetic in shown_line, or a click would act on a
// different posting from the one seen.
std::vector<std::string> nl_cash_statement::shown_rows() const {
    const frame::Session& s = app();
    std::vector<std::string> rows;
    rows.reserve(lines_.size());
    auto row = [&](const Line& l) {
        rows.push_back(l.posting ? cash_statement_row(s, *l.posting, l.balance, list_out_in)
                                 : cash_statement_opening_row(s, l.balance));
    };
    if (list_ascending)
        for (const Line& l : lines_) row(l);
    else
        for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) row(*it);
    return rows;
}

// Scroll position and selection are restored by row number, not by posting, so after a change of
// direction the same row can hold another posting. The closing row_chosen sets the buttons to suit
// it.
void nl_cash_statement::show_rows() {
    const int top = lst_postings_.top_index();
    const int selected = lst_postings_.list_index();
    lst_postings_.set_rows(shown_rows());
    if (top <= lst_postings_.row_count()) lst_postings_.set_top_index(top);
    if (selected >= 1 && selected <= lst_postings_.row_count()) lst_postings_.set_list_index(selected);
    row_chosen();
}

void nl_cash_statement::show_totals() {
    const frame::Session& s = app();
    lbl_unrecon_.set_caption(frame::money_text(s, unrecon, cash::picture));
    lbl_recon_.set_caption(frame::money_text(s, recon, cash::picture));
    lbl_paid_in_.set_caption(frame::money_text(s, paid_in, cash::picture));
    lbl_paid_out_.set_caption(frame::money_text(s, paid_out, cash::picture));
}

// A posting counts as reconciled when its mark is not blank. The two reconcile buttons exclude
// each other and also need the right to add, while Details needs only a posting.
void nl_cash_statement::row_chosen() {
    const CashStatementRow* posting = chosen_posting();
    const bool row = posting != nullptr;
    const bool add = cash::may_add(app());
    const bool marked = row && !text::trim(posting->rwho).empty();
    cmd_details_.set_enabled(row);
    cmd_reconciled_.set_enabled(row && !marked && add);
    cmd_unreconcile_.set_enabled(row && marked && add);
}

// ---------------------------------------------------------------- reconciling

void nl_cash_statement::mark(bool reconcile) {
    frame::Session& s = app();
    const int n = lst_postings_.list_index();
    const CashStatementRow* chosen = chosen_posting();
    if (!chosen) return;
    // The number and the amount are copied before the ledger call, because a rebuild of the list
    // during that call would leave `chosen` pointing at nothing.
    const std::string ntran = text::pad_right(chosen->ntran, 8);
    const Decimal amount = (chosen->debit - chosen->credit).round(2);
    // Six blanks is the mark of a posting that is not reconciled; otherwise the user's own mark is
    // stored.
    const std::string who = reconcile ? text::pad_right(s.user.who, 6) : std::string(6, ' ');

    // The ledger comes first: if it refuses, the reason is shown and the list and totals stay as
    // they were.
    const frame::Result<nominal::Reconciled> done = nominal::set_reconciled(ctx(), ntran, who, allow_crossrec);
    if (!done) {
        app().message_box(done.reason(), "Lookup failed", Icon::Stop);
        return;
    }

    // The line is found again: waiting for the record may have rebuilt the list.
    if (Line* line = shown_line(n); line && line->posting && text::pad_right(line->posting->ntran, 8) == ntran)
        line->posting->rwho = who;
    // The amount is signed and moves from one total to the other. Reconciling a payment of 40.00
    // (amount -40.00) takes an unreconciled total of -100.00 to -60.00 and adds -40.00 to the
    // reconciled one.
    if (reconcile) {
        unrecon -= amount;
        recon += amount;
    } else {
        recon -= amount;
        unrecon += amount;
    }
    const int top = lst_postings_.top_index();
    lst_postings_.set_rows(shown_rows());
    lst_postings_.set_top_index(top);
    lst_postings_.set_list_index(n);
    show_totals();
    cmd_unreconcile_.set_enabled(reconcile);
    cmd_reconciled_.set_enabled(!reconcile);

    // The chosen posting has already been dealt with at this point; the list holds only the legs
    // that were passed over, and is usually empty.
    const std::vector<std::string>& held = done->held;
    // Legs another user holds stay as they were: the user is told which.
    if (!held.empty()) {
        std::string list;
        for (const std::string& h : held) list += (list.empty() ? "" : ", ") + h;
        app().message_box("Another user is working with " + std::string(held.size() == 1 ? "posting " : "postings ") +
                              list + " of the same transaction, so " + (held.size() == 1 ? "it was" : "they were") +
                              " not " + (reconcile ? "marked as reconciled" : "un-reconciled") + ".  ",
                          "Record in use", Icon::Information);
    }
}

// Stores 1 or 2, the values that Init compares with 1.
void nl_cash_statement::save_choices() {
    remember_choices(ctx(), {{key_of(data::ac_st::nl_statement_order), Value(Decimal(list_ascending ? 1 : 2))},
                             {key_of(data::ac_st::nl_statement_columns), Value(Decimal(list_out_in ? 1 : 2))}});
}

// ---------------------------------------------------------------- printing

void nl_cash_statement::run_report() {
    const Value v = app().call("app_select", {Value("Report type:"), Value("Standard"), Value("1"), Value("Wide"),
                                              Value("2"), Value("Extra Wide"), Value("3")});
    // A result that is not text means no width was chosen, so nothing is printed.
    if (v.kind() != Value::Kind::Text) return;
    if (v.text() == "1") report1();
    else if (v.text() == "2") report2();
    else if (v.text() == "3") report3();
}

void nl_cash_statement::report(int width) {
    frame::Session& s = app();
    // A width outside 1 to 3 is brought to the nearest layout, so the array is not read out of
    // bounds.
    const PrintLayout& L = print_layouts[std::clamp(width, 1, 3) - 1];
    const bool own = own_currency();
    frame::ReportPageState p{.m_end_line = frame::report_end_line(ctx())};
    const Date today = s.now().date();
    const std::string desc_upper = text::upper(lbl_desc_.caption());
    const std::string desc_heading =
        own ? "Description (in " + text::trim(currency) + ")" : std::string("Description");
    frame::report_start(s, "Cash/Bank Account Statement");
    // Prints the page heading with the current page number, then puts the next line at 3 and
    // counts the page up for the following heading.
    auto header = [&] {
        frame::report_line(s, "H", 0, 0, Value(s.company().app_company));
        frame::report_line(s, "H", 0, L.desc_col, Value(desc_upper));
        frame::report_line(s, "H", 0, L.date_col, Value("Date " + frame::report_format(s, Value(today), "")), "", "E");
        frame::report_line(s, "H", 0, L.page_col, Value("Page" + text::pad_left(std::to_string(p.m_page), 3)), "", "G");
        frame::report_line(s, "H", 2, 0, Value("Date"), "", "A");
        frame::report_line(s, "H", 2, 10, Value(desc_heading), "", "B");
        // The heading and its column come from the pair chosen by list_out_in; the amounts below
        // use the same flag, so text and figures agree.
        frame::report_line(s, "H", 2, list_out_in ? L.first_out_col : L.first_in_col,
                           Value(list_out_in ? L.first_out : L.first_in), "R", "C");
        frame::report_line(s, "H", 2, list_out_in ? L.second_out_col : L.second_in_col,
                           Value(list_out_in ? L.second_out : L.second_in), "R", "D");
        frame::report_line(s, "H", 2, L.balance_heading_col, Value(L.balance_heading), "R", "E");
        frame::report_line(s, "H", 2, L.ref_col, Value("Ref."), "", "F");
        frame::report_line(s, "H", 2, L.recon_col, Value("Recon."), "", "G");
        p.m_line = 3;
        ++p.m_page;
    };
    header();
    // Worked out from the ledger again; the opening balance box is not read here.
    Decimal balance = cash_opening_balance(ctx(), ncode, from(), own);
    frame::report_line(s, "D", p.m_line, 10, Value("Opening balance"), "", "B");
    frame::report_line(s, "D", p.m_line, L.balance_col, Value(balance), L.pic, "E");
    ++p.m_line;
    // A zero amount is left blank, so as a rule just one of the two columns is filled per posting.
    auto amount = [&](int col, const Decimal& v, const char* sheet) {
        if (!v.is_zero()) frame::report_line(s, "D", p.m_line, col, Value(v), L.pic, sheet);
    };
    each_posting(session().get("nl_th"), ncode, from(), to(), [&](db::Cursor& t) {
        const Decimal dr = t.number(own ? "th_adebit" : "th_debit"), cr = t.number(own ? "th_acredit" : "th_credit");
        balance = (balance - cr + dr).round(2);
        frame::report_line(s, "D", p.m_line, 0, Value(t.date("th_tdate")), "", "A");
        // 21 characters from column 10 end where the first amount begins at 31 in the narrowest
        // layout.
        frame::report_line(s, "D", p.m_line, 10, Value(text::left(t.text("th_desc"), 21)), "", "B");
        amount(L.first_col, list_out_in ? cr : dr, "C");
        amount(L.second_col, list_out_in ? dr : cr, "D");
        frame::report_line(s, "D", p.m_line, L.balance_col, Value(balance), L.pic, "E");
        frame::report_line(s, "D", p.m_line, L.ref_col, Value("N" + text::ltrim(t.text("th_ntran"))), "", "F");
        frame::report_line(s, "D", p.m_line, L.recon_col, Value(t.text("th_rwho")), "", "G");
        // Tested after the row is printed: once the line passes the page's last one, the next
        // heading is printed and the count goes back to 3.
        if (++p.m_line > p.m_end_line) header();
    });
    frame::report_center(s, p.m_line + 1, "***  end of Cash/Bank Statement  ***", L.end_width);
    frame::report_end(ctx());
}

}  // namespace acc::nominal
